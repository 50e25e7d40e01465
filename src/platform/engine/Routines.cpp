/*
 * Keeps routines and timed calls by name as slots in one list, WorldState's slots_, and moves them
 * on once per pass. A co_await writes a RoutineWait into the coroutine's promise; RoutinePass and
 * FixedRoutinePass compare it with the clocks and resume what is ready. Stopping a slot only marks
 * it dead, since the stop may come from the very routine that is running. CompactRoutines later
 * takes dead slots out and destroys their frames. The Component methods at the end are thin fronts
 * that pass themselves as owner.
 */
#include "platform/engine/Routines.h"

#include <algorithm>
#include <exception>

#include "platform/engine/Clock.h"
#include "platform/engine/WorldState.h"
#include "platform/runtime/Log.h"

namespace arpg::engine {

namespace {
// Waits are set in float seconds and compared with double clocks: 0.3f is a
// hair above three 0.1f frames. A microsecond of slack keeps such a wait from
// running one frame late.
constexpr double kTimeSlack = 1e-6;
}  // namespace

// Rethrows to learn the exception's type. Returning normally sends the coroutine to its final
// suspend, so Resume sees done() and marks the slot dead; letting the exception out would leave
// the slot's running flag set.
void Routine::promise_type::unhandled_exception() noexcept {
    try {
        throw;
    } catch (const std::exception& e) {
        runtime::LogError("routine ended by an exception: {}", e.what());
    } catch (...) {
        runtime::LogError("routine ended by an unknown exception");
    }
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        // The frame held so far is destroyed first; without the self check above, a self-move
        // would destroy the frame it is meant to keep.
        if (handle_) handle_.destroy();
        handle_ = other.handle_;
        other.handle_ = {};
    }
    return *this;
}

// Frees a coroutine that was never handed over; after Release the handle is null and the scheduler
// owns the frame.
Routine::~Routine() {
    if (handle_) handle_.destroy();
}

// WaitSeconds(0.5f) at time 2.0 in frame 100 stores until 2.5 and stamp 100: it resumes in the
// first pass after frame 100 whose time has reached 2.5. A wait of 0 therefore still costs one
// frame.
void WaitSeconds::await_suspend(Routine::Handle h) const {
    h.promise().wait = {
        RoutineWait::Kind::GameTime, Clock::Time() + double(seconds), Clock::FrameCount(), {}, 0};
}

void WaitRealSeconds::await_suspend(Routine::Handle h) const {
    h.promise().wait = {RoutineWait::Kind::RealTime,
                        Clock::RealTimeSinceStart() + double(seconds),
                        Clock::FrameCount(),
                        {},
                        0};
}

void NextFrame::await_suspend(Routine::Handle h) const {
    h.promise().wait = {RoutineWait::Kind::NextFrame, 0.0, Clock::FrameCount(), {}, 0};
}

// The stamp here counts fixed steps, not frames, because FixedRoutinePass is what compares it.
void NextFixedStep::await_suspend(Routine::Handle h) const {
    h.promise().wait = {RoutineWait::Kind::NextFixedStep, 0.0, Clock::FixedStepCount(), {}, 0};
}

void WaitUntil::await_suspend(Routine::Handle h) const {
    h.promise().wait = {RoutineWait::Kind::Until, 0.0, Clock::FrameCount(), predicate, 0};
}

// A routine that has already ended or been stopped is not waited for: the co_await goes straight
// on without suspending.
bool WaitRoutine::await_ready() const noexcept {
    return !WorldState::Get().IsRunning(routine.id);
}

void WaitRoutine::await_suspend(Routine::Handle h) const {
    h.promise().wait = {RoutineWait::Kind::Routine, 0.0, Clock::FrameCount(), {}, routine.id};
}

// ---- scheduler -------------------------------------------------------------

