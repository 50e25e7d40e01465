#pragma once
// Animation parameters and states. Headless there is no state machine: the
// animator keeps named bool, float, int and trigger parameters, the state last
// played, and a record of the latest calls; state lengths come from the template.
// A component; main thread only.

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"

namespace arpg::engine {

class Animator : public Component {
public:
    struct Call {
        enum class Kind { Bool, Float, Int, Trigger, ResetTrigger, Play };
        Kind kind;
        std::string name;
        float value = 0.0f;  // bool as 0/1, int as its value
        friend bool operator==(const Call&, const Call&) = default;
    };

    void SetBool(std::string_view name, bool value);
    [[nodiscard]] bool GetBool(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    [[nodiscard]] float GetFloat(std::string_view name) const;
    void SetInteger(std::string_view name, int32_t value);
    [[nodiscard]] int32_t GetInteger(std::string_view name) const;
    // A trigger stays set until ResetTrigger (nothing consumes it headless).
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    [[nodiscard]] bool IsTriggerSet(std::string_view name) const;

    void Play(std::string_view state);
    [[nodiscard]] const std::string& CurrentState() const { return state_; }
    // Seconds since the state was played (game time, at Speed()).
    [[nodiscard]] float StateTime() const { return stateTime_; }

    // Set by the template; 0 for a state it does not know.
    void SetStateLength(std::string state, float seconds);
    [[nodiscard]] float StateLength(std::string_view state) const;

    [[nodiscard]] float Speed() const { return speed_; }
    void SetSpeed(float speed) { speed_ = speed; }

    // The latest calls, in call order: a bounded record (BoundedRecord.h) of kMaxCalls.
    static constexpr std::size_t kMaxCalls = 1024;
    [[nodiscard]] const std::vector<Call>& Calls() const { return calls_; }
    void ClearCalls() { calls_.clear(); }

    void OnFrame() override;

private:
    void Record(Call call);

    std::map<std::string, float, std::less<>> floats_;
    std::map<std::string, int32_t, std::less<>> ints_;
    std::map<std::string, bool, std::less<>> bools_;
    std::map<std::string, bool, std::less<>> triggers_;
    std::map<std::string, float, std::less<>> lengths_;
    std::vector<Call> calls_;
    std::string state_;
    float stateTime_ = 0.0f;
    float speed_ = 1.0f;
};

}  // namespace arpg::engine
