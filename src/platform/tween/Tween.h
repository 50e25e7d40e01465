#pragma once
// Tweens: a value moved from where it is to an end value over a time with an
// easing curve, after an optional delay, and sequences of such steps. Every tween
// belongs to the runner of the current engine context, stepped by the frame loop
// (the "tween" system in the Tweens phase, "tween-late" in LateTweens); each
// tween picks one of the two.
// Main thread only.
//
// Timing. A tween made outside a step is first advanced by the next step of its
// update mode, a tween made inside a step (from a callback) by the step after.
// The start value is read when the delay has run out. Time left over when a step
// ends a tween goes on to the next step of its sequence, so a sequence keeps
// exact time at any frame rate. The end value is set exactly when a tween ends.
//
// Complete jumps to the end: the end values are set and the completion callbacks
// run, those of a sequence's remaining steps in order and then its own. Kill
// stops a tween where it is, without callbacks. A tween linked to a life token
// (widgets link theirs) dies silently once the token expires.
//
// A Tween& from a factory is for configuring it at once; keep a TweenHandle to
// reach it later (a tween is gone from the runner once it has ended).

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <vector>

#include "platform/tween/Ease.h"

namespace arpg::tween {

enum class UpdateMode { Frame, Late };

// Refers to a tween by id and reads inactive once the tween has ended or died.
class TweenHandle {
public:
    TweenHandle() = default;
    explicit TweenHandle(uint64_t id) : id_(id) {}
    // Still waiting or running.
    [[nodiscard]] bool IsActive() const;
    void Complete() const;
    void Kill() const;
    [[nodiscard]] uint64_t Id() const { return id_; }

private:
    uint64_t id_ = 0;
};

// One tween or sequence, owned by the runner; configured right after it is made.
class Tween {
public:
    // One eased change: `capture` reads the start value, `apply(k)` sets the value
    // at eased progress k, `finish` sets the exact end value.
    struct Motion {
        float duration = 0.0f;
        std::function<void()> capture;
        std::function<void(float)> apply;
        std::function<void()> finish;
    };

    Tween(uint64_t id, std::optional<Motion> motion);
    ~Tween();
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    Tween& SetEase(Ease ease);
    Tween& SetDelay(float seconds);
    // Which step advances it; the steps of a sequence follow their sequence.
    Tween& SetUpdate(UpdateMode mode);
    // Unscaled time ignores the engine's time scale (menus while the game is frozen).
    Tween& SetUnscaledTime(bool unscaled = true);
    // What CompleteAll and KillAll match; widget tweens target their widget.
    Tween& SetTarget(const void* target);
    Tween& SetLink(std::weak_ptr<const void> token);
    Tween& OnComplete(std::function<void()> callback);

    // Steps of a sequence (a tween made by Sequence()). Append takes over a tween
    // made just before, which then runs only as this step; a tween that already
    // started, belongs to a sequence or is this one is refused (and logged).
    Tween& Append(Tween& step);
    Tween& AppendInterval(float seconds);
    Tween& AppendCallback(std::function<void()> callback);

    [[nodiscard]] TweenHandle Handle() const { return TweenHandle(id_); }
    [[nodiscard]] const void* Target() const { return target_; }
    [[nodiscard]] UpdateMode Mode() const { return mode_; }
    [[nodiscard]] bool Unscaled() const { return unscaled_; }
    [[nodiscard]] bool Live() const { return state_ == State::Waiting || state_ == State::Running; }

    // Runner side. Advance returns the time left over when the tween ended in
    // this step, nullopt while it goes on.
    std::optional<double> Advance(double dt);
    void Complete();
    void Kill();
    [[nodiscard]] uint64_t Id() const { return id_; }

private:
    enum class State { Waiting, Running, Done, Killed };
    struct Step {
        std::unique_ptr<Tween> tween;
        float interval = 0.0f;
        std::function<void()> callback;
    };

    [[nodiscard]] bool LinkBroken() const { return linked_ && link_.expired(); }
    void Finish();

    uint64_t id_;
    std::optional<Motion> motion_;
    std::vector<Step> steps_;
    std::function<void()> onComplete_;
    Ease ease_ = Ease::Linear;
    UpdateMode mode_ = UpdateMode::Frame;
    bool unscaled_ = false;
    bool completing_ = false;
    const void* target_ = nullptr;
    std::weak_ptr<const void> link_;
    bool linked_ = false;
    float delay_ = 0.0f;
    State state_ = State::Waiting;
    double delayLeft_ = -1.0;  // < 0 until the first advance
    double elapsed_ = 0.0;     // in the motion, or in the current interval step
    std::size_t cursor_ = 0;   // the current step of a sequence
};

// A motion on any value with +, - and * float, read and written through accessors.
[[nodiscard]] Tween& Make(Tween::Motion motion);
template <typename T>
[[nodiscard]] Tween& To(std::type_identity_t<std::function<T()>> get,
                        std::type_identity_t<std::function<void(T)>> set, T end, float duration) {
    auto from = std::make_shared<T>(end);
    Tween::Motion m;
    m.duration = duration;
    m.capture = [get, from] { *from = get(); };
    m.apply = [set, from, end](float k) { set(*from + (end - *from) * k); };
    m.finish = [set, end] { set(end); };
    return Make(std::move(m));
}
// An empty sequence to Append steps to.
[[nodiscard]] Tween& Sequence();
// Calls `callback` after `delay` seconds.
Tween& DelayedCall(float delay, std::function<void()> callback);

// Of the live tweens (not the steps inside sequences) with that target; they
// return how many there were.
int CompleteAll(const void* target);
int KillAll(const void* target);
[[nodiscard]] bool IsTweening(const void* target);
// Kills every tween (tests, scene teardown).
void KillEverything();
[[nodiscard]] int LiveCount();

// Advances every tween of `mode`: scaled tweens by dt, unscaled ones by unscaledDt.
void Step(UpdateMode mode, float dt, float unscaledDt);
// (Re)registers the two frame-loop systems; making any tween does this too.
void InstallSystems();

}  // namespace arpg::tween
