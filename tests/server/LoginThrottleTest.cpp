// The slow-down of password guessing: free failures, a doubling wait, a refusal,
// and forgiveness as the server clock runs on.

#include "server/LoginThrottle.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace arpg::server {
namespace {

using Verdict = LoginThrottle::Verdict;

// One step of a guessing session at `at` (server seconds): a failure or a success
// recorded, or the next attempt checked against what is expected.
struct Step {
    enum Kind { Fail, Succeed, Check } kind;
    double at;
    std::string name;
    std::string address;
    Verdict verdict = Verdict::Go;
    double startAt = 0;
};

constexpr const char* kAddress = "10.0.0.1";

Step Failure(double at, std::string name = "archer", std::string address = kAddress) {
    return {Step::Fail, at, std::move(name), std::move(address)};
}
Step Success(double at) {
    return {Step::Succeed, at, "archer", kAddress};
}
Step GoesAt(double at, double startAt, std::string name = "archer", std::string address = kAddress) {
    return {Step::Check, at, std::move(name), std::move(address), Verdict::Go, startAt};
}
Step Refused(double at, std::string name = "archer", std::string address = kAddress) {
    return {Step::Check, at, std::move(name), std::move(address), Verdict::Refuse};
}

void Play(LoginThrottle& throttle, const std::vector<Step>& steps) {
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const Step& step = steps[i];
        SCOPED_TRACE("step " + std::to_string(i) + " at " + std::to_string(step.at));
        switch (step.kind) {
            case Step::Fail:
                throttle.RecordFailure(step.name, step.address, step.at);
                break;
            case Step::Succeed:
                throttle.RecordSuccess(step.name, step.at);
                break;
            case Step::Check: {
                const auto decision = throttle.Check(step.name, step.address, step.at);
                EXPECT_EQ(decision.verdict, step.verdict);
                if (step.verdict == Verdict::Go) {
                    EXPECT_DOUBLE_EQ(decision.startAt, step.startAt);
                }
                break;
            }
        }
    }
}

TEST(LoginThrottle, FreeFailuresThenADoublingWaitThenARefusal) {
    // Names: 3 free failures, refused from 10, one forgiven per 60 s, waits 1 s doubling.
    LoginThrottle throttle;
    std::vector<Step> steps;
    const double kFailAt[] = {0, 1, 2, 3, 5, 8, 13, 21, 34, 50};
    // The wait that follows each failure, from the failure's time (worked from the rule).
    const double kWaitAfter[] = {0, 0, 0, 1, 2, 4, 8, 16, 32};
    for (std::size_t i = 0; i < std::size(kFailAt); ++i) {
        if (i > 0) {
            const double last = kFailAt[i - 1];
            steps.push_back(GoesAt(last, last + kWaitAfter[i - 1]));
        }
        steps.push_back(Failure(kFailAt[i]));
    }
    steps.push_back(Refused(50));
    steps.push_back(Refused(109.9));  // not yet a minute of quiet
    // A minute after the last failure one is forgiven: 9 left, whose 32 s wait has passed.
    steps.push_back(GoesAt(110, 110));
    // Another address trying the same name is held by the name's count.
    steps.push_back(Refused(60, "archer", "10.0.0.2"));
    // Another name from the same address only pays the address's count (10, all free).
    steps.push_back(GoesAt(60, 60, "mage"));
    Play(throttle, steps);
}

TEST(LoginThrottle, NoLockOutLastsOnceTheGuessingStops) {
    LoginThrottle throttle;
    std::vector<Step> steps;
    for (int i = 0; i < 40; ++i)
        steps.push_back(Failure(i));
    steps.push_back(Refused(40));
    // 40 failures on both keys: the address is free again below 30 (11 minutes), the
    // name below 10 (31 minutes), with no wait left by then.
    steps.push_back(Refused(39 + 60 * 30.99));
    steps.push_back(GoesAt(39 + 60 * 31, 39 + 60 * 31));
    // Fully forgiven after 40 minutes: failures are free again.
    steps.push_back(Failure(39 + 60 * 40));
    steps.push_back(GoesAt(39 + 60 * 40, 39 + 60 * 40));
    Play(throttle, steps);
}

TEST(LoginThrottle, SuccessClearsTheNameButNotTheAddress) {
    LoginThrottle throttle;
    std::vector<Step> steps;
    for (int i = 0; i < 12; ++i)
        steps.push_back(Failure(i, "n" + std::to_string(i)));
    for (int i = 0; i < 9; ++i)
        steps.push_back(Failure(12));
    steps.push_back(Success(12));
    // The name's nine failures are gone; the address's 21 make a wait of 1 s doubling
    // 10 times (capped at 60 s) from its last failure.
    steps.push_back(GoesAt(12, 12 + 60));
    // A clock that runs back (a restarted test clock) forgives nothing.
    steps.push_back(GoesAt(0, 72));
    Play(throttle, steps);
}

}  // namespace
}  // namespace arpg::server
