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
            Queue([this, name] {
                if (callbacks_.loaded) callbacks_.loaded(name);
            });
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

void RewardedAdverts::ReportLoaded(const std::string& placement) {
    states_[placement] = PlacementState::Ready;
    Queue([this, placement] {
        if (callbacks_.loaded) callbacks_.loaded(placement);
    });
}

void RewardedAdverts::ReportLoadFailed(const std::string& placement, int32_t code, std::string message) {
    if (StateOf(placement) == PlacementState::Loading) states_[placement] = PlacementState::Idle;
    Queue([this, placement, code, message = std::move(message)] {
        if (callbacks_.loadFailed) callbacks_.loadFailed(placement, code, message);
    });
}

void RewardedAdverts::ReportPlayStarted(const std::string& placement) {
    Queue([this, placement] {
        if (callbacks_.playStarted) callbacks_.playStarted(placement);
    });
}

void RewardedAdverts::ReportPlayFinished(const std::string& placement, bool rewarded) {
    if (StateOf(placement) == PlacementState::Playing) states_[placement] = PlacementState::Idle;
    Queue([this, placement, rewarded] {
        if (callbacks_.playEnded) callbacks_.playEnded(placement);
        if (rewarded && callbacks_.rewarded) callbacks_.rewarded(placement);
        if (callbacks_.closed) callbacks_.closed(placement, rewarded);
    });
}

void RewardedAdverts::ReportPlayFailed(const std::string& placement, int32_t code, std::string message) {
    if (StateOf(placement) == PlacementState::Playing) states_[placement] = PlacementState::Idle;
    Queue([this, placement, code, message = std::move(message)] {
        if (callbacks_.playFailed) callbacks_.playFailed(placement, code, message);
    });
}

}  // namespace arpg::sdk
