#include "framework/ADInit.h"

#include <random>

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
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Scenes.h"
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
    sdk::RewardedAdverts* hooked = nullptr;  // the service whose callbacks lead here
    bool loading = false;
    // The cool-down draw has its own generator: the battle's seeded one stays untouched.
    std::minstd_rand coolDownDraw{std::random_device{}()};
};

AdvertState& Ads() {
    static AdvertState state;
    return state;
}

const runtime::ResetHook kAdvertReset{[] {
    Ads().lastSeeAdTime2 = {1, 1, 1};
    Ads().hooked = nullptr;
    Ads().loading = false;
    ADInit::isOffline = false;
    ADInit::isOPenAd = false;
}};

int64_t Millis(const runtime::DateTime& value) {
    return runtime::MillisFromDateTime(value);
}

// The advert service with its callbacks leading to ADInit; null without one.
sdk::RewardedAdverts* Service() {
    sdk::RewardedAdverts* service = sdk::RewardedAdverts::Current();
    if (!service) return nullptr;
    AdvertState& ads = Ads();
    if (ads.hooked != service) {
        ads.hooked = service;
        ads.loading = false;
        if (!service->Initialised()) {
            // Ids come from the client configuration, never from the code.
            if (!service->Init(runtime::Settings::GetText("advert.appId"),
                               runtime::Settings::GetText("advert.appKey")))
                runtime::LogError("adverts: set-up refused (advert.appId, advert.appKey)");
        }
        sdk::RewardedAdvertCallbacks callbacks;
        callbacks.loaded = [](const std::string& placement) {
            Ads().loading = false;
            if (!ADInit::isOPenAd) return;
            ADInit::isOPenAd = false;
            if (sdk::RewardedAdverts* s = sdk::RewardedAdverts::Current()) (void)s->Show(placement);
        };
        callbacks.loadFailed = [](const std::string&, int32_t code, const std::string& message) {
            Ads().loading = false;
            runtime::LogWarn("adverts: load failed ({}): {}", code, message);
            ADInit::AdFailed();
        };
        callbacks.playFailed = [](const std::string&, int32_t code, const std::string& message) {
            runtime::LogWarn("adverts: play failed ({}): {}", code, message);
            ADInit::AdFailed();
        };
        callbacks.rewarded = [](const std::string&) { ADInit::AdClose(); };
        callbacks.closed = [](const std::string&, bool rewarded) {
            if (!rewarded) ADInit::AdFailed();
        };
        service->SetCallbacks(std::move(callbacks));
    }
    return service;
}

}  // namespace

bool ADInit::isOffline = false;
bool ADInit::isOPenAd = false;

runtime::DateTime ADInit::LastSeeAdTime2() {
    return Ads().lastSeeAdTime2;
}

void ADInit::SetLastSeeAdTime2(const runtime::DateTime& value) {
    Ads().lastSeeAdTime2 = value;
}

void ADInit::loadVideo() {
    sdk::RewardedAdverts* service = Service();
    if (!service || Ads().loading) return;
    Ads().loading = true;
    service->Load(kPlacement, {});
}

void ADInit::OpenAd() {
    const runtime::DateTime now = battle::GameManage2d::CurDateTime();
    const model::UserData* user = model::UserData::Instance();
    if (user && user->GamePlayer &&
        user->GamePlayer->getPlayerData().getStateEntity().AdCount >= model::SysBasicCfg::ADCount) {
        MessageExtension::DisplayMessage("谢谢支持,今日广告次数已用完");
        return;
    }
    const auto vipEnd = runtime::DateTimeFromOle(net::AccountInfo::ADVipDate);
    if (vipEnd && Millis(*vipEnd) > Millis(now)) {
        AdClose();
        return;
    }
    if (Millis(net::AccountInfo::LastSeeAdTime()) > Millis(now)) {
        MessageExtension::DisplayMessage("广告冷却中");
        return;
    }
    sdk::RewardedAdverts* service = Service();
    if (service && service->IsReady(kPlacement)) {
        (void)service->Show(kPlacement);
        return;
    }
    isOPenAd = true;
    loadVideo();
    MessageExtension::DisplayMessage("加载广告中,稍后自动播放");
}

void ADInit::AdClose() {
    if (isOffline) {
        isOffline = false;
        if (auto* popup = screens::UIOfflinePanel::Instance()) {
            popup->GetOfflineAward(2);
        } else {
            (void)net::ItemRequests::LeaveTime2Reward(2);
        }
        return;
    }
    std::uniform_int_distribution<int32_t> seconds(5, 29);
    const int64_t end =
        Millis(battle::GameManage2d::CurDateTime()) + int64_t(seconds(Ads().coolDownDraw)) * 1000;
    Ads().lastSeeAdTime2 = runtime::DateTimeFromMillis(end);
    (void)net::ItemRequests::SubmitADEnd();
}

void ADInit::AdFailed() {
    isOffline = false;
    isOPenAd = false;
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
