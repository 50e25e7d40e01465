/*
 * Turns the backend's immediate answers into delayed callbacks. A request asks the backend at
 * once, wraps the result and its callback in a closure, and queues it through Later with a due
 * time on the kit's own clock; Tick advances that clock and runs what is due. Requests made before
 * Configure succeeds still get an answer by the same path.
 */
#include "platform/sdk/StoreKit.h"

#include <cmath>
#include <utility>

#include "platform/engine/Clock.h"
#include "platform/engine/Systems.h"
#include "platform/runtime/Log.h"

namespace arpg::sdk {

namespace {

std::unique_ptr<StoreKit>& Installed() {
    static std::unique_ptr<StoreKit> kit;
    return kit;
}

}  // namespace

// The assignment destroys the previous kit together with its undelivered answers. The system looks
// up Current() on each tick instead of capturing the kit, so it follows a replacement.
void StoreKit::Install(std::unique_ptr<StoreKit> kit) {
    Installed() = std::move(kit);
    if (Installed()) {
        engine::RegisterSystem(engine::SystemPhase::Network, "store-kit", [](float) {
            if (StoreKit* k = Current()) k->Tick(engine::Clock::UnscaledDelta());
        });
    } else {
        engine::UnregisterSystem("store-kit");
    }
}

StoreKit* StoreKit::Current() {
    return Installed().get();
}

bool StoreKit::Configure(const StoreKitConfig& config) {
    if (config.clientId.empty() || config.clientToken.empty()) {
        runtime::LogError("store kit: configuration refused, the client id or client token setting is empty");
        return false;
    }
    // Reached only with both values set; a refused call leaves an earlier configuration in force.
    config_ = config;
    configured_ = true;
    return true;
}

void StoreKit::Later(std::function<void()> call) {
    // A negative, NaN or infinite delay counts as zero, since an infinite one would never come
    // due. Even at zero the answer waits for a Tick.
    const float delay = AnswerDelay();
    pending_.push_back(
        {now_ + (std::isfinite(delay) && delay > 0.0f ? double(delay) : 0.0), std::move(call)});
}

void StoreKit::CurrentUser(std::function<void(std::optional<StoreUser>)> done) {
    // The user is captured now, so a Logout before delivery does not change this answer.
    std::optional<StoreUser> user = configured_ ? DoCurrentUser() : std::nullopt;
    Later([done = std::move(done), user = std::move(user)] {
        if (done) done(user);
    });
}

void StoreKit::Login(std::function<void(StoreLoginResult)> done) {
    StoreLoginResult result =
        configured_ ? DoLogin() : StoreLoginResult{StoreKitError{kStoreNotConfigured, "not configured"}};
    Later([done = std::move(done), result = std::move(result)] {
        if (done) done(result);
    });
}

void StoreKit::Logout() {
    if (configured_) DoLogout();
}

void StoreKit::InitAntiAddiction(const AntiAddictionConfig& config, AntiAddictionHandler handler) {
    antiAddictionGameId_ = config.gameId;
    antiAddiction_ = std::move(handler);
}

void StoreKit::StartAntiAddiction(std::string_view userId, bool /*asStoreUser*/) {
    StoreKitError answer =
        configured_ ? DoAntiAddiction(userId) : StoreKitError{kStoreNotConfigured, "not configured"};
    // The handler is looked up at delivery, so a check already under way answers to whichever
    // handler is set by then; with none set the answer is dropped.
    Later([this, answer = std::move(answer)] {
        if (antiAddiction_) antiAddiction_(answer.code, answer.message);
    });
}

void StoreKit::InitUpdates(std::string_view clientId, std::string_view clientToken) {
    updatesReady_ = !clientId.empty() && !clientToken.empty();
    if (!updatesReady_)
        runtime::LogWarn("store kit: update check not set up, the client id or token is empty");
}

void StoreKit::CheckForUpdate(std::function<void(bool)> done) {
    // Without a successful InitUpdates the backend is not asked and the answer is false.
    const bool available = updatesReady_ && DoUpdateAvailable();
    Later([done = std::move(done), available] {
        if (done) done(available);
    });
}

void StoreKit::Tick(float dt) {
    if (std::isfinite(dt) && dt > 0.0f) now_ += dt;
    // Answers asked for by the handlers wait for a later Tick; due ones go
    // out in the order they were asked for.
    std::vector<Pending> due;
    std::vector<Pending> later;
    // Within a tenth of a millisecond counts as due: float steps do not add up exactly.
    for (auto& p : pending_)
        (p.due <= now_ + 1e-4 ? due : later).push_back(std::move(p));
    // Must come before the calls: a handler that asks again appends to pending_, and a later
    // assignment would wipe that request.
    pending_ = std::move(later);
    for (auto& p : due)
        p.call();
}

}  // namespace arpg::sdk
