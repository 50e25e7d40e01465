/*
 * Draws one icon with a progress bar, fed either by a buff's rounds or by a skill's cooldown. Both
 * share one remembered table row, so the image address is set only when the row differs from the
 * last one shown.
 */
#include "screens/UIBuffIcon.h"

#include "battle/Status.h"
#include "gamedata/RoleTables.h"
#include "gamedata/SkillTables.h"
#include "model/BattleBuff.h"
#include "platform/ui/Loader.h"
#include "platform/ui/Panel.h"
#include "platform/ui/ProgressBar.h"

namespace arpg::screens {

UIBuffIcon::UIBuffIcon(int32_t slot, ui::Widget& row)
    : progressBar(&ui::Bind<ui::ProgressBar>(row, "时间")),
      icon(&ui::Bind<ui::Loader>(row, "buff")),
      index(slot),
      obj(&row) {}

void UIBuffIcon::Show(const model::BattleBuff& buff) {
    obj->SetVisible(true);
    const auto* row = gamedata::buffDBModel::Instance().Get(int32_t(buff.buffId));
    // A buff without a table row keeps the former image, while its rounds are still written below.
    if (row && row != shown_) {
        shown_ = row;
        icon->SetUrl("qelt/juese/Buff/" + row->icon);
    }
    progressBar->SetMax(double(buff.buffRoundMax));
    progressBar->SetValue(double(buff.buffRound));
}

void UIBuffIcon::Show(const battle::AttackSkillSetting& skill) {
    obj->SetVisible(true);
    if (skill.Skill_Cfg) {
        if (skill.Skill_Cfg != shown_) {
            shown_ = skill.Skill_Cfg;
            icon->SetUrl(skill.Skill_Cfg->GetUrl());
        }
        // Without a skill row the bar keeps its former maximum and only the value changes.
        progressBar->SetMax(double(skill.Skill_Cfg->coolDown));
    }
    progressBar->SetValue(double(skill.onCoolDown));
}

void UIBuffIcon::UShow() {
    // The remembered row stays, so showing the same one again does not set the image anew.
    obj->SetVisible(false);
}

}  // namespace arpg::screens
