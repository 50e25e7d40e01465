#include "platform/sdk/RewardedAdverts.h"

#include <utility>

#include "platform/engine/Clock.h"
#include "platform/engine/Systems.h"
#include "platform/runtime/Log.h"

namespace arpg::sdk {

namespace {

std::unique_ptr<RewardedAdverts>& Installed() {
    static std::unique_ptr<RewardedAdverts> service;
    return service;
}

RewardedVideoEventArgs Args(const std::string& placement, const RewardedAdvertInfo& info = {},
                            int32_t code = 0, std::string message = {}) {
    RewardedVideoEventArgs args;
    args.placementId = placement;
    args.info = info;
    args.code = code;
    args.message = std::move(message);
    return args;
}

}  // namespace

void RewardedAdverts::Install(std::unique_ptr<RewardedAdverts> service) {
    Installed() = std::move(service);
    if (Installed()) {
        engine::RegisterSystem(engine::SystemPhase::Network, "adverts", [](float) {
            if (RewardedAdverts* s = Current()) s->Tick(engine::Clock::UnscaledDelta());
        });
    } else {
        engine::UnregisterSystem("adverts");
    }
}

RewardedAdverts* RewardedAdverts::Current() {
    return Installed().get();
}

bool RewardedAdverts::Init(std::string_view appId, std::string_view appKey) {
    if (initialised_) return true;
    if (appId.empty() || appKey.empty()) {
        runtime::LogError("adverts: Init refused, the application id or key setting is empty");
        return false;
    }
    DoInit(appId, appKey);
    initialised_ = true;
    if (debugLog_) runtime::LogDebug("adverts: initialised");
    return true;
}

RewardedAdverts::PlacementState RewardedAdverts::StateOf(std::string_view placement) const {
    auto it = states_.find(placement);
    return it == states_.end() ? PlacementState::Idle : it->second;
}

void RewardedAdverts::Load(std::string_view placement, const std::map<std::string, std::string>& extra) {
    const std::string name(placement);
    if (!initialised_) {
        ReportLoadFailed(name, kAdvertNotInitialised, "the advert service is not initialised");
        return;
    }
    if (name.empty()) {
        ReportLoadFailed(name, kAdvertBadPlacement, "no placement id");
        return;
    }
    switch (StateOf(name)) {
        case PlacementState::Loading:
            return;  // the pending load answers for both
        case PlacementState::Ready:
            ReportLoaded(name);
            return;
        case PlacementState::Idle:
        case PlacementState::Playing:
            break;
    }
    states_[name] = PlacementState::Loading;
    if (debugLog_) runtime::LogDebug("adverts: load {}", name);
    DoLoad(name, extra);
}

bool RewardedAdverts::IsReady(std::string_view placement) const {
    return initialised_ && StateOf(placement) == PlacementState::Ready;
}

bool RewardedAdverts::Show(std::string_view placement) {
    const std::string name(placement);
    if (!IsReady(name)) {
        ReportPlayFailed(name, kAdvertNotReady, "the placement is not ready");
        return false;
    }
    states_[name] = PlacementState::Playing;
    if (debugLog_) runtime::LogDebug("adverts: show {}", name);
    DoShow(name);
    return true;
}

void RewardedAdverts::Tick(float dt) {
    DoTick(dt);
    // Calls queued by the callbacks themselves wait for the next Tick, so a
    // handler that shows the advert it was told about cannot recurse.
    std::vector<std::function<void()>> now = std::exchange(pending_, {});
    for (auto& call : now)
        call();
}

void RewardedAdverts::AddEventHandler(RewardedVideoEvent event, RewardedVideoHandler handler) {
    if (handler) handlers_.emplace(event, std::move(handler));
}

void RewardedAdverts::Notify(std::function<void(RewardedVideoListener&)> toListener) {
    Queue([this, toListener = std::move(toListener)] {
        if (listener_) toListener(*listener_);
    });
}

void RewardedAdverts::Notify(std::function<void(RewardedVideoListener&)> toListener, RewardedVideoEvent event,
                             RewardedVideoEventArgs args) {
    Queue([this, toListener = std::move(toListener), event, args = std::move(args)] {
        if (listener_ && toListener) toListener(*listener_);
        // A handler may register more handlers: those wait for the next notification.
        std::vector<RewardedVideoHandler> now;
        for (auto [it, end] = handlers_.equal_range(event); it != end; ++it)
            now.push_back(it->second);
        for (auto& handler : now)
            handler(args);
    });
}

void RewardedAdverts::ReportLoaded(const std::string& placement) {
    states_[placement] = PlacementState::Ready;
    Notify([placement](RewardedVideoListener& l) { l.onRewardedVideoAdLoaded(placement); },
           RewardedVideoEvent::Loaded, Args(placement));
}

void RewardedAdverts::ReportLoadFailed(const std::string& placement, int32_t code, std::string message) {
    if (StateOf(placement) == PlacementState::Loading) states_[placement] = PlacementState::Idle;
    Notify([placement, code, message = std::move(message)](RewardedVideoListener& l) {
        l.onRewardedVideoAdLoadFail(placement, code, message);
    });
}

void RewardedAdverts::ReportPlayStarted(const std::string& placement, const RewardedAdvertInfo& info) {
    Notify([placement, info](RewardedVideoListener& l) { l.onRewardedVideoAdPlayStart(placement, info); },
           RewardedVideoEvent::Start, Args(placement, info));
}

void RewardedAdverts::ReportPlayFinished(const std::string& placement, bool rewarded,
                                         const RewardedAdvertInfo& info) {
    if (StateOf(placement) == PlacementState::Playing) states_[placement] = PlacementState::Idle;
    Notify([placement, info](RewardedVideoListener& l) { l.onRewardedVideoAdPlayEnd(placement, info); },
           RewardedVideoEvent::End, Args(placement, info));
    if (rewarded) {
        Notify([placement, info](RewardedVideoListener& l) { l.onReward(placement, info); },
               RewardedVideoEvent::Reward, Args(placement, info));
    }
    RewardedVideoEventArgs closed = Args(placement, info);
    closed.isReward = rewarded;
    Notify([placement, rewarded,
            info](RewardedVideoListener& l) { l.onRewardedVideoAdPlayClosed(placement, rewarded, info); },
           RewardedVideoEvent::Closed, std::move(closed));
}

void RewardedAdverts::ReportPlayFailed(const std::string& placement, int32_t code, std::string message) {
    if (StateOf(placement) == PlacementState::Playing) states_[placement] = PlacementState::Idle;
    Notify([placement, code, message = std::move(message)](RewardedVideoListener& l) {
        l.onRewardedVideoAdPlayFail(placement, code, message);
    });
}

void RewardedAdverts::ReportClicked(const std::string& placement, const RewardedAdvertInfo& info) {
    Notify([placement, info](RewardedVideoListener& l) { l.onRewardedVideoAdPlayClicked(placement, info); },
           RewardedVideoEvent::Clicked, Args(placement, info));
}

void RewardedAdverts::ReportSourceAttempt(const std::string& placement, const RewardedAdvertInfo& info) {
    Notify([placement, info](RewardedVideoListener& l) { l.startLoadingADSource(placement, info); },
           RewardedVideoEvent::SourceAttempt, Args(placement, info));
}

void RewardedAdverts::ReportSourceFilled(const std::string& placement, const RewardedAdvertInfo& info) {
    Notify([placement, info](RewardedVideoListener& l) { l.finishLoadingADSource(placement, info); },
           RewardedVideoEvent::SourceFilled, Args(placement, info));
}

void RewardedAdverts::ReportSourceFailed(const std::string& placement, const RewardedAdvertInfo& info,
                                         int32_t code, std::string message) {
    Notify([placement, info, code,
            message](RewardedVideoListener& l) { l.failToLoadADSource(placement, info, code, message); },
           RewardedVideoEvent::SourceLoadFailure, Args(placement, info, code, std::move(message)));
}

void RewardedAdverts::ReportBiddingAttempt(const std::string& placement, const RewardedAdvertInfo& info) {
    Notify([placement, info](RewardedVideoListener& l) { l.startBiddingADSource(placement, info); },
           RewardedVideoEvent::SourceBiddingAttempt, Args(placement, info));
}

void RewardedAdverts::ReportBiddingFilled(const std::string& placement, const RewardedAdvertInfo& info) {
    Notify([placement, info](RewardedVideoListener& l) { l.finishBiddingADSource(placement, info); },
           RewardedVideoEvent::SourceBiddingFilled, Args(placement, info));
}

void RewardedAdverts::ReportBiddingFailed(const std::string& placement, const RewardedAdvertInfo& info,
                                          int32_t code, std::string message) {
    Notify([placement, info, code,
            message](RewardedVideoListener& l) { l.failBiddingADSource(placement, info, code, message); },
           RewardedVideoEvent::SourceBiddingFailure, Args(placement, info, code, std::move(message)));
}

void RewardedAdverts::ReportPlayAgain(RewardedVideoEvent event, const std::string& placement,
                                      const RewardedAdvertInfo& info) {
    if (event != RewardedVideoEvent::PlayAgainStart && event != RewardedVideoEvent::PlayAgainFailure &&
        event != RewardedVideoEvent::PlayAgainEnd) {
        runtime::LogError("adverts: {} is no replay event", int(event));
        return;
    }
    Notify(nullptr, event, Args(placement, info));
}

}  // namespace arpg::sdk
