#include "battle/skills/ProfessionScripts.h"

namespace arpg::battle::skills {

std::unique_ptr<SkillHandler> MakeMageScript(int32_t /*scriptId*/) {
    return nullptr;
}

}  // namespace arpg::battle::skills
