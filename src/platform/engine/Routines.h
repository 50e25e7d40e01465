#pragma once
// Timed routines: C++20 coroutines owned by a component and resumed by the frame
// loop. A routine is started through Component::StartRoutine, which runs its
// first step inside the call; it then waits on one of the awaitables below.
// Routines die with their component (and stop when its object is deactivated).
// Main thread only.
//
//     engine::Routine Attack() {
//         animator->SetTrigger("attack");
//         co_await engine::WaitSeconds(0.4f);   // game time: frozen at time scale 0
//         Hit();
//     }
//     StartRoutine("Attack", Attack());

#include <coroutine>
#include <cstdint>
#include <functional>

namespace arpg::engine {

// What a suspended routine waits for. Set by the awaitables, read by the scheduler.
struct RoutineWait {
    enum class Kind { None, NextFrame, NextFixedStep, GameTime, RealTime, Until, Routine };
    Kind kind = Kind::None;
    double until = 0.0;               // GameTime: Clock::Time(); RealTime: Clock::RealTimeSinceStart()
    int64_t stamp = 0;                // the frame or fixed-step count at suspension
    std::function<bool()> predicate;  // Until
    uint64_t child = 0;               // Routine: the id of the awaited routine
};

class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept;  // logged; the routine ends there
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    // Hands the coroutine over to the scheduler (Component::StartRoutine does this).
    [[nodiscard]] Handle Release() {
        Handle h = handle_;
        handle_ = {};
        return h;
    }

private:
    explicit Routine(Handle h) : handle_(h) {}
    Handle handle_;
};

// Identifies one running instance; 0 is none. Several instances of one routine
// (same name) may run at once, each with its own handle.
struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    friend bool operator==(RoutineHandle, RoutineHandle) = default;
};

// Resumes once `seconds` of game time (scaled, so never at time scale 0) have
// passed, and never in the frame it started waiting.
struct WaitSeconds {
    float seconds;
    explicit WaitSeconds(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// As WaitSeconds in unscaled real time (time scale has no effect).
struct WaitRealSeconds {
    float seconds;
    explicit WaitRealSeconds(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Resumes in the routine pass of the next frame (after the per-frame updates).
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Resumes after the next fixed step (after its physics).
struct NextFixedStep {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Resumes in the first routine pass (from the next frame on) where `predicate` holds.
struct WaitUntil {
    std::function<bool()> predicate;
    explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Waits for another running routine (by handle) to finish or be stopped.
struct WaitRoutine {
    RoutineHandle routine;
    explicit WaitRoutine(RoutineHandle r) : routine(r) {}
    bool await_ready() const noexcept;
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

}  // namespace arpg::engine
