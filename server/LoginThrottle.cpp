/*
 * Keeps failure counts in two maps, by account name and by peer address, under one mutex.
 * RecordFailure raises both counts, RecordSuccess drops the name's, and Check only reads them,
 * merging the two into one decision. No timer lowers a count: each use works out the forgiveness
 * from the time since the last failure.
 */
#include "server/LoginThrottle.h"

#include <algorithm>
#include <cmath>

namespace arpg::server {

LoginThrottle::LoginThrottle(Rule nameRule, Rule addressRule)
    : nameRule_(nameRule), addressRule_(addressRule) {}

// One failure is forgiven per `forgiveSeconds` since the last one; a clock that went
// back (a restarted test clock) forgives nothing.
double LoginThrottle::Forgiven(const Entry& entry, const Rule& rule, double now) {
    const double quiet = std::max(0.0, now - entry.last + kClockSlack);
    // With 60 s per failure, 5 failures whose last was 125 s ago count as 3.
    return std::max(0.0, entry.failures - std::floor(quiet / rule.forgiveSeconds));
}

double LoginThrottle::StartAt(const Entry& entry, const Rule& rule, double now, double failures) {
    if (failures <= rule.freeFailures) return now;
    const double doublings = failures - rule.freeFailures - 1;
    // Under the name rule (3 free, 1 s first) a count of 4 waits 1 s, 6 waits 4 s and 9 waits 32
    // s, measured from the last failure. The cap of 30 keeps the power small before maxDelay cuts
    // it.
    const double delay = std::min(rule.maxDelay, rule.firstDelay * std::exp2(std::min(doublings, 30.0)));
    return std::max(now, entry.last + delay);
}

LoginThrottle::Decision LoginThrottle::Check(std::string_view name, std::string_view address, double now) {
    std::lock_guard lock(mutex_);
    Decision decision;
    decision.startAt = now;
    const auto weigh = [&](const Map& map, std::string_view key, const Rule& rule) {
        const auto found = map.find(std::string(key));
        if (found == map.end()) return;
        const double failures = Forgiven(found->second, rule, now);
        decision.failures = std::max(decision.failures, failures);
        // Either key alone is enough to refuse.
        if (failures >= rule.refuseAt) decision.verdict = Verdict::Refuse;
        decision.startAt = std::max(decision.startAt, StartAt(found->second, rule, now, failures));
    };
    weigh(names_, name, nameRule_);
    weigh(addresses_, address, addressRule_);
    return decision;
}

void LoginThrottle::RecordSuccess(std::string_view name, double /*now*/) {
    std::lock_guard lock(mutex_);
    names_.erase(std::string(name));
}

void LoginThrottle::RecordFailure(std::string_view name, std::string_view address, double now) {
    std::lock_guard lock(mutex_);
    Add(names_, name, nameRule_, now);
    Add(addresses_, address, addressRule_, now);
    if (names_.size() + addresses_.size() >= pruneAt_) Prune(now);
}

void LoginThrottle::Add(Map& map, std::string_view key, const Rule& rule, double now) {
    Entry& entry = map[std::string(key)];
    // Forgiveness is folded in before `last` moves, or it would be lost; a new key starts from 0
    // and becomes 1.
    entry.failures = Forgiven(entry, rule, now) + 1;
    entry.last = std::max(entry.last, now);
}

// Names sprayed by a guesser would otherwise stay in memory for good.
void LoginThrottle::Prune(double now) {
    std::erase_if(names_, [&](const auto& item) { return Forgiven(item.second, nameRule_, now) <= 0; });
    std::erase_if(addresses_,
                  [&](const auto& item) { return Forgiven(item.second, addressRule_, now) <= 0; });
    // Waiting for twice the survivors spaces out the full scans: with 3000 left, the next comes at
    // 6000.
    pruneAt_ = std::max<std::size_t>(1024, 2 * (names_.size() + addresses_.size()));
}

}  // namespace arpg::server
