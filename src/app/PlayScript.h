#pragma once
// The input script the headless player plays (engine::InputScript, carried out
// by ui::ScriptRunner over the main stage): loaded once before the first frame,
// stepped after every frame, across scenes. Each tap and typing is printed as
// "script: <command>"; a command that fails ends the run with the reason and
// kScriptFailedExitCode. Process-wide; main thread only.
//
// Before the script is read, "{profession}" in it stands for the name of the
// profession a new character gets (play.profession), so the script can tap
// "UICreateTribe/{profession}按钮".

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace arpg::app {

// The script a run plays when none is named, below the assets folder.
inline constexpr const char* kDefaultScript = "play/main.txt";

class PlayScript {
public:
    static constexpr int kScriptFailedExitCode = 7;

    // Reads and checks the script; throws runtime::LoadError "<file>:<line>: <reason>"
    // for a bad line, "<file>: <reason>" for a file that cannot be read. `profession`
    // replaces "{profession}".
    static void Load(const std::filesystem::path& file, std::string_view profession);
    // Forgets the script (the run then plays nothing).
    static void Reset();
    [[nodiscard]] static bool Loaded();

    // One step of the script, after a frame.
    static void AfterFrame();

    // Where the script stands, as a person would say it: "the script waits at
    // <file>:<line>: <command>", "the script ran to its end", or "no script".
    [[nodiscard]] static std::string Where();
};

// Prints `line` and a newline on stdout at once (flushed): each line the headless run
// reports.
void Say(const std::string& line);

// "{profession}" replaced by `profession` everywhere in `text`.
[[nodiscard]] std::string WithProfession(std::string_view text, std::string_view profession);

}  // namespace arpg::app
