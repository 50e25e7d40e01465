// The rewarded-advert controller over a scripted advert service: the order of the
// watch action's checks on the server clock, the one pending load, failures and
// timeouts, the reward and its cool-downs, and the doubled offline claim.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/ADInit.h"
#include "platform/engine/App.h"
#include "platform/engine/Clock.h"
#include "platform/runtime/OleDate.h"
#include "platform/runtime/Settings.h"
#include "platform/sdk/LocalRewardedAdverts.h"
#include "screens/HubFixture.h"
#include "screens/UIOfflinePanel.h"

namespace arpg::framework {
namespace {

using screens::Tap;
using screens::Toast;

constexpr const char* kAppId = "0a1b2c3d4e5f60";
constexpr const char* kAppKey = "00112233445566778899aabbccddeeff";
constexpr const char* kPlacementId = "f0e1d2c3b4a596";

// An advert service that does what the test says, when it says it.
class ScriptedAdverts final : public sdk::RewardedAdverts {
public:
    // Holds the extra data of each load that reached the service, so its size counts the loads and
    // its content shows what went with them.
    std::vector<std::map<std::string, std::string>> loads;
    std::vector<std::string> shows;
    std::string appId, appKey;

    // The Answer helpers, Watch and PlayFails only report; the tests follow them with Deliver(),
    // whose Tick hands the reports on.
    void AnswerLoaded() { ReportLoaded(kPlacementId); }
    void AnswerLoadFailed() { ReportLoadFailed(kPlacementId, 2001, "no fill"); }
    void AnswerSourceFailed() { ReportSourceFailed(kPlacementId, {}, 2002, "source empty"); }
    // With toTheEnd false the advert started but was closed early, which the tests expect to grant
    // nothing.
    void Watch(bool toTheEnd) {
        ReportPlayStarted(kPlacementId);
        ReportPlayFinished(kPlacementId, toTheEnd);
    }
    void PlayFails() { ReportPlayFailed(kPlacementId, 3001, "broken"); }

protected:
    void DoInit(std::string_view id, std::string_view key) override {
        appId = id;
        appKey = key;
    }
    // Records the request and answers nothing, so a load stays pending until the test answers it
    // or the timeout ends it.
    void DoLoad(const std::string&, const std::map<std::string, std::string>& extra) override {
        loads.push_back(extra);
    }
    void DoShow(const std::string& placement) override { shows.push_back(placement); }
    void DoTick(float) override {}
};

// Whole milliseconds let two times be subtracted and held against bounds.
int64_t Ms(const runtime::DateTime& d) {
    return runtime::MillisFromDateTime(d);
}

// Keeps the server's and the device's clocks a day apart, so a check made on the wrong clock comes
// out differently and the test sees it.
class Adverts : public screens::HubTest {
protected:
    // The device's clock runs a day ahead of the server's, or a day behind.
    static constexpr int64_t kDay = 86'400'000;
    // A fixed date, so every offset counted from it is the same on each run.
    const runtime::DateTime server{2026, 6, 1, 12, 0, 0};

    // The settings are stored before any load, because the first load reads them to set the
    // service up. The last advert time lies in the year 2000, long before the server's now, so a
    // test starts without a cool-down.
    void SetUp() override {
        HubTest::SetUp();
        runtime::Settings::Set("advert.appId", kAppId);
        runtime::Settings::Set("advert.appKey", kAppKey);
        runtime::Settings::Set("advert.placementId", kPlacementId);
        FreshService();
        net::AccountInfo::SetLastSeeAdTime({2000, 1, 1});
        Clocks(+1);
    }
    // Clearing the settings also takes back the load timeout that one test sets. The base fixture
    // goes last, as it was set up first.
    void TearDown() override {
        sdk::RewardedAdverts::Install(nullptr);
        runtime::Settings::Clear();
        battle::GameManage2d::CurDateTimeOA = 0.0;
        HubTest::TearDown();
    }

    // The raw pointer is taken before the move, since the unique_ptr is empty afterwards. Install
    // takes the ownership and `ads` only borrows, so a pointer kept from an earlier call must not
    // be used.
    void FreshService() {
        auto service = std::make_unique<ScriptedAdverts>();
        ads = service.get();
        sdk::RewardedAdverts::Install(std::move(service));
    }

