/*
 * Turns script text into a list of checked ScriptCommands, or throws at the first bad line, so a
 * caller never gets half a script. Load reads the file and hands its text to Parse, which cuts it
 * into lines and passes each trimmed one to ParseCommand. The helpers below that take words off
 * the front of a string_view and throw LineError with a bare reason; Parse alone knows the file
 * and line number, and adds them as it rethrows a LoadError. The views point into the caller's
 * text, and what a command keeps is copied into its own strings.
 */
#include "platform/engine/InputScript.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <optional>
#include <sstream>
#include <system_error>

#include "platform/runtime/LoadError.h"
#include "platform/runtime/Text.h"

namespace arpg::engine {

namespace {

constexpr std::string_view kBlanks = " \t";
constexpr std::string_view kEmptyText = "\"\"";

// Internal to the parse and not a std::exception: the helpers must be called under Parse's catch,
// which turns it into a LoadError.
struct LineError {
    std::string reason;
};

// The CR is dropped here because lines are split at '\n' alone, which leaves it at the end of a
// CRLF line.
std::string_view TrimmedLine(std::string_view line) {
    while (!line.empty() && (line.back() == ' ' || line.back() == '\t' || line.back() == '\r'))
        line.remove_suffix(1);
    std::size_t start = line.find_first_not_of(kBlanks);
    return start == std::string_view::npos ? std::string_view{} : line.substr(start);
}

// Takes the next word off the front of `rest`, and the blanks after it.
std::string_view NextWord(std::string_view& rest) {
    // Expects no blank at the front of `rest`, or the word comes out empty. "tap  A/b" gives "tap"
    // and leaves "A/b"; an empty `rest` gives an empty word, which is how callers notice a missing
    // argument.
    std::size_t end = rest.find_first_of(kBlanks);
    std::string_view word = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end);
    std::size_t next = rest.find_first_not_of(kBlanks);
    rest = next == std::string_view::npos ? std::string_view{} : rest.substr(next);
    return word;
}

std::string Quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

double Seconds(std::string_view word, bool period) {
    double value = 0.0;
    auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    // The whole word must be used up, so "3s" is refused. from_chars also accepts "inf" and "nan",
    // hence the finite check.
    if (ec != std::errc() || end != word.data() + word.size() || !std::isfinite(value)) {
        throw LineError{Quoted(word) + " is not a number of game seconds"};
    }
    // Checked before the general sign test so that a period of 0 or -1 gets the message about
    // periods.
    if (period && value <= 0.0) throw LineError{"a period must be above 0 game seconds, not " + Quoted(word)};
    if (value < 0.0) throw LineError{"game seconds must be 0 or more, not " + Quoted(word)};
    if (value > InputScript::kMaxSeconds) {
        throw LineError{Quoted(word) + " game seconds is more than " +
                        std::to_string(static_cast<int64_t>(InputScript::kMaxSeconds))};
    }
    return value;
}

// "<screen>/<widget path>", the widget part optional when `widgetOptional`.
void Target(std::string_view word, bool widgetOptional, ScriptCommand& command) {
    // Only the first slash separates the screen: "A/b/c" is screen "A" and widget "b/c".
    const std::size_t slash = word.find('/');
    if (slash == std::string_view::npos && !widgetOptional) {
        throw LineError{Quoted(word) + " is not <screen>/<widget path>"};
    }
    command.screen = std::string(word.substr(0, slash));
    if (slash != std::string_view::npos) command.widget = std::string(word.substr(slash + 1));
    bool emptyPart = command.screen.empty() || (slash != std::string_view::npos && command.widget.empty());
    // Looks for a slash in the widget path with no name on one side: at the front, at the end or
    // before another slash. In "A/b//c" the widget is "b//c", and the slash at index 1 is followed
    // by another, so the word is refused.
    for (std::size_t at = 0; !emptyPart && at < command.widget.size(); ++at) {
        const bool boundary = at + 1 == command.widget.size() || command.widget[at + 1] == '/';
        emptyPart = command.widget[at] == '/' && (at == 0 || boundary);
    }
    if (emptyPart) throw LineError{Quoted(word) + " has an empty screen or widget name"};
}

void NoMore(std::string_view rest, std::string_view verb) {
    if (!rest.empty()) {
        throw LineError{std::string(verb) + " takes one argument; " + Quoted(rest) + " is left over"};
    }
}

// Matches against VerbName, so the spelling read and the spelling shown in messages cannot drift
// apart. A new verb must also be added to this list, or scripts cannot use it. Case matters: "Tap"
// is unknown.
std::optional<ScriptVerb> VerbOf(std::string_view word) {
    for (ScriptVerb verb :
         {ScriptVerb::Tap, ScriptVerb::Type, ScriptVerb::Wait, ScriptVerb::WaitFor, ScriptVerb::Expect}) {
        if (VerbName(verb) == word) return verb;
    }
    return std::nullopt;
}

// `rest` must be trimmed and not empty. `background` is true only for the command inside an every,
// and it bars wait, wait-for and a further every, so the recursion goes one level deep at most.
ScriptCommand ParseCommand(std::string_view rest, bool background) {
    ScriptCommand command;
    const std::string_view word = NextWord(rest);
    if (word == "every") {
        if (background) throw LineError{"every repeats tap, type or expect, not another every"};
        const std::string_view period = NextWord(rest);
        if (period.empty() || rest.empty())
            throw LineError{"every needs a period in game seconds and a command"};
        const double seconds = Seconds(period, true);
        // For "every 2 tap A/b" the inner call parses "tap A/b". Its result replaces the whole
        // command, so the period has to be stored afterwards or it would be lost.
        command = ParseCommand(rest, true);
        command.every = seconds;
        return command;
    }
    const auto verb = VerbOf(word);
    if (!verb) {
        throw LineError{"unknown command " + Quoted(word) +
                        " (the commands are tap, type, wait, wait-for, expect and every)"};
    }
    command.verb = *verb;
    const std::string name(VerbName(*verb));
    if (background && (*verb == ScriptVerb::Wait || *verb == ScriptVerb::WaitFor)) {
        throw LineError{"every repeats tap, type or expect, not " + name};
    }
    const std::string_view argument = NextWord(rest);
    switch (*verb) {
        case ScriptVerb::Wait:
            if (argument.empty()) throw LineError{"wait needs game seconds"};
            NoMore(rest, name);
            command.seconds = Seconds(argument, false);
            break;
        case ScriptVerb::Tap:
        case ScriptVerb::WaitFor:
            if (argument.empty()) {
                throw LineError{name + (*verb == ScriptVerb::Tap ? " needs <screen>/<widget path>"
                                                                 : " needs <screen>[/<widget path>]")};
            }
            NoMore(rest, name);
            // Only wait-for may name a screen alone; the widget then stays empty.
            Target(argument, *verb == ScriptVerb::WaitFor, command);
            break;
        case ScriptVerb::Type:
        case ScriptVerb::Expect:
            if (argument.empty()) throw LineError{name + " needs <screen>/<widget path> and a text"};
            Target(argument, false, command);
            // Trailing blanks were trimmed with the line, so an empty text cannot be told from a
            // forgotten one. That is why it has to be written as two quotes.
            if (rest.empty())
                throw LineError{name + " needs a text after " + Quoted(argument) + " (\"\" for none)"};
            // Quotes mean something only when they are the entire text; "\"a\"" keeps its quotes.
            command.text = rest == kEmptyText ? std::string() : std::string(rest);
            break;
    }
    return command;
}

}  // namespace

