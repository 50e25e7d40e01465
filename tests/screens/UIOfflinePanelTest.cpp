// The offline-reward popup: its texts, and the claims it sends with and without adverts.

#include "screens/UIOfflinePanel.h"

#include <gtest/gtest.h>

#include "HubFixture.h"
#include "framework/ADInit.h"
#include "platform/engine/Clock.h"
#include "platform/runtime/OleDate.h"
#include "platform/runtime/Settings.h"
#include "platform/sdk/LocalRewardedAdverts.h"
#include "platform/ui/PageController.h"

namespace arpg::screens {
namespace {

using Cfg = model::SysBasicCfg;

// Every test starts from a reward the popup accepts (3600 seconds, 800 coins, 1500 experience) and
// then changes the award, the adverts or the advert-free date before OpenPanel. Claims are read
// back through the first field of message 100028: 1 is the plain claim, 2 the doubled one.
class OfflinePopup : public HubTest {
protected:
    void SetUp() override {
        HubTest::SetUp();
        popup = UIOfflinePanel::Instance();
        // A fatal failure in SetUp skips the test body, so the tests can use popup without a null
        // check.
        ASSERT_NE(popup, nullptr);
        award.time = 3600;
        award.cion = 800;
        award.exp = 1500;
        runtime::Settings::Set("advert.appId", "app");
        runtime::Settings::Set("advert.appKey", "key");
    }
    void TearDown() override {
        // The advert service and both flags are static and outlive a test. An isOffline left set
        // would send a later advert's reward out as an offline claim.
        sdk::RewardedAdverts::Install(nullptr);
        framework::ADInit::isOffline = false;
        framework::ADInit::isOPenAd = false;
        HubTest::TearDown();
    }

    // An advert service that answers loads in 1 s and plays for 2 s.
    sdk::LocalRewardedAdverts& InstallAdverts(int32_t failingLoads = 0) {
        sdk::LocalAdvertSettings settings;
        settings.loadSeconds = 1.0f;
        settings.playSeconds = 2.0f;
        settings.failingLoads = failingLoads;
        auto service = std::make_unique<sdk::LocalRewardedAdverts>(settings);
        // The reference is taken before the move, which leaves service null while the object stays
        // where it is. It holds until another Install replaces the service.
        auto& ref = *service;
        sdk::RewardedAdverts::Install(std::move(service));
        return ref;
    }
    static void RunAdverts(float seconds) {
        // A quarter second is exact in binary, so 1.5 s is exactly six ticks with no rounding
        // drift. A length between steps runs on to the next tick. A service must be installed, as
        // Current() is dereferenced.
        for (float t = 0.0f; t < seconds; t += 0.25f)
            sdk::RewardedAdverts::Current()->Tick(0.25f);
    }
    // The end lies 24 hours (86,400,000 ms) after the clock's time at the call, stored as an OLE
    // date, which counts in days. Tests end the period again by writing 0.0.
    static void AdvertFreeForADay() {
        net::AccountInfo::ADVipDate =
            runtime::OleFromDateTime(runtime::DateTimeFromMillis(engine::Clock::NowMillis() + 86'400'000));
    }

