#pragma once
// The boot component: sits on an object of the boot scene, fixes the display
// and frame policies, keeps itself alive for the whole run and hands over to the
// init scene. It is also the rewarded-advert controller (its advert state comes
// with the adverts). Not a scene singleton: there is no duplicate check.
// Main thread only.

#include <functional>

#include "platform/engine/Component.h"

namespace arpg::framework {

// How the UI stage fits the design size to the screen.
enum class ContentMatch { MatchWidthOrHeight };

// Sets the UI's content scaling: design size in pixels and the match mode.
using ContentScaler = std::function<void(int designWidth, int designHeight, ContentMatch match)>;

class ADInit : public engine::Component {
public:
    static constexpr int kDesignWidth = 1080;
    static constexpr int kDesignHeight = 1920;
    static constexpr int kFrameRate = 30;
    static constexpr const char* kInitScene = "1.Scene-Init";

    // The boot component once it has started; null before (and after a test reset).
    [[nodiscard]] static ADInit* Instance();

    // Replaces the content-scaling call (tests); without one it goes to the
    // UI's main stage.
    static void SetContentScaler(ContentScaler scaler);

    // Quits the app; nothing in the client calls it.
    void ExitGame();

    // The boot sequence.
    void OnStart() override;
};

}  // namespace arpg::framework
