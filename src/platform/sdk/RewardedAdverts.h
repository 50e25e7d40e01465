#pragma once
// Rewarded video adverts: set up once with the application id and key, load a
// placement, ask whether it is ready, show it, and hear back through callbacks.
// Every callback runs inside Tick, on the thread that calls Tick (the main
// thread), never inside Load or Show. One instance per app, owned by app/.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace arpg::sdk {

// Codes of failures found before the backend is asked.
inline constexpr int32_t kAdvertNotInitialised = -1;
inline constexpr int32_t kAdvertBadPlacement = -2;
inline constexpr int32_t kAdvertNotReady = -3;

// What a notification tells besides its placement: the ad source that served it and
// the reward the service grants for watching it (the game decides its own reward).
struct RewardedAdvertInfo {
    std::string adSourceId;
    std::string rewardName;
    int32_t rewardAmount = 0;
};

// The listener object registered with the service: one call per notification, each
// with a do-nothing default.
class RewardedVideoListener {
public:
    virtual ~RewardedVideoListener() = default;
    virtual void onRewardedVideoAdLoaded(const std::string& /*placementId*/) {}
    virtual void onRewardedVideoAdLoadFail(const std::string& /*placementId*/, int32_t /*code*/,
                                           const std::string& /*message*/) {}
    virtual void onRewardedVideoAdPlayStart(const std::string& /*placementId*/,
                                            const RewardedAdvertInfo& /*info*/) {}
    virtual void onRewardedVideoAdPlayEnd(const std::string& /*placementId*/,
                                          const RewardedAdvertInfo& /*info*/) {}
    virtual void onRewardedVideoAdPlayFail(const std::string& /*placementId*/, int32_t /*code*/,
                                           const std::string& /*message*/) {}
    virtual void onRewardedVideoAdPlayClosed(const std::string& /*placementId*/, bool /*isReward*/,
                                             const RewardedAdvertInfo& /*info*/) {}
    virtual void onRewardedVideoAdPlayClicked(const std::string& /*placementId*/,
                                              const RewardedAdvertInfo& /*info*/) {}
    virtual void onReward(const std::string& /*placementId*/, const RewardedAdvertInfo& /*info*/) {}
    virtual void startLoadingADSource(const std::string& /*placementId*/,
                                      const RewardedAdvertInfo& /*info*/) {}
    virtual void finishLoadingADSource(const std::string& /*placementId*/,
                                       const RewardedAdvertInfo& /*info*/) {}
    virtual void failToLoadADSource(const std::string& /*placementId*/, const RewardedAdvertInfo& /*info*/,
                                    int32_t /*code*/, const std::string& /*message*/) {}
    virtual void startBiddingADSource(const std::string& /*placementId*/,
                                      const RewardedAdvertInfo& /*info*/) {}
    virtual void finishBiddingADSource(const std::string& /*placementId*/,
                                       const RewardedAdvertInfo& /*info*/) {}
    virtual void failBiddingADSource(const std::string& /*placementId*/, const RewardedAdvertInfo& /*info*/,
                                     int32_t /*code*/, const std::string& /*message*/) {}
};

// The events a handler can be registered for, beside the listener object.
enum class RewardedVideoEvent {
    Loaded,
    Clicked,
    SourceAttempt,
    SourceFilled,
    SourceLoadFailure,
    SourceBiddingAttempt,
    SourceBiddingFilled,
    SourceBiddingFailure,
    PlayAgainStart,
    PlayAgainFailure,
    PlayAgainEnd,
    Reward,
    Closed,
    Start,
    End,
};

struct RewardedVideoEventArgs {
    std::string placementId;
    RewardedAdvertInfo info;
    int32_t code = 0;  // failures only
    std::string message;
    bool isReward = false;  // Closed only
};

using RewardedVideoHandler = std::function<void(const RewardedVideoEventArgs&)>;

class RewardedAdverts {
public:
    virtual ~RewardedAdverts() = default;

    // The app's advert service, null until app/ (or a test) installs one. While
    // installed, the frame loop ticks it with the unscaled frame time (the
    // "adverts" system of the Network phase), so videos play on while the game
    // is paused. Installing null removes it.
    static void Install(std::unique_ptr<RewardedAdverts> service);
    [[nodiscard]] static RewardedAdverts* Current();

