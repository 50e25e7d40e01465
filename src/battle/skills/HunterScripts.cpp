/*
 * Makes a new hunter script for an id, owned by the caller and using the standard combat rules
 * through its constructor's default argument; an id outside 2001 to 2006 gives null, so the result
 * must be tested before use.
 */
#include "battle/skills/HunterSkills.h"
#include "battle/skills/ProfessionScripts.h"

namespace arpg::battle::skills {

std::unique_ptr<SkillHandler> MakeHunterScript(int32_t scriptId) {
    switch (scriptId) {
        case SkillHandler_2001::SkillId:
            return std::make_unique<SkillHandler_2001>();
        case SkillHandler_2002::SkillId:
            return std::make_unique<SkillHandler_2002>();
        case SkillHandler_2003::SkillId:
            return std::make_unique<SkillHandler_2003>();
        case SkillHandler_2004::SkillId:
            return std::make_unique<SkillHandler_2004>();
        case SkillHandler_2005::SkillId:
            return std::make_unique<SkillHandler_2005>();
        case SkillHandler_2006::SkillId:
            return std::make_unique<SkillHandler_2006>();
        default:
            return nullptr;
    }
}

}  // namespace arpg::battle::skills
