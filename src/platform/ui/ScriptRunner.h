#pragma once
// Carries out an input script (engine::InputScript) over a stage, a frame at a
// time, as a person would play: taps and typing reach widgets by screen and name,
// waits count game time, expectations read what the screens show. Owned by the
// headless player; main thread only.
//
// Each Step (once a frame, after the frame's updates) first runs the background
// commands that are due, then goes on with the script from where it stands until
// it has tapped or typed once, meets a wait that has not passed or a wait-for that
// is not met, or reaches the end. A tap, type or expect whose screen or widget is
// not shown fails the run, as does a refused tap, a text that differs from the
// expected one or a type into something that is no text input. A background
// command acts only while its widget is shown (a tap on a popup's button whenever
// the popup is up), and a background tap or typing only while its widget takes
// input: a hub button under a popup waits for its next round, as a finger would
// find nothing to press. A wrong text fails the run as well. The
// background commands start in the frame after the script reaches them and keep
// running after its last line.

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/InputScript.h"
#include "platform/ui/Fwd.h"

namespace arpg::ui {

class ScriptRunner {
public:
    enum class State { Running, Finished, Failed };

    ScriptRunner(engine::InputScript script, Stage& stage);

    State Step();
    // Called with each tap or typing just before it reaches its widget (a log of
    // what the player does), whether the script's own line or a background one.
    void OnAction(std::function<void(const engine::ScriptCommand&)> handler) {
        onAction_ = std::move(handler);
    }
    [[nodiscard]] State GetState() const { return state_; }
    // "<file>:<line>: <command>: <reason>" of the failure; empty while none.
    [[nodiscard]] const std::string& Failure() const { return failure_; }
    // "<file>:<line>: <command>" of the command the script stands at (what it waits
    // for, when a run ends while it waits); empty once it has run to the end.
    [[nodiscard]] std::string Position() const;

private:
    struct Outcome {
        enum Kind { Done, Absent, Wrong } kind = Done;
        std::string reason;
    };
    struct Background {
        std::size_t index;  // into the script's commands
        double due;         // game seconds
    };

    Outcome Perform(const engine::ScriptCommand& command);
    [[nodiscard]] bool Shown(const engine::ScriptCommand& command) const;
    // A tap or typing would reach its widget now (an expect always reads).
    [[nodiscard]] bool TakesInput(const engine::ScriptCommand& command) const;
    void Fail(const engine::ScriptCommand& command, const std::string& reason);
    void RunBackground(double now);

    engine::InputScript script_;
    Stage& stage_;
    std::size_t next_ = 0;
    bool waiting_ = false;  // the wait at next_ has started
    double deadline_ = 0.0;
    std::vector<Background> background_;
    State state_ = State::Running;
    std::string failure_;
    std::function<void(const engine::ScriptCommand&)> onAction_;
};

}  // namespace arpg::ui
