#pragma once
// The base of every screen and popup: a scene singleton (T is the screen itself)
// that owns its panel, bound once from its layout by editor name and hidden until
// opened. T names itself and its default layout and layer:
//
//   class UIFoo : public UIScreen<UIFoo> {
//   public:
//       static constexpr std::string_view kName = "UIFoo";          // scripts reach it so
//       static constexpr std::string_view kLayout = "Common/Foo";   // assets/ui/Common/Foo.json
//       static constexpr ui::Layer kLayer = ui::Layer::Popups;
//       void Bind(PanelBinder& binder);                              // the binding step
//   };
//
// The binding runs when the object wakes, so a screen can be opened from the frame it
// was created in. A layout that fails to load or lacks a widget is logged as an error
// naming the screen, the file and the widget; the screen then stays unbound and
// hidden, and its operations do nothing (each tests IsBound). Main thread only.

#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/Ref.h"
#include "platform/engine/Singleton.h"
#include "platform/runtime/LoadError.h"
#include "platform/runtime/Log.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Stage.h"
#include "screens/Backdrop.h"
#include "screens/PanelBinder.h"

namespace arpg::screens {

template <typename T>
class UIScreen : public engine::Singleton<T> {
public:
    // Editor data: set in the scene builder before the object wakes to bind another layout.
    std::string layout{T::kLayout};

    // The screen's loaded layout; null until the binding step has loaded it.
    std::unique_ptr<ui::Panel> panel;

    void OnCreate() override {
        engine::Singleton<T>::OnCreate();
        if (T::Instance() != Self()) return;  // a duplicate, destroying itself
        try {
            BindPanel();
        } catch (const runtime::LoadError& e) {
            runtime::LogError("{}", e.what());
        }
    }

    void OnDestroy() override {
        // A popup destroyed while open must not keep the backdrop up.
        if (T::Instance() == Self()) ReleaseBackdrop();
        engine::Singleton<T>::OnDestroy();
    }

    // The binding step: loads `layout`, runs T::Bind over it, hides the screen and puts
    // it on the main stage in T::kLayer. Throws runtime::LoadError naming the screen,
    // its file and the missing or mistyped widget; the screen is then left unbound, its
    // panel (when it loaded) off the stage, so widgets bound so far stay valid.
    void BindPanel() {
        bound_ = false;
        panel = PanelBinder::Load(T::kName, layout);
        panel->SetName(std::string(T::kName));
        panel->Hide();
        PanelBinder binder(T::kName, *panel);
        Self()->Bind(binder);
        ui::Stage::Main().Attach(*panel, T::kLayer);
        bound_ = true;
    }

    [[nodiscard]] bool IsBound() const { return bound_; }
    [[nodiscard]] bool IsShown() const { return bound_ && panel->IsShown(); }

protected:
    // Shows the panel on top of its layer (a popup opened over another draws over it).
    void ShowPanel() {
        if (!bound_) return;
        panel->Show();
        if (ui::Stage* stage = panel->OnStage()) stage->BringToFront(*panel);
    }
    void HidePanel() {
        if (bound_) panel->Hide();
    }
    void HoldBackdrop() { screens::HoldBackdrop(T::kName); }
    void ReleaseBackdrop() { screens::ReleaseBackdrop(T::kName); }
    // Joins the backdrop's close-all, which will call `close` on this screen while it lives.
    void JoinCloseAll(void (T::*close)()) {
        screens::JoinCloseAll(T::kName, [screen = engine::Ref<T>(Self()), close] {
            if (T* s = screen.Get()) (s->*close)();
        });
    }

private:
    T* Self() { return static_cast<T*>(this); }

    bool bound_ = false;
};

}  // namespace arpg::screens