    void SetDebugLog(bool on) { debugLog_ = on; }
    // Empty ids are refused (false, logged). A second Init is ignored.
    [[nodiscard]] bool Init(std::string_view appId, std::string_view appKey);
    [[nodiscard]] bool Initialised() const { return initialised_; }
    // The listener object (not owned; null removes it) and the event handlers. Each
    // notification goes to the listener first, then to the handlers of its event in
    // registration order.
    void SetListener(RewardedVideoListener* listener) { listener_ = listener; }
    [[nodiscard]] RewardedVideoListener* Listener() const { return listener_; }
    void AddEventHandler(RewardedVideoEvent event, RewardedVideoHandler handler);
    void ClearEventHandlers() { handlers_.clear(); }

    // Asks for a placement with its extra data ("UserId", "UserExtraData", ...).
    // The answer is a loaded or a load-failed callback. A load while one is
    // pending for the same placement is dropped; a ready placement answers
    // loaded again at once.
    void Load(std::string_view placement, const std::map<std::string, std::string>& extra);
    [[nodiscard]] bool IsReady(std::string_view placement) const;
    // Plays a ready placement (false and a play-failed callback otherwise).
    bool Show(std::string_view placement);

    // Advances the backend's clock by dt seconds and delivers what happened.
    void Tick(float dt);

protected:
    // Backends start the work and report back through the Report calls below,
    // from DoTick or right away.
    virtual void DoInit(std::string_view appId, std::string_view appKey) = 0;
    virtual void DoLoad(const std::string& placement, const std::map<std::string, std::string>& extra) = 0;
    virtual void DoShow(const std::string& placement) = 0;
    virtual void DoTick(float dt) = 0;

    void ReportLoaded(const std::string& placement);
    void ReportLoadFailed(const std::string& placement, int32_t code, std::string message);
    void ReportPlayStarted(const std::string& placement, const RewardedAdvertInfo& info = {});
    // A finished play: ended, then rewarded when earned, then closed.
    void ReportPlayFinished(const std::string& placement, bool rewarded, const RewardedAdvertInfo& info = {});
    void ReportPlayFailed(const std::string& placement, int32_t code, std::string message);
    void ReportClicked(const std::string& placement, const RewardedAdvertInfo& info = {});
    void ReportSourceAttempt(const std::string& placement, const RewardedAdvertInfo& info = {});
    void ReportSourceFilled(const std::string& placement, const RewardedAdvertInfo& info = {});
    void ReportSourceFailed(const std::string& placement, const RewardedAdvertInfo& info, int32_t code,
                            std::string message);
    void ReportBiddingAttempt(const std::string& placement, const RewardedAdvertInfo& info = {});
    void ReportBiddingFilled(const std::string& placement, const RewardedAdvertInfo& info = {});
    void ReportBiddingFailed(const std::string& placement, const RewardedAdvertInfo& info, int32_t code,
                             std::string message);
    // A replay offered after the video: its start, its failure and its end.
    void ReportPlayAgain(RewardedVideoEvent event, const std::string& placement,
                         const RewardedAdvertInfo& info = {});

private:
    enum class PlacementState { Idle, Loading, Ready, Playing };
    void Queue(std::function<void()> call) { pending_.push_back(std::move(call)); }
    // Queues the listener call (when there is a listener) and then the event's handlers.
    void Notify(std::function<void(RewardedVideoListener&)> toListener, RewardedVideoEvent event,
                RewardedVideoEventArgs args);
    void Notify(std::function<void(RewardedVideoListener&)> toListener);
    [[nodiscard]] PlacementState StateOf(std::string_view placement) const;

    bool debugLog_ = false;
    bool initialised_ = false;
    RewardedVideoListener* listener_ = nullptr;
    std::multimap<RewardedVideoEvent, RewardedVideoHandler> handlers_;
    std::map<std::string, PlacementState, std::less<>> states_;
    std::vector<std::function<void()>> pending_;
};

}  // namespace arpg::sdk
