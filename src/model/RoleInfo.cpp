/*
 * Finds a skill by linear search, null when absent, and adds received attributes to those already
 * held, so repeated ids sum.
 */
#include "model/RoleInfo.h"

namespace arpg::model {

const RoleSkill* RoleInfo::GetSkill(int32_t skillId) const {
    for (const RoleSkill& skill : SkillsList) {
        if (skill.SkillId == skillId) return &skill;
    }
    return nullptr;
}

void RoleInfo::setAttribute(const AttrInfo& info) {
    for (const Attr& attr : info.Attrs)
        attribute.add(attr.attrId, attr.attrValue);
}

}  // namespace arpg::model
