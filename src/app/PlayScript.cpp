/*
 * Holds the one script runner of the process and moves it a step after each frame. Load fills the
 * slot, Reset empties it, and the other PlayScript calls accept an empty slot. Script actions and
 * the reason for a failure go out through Say.
 */
#include "app/PlayScript.h"

#include <fmt/format.h>

#include <cstdio>
#include <memory>

#include "platform/engine/App.h"
#include "platform/engine/InputScript.h"
#include "platform/runtime/LoadError.h"
#include "platform/ui/ScriptRunner.h"
#include "platform/ui/Stage.h"

namespace arpg::app {

namespace {

constexpr std::string_view kProfessionSlot = "{profession}";

std::unique_ptr<ui::ScriptRunner>& Runner() {
    static std::unique_ptr<ui::ScriptRunner> runner;
    return runner;
}

}  // namespace

void Say(const std::string& line) {
    std::fputs(line.c_str(), stdout);
    std::fputc('\n', stdout);
    // Without the flush, lines sent to a pipe or file would sit in the buffer until it fills or
    // the program exits.
    std::fflush(stdout);
}

std::string WithProfession(std::string_view text, std::string_view profession) {
    std::string out;
    std::size_t start = 0;
    while (true) {
        const std::size_t at = text.find(kProfessionSlot, start);
        out += text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start);
        if (at == std::string_view::npos) return out;
        out += profession;
        // The search goes on in the original text behind the slot, so an inserted name is never
        // expanded itself. With 剑客, "UICreateTribe/{profession}按钮" becomes "UICreateTribe/剑客按钮".
        start = at + kProfessionSlot.size();
    }
}

void PlayScript::Load(const std::filesystem::path& file, std::string_view profession) {
    auto script = engine::InputScript::Parse(file.string(),
                                             WithProfession(engine::InputScript::ReadFile(file), profession));
    auto runner = std::make_unique<ui::ScriptRunner>(std::move(script), ui::Stage::Main());
    runner->OnAction([](const engine::ScriptCommand& command) { Say("script: " + command.source); });
    // Stored last: if reading or parsing throws, the runner held before stays in place.
    Runner() = std::move(runner);
}

void PlayScript::Reset() {
    Runner().reset();
}

bool PlayScript::Loaded() {
    return Runner() != nullptr;
}

void PlayScript::AfterFrame() {
    auto& runner = Runner();
    if (!runner || engine::App::QuitRequested()) return;
    // A runner that has already failed is not stepped again, so its reason is printed once.
    if (runner->GetState() != ui::ScriptRunner::State::Running &&
        runner->GetState() != ui::ScriptRunner::State::Finished)
        return;
    // A finished script still runs its background commands.
    if (runner->Step() == ui::ScriptRunner::State::Failed) {
        Say(fmt::format("script: {}", runner->Failure()));
        engine::App::Quit(kScriptFailedExitCode);
    }
}

std::string PlayScript::Where() {
    const auto& runner = Runner();
    if (!runner) return "no script";
    const std::string position = runner->Position();
    return position.empty() ? "the script ran to its end" : "the script waits at " + position;
}

}  // namespace arpg::app
