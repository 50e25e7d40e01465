#pragma once
// The boot component: sits on an object of the boot scene, fixes the display
// and frame policies, keeps itself alive for the whole run and hands over to the
// init scene. It is also the rewarded-advert controller (its advert state comes
// with the adverts). Not a scene singleton: there is no duplicate check.
// Main thread only.

#include <functional>

#include "platform/engine/Component.h"
#include "platform/runtime/DateTime.h"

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

    // --- rewarded adverts: one state for the whole run, so it works in every scene ---
    // The placement every advert is loaded and shown from.
    static constexpr const char* kPlacement = "rewarded";

    // The next advert reward is the doubled offline reward. Cleared when that reward is
    // claimed and when the advert fails or closes unrewarded, so a later advert watched
    // for diamonds is never taken as the offline claim.
    static bool isOffline;
    // Show the advert as soon as it has loaded.
    static bool isOPenAd;
    // End of the cool-down shown on the advert offer; the minimum date until the first advert.
    [[nodiscard]] static runtime::DateTime LastSeeAdTime2();
    static void SetLastSeeAdTime2(const runtime::DateTime& value);

    // Starts loading the advert; nothing while a load is pending or without an advert service.
    static void loadVideo();
    // The watch-advert action: adverts used up today, an advert-free period (the reward at
    // once), the cool-down, then show the ready advert or load one and show it once loaded.
    static void OpenAd();
    // The advert granted its reward: the offline claim when it was for it, else the
    // diamond reward after a cool-down of 5 to 29 s.
    static void AdClose();
    // The advert failed to load or play, or closed without its reward.
    static void AdFailed();
};

}  // namespace arpg::framework
