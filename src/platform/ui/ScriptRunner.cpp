/*
 * Plays an input script against the stage, going as far on each Step call as one frame allows.
 * next_ marks where the script stands, background_ holds the repeating commands met so far, and
 * state_ carries the result. Script lines and background ones both act through Perform, which
 * looks the widget up afresh by screen and name; an outcome other than Done goes to Fail and ends
 * the run. The engine clock must advance between steps for waits to pass.
 */
#include "platform/ui/ScriptRunner.h"

#include "platform/engine/Clock.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Stage.h"
#include "platform/ui/TextInput.h"
#include "platform/ui/Widget.h"

namespace arpg::ui {

namespace {

// Game time sums float frame deltas; a wait of whole frames must not take one more.
constexpr double kTimeSlack = 1e-6;

std::string Quoted(const std::string& text) {
    return "\"" + text + "\"";
}

}  // namespace

ScriptRunner::ScriptRunner(engine::InputScript script, Stage& stage)
    : script_(std::move(script)), stage_(stage) {
    if (script_.Commands().empty()) state_ = State::Finished;
}

std::string ScriptRunner::Position() const {
    // After a background failure this still names the line the script had reached, which can
    // differ from the one in Failure().
    if (next_ >= script_.Commands().size()) return {};
    const auto& command = script_.Commands()[next_];
    return script_.File() + ":" + std::to_string(command.line) + ": " + command.source;
}

void ScriptRunner::Fail(const engine::ScriptCommand& command, const std::string& reason) {
    state_ = State::Failed;
    failure_ = script_.File() + ":" + std::to_string(command.line) + ": " + command.source + ": " + reason;
}

bool ScriptRunner::Shown(const engine::ScriptCommand& command) const {
    // FindPanel takes the topmost panel of that name even when hidden, so a hidden one masks a
    // shown namesake below it.
    const Panel* panel = stage_.FindPanel(command.screen);
    if (!panel || !panel->IsShown()) return false;
    return command.widget.empty() || stage_.FindIn(command.screen, command.widget) != nullptr;
}

bool ScriptRunner::TakesInput(const engine::ScriptCommand& command) const {
    if (command.verb == engine::ScriptVerb::Expect) return true;
    const Widget* widget = stage_.FindIn(command.screen, command.widget);
    return widget && widget->TakesInput();
}

ScriptRunner::Outcome ScriptRunner::Perform(const engine::ScriptCommand& command) {
    const Panel* panel = stage_.FindPanel(command.screen);
    if (!panel) return {Outcome::Absent, "no screen " + Quoted(command.screen) + " on the stage"};
    if (!panel->IsShown()) return {Outcome::Absent, "screen " + Quoted(command.screen) + " is not shown"};
    Widget* widget = stage_.FindIn(command.screen, command.widget);
    if (!widget) {
        return {Outcome::Absent,
                "no shown widget " + Quoted(command.widget) + " on screen " + Quoted(command.screen)};
    }
    // The action may still be refused after this call. The widget was looked up before it, so the
    // handler must not destroy the widget.
    if (onAction_ && command.verb != engine::ScriptVerb::Expect) onAction_(command);
    switch (command.verb) {
        case engine::ScriptVerb::Tap:
            if (!widget->Tap()) return {Outcome::Wrong, "the tap was refused (disabled, or under a popup)"};
            return {};
        case engine::ScriptVerb::Type: {
            auto* input = widget->As<TextInput>();
            if (!input) {
                return {Outcome::Wrong,
                        "the widget is a " + std::string(KindName(widget->Kind())) + ", not a text input"};
            }
            if (!input->Type(command.text)) return {Outcome::Wrong, "the typing was refused (under a popup)"};
            return {};
        }
        case engine::ScriptVerb::Expect: {
            const std::string* text = widget->TextOrNull();
            if (!text)
                return {Outcome::Wrong, "a " + std::string(KindName(widget->Kind())) + " shows no text"};
            // The comparison is exact, and a rich text field gives its text with the markup in it.
            if (*text != command.text) return {Outcome::Wrong, "shows " + Quoted(*text)};
            return {};
        }
        case engine::ScriptVerb::Wait:
        case engine::ScriptVerb::WaitFor:
            break;
    }
    return {};
}

void ScriptRunner::RunBackground(double now) {
    const auto& commands = script_.Commands();
    for (Background& b : background_) {
        if (b.due > now + kTimeSlack) continue;
        const auto& command = commands[b.index];
        // One run per frame at most, however far behind the clock jumped.
        b.due += command.every;
        // Missed rounds are dropped. With due at 10, every 2 and the clock at 17, due becomes 12
        // and is raised to 17: one more run next frame, then the next at 19.
        if (b.due < now) b.due = now;
        // due has already moved on, so a command skipped here has used up its round.
        if (!Shown(command) || !TakesInput(command)) continue;
        Outcome outcome = Perform(command);
        if (outcome.kind != Outcome::Done) {
            Fail(command, outcome.reason);
            return;
        }
    }
}

ScriptRunner::State ScriptRunner::Step() {
    // A failure is final, but a finished run still steps its background commands and can fail
    // through one.
    if (state_ == State::Failed) return state_;
    const double now = engine::Clock::Time();
    RunBackground(now);
    const auto& commands = script_.Commands();
    while (state_ == State::Running && next_ < commands.size()) {
        const auto& command = commands[next_];
        if (command.every > 0.0) {
            // RunBackground allows one slack, so two keep the command from being due again at this
            // same clock time.
            background_.push_back({next_, now + kTimeSlack * 2});
            ++next_;
            continue;
        }
        switch (command.verb) {
            case engine::ScriptVerb::Wait:
                // The deadline is fixed once, when the wait is reached: 0.5 seconds from 2.0 gives
                // 2.5, and a clock at 2.4999995 already passes. waiting_ must be cleared
                // afterwards or the next wait would reuse this deadline.
                if (!waiting_) {
                    waiting_ = true;
                    deadline_ = now + command.seconds;
                }
                if (now + kTimeSlack < deadline_) return state_;
                waiting_ = false;
                ++next_;
                continue;
            case engine::ScriptVerb::WaitFor:
                // Asked again each frame with no time limit; a widget that is shown but blocked by
                // a popup is enough.
                if (!Shown(command)) return state_;
                ++next_;
                continue;
            case engine::ScriptVerb::Tap:
            case engine::ScriptVerb::Type:
            case engine::ScriptVerb::Expect: {
                Outcome outcome = Perform(command);
                if (outcome.kind != Outcome::Done) {
                    Fail(command, outcome.reason);
                    return state_;
                }
                ++next_;
                // One tap or one typing a frame, as a finger would; an expect only reads.
                if (command.verb != engine::ScriptVerb::Expect) {
                    // This return bypasses the check below the loop, so a last tap or typing has
                    // to finish the run here.
                    if (next_ >= commands.size()) state_ = State::Finished;
                    return state_;
                }
                continue;
            }
        }
    }
    if (state_ == State::Running && next_ >= commands.size()) state_ = State::Finished;
    return state_;
}

}  // namespace arpg::ui
