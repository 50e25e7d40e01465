#include "framework/ADInit.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <random>
#include <utility>

#include "battle/GameManage2d.h"
#include "framework/MessageExtension.h"
#include "model/GamePlayer.h"
#include "model/PlayerData.h"
#include "model/StateEntity.h"
#include "model/SysBasicCfg.h"
#include "model/UserData.h"
#include "net/AccountInfo.h"
#include "net/ItemRequests.h"
#include "platform/engine/App.h"
#include "platform/engine/Clock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Scenes.h"
#include "platform/engine/Systems.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/OleDate.h"
#include "platform/runtime/ResetHooks.h"
#include "platform/runtime/Settings.h"
#include "platform/sdk/RewardedAdverts.h"
#include "platform/ui/Stage.h"
#include "screens/UIOfflinePanel.h"

namespace arpg::framework {

namespace {

struct BootState {
    engine::Ref<ADInit> instance;
    ContentScaler scaler;
    bool resetHooked = false;
};

BootState& S() {
    static BootState state;
    return state;
}

struct AdvertState {
    runtime::DateTime lastSeeAdTime2{1, 1, 1};
    sdk::RewardedAdverts* setUp = nullptr;  // the service the listener is registered with
    double loadWaited = 0.0;                // seconds the pending load has waited
    // The cool-down draws have their own generator: the battle's seeded one stays untouched.
    std::minstd_rand coolDownDraw{std::random_device{}()};
};

AdvertState& Ads() {
    static AdvertState state;
    return state;
}

constexpr const char* kLoadTimer = "advert-load-timeout";
constexpr const char* kDefaultPlacement = "rewarded-video";

void StopLoadTimer() {
    engine::UnregisterSystem(kLoadTimer);
    Ads().loadWaited = 0.0;
}

const runtime::ResetHook kAdvertReset{[] {
    AdvertState& ads = Ads();
    if (sdk::RewardedAdverts* service = sdk::RewardedAdverts::Current(); service && service == ads.setUp) {
        service->SetListener(nullptr);
        service->ClearEventHandlers();
    }
    StopLoadTimer();
    ads.lastSeeAdTime2 = {1, 1, 1};
    ads.setUp = nullptr;
    ADInit::callbackListener.reset();
    ADInit::mPlacementId_rewardvideo_all.clear();
    ADInit::isloadVideo = false;
    ADInit::isOffline = false;
    ADInit::isOPenAd = false;
}};

int64_t Millis(const runtime::DateTime& value) {
    return runtime::MillisFromDateTime(value);
}

// The server clock plus a whole number of seconds drawn from [low, high].
runtime::DateTime ServerNowPlus(int32_t low, int32_t high) {
    std::uniform_int_distribution<int32_t> seconds(low, high);
    return runtime::DateTimeFromMillis(Millis(battle::GameManage2d::CurDateTime()) +
                                       int64_t(seconds(Ads().coolDownDraw)) * 1000);
}

// The battle manager's advert end: reports the watched advert (100024) and starts the
// cool-down before the next one.
void SubmitAdvertEnd() {
    (void)net::ItemRequests::SubmitADEnd();
    net::AccountInfo::SetLastSeeAdTime(ServerNowPlus(5, 19));
}

void ShowAdvert(const std::string& placementId) {
    if (sdk::RewardedAdverts* service = sdk::RewardedAdverts::Current()) (void)service->Show(placementId);
}

void LogEvent(sdk::RewardedAdverts& service, sdk::RewardedVideoEvent event, std::string text,
              bool withPlacement) {
    service.AddEventHandler(event,
                            [text = std::move(text), withPlacement](const sdk::RewardedVideoEventArgs& e) {
                                if (withPlacement) {
                                    runtime::LogInfo("{}{}", text, e.placementId);
                                } else {
                                    runtime::LogInfo("{}", text);
                                }
                            });
}

// The fifteen event handlers of the set-up.
void RegisterEventHandlers(sdk::RewardedAdverts& service) {
    using E = sdk::RewardedVideoEvent;
    service.AddEventHandler(E::Loaded, [](const sdk::RewardedVideoEventArgs& e) {
        runtime::LogInfo("Developer callback onInterstitialAdLoad :{}", e.placementId);
        ADInit::OnAdvertLoaded(e.placementId);
    });
    LogEvent(service, E::Clicked, "Developer callback onInterstitialAdClick :", true);
    LogEvent(service, E::SourceAttempt, "Developer startLoadingADSource------", false);
    LogEvent(service, E::SourceFilled, "Developer finishLoadingADSource------", false);
    LogEvent(service, E::SourceLoadFailure, "Developer failToLoadADSource------", false);
    LogEvent(service, E::SourceBiddingAttempt, "Developer startBiddingADSource------", false);
    LogEvent(service, E::SourceBiddingFilled, "Developer finishBiddingADSource------", false);
    LogEvent(service, E::SourceBiddingFailure, "Developer failBiddingADSource------", false);
    LogEvent(service, E::PlayAgainStart, "Developer callback onRewardedVideoAdAgainPlayStart :", true);
    service.AddEventHandler(E::PlayAgainFailure, [](const sdk::RewardedVideoEventArgs&) {});
    LogEvent(service, E::PlayAgainEnd, "Developer callback onInterstitialAdEndPlayingVideo :", true);
    // The only place where a watched advert is rewarded.
    service.AddEventHandler(E::Reward, [](const sdk::RewardedVideoEventArgs&) { ADInit::AdClose(); });
    for (E quiet : {E::Closed, E::Start, E::End})
        service.AddEventHandler(quiet, [](const sdk::RewardedVideoEventArgs&) {});
}

bool LowerHex(const std::string& text, size_t length) {
    return text.size() == length && std::all_of(text.begin(), text.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

void WarnUnlessHex(const char* key, const std::string& value, size_t length) {
    if (!LowerHex(value, length))
        runtime::LogWarn("adverts: {} is not {} lower-case hexadecimal characters", key, length);
}

// Sets the installed service up once: debug log, ids from the settings, the listener
// and the event handlers. A service installed later is set up anew.
void SetUp(sdk::RewardedAdverts& service) {
    AdvertState& ads = Ads();
    if (ads.setUp == &service && ADInit::callbackListener) return;
    ads.setUp = &service;
    service.SetDebugLog(true);
    // Ids come from the client configuration, never from the code.
    const std::string appId = runtime::Settings::GetText("advert.appId");
    const std::string appKey = runtime::Settings::GetText("advert.appKey");
    WarnUnlessHex("advert.appId", appId, 14);
    WarnUnlessHex("advert.appKey", appKey, 32);
    if (!service.Init(appId, appKey))
        runtime::LogError("adverts: set-up refused (advert.appId, advert.appKey)");
    ADInit::mPlacementId_rewardvideo_all = runtime::Settings::GetText("advert.placementId");
    if (ADInit::mPlacementId_rewardvideo_all.empty()) {
        runtime::LogWarn("adverts: advert.placementId is not set; using \"{}\"", kDefaultPlacement);
        ADInit::mPlacementId_rewardvideo_all = kDefaultPlacement;
    } else {
        WarnUnlessHex("advert.placementId", ADInit::mPlacementId_rewardvideo_all, 14);
    }
    ADInit::callbackListener = std::make_unique<ATCallbackListener>();
    runtime::LogInfo("Developer init video....placementId:{}", ADInit::mPlacementId_rewardvideo_all);
    service.SetListener(ADInit::callbackListener.get());
    service.ClearEventHandlers();
    RegisterEventHandlers(service);
}

double LoadTimeoutSeconds() {
    const double seconds =
        runtime::Settings::GetNumber("advert.loadTimeoutSeconds", ADInit::kDefaultLoadTimeoutSeconds);
    return std::isfinite(seconds) && seconds > 0.0 ? seconds : ADInit::kDefaultLoadTimeoutSeconds;
}

// Waits for the pending load's answer on the unscaled frame time (adverts play on
// while the game is paused); past the timeout the load counts as failed.
void StartLoadTimer() {
    Ads().loadWaited = 0.0;
    engine::RegisterSystem(engine::SystemPhase::Network, kLoadTimer, [timeout = LoadTimeoutSeconds()](float) {
        Ads().loadWaited += engine::Clock::UnscaledDelta();
        if (Ads().loadWaited < timeout) return;
        runtime::LogWarn("adverts: no answer to the load in {} s", timeout);
        ADInit::OnAdvertLoadFailed();
    });
}

}  // namespace

std::unique_ptr<ATCallbackListener> ADInit::callbackListener;
std::string ADInit::mPlacementId_rewardvideo_all;
bool ADInit::isloadVideo = false;
bool ADInit::isOffline = false;
bool ADInit::isOPenAd = false;

std::string ADInit::PlacementId() {
    if (!mPlacementId_rewardvideo_all.empty()) return mPlacementId_rewardvideo_all;
    return runtime::Settings::GetText("advert.placementId", kDefaultPlacement);
}

runtime::DateTime ADInit::LastSeeAdTime2() {
    return Ads().lastSeeAdTime2;
}

void ADInit::SetLastSeeAdTime2(const runtime::DateTime& value) {
    Ads().lastSeeAdTime2 = value;
}

void ADInit::loadVideo() {
    if (isloadVideo) return;
    isloadVideo = true;
    StartLoadTimer();
    sdk::RewardedAdverts* service = sdk::RewardedAdverts::Current();
    if (!service) {
        runtime::LogError("adverts: no advert service is installed");
        return;  // answered by the timeout
    }
    SetUp(*service);
    const std::map<std::string, std::string> extra{
        {"UserId", engine::App::DeviceId()},
        {"UserExtraData", std::to_string(net::AccountInfo::AccountID)},
    };
    service->Load(mPlacementId_rewardvideo_all, extra);
}

bool ADInit::AdvertFreeAt(const runtime::DateTime& now) {
    const auto vipEnd = runtime::DateTimeFromOle(net::AccountInfo::ADVipDate);
    return vipEnd && Millis(*vipEnd) > Millis(now);
}

void ADInit::ShowOrLoadAdvert() {
    sdk::RewardedAdverts* service = sdk::RewardedAdverts::Current();
    if (service && service->IsReady(PlacementId())) {
        (void)service->Show(PlacementId());
        return;
    }
    isOPenAd = true;
    loadVideo();
    MessageExtension::DisplayMessage("加载广告中,稍后自动播放");
}

void ADInit::OpenAd() {
    const model::UserData* user = model::UserData::Instance();
    if (user && user->GamePlayer &&
        user->GamePlayer->getPlayerData().getStateEntity().AdCount >= model::SysBasicCfg::ADCount) {
        MessageExtension::DisplayMessage("谢谢支持,今日广告次数已用完");
        return;
    }
    // The server sets both dates, so they are read on its clock, not the device's.
    const runtime::DateTime now = battle::GameManage2d::CurDateTime();
    if (AdvertFreeAt(now)) {
        SubmitAdvertEnd();
        return;
    }
    if (Millis(net::AccountInfo::LastSeeAdTime()) > Millis(now)) {
        MessageExtension::DisplayMessage("广告冷却中");
        return;
    }
    ShowOrLoadAdvert();
}

void ADInit::AdClose() {
    isOPenAd = false;
    if (isOffline) {
        // The one doubled claim: the popup sends it once per opening; the popup's
        // double-claim button itself sends nothing while an advert is owed. The watched
        // advert is reported first: the server doubles the award only after it has
        // counted an advert.
        isOffline = false;
        SubmitAdvertEnd();
        if (auto* popup = screens::UIOfflinePanel::Instance()) {
            popup->GetOfflineAward(2);
        } else {
            (void)net::ItemRequests::LeaveTime2Reward(2);
        }
        return;
    }
    Ads().lastSeeAdTime2 = ServerNowPlus(5, 29);
    SubmitAdvertEnd();
}

void ADInit::AdFailed() {
    BackToOfflinePopup();
    isOPenAd = false;
}

void ADInit::BackToOfflinePopup() {
    // The popup hid for the advert; without its reward the player chooses again there.
    if (!std::exchange(isOffline, false)) return;
    if (auto* popup = screens::UIOfflinePanel::Instance()) popup->ShowAgain();
}

void ADInit::OnAdvertLoaded(const std::string& placementId) {
    // Only the answer to a pending load shows the advert: one that comes after its
    // load timed out stays ready for the next watch action.
    const bool pending = std::exchange(isloadVideo, false);
    StopLoadTimer();
    if (!pending || !isOPenAd) return;
    isOPenAd = false;
    ShowAdvert(placementId);
}

void ADInit::OnAdvertLoadFailed() {
    StopLoadTimer();
    if (!isloadVideo) return;  // this load's failure was already told
    isloadVideo = false;
    // The show request stays: the next load that succeeds shows at once. The offline
    // claim does not: the player asks for it again on the popup, which comes back.
    MessageExtension::DisplayMessage("广告加载失败");
    BackToOfflinePopup();
}

ADInit* ADInit::Instance() {
    return S().instance.Get();
}

void ADInit::SetContentScaler(ContentScaler scaler) {
    S().scaler = std::move(scaler);
}

void ADInit::ExitGame() {
    engine::App::Quit();
}

void ADInit::OnStart() {
    BootState& s = S();
    if (!s.resetHooked) {
        s.resetHooked = true;
        runtime::AddResetHook([] { S().instance.Reset(); });
    }
    s.instance = this;
    // The only guarded step: a failing content scale must not stop the boot.
    try {
        if (s.scaler) {
            s.scaler(kDesignWidth, kDesignHeight, ContentMatch::MatchWidthOrHeight);
        } else {
            ui::Stage::Main().SetContentScaleFactor(kDesignWidth, kDesignHeight,
                                                    ui::ScreenMatchMode::MatchWidthOrHeight);
        }
    } catch (...) {
    }
    engine::App::SetTargetFrameRate(kFrameRate);
    Object().SetPersistent();
    engine::Scenes::Load(kInitScene);
}

}  // namespace arpg::framework