    // The server at `server`; the device `deviceDays` days off it.
    void Clocks(int deviceDays) {
        // The server's time is an OLE date, the device's a wall clock. Clocks(+1) leaves the
        // server at 1 June 12:00 and puts the device at 2 June 12:00.
        battle::GameManage2d::CurDateTimeOA = runtime::OleFromDateTime(server);
        engine::Clock::SetWallClock(runtime::DateTimeFromMillis(Ms(server) + deviceDays * kDay));
    }
    // A negative offset gives a time already over on the server: ServerPlus(-1000) is 11:59:59.
    runtime::DateTime ServerPlus(int64_t ms) const { return runtime::DateTimeFromMillis(Ms(server) + ms); }
    // Delivers what the scripted service reported.
    void Deliver() { ads->Tick(0.0f); }
    // The pending load arrives, then its advert breaks off or is closed early.
    void LoadThenEndUnrewarded(bool playFails) {
        // Needs a load pending with its show request up, as OpenAd leaves it; otherwise no advert
        // would be on show to end.
        ads->AnswerLoaded();
        Deliver();
        if (playFails) {
            ads->PlayFails();
        } else {
            ads->Watch(false);
        }
        Deliver();
    }
    // Returns a reference, so a test can write today's count straight into the player's state.
    int32_t& AdCount() {
        return model::UserData::Instance()->GamePlayer->getPlayerData().getStateEntity().AdCount;
    }