RoutineHandle WorldState::StartRoutine(Component& owner, std::string name, Routine routine) {
    // From here on this function owns the frame, so a refusal has to destroy it. An empty Routine
    // gives the null handle.
    Routine::Handle h = routine.Release();
    if (!h) return {};
    if (!owner.Alive() || !owner.Object().ActiveInHierarchy()) {
        runtime::LogWarn("{}: routine \"{}\" not started: the object is inactive", owner.Object().Name(),
                         name);
        h.destroy();
        return {};
    }
    auto slot = std::make_unique<RoutineSlot>();
    slot->id = nextRoutineId_++;
    slot->name = std::move(name);
    slot->owner = &owner;
    slot->handle = h;
    RoutineSlot& s = *slot;
    // The slot is listed before its first step, so that step can already find or stop its own
    // routine by name. Slots are held by pointer, so s stays valid when the step starts other
    // routines and the vector grows.
    slots_.push_back(std::move(slot));
    const RoutineHandle handle{s.id};
    Resume(s);  // the first step runs inside the start call
    return handle;
}

// Needs only a live owner, not an active object as StartRoutine does. A negative delay counts as
// 0, and the frame stamp keeps even that call out of the current frame.
void WorldState::AddSchedule(Component& owner, std::string name, float delay, float period) {
    if (!owner.Alive()) return;
    auto slot = std::make_unique<RoutineSlot>();
    slot->id = nextRoutineId_++;
    slot->name = std::move(name);
    slot->owner = &owner;
    slot->schedule = true;
    slot->nextAt = Clock::Time() + double(std::max(delay, 0.0f));
    slot->period = period;
    slot->stamp = Clock::FrameCount();
    slots_.push_back(std::move(slot));
}

void WorldState::Resume(RoutineSlot& s) {
    // While set, the passes skip this slot, so a nested pass cannot resume a running coroutine,
    // and CompactRoutines keeps its frame even if it is marked dead.
    s.running = true;
    s.handle.resume();
    s.running = false;
    if (s.handle.done()) s.dead = true;
}

// A null name matches every name; the two flags choose which kinds of slot are hit, so a routine
// and a schedule may share a name without stopping each other.
void WorldState::StopRoutines(const Component& owner, const std::string* name, bool schedules,
                              bool routines) {
    for (auto& s : slots_) {
        if (s->owner != &owner || s->dead) continue;
        if (s->schedule ? !schedules : !routines) continue;
        if (name && s->name != *name) continue;
        s->dead = true;  // freed by CompactRoutines, never while it runs
    }
}

void WorldState::StopRoutine(const Component& owner, uint64_t id) {
    for (auto& s : slots_) {
        // The owner must match too: a handle to another component's routine stops nothing.
        if (s->id == id && s->owner == &owner && !s->schedule) s->dead = true;
    }
}

bool WorldState::IsRunning(const Component& owner, std::string_view name, bool schedules) const {
    return std::any_of(slots_.begin(), slots_.end(), [&](const auto& s) {
        return !s->dead && s->owner == &owner && s->schedule == schedules && s->name == name;
    });
}

// Searches all owners, since a routine may wait for one that belongs to another component. A dead
// slot counts as ended even before it is compacted.
bool WorldState::IsRunning(uint64_t id) const {
    return std::any_of(slots_.begin(), slots_.end(), [&](const auto& s) { return s->id == id && !s->dead; });
}

void WorldState::RoutinePass() {
    const int64_t frame = Clock::FrameCount();
    const double time = Clock::Time();
    const double real = Clock::RealTimeSinceStart();
    // Routines started during the pass have had their first step; they wait for the next.
    const size_t count = slots_.size();
    // Walks by index because a resumed routine or a delivered call may append slots, which would
    // invalidate iterators.
    for (size_t i = 0; i < count; ++i) {
        RoutineSlot& s = *slots_[i];
        if (s.dead || s.running) continue;
        if (s.schedule) {
            if (frame <= s.stamp) continue;
            // Catches up at most a few periods per frame, so a tiny period cannot stall the loop.
            for (int fired = 0; !s.dead && time + kTimeSlack >= s.nextAt && fired < 8; ++fired) {
                if (!s.owner->Deliver(s.name, {})) {
                    runtime::LogWarn("{}: scheduled call \"{}\" has no handler", s.owner->Object().Name(),
                                     s.name);
                    s.dead = true;
                } else if (s.period > 0.0f) {
                    // Steps from the due time, not from now, so late frames cause no drift: due at
                    // 1.0 with period 0.1, a frame at 1.35 calls four times and leaves 1.4. Calls
                    // beyond the cap of eight stay due for the next frame.
                    s.nextAt += double(s.period);
                } else {
                    s.dead = true;
                }
            }
            continue;
        }
        RoutineWait& w = s.handle.promise().wait;
        bool ready = false;
        switch (w.kind) {
            case RoutineWait::Kind::NextFrame:
                ready = frame > w.stamp;
                break;
            case RoutineWait::Kind::GameTime:
                ready = frame > w.stamp && time + kTimeSlack >= w.until;
                break;
            case RoutineWait::Kind::RealTime:
                ready = frame > w.stamp && real + kTimeSlack >= w.until;
                break;
            case RoutineWait::Kind::Until:
                // An empty predicate counts as true, so such a wait lasts one frame.
                ready = frame > w.stamp && (!w.predicate || w.predicate());
                break;
            case RoutineWait::Kind::Routine:
                // No frame check: a waiter listed after the awaited routine resumes in the same
                // pass in which that one ends, a waiter listed before it in the next pass.
                ready = !IsRunning(w.child);
                break;
            // Fixed-step waits belong to FixedRoutinePass.
            case RoutineWait::Kind::NextFixedStep:
            case RoutineWait::Kind::None:
                break;
        }
        if (ready) {
            // Cleared before resuming, because the routine writes its next wait while it runs;
            // clearing afterwards would wipe that out and it would never wake.
            w.kind = RoutineWait::Kind::None;
            Resume(*slots_[i]);
        }
    }
}

