#include "framework/ADInit.h"

#include "platform/engine/App.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Scenes.h"
#include "platform/runtime/ResetHooks.h"
#include "platform/ui/Stage.h"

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

}  // namespace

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
