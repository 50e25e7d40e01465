#include "platform/tween/Tween.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Clock.h"
#include "platform/engine/Context.h"
#include "platform/engine/Systems.h"
#include "platform/runtime/Log.h"

namespace arpg::tween {

namespace {

// Live tweens are in `active`; tweens made since the last step wait in `added`
// so that a step never iterates a vector that callbacks grow. Ended tweens are
// swept out only when no step or bulk operation is running (`busy` is 0).
struct Runner {
    std::vector<std::unique_ptr<Tween>> active;
    std::vector<std::unique_ptr<Tween>> added;
    int busy = 0;
    uint64_t nextId = 1;
};

Runner& R() {
    return engine::Context::Current().Get<Runner>(engine::Service::Tweens);
}

float Sane(float seconds) {
    return std::isfinite(seconds) && seconds > 0.0f ? seconds : 0.0f;
}

void Sweep() {
    Runner& r = R();
    if (r.busy > 0) return;
    auto dead = [](const std::unique_ptr<Tween>& t) { return !t->Live(); };
    std::erase_if(r.active, dead);
    std::erase_if(r.added, dead);
}

Tween* FindLive(uint64_t id) {
    Runner& r = R();
    for (auto* list : {&r.active, &r.added}) {
        for (auto& t : *list) {
            if (t->Id() == id && t->Live()) return t.get();
        }
    }
    return nullptr;
}

// Bulk operations run callbacks that may make or end tweens; hold the sweep.
template <typename Fn>
int ForTarget(const void* target, Fn fn) {
    Runner& r = R();
    std::vector<uint64_t> ids;
    for (auto* list : {&r.active, &r.added}) {
        for (auto& t : *list) {
            if (t->Live() && t->Target() == target) ids.push_back(t->Id());
        }
    }
    ++r.busy;
    int count = 0;
    for (uint64_t id : ids) {
        if (Tween* t = FindLive(id)) {
            fn(*t);
            ++count;
        }
    }
    --r.busy;
    Sweep();
    return count;
}

Tween& Add(std::optional<Tween::Motion> motion) {
    InstallSystems();
    Runner& r = R();
    r.added.push_back(std::make_unique<Tween>(r.nextId++, std::move(motion)));
    return *r.added.back();
}

}  // namespace

bool TweenHandle::IsActive() const {
    return id_ != 0 && FindLive(id_) != nullptr;
}

void TweenHandle::Complete() const {
    if (Tween* t = FindLive(id_)) {
        ++R().busy;
        t->Complete();
        --R().busy;
        Sweep();
    }
}

void TweenHandle::Kill() const {
    if (Tween* t = FindLive(id_)) {
        t->Kill();
        Sweep();
    }
}

Tween::Tween(uint64_t id, std::optional<Motion> motion) : id_(id), motion_(std::move(motion)) {
    if (motion_) motion_->duration = Sane(motion_->duration);
}

Tween::~Tween() = default;

Tween& Tween::SetEase(Ease ease) {
    ease_ = ease;
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    delay_ = Sane(seconds);
    return *this;
}

Tween& Tween::SetUpdate(UpdateMode mode) {
    mode_ = mode;
    return *this;
}

Tween& Tween::SetUnscaledTime(bool unscaled) {
    unscaled_ = unscaled;
    return *this;
}

Tween& Tween::SetTarget(const void* target) {
    target_ = target;
    return *this;
}

Tween& Tween::SetLink(std::weak_ptr<const void> token) {
    link_ = std::move(token);
    linked_ = true;
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    onComplete_ = std::move(callback);
    return *this;
}

Tween& Tween::Append(Tween& step) {
    auto& added = R().added;
    auto it = std::find_if(added.begin(), added.end(), [&](const auto& t) { return t.get() == &step; });
    const bool fresh = it != added.end() && step.state_ == State::Waiting && step.delayLeft_ < 0.0;
    if (motion_ || &step == this || !fresh || delayLeft_ >= 0.0 || !Live()) {
        runtime::LogError("tween: refused to append tween {} to {}", step.id_, id_);
        return *this;
    }
    std::unique_ptr<Tween> owned = std::move(*it);
    added.erase(it);
    steps_.push_back(Step{std::move(owned), 0.0f, {}});
    return *this;
}

Tween& Tween::AppendInterval(float seconds) {
    if (!motion_ && delayLeft_ < 0.0) steps_.push_back(Step{nullptr, Sane(seconds), {}});
    return *this;
}

Tween& Tween::AppendCallback(std::function<void()> callback) {
    if (!motion_ && delayLeft_ < 0.0 && callback) steps_.push_back(Step{nullptr, 0.0f, std::move(callback)});
    return *this;
}

void Tween::Finish() {
    state_ = State::Done;
    if (onComplete_) {
        auto callback = std::move(onComplete_);
        callback();
    }
}

std::optional<double> Tween::Advance(double dt) {
    if (!Live()) return dt;
    if (LinkBroken()) {
        state_ = State::Killed;
        return dt;
    }
    if (delayLeft_ < 0.0) delayLeft_ = delay_;
    if (delayLeft_ > 0.0) {
        if (dt < delayLeft_) {
            delayLeft_ -= dt;
            return std::nullopt;
        }
        dt -= delayLeft_;
        delayLeft_ = 0.0;
    }
    if (motion_) {
        if (state_ == State::Waiting) {
            state_ = State::Running;
            if (motion_->capture) motion_->capture();
        }
        elapsed_ += dt;
        if (elapsed_ >= motion_->duration) {
            double left = elapsed_ - motion_->duration;
            if (motion_->finish) motion_->finish();
            Finish();
            return left;
        }
        auto k = Evaluate(ease_, static_cast<float>(elapsed_ / motion_->duration));
        if (motion_->apply) motion_->apply(k);
        return std::nullopt;
    }
    state_ = State::Running;
    while (cursor_ < steps_.size()) {
        Step& step = steps_[cursor_];
        if (step.tween) {
            auto left = step.tween->Advance(dt);
            if (!left) return std::nullopt;
            dt = *left;
            ++cursor_;
        } else if (step.callback) {
            // Moved past first, so a Complete from inside the callback goes on after it.
            auto callback = step.callback;
            ++cursor_;
            callback();
        } else {
            elapsed_ += dt;
            if (elapsed_ < step.interval) return std::nullopt;
            dt = elapsed_ - step.interval;
            elapsed_ = 0.0;
            ++cursor_;
        }
        // A callback may have completed or killed this sequence.
        if (!Live()) return 0.0;
    }
    Finish();
    return dt;
}

void Tween::Complete() {
    // A callback run by this Complete may ask for it again; the outer call goes on.
    if (!Live() || completing_) return;
    if (LinkBroken()) {
        state_ = State::Killed;
        return;
    }
    state_ = State::Running;
    completing_ = true;
    if (motion_) {
        if (motion_->finish) motion_->finish();
    } else {
        // Ends the remaining steps in order, their callbacks included.
        while (cursor_ < steps_.size()) {
            Step& step = steps_[cursor_++];
            if (step.tween) {
                step.tween->Complete();
            } else if (step.callback) {
                auto callback = step.callback;
                callback();
            }
            if (!Live()) return;
        }
    }
    completing_ = false;
    Finish();
}

void Tween::Kill() {
    if (Live()) state_ = State::Killed;
}

Tween& Make(Tween::Motion motion) {
    return Add(std::move(motion));
}

Tween& Sequence() {
    return Add(std::nullopt);
}

Tween& DelayedCall(float delay, std::function<void()> callback) {
    return Add(Tween::Motion{}).SetDelay(delay).OnComplete(std::move(callback));
}

int CompleteAll(const void* target) {
    return ForTarget(target, [](Tween& t) { t.Complete(); });
}

int KillAll(const void* target) {
    return ForTarget(target, [](Tween& t) { t.Kill(); });
}

bool IsTweening(const void* target) {
    Runner& r = R();
    for (auto* list : {&r.active, &r.added}) {
        for (auto& t : *list) {
            if (t->Live() && t->Target() == target) return true;
        }
    }
    return false;
}

void KillEverything() {
    Runner& r = R();
    for (auto* list : {&r.active, &r.added}) {
        for (auto& t : *list)
            t->Kill();
    }
    Sweep();
}

int LiveCount() {
    Runner& r = R();
    int n = 0;
    for (auto* list : {&r.active, &r.added}) {
        for (auto& t : *list)
            n += t->Live() ? 1 : 0;
    }
    return n;
}

void Step(UpdateMode mode, float dt, float unscaledDt) {
    Runner& r = R();
    ++r.busy;
    for (auto& t : r.added)
        r.active.push_back(std::move(t));
    r.added.clear();
    // Index loop over a vector nobody grows during the step (new tweens go to `added`).
    const std::size_t count = r.active.size();
    for (std::size_t i = 0; i < count; ++i) {
        Tween& t = *r.active[i];
        if (!t.Live() || t.Mode() != mode) continue;
        (void)t.Advance(t.Unscaled() ? Sane(unscaledDt) : Sane(dt));
    }
    --r.busy;
    Sweep();
}

void InstallSystems() {
    engine::RegisterSystem(engine::SystemPhase::Tweens, "tween",
                           [](float dt) { Step(UpdateMode::Frame, dt, engine::Clock::UnscaledDelta()); });
    engine::RegisterSystem(engine::SystemPhase::LateTweens, "tween-late",
                           [](float dt) { Step(UpdateMode::Late, dt, engine::Clock::UnscaledDelta()); });
}

}  // namespace arpg::tween
