#pragma once
// Input scripts: what a headless player does, one command a line, read whole at
// load so a bad line stops the run before anything happens. The input service's
// reader; ui::ScriptRunner carries the commands out over the stage. Main thread.
//
// Format (UTF-8 text, a leading byte-order mark ignored; blank lines are skipped; a line whose first
// non-blank character is '#' is a comment; trailing blanks and a trailing CR are dropped):
//
//   tap <screen>/<widget path>            taps the widget, as a finger would
//   type <screen>/<widget path> <text>    types <text> into a text input
//   wait <game seconds>                   lets that much game time pass
//   wait-for <screen>[/<widget path>]     waits until the screen (and the widget) shows
//   expect <screen>/<widget path> <text>  the widget must show exactly <text>
//   every <game seconds> <command>        from here on, in the background, runs a
//                                         tap, type or expect at once and then every
//                                         that many game seconds
//
// <screen> is the name of a panel on the stage (a screen's class name, such as
// UITipPanel); <widget path> is an editor name or a path of names "outer/inner"
// below it, a number picking a list's row ("服务器列表/2/名字"). Words are separated
// by blanks (spaces or tabs); <text> is the rest of the line as written, inner
// blanks kept, and the two characters "" stand for an empty text. A '#' inside a
// line is text, not a comment, so colour markup such as [color=#ffff00] can be
// expected. Seconds are plain decimal numbers (0.5, 3): a wait takes 0 or more,
// every a period above 0.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace arpg::engine {

enum class ScriptVerb { Tap, Type, Wait, WaitFor, Expect };

struct ScriptCommand {
    ScriptVerb verb = ScriptVerb::Tap;
    std::string screen;    // tap, type, wait-for, expect
    std::string widget;    // the path below the screen; empty for a wait-for of the screen alone
    std::string text;      // type, expect
    double seconds = 0.0;  // wait
    double every = 0.0;    // above 0: a background command repeated with this period
    int line = 0;          // 1-based line of the script file
    std::string source;    // the line as written, trimmed, for messages
};

class InputScript {
public:
    // Most game seconds a wait or a period may name: larger is a typo, not a plan.
    static constexpr double kMaxSeconds = 1e7;

    // Reads a script file. Throws runtime::LoadError "<file>:<line>: <reason>" for a
    // bad line and "<file>: <reason>" when the file cannot be read.
    [[nodiscard]] static InputScript Load(const std::filesystem::path& file);
    // The text of a script file, unparsed (for callers that fill it in first).
    // Throws runtime::LoadError "<file>: <reason>" when it cannot be read.
    [[nodiscard]] static std::string ReadFile(const std::filesystem::path& file);
    // The same over text in memory; `file` names it in errors.
    [[nodiscard]] static InputScript Parse(std::string file, std::string_view text);

    [[nodiscard]] const std::string& File() const { return file_; }
    [[nodiscard]] const std::vector<ScriptCommand>& Commands() const { return commands_; }

private:
    std::string file_;
    std::vector<ScriptCommand> commands_;
};

// "tap", "type", "wait", "wait-for", "expect".
[[nodiscard]] std::string_view VerbName(ScriptVerb verb);

}  // namespace arpg::engine
