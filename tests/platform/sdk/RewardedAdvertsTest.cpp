#include "platform/sdk/LocalRewardedAdverts.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace arpg::sdk {
namespace {

constexpr std::string_view kPlacement = "b1f2e3d4c5a6b7";

// Every callback as one line, in the order they arrive.
struct Recorder {
    std::vector<std::string> log;
    RewardedAdvertCallbacks Callbacks() {
        RewardedAdvertCallbacks c;
        c.loaded = [this](const std::string& p) { log.push_back("loaded " + p); };
        c.loadFailed = [this](const std::string& p, int32_t code, const std::string& m) {
            log.push_back("loadFailed " + p + " " + std::to_string(code) + " " + m);
        };
        c.playStarted = [this](const std::string& p) { log.push_back("playStarted " + p); };
        c.playEnded = [this](const std::string& p) { log.push_back("playEnded " + p); };
        c.playFailed = [this](const std::string& p, int32_t code, const std::string& m) {
            log.push_back("playFailed " + p + " " + std::to_string(code) + " " + m);
        };
        c.rewarded = [this](const std::string& p) { log.push_back("rewarded " + p); };
        c.closed = [this](const std::string& p, bool r) {
            log.push_back("closed " + p + (r ? " true" : " false"));
        };
        return c;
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
        ads.SetCallbacks(rec.Callbacks());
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
    EXPECT_EQ(f.rec.Take(),
              (std::vector<std::string>{"playEnded " + P, "rewarded " + P, "closed " + P + " true"}));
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
    RewardedAdvertCallbacks showAtOnce;
    showAtOnce.loaded = [&](const std::string& p) { EXPECT_TRUE(f.ads.Show(p)); };
    f.ads.SetCallbacks(showAtOnce);
    f.Load();
    f.ads.Tick(2.0f);
    RewardedAdvertCallbacks c = f.rec.Callbacks();
    f.ads.SetCallbacks(c);
    f.ads.Tick(0.0f);
    EXPECT_EQ(f.rec.Take(), std::vector<std::string>{"playStarted " + P});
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
         {"loadFailed " + P + " 7 no fill"}},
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
    EXPECT_EQ(f.rec.Take().size(), 1u);
    f.Load();
    f.ads.Tick(1.0f);
    EXPECT_EQ(f.rec.Take(), std::vector<std::string>{"loaded " + P});
    EXPECT_EQ(f.ads.LoadCount(), 2);
}

TEST(RewardedAdverts, MisuseIsReportedNotCarriedOut) {
    LocalRewardedAdverts ads;
    Recorder rec;
    ads.SetCallbacks(rec.Callbacks());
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

}  // namespace
}  // namespace arpg::sdk
