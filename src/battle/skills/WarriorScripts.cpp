/*
 * Builds a new warrior handler for a script id and hands its ownership to the caller. Each case
 * label is the SkillId of the class it makes, so two classes with the same id would not compile.
 */
#include "battle/skills/ProfessionScripts.h"

#include "battle/skills/WarriorSkills.h"

namespace arpg::battle::skills {

std::unique_ptr<SkillHandler> MakeWarriorScript(int32_t scriptId) {
    switch (scriptId) {
        case SkillHandler_1001::SkillId:
            return std::make_unique<SkillHandler_1001>();
        case SkillHandler_1002::SkillId:
            return std::make_unique<SkillHandler_1002>();
        case SkillHandler_1003::SkillId:
            return std::make_unique<SkillHandler_1003>();
        case SkillHandler_1004::SkillId:
            return std::make_unique<SkillHandler_1004>();
        case SkillHandler_1005::SkillId:
            return std::make_unique<SkillHandler_1005>();
        case SkillHandler_1006::SkillId:
            return std::make_unique<SkillHandler_1006>();
        default:
            return nullptr;
    }
}

}  // namespace arpg::battle::skills
