#pragma once
// The boot component: sits on an object of the boot scene, fixes the display
// and frame policies, keeps itself alive for the whole run and hands over to the
// init scene. It is also the rewarded-advert controller (its advert state comes
// with the adverts). Not a scene singleton: there is no duplicate check.
// Main thread only.

#include <functional>
#include <memory>
#include <string>

#include "framework/ATCallbackListener.h"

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
    // Settings read by the adverts: advert.appId, advert.appKey (the service's set-up),
    // advert.placementId (the one rewarded-video placement) and advert.loadTimeoutSeconds
    // (how long a load may go unanswered before it counts as failed).
    static constexpr double kDefaultLoadTimeoutSeconds = 30.0;

    // The placement every advert is loaded and shown from: the one of the set-up once
    // the service is set up, the setting before.
    [[nodiscard]] static std::string PlacementId();
    static std::string mPlacementId_rewardvideo_all;
    // The listener handed to the service; empty until the service has been set up.
    static std::unique_ptr<ATCallbackListener> callbackListener;
    // A load is pending.
    static bool isloadVideo;
    // The next advert reward is the doubled offline reward. Cleared when that reward is
    // claimed and when the advert fails or closes unrewarded, so a later advert watched
    // for diamonds is never taken as the offline claim.
    static bool isOffline;
    // Show the advert as soon as it has loaded. A failed load keeps it, so the next
    // load shows at once.
    static bool isOPenAd;
    // End of the cool-down shown on the advert offer; the minimum date until the first advert.
    [[nodiscard]] static runtime::DateTime LastSeeAdTime2();
    static void SetLastSeeAdTime2(const runtime::DateTime& value);

    // Sets the service up on first use and asks for the placement; nothing while a load
    // is pending. A load that stays unanswered past the timeout counts as failed.
    static void loadVideo();
    // The advert-free end date lies after `now`. The server sets that date, so `now` is
    // the server clock's.
    [[nodiscard]] static bool AdvertFreeAt(const runtime::DateTime& now);
    // Shows the ready advert, else loads one to show once it has loaded, with the toast
    // "加载广告中,稍后自动播放".
    static void ShowOrLoadAdvert();
    // The watch-advert action: adverts used up today, an advert-free period (the reward at
    // once), the cool-down, then show the ready advert or load one and show it once loaded.
    // The advert-free period and the cool-down are read on the server clock.
    static void OpenAd();
    // The advert granted its reward: the offline claim when it was for it (after reporting
    // the watched advert), else the diamond reward after a cool-down of 5 to 29 s.
    static void AdClose();
    // The advert failed to play or closed without its reward.
    static void AdFailed();
    // An advert for the doubled offline claim ended without its reward (failed load,
    // failed play, closed early): clears `isOffline` and shows the popup again.
    static void BackToOfflinePopup();

    // The service's answers to a load (from the listener and the event handlers).
    static void OnAdvertLoaded(const std::string& placementId);
    // A failed load or ad source, or a load past its timeout: ends the pending load with
    // the toast "广告加载失败" (once per load).
    static void OnAdvertLoadFailed();
};

}  // namespace arpg::framework