    ScriptedAdverts* ads = nullptr;
};

TEST_F(Adverts, TheWatchActionChecksLimitAdFreeCoolDownReadyThenLoadsOnTheServerClock) {
    // One value for each way the watch action can end. The checks after OpenAd derive all their
    // counts from it, so a row that expects a show also proves that nothing was loaded or
    // reported.
    enum class Then { LimitToast, GrantAtOnce, CoolDownToast, Shown, Loads };
    struct Case {
        const char* name;
        int deviceDays;       // the device clock against the server's
        bool atLimit;         // today's adverts used up
        int64_t adFreeEnd;    // ms after the server's now; 0: no ad-free period
        int64_t coolDownEnd;  // ms after the server's now
        // An advert was loaded before the action.
        bool ready;
        Then then;
    };
    // Rows set later conditions too, so that the order of the checks shows. In the second, the
    // ad-free time ends at server noon plus 12 hours, 2 June 00:00; the device already reads 2
    // June 12:00, so only the server clock still grants. In the third the device reads 31 May
    // 12:00, before an end at 1 June 00:00 that the server has passed.
    const Case cases[] = {
        {"the limit comes first, even when ad-free", +1, true, kDay, kDay, true, Then::LimitToast},
        {"ad-free on the server clock, over on the device's", +1, false, kDay / 2, 0, true,
         Then::GrantAtOnce},
        {"ad-free on the device clock only", -1, false, -kDay / 2, -1000, false, Then::Loads},
        {"cooling down on the server clock only", +1, false, 0, 10'000, true, Then::CoolDownToast},
        {"cooling down on the device clock only", -1, false, 0, -10'000, false, Then::Loads},
        {"a ready advert is shown", +1, false, 0, -1000, true, Then::Shown},
        {"otherwise one is loaded", +1, false, 0, -1000, false, Then::Loads},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new service for each case, or an advert made ready by one row would still be ready in
        // the next.
        FreshService();
        Clocks(c.deviceDays);
        // A count equal to the limit already means used up.
        AdCount() = c.atLimit ? model::SysBasicCfg::ADCount : 0;
        net::AccountInfo::ADVipDate = c.adFreeEnd ? runtime::OleFromDateTime(ServerPlus(c.adFreeEnd)) : 0.0;
        net::AccountInfo::SetLastSeeAdTime(ServerPlus(c.coolDownEnd));
        // Loading through loadVideo rather than OpenAd asks for no show, so the advert stays ready
        // instead of playing on arrival.
        if (c.ready) {
            ADInit::loadVideo();
            ads->AnswerLoaded();
            Deliver();
            ASSERT_TRUE(ads->IsReady(kPlacementId));
        }
        // Forgets the preparing load, so that the counts below come from OpenAd alone.
        ads->loads.clear();
        ads->shows.clear();
        // Reports add up over the cases, so only the difference counts.
        const size_t reportsBefore = Received(100024).size();

        ADInit::OpenAd();
        EXPECT_EQ(Received(100024).size() - reportsBefore, c.then == Then::GrantAtOnce ? 1u : 0u);
        EXPECT_EQ(ads->shows.size(), c.then == Then::Shown ? 1u : 0u);
        EXPECT_EQ(ads->loads.size(), c.then == Then::Loads ? 1u : 0u);
        // The show request outlives the call only where a load has to arrive first.
        EXPECT_EQ(ADInit::isOPenAd, c.then == Then::Loads);
        switch (c.then) {
            case Then::LimitToast:
                EXPECT_EQ(Toast(), "谢谢支持,今日广告次数已用完");
                break;
            case Then::CoolDownToast:
                EXPECT_EQ(Toast(), "广告冷却中");
                break;
            case Then::Loads:
                EXPECT_EQ(Toast(), "加载广告中,稍后自动播放");
                break;
            case Then::GrantAtOnce: {
                // The advert-free grant starts the cool-down before the next advert, on the
                // server clock, and none on the offer.
                const int64_t wait = Ms(net::AccountInfo::LastSeeAdTime()) - Ms(server);
                // The bounds also prove the clock: counted from the device's time, a day ahead
                // here, the wait would exceed 86,400,000 ms.
                EXPECT_GE(wait, 5'000);
                EXPECT_LE(wait, 19'000);
                break;
            }
            case Then::Shown:
                break;
        }
        // Whatever is pending ends before the next case.
        if (ADInit::isloadVideo) {
            ads->AnswerLoadFailed();
            Deliver();
        }
        // A failed load keeps the show request, so it is taken back by hand; left up, it would
        // play the advert the next case prepares.
        ADInit::isOPenAd = false;
    }
}

TEST_F(Adverts, TheFirstLoadSetsTheServiceUpFromTheSettingsAndOnlyOneLoadIsPending) {
    // The account id must come back as the text "4711" in the load's extra data.
    net::AccountInfo::AccountID = 4711;
    ADInit::OpenAd();
    ADInit::OpenAd();  // a second tap while the first load is pending
    ADInit::loadVideo();
    EXPECT_EQ(ads->appId, kAppId);
    EXPECT_EQ(ads->appKey, kAppKey);
    ASSERT_NE(ADInit::callbackListener, nullptr);
    // The service must hold the very listener that ADInit keeps, not another one.
    EXPECT_EQ(ads->Listener(), ADInit::callbackListener.get());
    // Three requests, one load: the second OpenAd and the loadVideo found the first still pending.
    ASSERT_EQ(ads->loads.size(), 1u);
    EXPECT_EQ(ads->loads[0], (std::map<std::string, std::string>{{"UserId", engine::App::DeviceId()},
                                                                 {"UserExtraData", "4711"}}));
    ads->AnswerLoaded();
    Deliver();  // the listener and the loaded event both hear it: shown once
    EXPECT_EQ(ads->shows, std::vector<std::string>{kPlacementId});
    EXPECT_FALSE(ADInit::isloadVideo);
    EXPECT_FALSE(ADInit::isOPenAd);
}

TEST_F(Adverts, AFailedLoadToastsAndTheNextLoadShowsAtOnce) {
    // Both kinds of failure must leave the same state, so they share one body.
    for (bool sourceFails : {false, true}) {
        SCOPED_TRACE(sourceFails ? "an ad source failed" : "the load failed");
        ads->shows.clear();
        ADInit::OpenAd();
        ASSERT_TRUE(ADInit::isloadVideo);
        if (sourceFails) {
            ads->AnswerSourceFailed();
        } else {
            ads->AnswerLoadFailed();
        }
        Deliver();
        EXPECT_EQ(Toast(), "广告加载失败");
        EXPECT_FALSE(ADInit::isloadVideo);
        EXPECT_TRUE(ADInit::isOPenAd) << "the show request stays";
        // No second OpenAd: the request kept from the failed round is enough to show this advert.
        ADInit::loadVideo();
        ads->AnswerLoaded();
        Deliver();
        EXPECT_EQ(ads->shows.size(), 1u);
        // Ends the advert without a reward, which starts no cool-down, so the second round's
        // OpenAd can load again.
        ads->Watch(false);
        Deliver();
    }
}

TEST_F(Adverts, AnAdvertServiceThatNeverAnswersTimesOut) {
    runtime::Settings::Set("advert.loadTimeoutSeconds", "5");
    struct Case {
        const char* name;
        std::function<void()> install;
    };
    // The first row keeps the fixture's service. The other two replace it, so `ads` must not be
    // touched until FreshService sets it again.
    const Case cases[] = {
        {"a scripted service that stays silent", [] {}},
        {"the local service told to hang",
         [] {
             sdk::LocalAdvertSettings hangs;
             hangs.answerLoads = false;
             sdk::RewardedAdverts::Install(std::make_unique<sdk::LocalRewardedAdverts>(hangs));
         }},
        {"no service at all", [] { sdk::RewardedAdverts::Install(nullptr); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.install();
        ADInit::OpenAd();
        EXPECT_EQ(Toast(), "加载广告中,稍后自动播放");
        // With a timeout of 5 seconds the load is still pending after 4.0 and given up by 4.0 +
        // 1.5 = 5.5.
        app_.StepSeconds(4.0);
        EXPECT_TRUE(ADInit::isloadVideo);
        app_.StepSeconds(1.5);
        EXPECT_FALSE(ADInit::isloadVideo);
        EXPECT_EQ(Toast(), "广告加载失败");
        ADInit::isOPenAd = false;
    }
    // A late answer to a timed-out load shows nothing by itself.
    FreshService();
    ADInit::OpenAd();
    app_.StepSeconds(5.5);
    ads->AnswerLoaded();
    Deliver();
    EXPECT_TRUE(ads->shows.empty());
    EXPECT_TRUE(ads->IsReady(kPlacementId)) << "the next watch action shows it";
}

TEST_F(Adverts, TheRewardEventReportsTheAdvertAndStartsBothCoolDownsOnTheServerClock) {
    ADInit::OpenAd();
    ads->AnswerLoaded();
    Deliver();
    ads->Watch(true);
    Deliver();
    // A reward reaches ADInit by the listener and by the reward event; a second report here would
    // mean that both had granted it.
    EXPECT_EQ(Received(100024).size(), 1u) << "the listener's reward call only logs";
    // The offer and the next advert each have their own cool-down, with different upper bounds: 29
    // and 19 seconds.
    const int64_t offer = Ms(ADInit::LastSeeAdTime2()) - Ms(server);
    EXPECT_GE(offer, 5'000);
    EXPECT_LE(offer, 29'000);
    const int64_t next = Ms(net::AccountInfo::LastSeeAdTime()) - Ms(server);
    EXPECT_GE(next, 5'000);
    EXPECT_LE(next, 19'000);
    EXPECT_EQ(offer % 1000, 0);

    ADInit::OpenAd();  // within the cool-down
    EXPECT_EQ(Toast(), "广告冷却中");
    // One millisecond past the end is enough to lift the cool-down.
    net::AccountInfo::SetLastSeeAdTime(ServerPlus(-1));
    for (bool fails : {false, true}) {  // closed early, or broken off: nothing is granted
        // The second round can load only because the first, unrewarded, started no cool-down.
        ADInit::OpenAd();
        LoadThenEndUnrewarded(fails);
    }
    // Still the one report from the rewarded advert above.
    EXPECT_EQ(Received(100024).size(), 1u);
    EXPECT_TRUE(FirstFields(100028).empty());
}

TEST_F(Adverts, TheDoubledOfflineAwardIsClaimedOnceFromTheAdvertsReward) {
    auto* popup = screens::UIOfflinePanel::Instance();
    ASSERT_NE(popup, nullptr);
    model::OfflineAward award;
    award.time = 3600;
    award.cion = 800;
    award.exp = 1500;
    popup->OpenPanel(award);
    // The button goes through the advert: it marks the claim as waiting and starts a load, and the
    // claim is sent only with the reward.
    ASSERT_TRUE(Tap("UIOfflinePanel", "双倍领取按钮"));
    EXPECT_TRUE(ADInit::isOffline);
    EXPECT_TRUE(FirstFields(100028).empty()) << "nothing is claimed before the advert";
    ads->AnswerLoaded();
    Deliver();
    ASSERT_EQ(ads->shows.size(), 1u);
    ads->Watch(true);
    Deliver();
    // One claim was sent, with 2 as its first field.
    EXPECT_EQ(FirstFields(100028), (std::vector<int32_t>{2}));
    EXPECT_FALSE(ADInit::isOffline);
    EXPECT_EQ(Received(100024).size(), 1u) << "the watched advert is reported, for the server to double";
    // The first day of year 1 is the value of a time nobody has set, so the offline reward left
    // the offer's cool-down alone.
    EXPECT_EQ(Ms(ADInit::LastSeeAdTime2()), Ms({1, 1, 1})) << "no cool-down on the offer";

    // A stray second grant for the same popup claims nothing more.
    ADInit::isOffline = true;
    // The flag is up again by hand, so it cannot be what holds the second claim back; the list
    // must still have one entry.
    ADInit::AdClose();
    EXPECT_EQ(FirstFields(100028), (std::vector<int32_t>{2}));
}

TEST_F(Adverts, AnOfflineAdvertThatEndsUnrewardedClaimsNothing) {
    auto* popup = screens::UIOfflinePanel::Instance();
    model::OfflineAward award;
    award.time = 3600;
    award.cion = 800;
    for (bool fails : {false, true}) {
        SCOPED_TRACE(fails ? "play fails" : "closed early");
        // The popup is opened anew each round, as the round before used up its offer.
        popup->OpenPanel(award);
        ASSERT_TRUE(Tap("UIOfflinePanel", "双倍领取按钮"));
        LoadThenEndUnrewarded(fails);
        // Both flags must be down, or the reward of a later, ordinary advert could be taken for
        // this claim.
        EXPECT_FALSE(ADInit::isOffline);
        EXPECT_FALSE(ADInit::isOPenAd);
    }
    EXPECT_TRUE(FirstFields(100028).empty());
    EXPECT_TRUE(Received(100024).empty());
}

}  // namespace
}  // namespace arpg::framework