std::string_view VerbName(ScriptVerb verb) {
    switch (verb) {
        case ScriptVerb::Tap:
            return "tap";
        case ScriptVerb::Type:
            return "type";
        case ScriptVerb::Wait:
            return "wait";
        case ScriptVerb::WaitFor:
            return "wait-for";
        case ScriptVerb::Expect:
            return "expect";
    }
    // Reached only by a value outside the enum.
    return "?";
}

InputScript InputScript::Load(const std::filesystem::path& file) {
    return Parse(file.string(), ReadFile(file));
}

std::string InputScript::ReadFile(const std::filesystem::path& file) {
    // With an error code a failed lookup reads as "not a regular file" instead of throwing a
    // filesystem_error, so callers get a LoadError here too. Folders are refused the same way.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec))
        throw runtime::LoadError(file.string() + ": no such script");
    // Binary mode hands the bytes over unchanged on every platform; line endings are dealt with
    // during the parse.
    std::ifstream in(file, std::ios::binary);
    if (!in) throw runtime::LoadError(file.string() + ": cannot read the script");
    std::ostringstream text;
    text << in.rdbuf();  // an empty file leaves the text empty: a script that does nothing
    if (in.bad()) throw runtime::LoadError(file.string() + ": cannot read the script");
    return text.str();
}

InputScript InputScript::Parse(std::string file, std::string_view text) {
    InputScript script;
    script.file_ = std::move(file);
    // Editors on some systems open a UTF-8 file with a byte-order mark.
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    int lineNo = 0;
    std::size_t start = 0;
    // `start` may equal the size: empty text, or text ending in a newline, gives one last empty
    // line, which is skipped. Since `start` always moves past `end`, the loop finishes.
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view raw = text.substr(start, end - start);
        start = end + 1;
        ++lineNo;
        const std::string_view line = TrimmedLine(raw);
        if (line.empty() || line.front() == '#') continue;
        try {
            // Text that sanitising leaves unchanged was valid already. Comments have been skipped
            // by now, so their bytes are not checked.
            if (runtime::SanitizeUtf8(line) != line) throw LineError{"not valid UTF-8"};
            ScriptCommand command = ParseCommand(line, false);
            // Set here because ParseCommand sees neither the number nor the full line. For an
            // every, the source is the whole line, period included.
            command.line = lineNo;
            command.source = std::string(line);
            script.commands_.push_back(std::move(command));
        } catch (const LineError& e) {
            throw runtime::LoadError(script.file_ + ":" + std::to_string(lineNo) + ": " + e.reason);
        }
    }
    return script;
}

}  // namespace arpg::engine
