#include "battle/SkillHandlerManager.h"

#include <array>

#include "battle/skills/ProfessionScripts.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/ResetHooks.h"

namespace arpg::battle {

namespace {

// The engine context's one reset (tests) clears it.
const runtime::ResetHook kReset{[] { SkillHandlerManager::ResetForTests(); }};

// Warrior 1001-1006, hunter 2001-2006, mage 3001-3006.
constexpr std::array<int32_t, 18> kScriptIds = {1001, 1002, 1003, 1004, 1005, 1006, 2001, 2002, 2003,
                                                2004, 2005, 2006, 3001, 3002, 3003, 3004, 3005, 3006};

// Each script id's maker: the profession's own script, or the base script where the
// profession has none, which has no effect and no description; the battle then
// resolves such hits as plain physical hits.
std::unique_ptr<SkillHandler> MakeScript(int32_t scriptId) {
    std::unique_ptr<SkillHandler> script;
    switch (scriptId / 1000) {
        case 1:
            script = skills::MakeWarriorScript(scriptId);
            break;
        case 2:
            script = skills::MakeHunterScript(scriptId);
            break;
        case 3:
            script = skills::MakeMageScript(scriptId);
            break;
        default:
            break;
    }
    return script ? std::move(script) : std::make_unique<SkillHandler>();
}

}  // namespace

std::span<const int32_t> SkillHandlerManager::ScriptIds() {
    return kScriptIds;
}

SkillHandlerManager& SkillHandlerManager::getInstance() {
    static SkillHandlerManager instance;
    return instance;
}

bool SkillHandlerManager::init() {
    // All or nothing: the registry is checked before anything is added.
    for (int32_t id : kScriptIds) {
        if (skillHandlers.contains(id)) {
            runtime::LogError("skill script {} is already registered; the skill registry is not built again",
                              id);
            return false;
        }
    }
    for (int32_t id : kScriptIds)
        skillHandlers.emplace(id, MakeScript(id));
    return true;
}

SkillHandler* SkillHandlerManager::getSkillHandler(int32_t scriptId) const {
    auto it = skillHandlers.find(scriptId);
    return it == skillHandlers.end() ? nullptr : it->second.get();
}

void SkillHandlerManager::ResetForTests() {
    getInstance().skillHandlers.clear();
}

void SkillHandlerManager::ReplaceForTests(int32_t scriptId, std::unique_ptr<SkillHandler> handler) {
    getInstance().skillHandlers[scriptId] = std::move(handler);
}

}  // namespace arpg::battle
