#pragma once
// The process-wide registry of skill scripts by script id (the skill row's
// ScriptId). Filled once by the start-up and read-only afterwards; main thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <span>

#include "battle/SkillHandler.h"

namespace arpg::battle {

class SkillHandlerManager {
public:
    // The script ids init() registers, in registration order.
    [[nodiscard]] static std::span<const int32_t> ScriptIds();

    // Made with an empty registry on first use.
    [[nodiscard]] static SkillHandlerManager& getInstance();

    // Registers the eighteen scripts in the order of ScriptIds() and gives true.
    // Runs once per process: a second call finds the first id taken, logs it,
    // registers nothing and gives false.
    bool init();

    // Null for an id without a script.
    [[nodiscard]] SkillHandler* getSkillHandler(int32_t scriptId) const;
    [[nodiscard]] size_t Count() const { return skillHandlers.size(); }

    // Empties the registry so a test can run the start-up again.
    static void ResetForTests();
    // Puts `handler` under `scriptId` in place of what is there (tests stand in scripts).
    static void ReplaceForTests(int32_t scriptId, std::unique_ptr<SkillHandler> handler);

private:
    SkillHandlerManager() = default;

    std::map<int32_t, std::unique_ptr<SkillHandler>> skillHandlers;
};

}  // namespace arpg::battle
