#include "platform/sdk/LocalRewardedAdverts.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/runtime/Settings.h"
#include "platform/sdk/SdkSettings.h"

namespace arpg::sdk {
namespace {

constexpr std::string_view kPlacement = "b1f2e3d4c5a6b7";

// Every listener call as one line, in the order they arrive; the event handlers add
// "event <n>" lines when registered.
struct Recorder : RewardedVideoListener {
    std::vector<std::string> log;
    void onRewardedVideoAdLoaded(const std::string& p) override { log.push_back("loaded " + p); }
    void onRewardedVideoAdLoadFail(const std::string& p, int32_t code, const std::string& m) override {
        log.push_back("loadFailed " + p + " " + std::to_string(code) + " " + m);
    }
    void onRewardedVideoAdPlayStart(const std::string& p, const RewardedAdvertInfo&) override {
        log.push_back("playStarted " + p);
    }
    void onRewardedVideoAdPlayEnd(const std::string& p, const RewardedAdvertInfo&) override {
        log.push_back("playEnded " + p);
    }
    void onRewardedVideoAdPlayFail(const std::string& p, int32_t code, const std::string& m) override {
        log.push_back("playFailed " + p + " " + std::to_string(code) + " " + m);
    }
    void onReward(const std::string& p, const RewardedAdvertInfo& info) override {
        log.push_back("rewarded " + p + " " + info.rewardName + " x" + std::to_string(info.rewardAmount));
    }
    void onRewardedVideoAdPlayClosed(const std::string& p, bool r, const RewardedAdvertInfo&) override {
        log.push_back("closed " + p + (r ? " true" : " false"));
    }
    void failToLoadADSource(const std::string& p, const RewardedAdvertInfo& info, int32_t code,
                            const std::string&) override {
        log.push_back("sourceFailed " + p + " " + info.adSourceId + " " + std::to_string(code));
    }
    void HandleEvents(RewardedAdverts& ads) {
        for (int e = 0; e <= int(RewardedVideoEvent::End); ++e) {
            ads.AddEventHandler(RewardedVideoEvent(e), [this, e](const RewardedVideoEventArgs& args) {
                log.push_back("event " + std::to_string(e) + " " + args.placementId);
            });
        }
    }
    std::vector<std::string> Take() { return std::exchange(log, {}); }
};

LocalAdvertSettings Timing(float loadSeconds, float playSeconds) {
    LocalAdvertSettings s;
    s.loadSeconds = loadSeconds;
    s.playSeconds = playSeconds;
    return s;
}

struct AdvertFixture {
    LocalRewardedAdverts ads;
    Recorder rec;
    explicit AdvertFixture(LocalAdvertSettings s = Timing(2.0f, 10.0f)) : ads(std::move(s)) {
        ads.SetListener(&rec);
        EXPECT_TRUE(ads.Init("0123456789abcd", "0123456789abcdef0123456789abcdef"));
    }
    void Load() { ads.Load(kPlacement, {{"UserId", "device-1"}, {"UserExtraData", "42"}}); }
};

const std::string P(kPlacement);

TEST(RewardedAdverts, LoadThenShowPlaysAndRewardsOnce) {
    AdvertFixture f;
    f.Load();
    EXPECT_EQ(f.ads.LastExtra().at("UserExtraData"), "42");
    f.ads.Tick(1.9f);
    EXPECT_TRUE(f.rec.Take().empty());
    EXPECT_FALSE(f.ads.IsReady(kPlacement));
    f.ads.Tick(0.1f);
    EXPECT_EQ(f.rec.Take(), std::vector<std::string>{"loaded " + P});
    EXPECT_TRUE(f.ads.IsReady(kPlacement));

    EXPECT_TRUE(f.ads.Show(kPlacement));
    EXPECT_TRUE(f.rec.Take().empty()) << "callbacks wait for Tick";
    EXPECT_FALSE(f.ads.IsReady(kPlacement)) << "a shown advert is used up";
    f.ads.Tick(0.0f);
    EXPECT_EQ(f.rec.Take(), std::vector<std::string>{"playStarted " + P});
    f.ads.Tick(9.0f);
    EXPECT_TRUE(f.rec.Take().empty());
    f.ads.Tick(1.0f);
    EXPECT_EQ(f.rec.Take(), (std::vector<std::string>{"playEnded " + P, "rewarded " + P + " reward x1",
                                                      "closed " + P + " true"}));
    f.ads.Tick(100.0f);
    EXPECT_TRUE(f.rec.Take().empty());
}

TEST(RewardedAdverts, ASecondLoadWhilePendingIsAnsweredByTheFirst) {
    AdvertFixture f;
    f.Load();
    f.Load();
    f.ads.Tick(5.0f);
    EXPECT_EQ(f.ads.LoadCount(), 1);
    EXPECT_EQ(f.rec.Take(), std::vector<std::string>{"loaded " + P});
}

TEST(RewardedAdverts, AHandlerThatShowsOnLoadSeesPlayStartOnTheNextTick) {
    AdvertFixture f;
    f.ads.AddEventHandler(RewardedVideoEvent::Loaded,
                          [&](const RewardedVideoEventArgs& e) { EXPECT_TRUE(f.ads.Show(e.placementId)); });
    f.Load();
    f.ads.Tick(2.0f);
    EXPECT_EQ(f.rec.Take(), std::vector<std::string>{"loaded " + P});
    f.ads.Tick(0.0f);
    EXPECT_EQ(f.rec.Take(), std::vector<std::string>{"playStarted " + P});
}

TEST(RewardedAdverts, EachNotificationReachesTheListenerThenItsEventHandlers) {
    LocalAdvertSettings settings = Timing(1.0f, 2.0f);
    settings.rewardName = "gem";
    settings.rewardAmount = 3;
    AdvertFixture f(settings);
    f.rec.HandleEvents(f.ads);
    f.Load();
    f.ads.Tick(1.0f);
    ASSERT_TRUE(f.ads.Show(kPlacement));
    f.ads.Tick(2.0f);
    const auto ev = [](RewardedVideoEvent e) { return "event " + std::to_string(int(e)) + " " + P; };
    EXPECT_EQ(f.rec.Take(), (std::vector<std::string>{
                                ev(RewardedVideoEvent::SourceAttempt),
                                ev(RewardedVideoEvent::SourceFilled),
                                "loaded " + P,
                                ev(RewardedVideoEvent::Loaded),
                                "playStarted " + P,
                                ev(RewardedVideoEvent::Start),
                                "playEnded " + P,
                                ev(RewardedVideoEvent::End),
                                "rewarded " + P + " gem x3",
                                ev(RewardedVideoEvent::Reward),
                                "closed " + P + " true",
                                ev(RewardedVideoEvent::Closed),
                            }));
}

TEST(RewardedAdverts, AServiceThatNeverAnswersLeavesTheLoadPending) {
    LocalAdvertSettings settings = Timing(1.0f, 2.0f);
    settings.answerLoads = false;
    AdvertFixture f(settings);
    f.Load();
    f.ads.Tick(1000.0f);
    EXPECT_FALSE(f.ads.IsReady(kPlacement));
    f.Load();
    EXPECT_EQ(f.ads.LoadCount(), 1) << "still pending: the second load is dropped";
    EXPECT_TRUE(f.rec.Take().empty());
}

TEST(RewardedAdverts, FailuresFromSettingsReachTheCallbacks) {
    struct Case {
        std::string name;
        std::function<void(LocalAdvertSettings&)> set;
        std::vector<std::string> expected;  // after Load, Tick(5), Show when ready, Tick(20)
    };
    const Case cases[] = {
        {"load fails",
         [](LocalAdvertSettings& s) {
             s.failingLoads = 1;
             s.loadFailCode = 7;
             s.loadFailMessage = "no fill";
         },
         {"sourceFailed " + P + " local 7", "loadFailed " + P + " 7 no fill"}},
        {"play breaks off",
         [](LocalAdvertSettings& s) {
             s.failPlays = true;
             s.playFailCode = 9;
             s.playFailMessage = "broken";
         },
         {"loaded " + P, "playStarted " + P, "playFailed " + P + " 9 broken"}},
        {"viewer closes early",
         [](LocalAdvertSettings& s) { s.watchToEnd = false; },
         {"loaded " + P, "playStarted " + P, "playEnded " + P, "closed " + P + " false"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LocalAdvertSettings settings = Timing(1.0f, 10.0f);
        c.set(settings);
        AdvertFixture f(settings);
        f.Load();
        f.ads.Tick(5.0f);
        if (f.ads.IsReady(kPlacement)) {
            EXPECT_TRUE(f.ads.Show(kPlacement));
        }
        f.ads.Tick(20.0f);
        EXPECT_EQ(f.rec.Take(), c.expected);
        EXPECT_FALSE(f.ads.IsReady(kPlacement));
    }
}

TEST(RewardedAdverts, AFailedLoadLeavesRoomForTheNextOne) {
    LocalAdvertSettings settings = Timing(1.0f, 10.0f);
    settings.failingLoads = 1;
    AdvertFixture f(settings);
    f.Load();
    f.ads.Tick(1.0f);
    EXPECT_EQ(f.rec.Take().size(), 2u);
    f.Load();
    f.ads.Tick(1.0f);
    EXPECT_EQ(f.rec.Take(), std::vector<std::string>{"loaded " + P});
    EXPECT_EQ(f.ads.LoadCount(), 2);
}

TEST(RewardedAdverts, MisuseIsReportedNotCarriedOut) {
    LocalRewardedAdverts ads;
    Recorder rec;
    ads.SetListener(&rec);
    ads.Load(kPlacement, {});
    EXPECT_FALSE(ads.Show(kPlacement));
    ads.Tick(0.0f);
    EXPECT_EQ(rec.Take(), (std::vector<std::string>{
                              "loadFailed " + P + " -1 the advert service is not initialised",
                              "playFailed " + P + " -3 the placement is not ready",
                          }));
    EXPECT_EQ(ads.LoadCount(), 0);
    EXPECT_FALSE(ads.Init("", "key")) << "an empty id setting is refused";
    EXPECT_FALSE(ads.Initialised());
}

TEST(RewardedAdverts, TheHangAndTheRewardComeFromTheClientConfiguration) {
    runtime::Settings::LoadText(R"({"advert": {"local": {"answerLoads": false, "adSourceId": "src-2",
        "rewardName": "gem", "rewardAmount": 5, "loadSeconds": 0.5}}})",
                                "test");
    const LocalAdvertSettings s = LocalAdvertSettingsFromConfig();
    runtime::Settings::Clear();
    EXPECT_FALSE(s.answerLoads);
    EXPECT_EQ(s.adSourceId, "src-2");
    EXPECT_EQ(s.rewardName, "gem");
    EXPECT_EQ(s.rewardAmount, 5);
    EXPECT_FLOAT_EQ(s.loadSeconds, 0.5f);
    EXPECT_TRUE(LocalAdvertSettings{}.answerLoads) << "by default every load is answered";
}

}  // namespace
}  // namespace arpg::sdk
