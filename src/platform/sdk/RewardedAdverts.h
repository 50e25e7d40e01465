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

struct RewardedAdvertCallbacks {
    std::function<void(const std::string& placement)> loaded;
    std::function<void(const std::string& placement, int32_t code, const std::string& message)> loadFailed;
    std::function<void(const std::string& placement)> playStarted;
    std::function<void(const std::string& placement)> playEnded;
    std::function<void(const std::string& placement, int32_t code, const std::string& message)> playFailed;
    // Raised once per watched advert: the only signal that earns the reward.
    std::function<void(const std::string& placement)> rewarded;
    std::function<void(const std::string& placement, bool rewarded)> closed;
};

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
    void SetCallbacks(RewardedAdvertCallbacks callbacks) { callbacks_ = std::move(callbacks); }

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
    void ReportPlayStarted(const std::string& placement);
    // A finished play: ended, then rewarded when earned, then closed.
    void ReportPlayFinished(const std::string& placement, bool rewarded);
    void ReportPlayFailed(const std::string& placement, int32_t code, std::string message);

private:
    enum class PlacementState { Idle, Loading, Ready, Playing };
    void Queue(std::function<void()> call) { pending_.push_back(std::move(call)); }
    [[nodiscard]] PlacementState StateOf(std::string_view placement) const;

    bool debugLog_ = false;
    bool initialised_ = false;
    RewardedAdvertCallbacks callbacks_;
    std::map<std::string, PlacementState, std::less<>> states_;
    std::vector<std::function<void()>> pending_;
};

}  // namespace arpg::sdk