    UIOfflinePanel* popup = nullptr;
    model::OfflineAward award;
};

TEST_F(OfflinePopup, TheOfflineTimeReadsAsADayOrAsHoursWithTheLimitNote) {
    struct Case {
        int32_t seconds;
        const char* text;
    };
    // 3725 s is 1 x 3600 + 2 x 60 + 5, so 01:02:05. A full day drops the note about the limit,
    // while one second less still has it.
    const Case cases[] = {
        {86400, "离线时间:24:00:00"},
        {86399, "离线时间:23:59:59(最长离线时间24小时)"},
        {3725, "离线时间:01:02:05(最长离线时间24小时)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        award.time = c.seconds;
        popup->OpenPanel(award);
        EXPECT_EQ(TextIn("UIOfflinePanel", "内容"), c.text);
    }
    EXPECT_EQ(TextIn("UIOfflinePanel", "经验数量"), "1500");
}

TEST_F(OfflinePopup, ARewardWithoutTimeOrCoinIsNotShown) {
    // Each pair zeroes one amount and keeps the other valid, so either zero alone must keep the
    // popup hidden.
    for (auto [time, coin] : {std::pair{0, 800}, std::pair{3600, 0}}) {
        award.time = time;
        award.cion = coin;
        popup->OpenPanel(award);
        EXPECT_FALSE(popup->IsShown());
    }
    EXPECT_FALSE(Tap("UIOfflinePanel", "领取按钮"));
    EXPECT_TRUE(FirstFields(100028).empty());
}

TEST_F(OfflinePopup, OneClaimPerOpening) {
    popup->OpenPanel(award);
    EXPECT_TRUE(Tap("UIOfflinePanel", "领取按钮"));
    EXPECT_FALSE(popup->IsShown());
    // Called directly because the popup is hidden and its button can no longer be tapped. The
    // claim list below would hold a third entry if this one went out.
    popup->GetOfflineAward(1);  // a late second claim from the same opening
    popup->OpenPanel(award);
    EXPECT_TRUE(Tap("UIOfflinePanel", "返回按钮"));  // back claims once too
    EXPECT_EQ(FirstFields(100028), (std::vector<int32_t>{1, 1}));
    popup->OpenPanel(award);
    EXPECT_TRUE(Tap("UIOfflinePanel", "确定按钮"));  // OK only hides
    EXPECT_EQ(FirstFields(100028).size(), 2u);
}

TEST_F(OfflinePopup, AnAdvertFreePlayersDoubleClaimGoesOutAtOnceWithoutAnAdvert) {
    auto& adverts = InstallAdverts();
    AdvertFreeForADay();
    popup->OpenPanel(award);
    EXPECT_EQ(popup->_controller->SelectedIndex(), 1);
    EXPECT_TRUE(Tap("UIOfflinePanel", "双倍领取按钮"));
    EXPECT_EQ(FirstFields(100028), (std::vector<int32_t>{2}));
    // A service is installed and ready, so a count of zero shows that the claim did not pass
    // through an advert.
    EXPECT_EQ(adverts.LoadCount(), 0);
    EXPECT_FALSE(framework::ADInit::isOffline);
}

// The server sets the advert-free date on its own clock; the device's clock may be far off.
TEST_F(OfflinePopup, TheAdvertFreePeriodIsReadOnTheServersClockNotTheDevices) {
    constexpr int64_t kDay = 86'400'000;
    const runtime::DateTime server{2026, 6, 1, 12, 0, 0};
    const int64_t serverMs = runtime::MillisFromDateTime(server);
    struct Case {
        const char* name;
        int64_t deviceOffset;  // the device's clock against the server's
        int64_t vipEndOffset;  // the advert-free end against the server's clock
        bool advertFree;
    };
    // The device clock would give the opposite answer in both cases. In the first the end is 23
    // hours ahead of the device (-1 h + 24 h), in the second 23 hours behind it.
    const Case cases[] = {
        {"ended an hour ago on the server, the device a day behind", -kDay, -3'600'000, false},
        {"an hour left on the server, the device a day ahead", +kDay, +3'600'000, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new service for each case starts LoadCount at zero again.
        auto& adverts = InstallAdverts();
        SetServerClock(serverMs);
        engine::Clock::SetWallClock(runtime::DateTimeFromMillis(serverMs + c.deviceOffset));
        net::AccountInfo::ADVipDate =
            runtime::OleFromDateTime(runtime::DateTimeFromMillis(serverMs + c.vipEndOffset));
        // Sent messages pile up over the cases, so each case is judged by the difference.
        const size_t claimsBefore = FirstFields(100028).size();
        popup->OpenPanel(award);
        EXPECT_EQ(popup->_controller->SelectedIndex() == 1, c.advertFree);
        EXPECT_TRUE(Tap("UIOfflinePanel", "双倍领取按钮"));
        // Advert-free: the doubled claim at once; otherwise an advert is loaded first.
        EXPECT_EQ(FirstFields(100028).size() - claimsBefore, c.advertFree ? 1u : 0u);
        EXPECT_EQ(adverts.LoadCount(), c.advertFree ? 0 : 1);
        popup->ClosePanel2();
    }
}

TEST_F(OfflinePopup, OtherwiseTheDoubleClaimGoesOutOnlyFromTheAdvertsRewardAndOnce) {
    InstallAdverts();
    popup->OpenPanel(award);
    EXPECT_TRUE(Tap("UIOfflinePanel", "双倍领取按钮"));
    EXPECT_FALSE(popup->IsShown());
    EXPECT_TRUE(framework::ADInit::isOffline);
    RunAdverts(1.5f);  // loaded and playing
    EXPECT_TRUE(FirstFields(100028).empty());
    // With the 1.5 s before, this reaches 4.5 s, well past 1 s of loading and 2 s of playing, so a
    // repeated claim would show up too.
    RunAdverts(3.0f);  // rewarded
    EXPECT_EQ(FirstFields(100028), (std::vector<int32_t>{2}));
    EXPECT_FALSE(framework::ADInit::isOffline);
    // The watched advert is reported too: the server doubles only after counting one.
    EXPECT_EQ(Received(100024).size(), 1u);
}

TEST_F(OfflinePopup, TheDoubleClaimIsOfferedOnlyWhileAdvertFreeOrWithAdvertsLeftToday) {
    InstallAdverts();
    // This must be a reference: the popup reads the same player data, and a copy would leave its
    // count unchanged.
    auto& state = model::UserData::Instance()->GamePlayer->getPlayerData().getStateEntity();
    struct Case {
        const char* name;
        bool advertFree;
        int32_t advertsUsed;
        bool offered;
    };
    // Being advert-free outweighs a used-up count here, unlike in the watch action, which refuses
    // on the count first.
    const Case cases[] = {
        {"advert-free, every advert used", true, Cfg::ADCount, true},
        {"adverts left", false, Cfg::ADCount - 1, true},
        {"every advert used", false, Cfg::ADCount, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        net::AccountInfo::ADVipDate = 0.0;
        if (c.advertFree) AdvertFreeForADay();
        state.AdCount = c.advertsUsed;
        popup->OpenPanel(award);
        EXPECT_EQ(popup->_controller->SelectedIndex(), c.advertFree ? 1 : 0);
        EXPECT_EQ(Tap("UIOfflinePanel", "双倍领取按钮"), c.offered);
        if (!c.offered) {
            EXPECT_TRUE(Tap("UIOfflinePanel", "领取按钮"));  // the plain claim stays
        }
        popup->ClosePanel2();
        framework::ADInit::isOPenAd = false;
    }
    // The "adverts left" case adds nothing, because its advert is never ticked through to a
    // reward. The 2 is the advert-free claim and the 1 the plain claim of the last case.
    EXPECT_EQ(FirstFields(100028), (std::vector<int32_t>{2, 1}));
}

TEST_F(OfflinePopup, AnAdvertThatFailsOrClosesUnrewardedLeavesTheNextAdvertRewardToItsOwnUse) {
    struct Case {
        const char* name;
        // Lambdas without captures convert to this plain function pointer; each one changes a
        // single setting.
        void (*set)(sdk::LocalAdvertSettings&);
    };
    const Case cases[] = {
        {"the load fails", [](sdk::LocalAdvertSettings& s) { s.failingLoads = 1; }},
        {"the play fails", [](sdk::LocalAdvertSettings& s) { s.failPlays = true; }},
        {"closed before the end", [](sdk::LocalAdvertSettings& s) { s.watchToEnd = false; }},
    };
    std::size_t diamonds = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The settings are changed on the service already installed, before the tap that starts
        // the load.
        c.set(InstallAdverts().Settings());
        popup->OpenPanel(award);
        EXPECT_TRUE(Tap("UIOfflinePanel", "双倍领取按钮"));
        RunAdverts(4.0f);
        EXPECT_FALSE(framework::ADInit::isOffline);
        EXPECT_TRUE(popup->IsShown());  // back, for the player to choose again
        framework::ADInit::AdClose();   // a later diamond advert's reward
        EXPECT_TRUE(FirstFields(100028).empty());
        // One more message per case, which is the one from AdClose: the failed or unrewarded
        // advert itself reported nothing. With isOffline still set, a doubled claim would have
        // gone out as well.
        EXPECT_EQ(Received(100024).size(), ++diamonds);
        popup->ClosePanel2();
    }
    // Back on the popup, the plain claim is what is left for this opening, once.
    InstallAdverts(1);
    popup->OpenPanel(award);
    EXPECT_TRUE(Tap("UIOfflinePanel", "双倍领取按钮"));
    RunAdverts(2.0f);
    // After the failed advert the popup is shown again, but this opening no longer offers the
    // doubled claim.
    EXPECT_FALSE(Tap("UIOfflinePanel", "双倍领取按钮"));
    EXPECT_TRUE(Tap("UIOfflinePanel", "领取按钮"));
    EXPECT_EQ(FirstFields(100028), (std::vector<int32_t>{1}));
}

TEST_F(OfflinePopup, ClosingThePopupClearsTheOfflineFlag) {
    framework::ADInit::isOffline = true;  // left from a double claim whose advert never came
    popup->OpenPanel(award);
    EXPECT_TRUE(Tap("UIOfflinePanel", "确定按钮"));
    EXPECT_FALSE(framework::ADInit::isOffline);
}

TEST_F(OfflinePopup, TheWatchActionChecksTheDailyCountThenAdvertFreeThenTheCoolDown) {
    auto& adverts = InstallAdverts();
    auto& state = model::UserData::Instance()->GamePlayer->getPlayerData().getStateEntity();
    state.AdCount = Cfg::ADCount;
    AdvertFreeForADay();
    // The player is both out of adverts and advert-free, so the toast shows which check comes
    // first.
    framework::ADInit::OpenAd();
    EXPECT_EQ(Toast(), "谢谢支持,今日广告次数已用完");
    EXPECT_TRUE(Received(100024).empty());

    state.AdCount = 3;
    framework::ADInit::OpenAd();  // advert-free: the reward at once
    EXPECT_EQ(Received(100024).size(), 1u);
    EXPECT_EQ(adverts.LoadCount(), 0);

    // The advert-free period has to end, or the reward would come at once and the cool-down would
    // not be reached.
    net::AccountInfo::ADVipDate = 0.0;
    // The stored time works as the end of the cool-down: a minute ahead blocks the advert, a
    // second ago lets it load.
    net::AccountInfo::SetLastSeeAdTime(runtime::DateTimeFromMillis(engine::Clock::NowMillis() + 60'000));
    framework::ADInit::OpenAd();
    EXPECT_EQ(Toast(), "广告冷却中");

    net::AccountInfo::SetLastSeeAdTime(runtime::DateTimeFromMillis(engine::Clock::NowMillis() - 1'000));
    framework::ADInit::OpenAd();
    EXPECT_EQ(Toast(), "加载广告中,稍后自动播放");
    RunAdverts(4.0f);  // loads, plays at once, rewards
    EXPECT_EQ(Received(100024).size(), 2u);
    // isOffline was not set, so the reward counts as an ordinary one and sends no offline claim.
    EXPECT_TRUE(FirstFields(100028).empty());
}

}  // namespace
}  // namespace arpg::screens