void WorldState::FixedRoutinePass() {
    const int64_t step = Clock::FixedStepCount();
    const size_t count = slots_.size();
    for (size_t i = 0; i < count; ++i) {
        RoutineSlot& s = *slots_[i];
        if (s.dead || s.running || s.schedule) continue;
        RoutineWait& w = s.handle.promise().wait;
        // A wait begun during step 7 has stamp 7 and is first ready at step 8.
        if (w.kind == RoutineWait::Kind::NextFixedStep && step > w.stamp) {
            w.kind = RoutineWait::Kind::None;
            Resume(s);
        }
    }
}

void WorldState::CompactRoutines() {
    // A slot that is dead but still running stays listed for a later call, as destroying a
    // coroutine that is not suspended is undefined behaviour.
    auto keep = [](const std::unique_ptr<RoutineSlot>& s) { return !s->dead || s->running; };
    // Stable, so the survivors keep their start order, which is the order the passes resume them
    // in.
    auto split = std::stable_partition(slots_.begin(), slots_.end(), keep);
    std::vector<std::unique_ptr<RoutineSlot>> dead;
    std::move(split, slots_.end(), std::back_inserter(dead));
    slots_.erase(split, slots_.end());
    // Destroying a frame runs its locals' destructors, which may stop other
    // routines; the slot list is already consistent by then.
    for (auto& s : dead) {
        // Schedules have no coroutine, so their handle is null.
        if (s->handle) s->handle.destroy();
    }
}

// ---- Component's routine front ----------------------------------------------

RoutineHandle Component::StartRoutine(std::string name, Routine routine) {
    return WorldState::Get().StartRoutine(*this, std::move(name), std::move(routine));
}

void Component::StopRoutine(std::string_view name) {
    const std::string key(name);
    WorldState::Get().StopRoutines(*this, &key, false, true);
}

void Component::StopRoutine(RoutineHandle handle) {
    WorldState::Get().StopRoutine(*this, handle.id);
}

void Component::StopAllRoutines() {
    // The null name means all of them; scheduled calls of this component go on.
    WorldState::Get().StopRoutines(*this, nullptr, false, true);
}

bool Component::IsRoutineRunning(std::string_view name) const {
    return WorldState::Get().IsRunning(*this, name, false);
}

void Component::Schedule(std::string name, float delay) {
    WorldState::Get().AddSchedule(*this, std::move(name), delay, 0.0f);
}

// A period of zero or less makes a single call, as Schedule does.
void Component::ScheduleRepeating(std::string name, float delay, float period) {
    WorldState::Get().AddSchedule(*this, std::move(name), delay, period);
}

void Component::CancelSchedule(std::string_view name) {
    const std::string key(name);
    WorldState::Get().StopRoutines(*this, &key, true, false);
}

bool Component::IsScheduled(std::string_view name) const {
    return WorldState::Get().IsRunning(*this, name, true);
}

}  // namespace arpg::engine
