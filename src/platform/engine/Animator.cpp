/*
 * Stores animation parameters by name and notes each change in a bounded call record. Setters and
 * Play update the stored value first, then append a Call through Record; getters go through Lookup
 * and leave both untouched. OnFrame moves the state time on, and Play sets it back to zero.
 */
#include "platform/engine/Animator.h"

#include <utility>

#include "platform/engine/BoundedRecord.h"
#include "platform/engine/Clock.h"

namespace arpg::engine {

namespace {

template <typename Map>
auto Lookup(const Map& map, std::string_view name, typename Map::mapped_type fallback) {
    // Uses find and not operator[], so asking for an unknown name adds no entry; the maps'
    // transparent comparison lets the view be searched without building a string.
    auto it = map.find(name);
    return it == map.end() ? fallback : it->second;
}

}  // namespace

void Animator::Record(Call call) {
    AppendBounded(calls_, std::move(call), kMaxCalls);
}

void Animator::SetBool(std::string_view name, bool value) {
    bools_[std::string(name)] = value;
    Record({Call::Kind::Bool, std::string(name), value ? 1.0f : 0.0f});
}
bool Animator::GetBool(std::string_view name) const {
    return Lookup(bools_, name, false);
}

void Animator::SetFloat(std::string_view name, float value) {
    floats_[std::string(name)] = value;
    Record({Call::Kind::Float, std::string(name), value});
}
float Animator::GetFloat(std::string_view name) const {
    return Lookup(floats_, name, 0.0f);
}

void Animator::SetInteger(std::string_view name, int32_t value) {
    ints_[std::string(name)] = value;
    // A float holds whole numbers exactly only up to 16777216, so 16777217 is recorded as 16777216
    // while GetInteger still returns the exact value.
    Record({Call::Kind::Int, std::string(name), float(value)});
}
int32_t Animator::GetInteger(std::string_view name) const {
    return Lookup(ints_, name, 0);
}

void Animator::SetTrigger(std::string_view name) {
    triggers_[std::string(name)] = true;
    Record({Call::Kind::Trigger, std::string(name), 1.0f});
}
void Animator::ResetTrigger(std::string_view name) {
    triggers_[std::string(name)] = false;
    Record({Call::Kind::ResetTrigger, std::string(name), 0.0f});
}
bool Animator::IsTriggerSet(std::string_view name) const {
    return Lookup(triggers_, name, false);
}

void Animator::Play(std::string_view state) {
    state_ = std::string(state);
    // Playing the current state again also restarts its time.
    stateTime_ = 0.0f;
    Record({Call::Kind::Play, state_, 0.0f});
}

void Animator::SetStateLength(std::string state, float seconds) {
    lengths_[std::move(state)] = seconds;
}
float Animator::StateLength(std::string_view state) const {
    return Lookup(lengths_, state, 0.0f);
}

void Animator::OnFrame() {
    // At speed 2 a frame of 0.5 s adds 1.0. The time is not capped or wrapped at StateLength, so
    // it keeps growing past the end of the state.
    stateTime_ += Clock::Delta() * speed_;
}

}  // namespace arpg::engine
