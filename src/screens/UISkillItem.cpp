/*
 * Draws the skill rows and turns an upgrade tap into a server request. UISkillItem::Show maps the
 * row index to a skill through ProfessionSkillIds and stores the id in skillId, which both buttons
 * read when tapped. Drawing and upgrading each read the learned level, the cost row and the held
 * items afresh, so OnUpSkill does not depend on what the row last displayed. UISkillShowItem looks
 * nothing up and prints the text and level it is given.
 */
#include "screens/UISkillItem.h"

#include <fmt/format.h>

#include <string>

#include "battle/SkillHandler.h"
#include "battle/SkillHandlerManager.h"
#include "framework/MessageExtension.h"
#include "gamedata/ItemTables.h"
#include "gamedata/RoleTables.h"
#include "gamedata/SkillTables.h"
#include "model/ItemEntity.h"
#include "model/RoleAttribute.h"
#include "model/SkillEntity.h"
#include "model/UserData.h"
#include "net/SmeltRequests.h"
#include "platform/runtime/Numbers.h"
#include "platform/ui/Button.h"
#include "platform/ui/Loader.h"
#include "platform/ui/Panel.h"
#include "platform/ui/TextField.h"
#include "screens/HeldItems.h"
#include "screens/UIXiuXing.h"

namespace arpg::screens {

namespace {

// A cooldown of exactly this value leaves the cooldown text empty instead of printing a time.
constexpr int32_t kNoCoolDown = 999999;

// "[color=#33CC66]held[/color]/needed", red when short.
std::string CostText(int64_t held, int32_t needed) {
    // Holding exactly the needed amount counts as enough: 5 of 5 is green, 4 of 5 is red.
    return fmt::format("[color=#{0}]{1}[/color]/{2}", held >= needed ? "33CC66" : "FF0000", held, needed);
}

}  // namespace

// The profession's skill ids: the basic attack, then its skills.
std::vector<int32_t> ProfessionSkillIds(model::RoleEntity& role) {
    // The order fixes the row numbers: row 0 is the basic attack and row 1 is skillIds[0]. An
    // empty result makes Show hide the row.
    std::vector<int32_t> ids;
    const gamedata::RoleCfgEntity* row = role.getRoleCfg();
    if (!row) return ids;
    ids.push_back(row->NSkillId);
    ids.insert(ids.end(), row->skillIds.begin(), row->skillIds.end());
    return ids;
}

UISkillItem::UISkillItem(int32_t rowIndex, ui::Widget& row)
    : obj(&row),
      index(rowIndex),
      skillName(&ui::Bind<ui::TextField>(row, "技能名称")),
      lv(&ui::Bind<ui::TextField>(row, "时间")),
      costItem1_Text(&ui::Bind<ui::TextField>(row, "数量")),
      costItem2_Text(&ui::Bind<ui::TextField>(row, "数量2")),
      costItem1_Loader(&ui::Bind<ui::Loader>(row, "图素")),
      costItem2_Loader(&ui::Bind<ui::Loader>(row, "图素2")),
      cd_Text(&ui::Bind<ui::TextField>(row, "CD")),
      btnObj(&ui::Bind<ui::Button>(row, "升级按钮")),
      mp_Text(&ui::Bind<ui::TextField>(row, "消耗")),
      desc_Text(&ui::Bind<ui::TextField>(row, "描述")),
      icon(&ui::Bind<ui::Loader>(row, "技能图标")) {
    // The handler reads skillId at tap time, so it follows the latest Show without being
    // registered again.
    ui::BindWidget(row, "预览按钮").SetOnTap([this] {
        if (auto* screen = UIXiuXing::Instance()) screen->ShowSkillInfo(skillId);
    });
    btnObj->SetOnTap([this] { OnUpSkill(); });
}

// Needed because rows are redrawn in place: costs drawn earlier would otherwise remain beside a
// skill that has none to show.
void UISkillItem::HideCosts() {
    for (ui::Widget* w : std::initializer_list<ui::Widget*>{costItem1_Text, costItem2_Text, costItem1_Loader,
                                                            costItem2_Loader})
        w->SetVisible(false);
}

// The result is true for a missing player and for a hidden row as well; only a missing skill row
// gives false.
bool UISkillItem::Show() {
    model::GamePlayer* player = CurrentPlayer();
    if (!player) return true;
    model::PlayerData& data = player->getPlayerData();
    model::RoleEntity& role = data.getMainRole();
    const std::vector<int32_t> ids = ProfessionSkillIds(role);
    if (index < 0 || index >= std::ssize(ids)) {
        obj->SetVisible(false);
        return true;
    }
    obj->SetVisible(true);
    skillId = ids[size_t(index)];
    const gamedata::Skill_CfgEntity* row = gamedata::Skill_CfgDBModel::Instance().Get(skillId);
    if (!row) {
        framework::MessageExtension::DisplayMessage("配置数据错误");
        return false;
    }
    if (role.level < row->LimitLevel) {
        btnObj->SetEnabled(false);
        cd_Text->SetText(fmt::format("{0}级解锁", row->LimitLevel));
    } else {
        btnObj->SetEnabled(true);
        // Cooldowns are stored in milliseconds: 1500 is shown as 1.50 seconds.
        cd_Text->SetText(row->coolDown == kNoCoolDown
                             ? std::string()
                             : "冷却时间:" + runtime::FormatFixed(float(row->coolDown) * 0.001f, 2) + "秒");
    }
    icon->SetUrl(row->GetUrl());
    skillName->SetText(row->name);
    mp_Text->SetText(fmt::format("真气消耗:{0}", row->manaCost));

    // Stays 0 for a skill not yet learned, so its description is asked for at level 0.
    int32_t descLevel = 0;
    if (const model::SkillEntity* learned = data.getSkillById(skillId)) {
        const model::RoleAttribute& attribute = role.getAttribute();
        // The bonus is the skill's own entry plus the entries that apply to all skills. Learned
        // level 3 with 1 of its own and 2 for all shows "LV.3+3" and is described at level 6.
        int32_t bonus = attribute.GetSkillLv(skillId);
        for (const int32_t key : model::RoleAttribute::kAllSkillKeys)
            bonus += attribute.GetSkillLv(key);
        lv->SetText(bonus <= 0 ? fmt::format("LV.{0}", learned->skillLevel)
                               : fmt::format("LV.{0}+{1}", learned->skillLevel, bonus));
        // The cost depends on the learned level alone; bonus levels do not move it.
        const gamedata::SkillLevelUpCfgEntity* cost =
            gamedata::SkillLevelUpCfgDBModel::Instance().GetSkillLevelUpCfgEntity(skillId,
                                                                                  learned->skillLevel);
        // The size check protects the indexing below: with at least as many counts as ids,
        // itemCounts[0] and itemCounts[1] exist whenever the matching id does.
        if (cost && !cost->itemIds.empty() && cost->itemCounts.size() >= cost->itemIds.size()) {
            const auto& items = gamedata::itemCfgDBModel::Instance();
            const int64_t held1 = HeldCount(data, cost->itemIds[0]);
            if (const auto* item = items.Get(cost->itemIds[0])) costItem2_Loader->SetUrl(item->GetUrl());
            costItem2_Loader->SetVisible(true);
            costItem2_Text->SetVisible(true);
            costItem2_Text->SetText(CostText(held1, cost->itemCounts[0]));
            // Both costs must be met. With needs of 5 and 2 and holdings of 5 and 1, the first
            // text is green, the second is red and the button ends up disabled.
            bool enough = held1 >= cost->itemCounts[0];
            if (cost->itemIds.size() > 1) {
                const int64_t held2 = HeldCount(data, cost->itemIds[1]);
                const auto* item = items.Get(cost->itemIds[1]);
                if (item) costItem1_Loader->SetUrl(item->GetUrl());
                costItem1_Loader->SetVisible(item != nullptr);
                costItem1_Text->SetVisible(item != nullptr);
                costItem1_Text->SetText(CostText(held2, cost->itemCounts[1]));
                enough = enough && held2 >= cost->itemCounts[1];
            } else {
                // A single-cost level must hide the second pair, which an earlier draw may have
                // left visible.
                costItem1_Loader->SetVisible(false);
                costItem1_Text->SetVisible(false);
            }
            btnObj->SetEnabled(enough);
        } else {
            // Without a usable cost row for this level there is nothing to pay, so no upgrade is
            // offered.
            btnObj->SetEnabled(false);
            HideCosts();
        }
        descLevel = learned->skillLevel + bonus;
    } else {
        btnObj->SetEnabled(false);
        lv->SetText("LV.0");
        HideCosts();
    }
    // The lookup may give null, in which case the description is emptied rather than left from the
    // previous skill.
    battle::SkillHandler* script = battle::SkillHandlerManager::getInstance().getSkillHandler(row->ScriptId);
    desc_Text->SetText(script ? script->GetSkillDesc(descLevel) : std::string());
    return true;
}

// Checks everything again, since holdings may have changed after the row was drawn. Missing data
// ends the tap silently; only a shortage raises a toast. No item is deducted and no level is
// raised here: the method's outcome is the request.
void UISkillItem::OnUpSkill() {
    if (!lastClickTime.TryPass()) return;
    model::GamePlayer* player = CurrentPlayer();
    const gamedata::Skill_CfgEntity* row = gamedata::Skill_CfgDBModel::Instance().Get(skillId);
    if (!player || !row) return;
    skillName->SetText(row->name);
    model::PlayerData& data = player->getPlayerData();
    const model::SkillEntity* learned = data.getSkillById(skillId);
    if (!learned) return;
    const gamedata::SkillLevelUpCfgEntity* cost =
        gamedata::SkillLevelUpCfgDBModel::Instance().GetSkillLevelUpCfgEntity(skillId, learned->skillLevel);
    // The same size check as in Show, needed before the counts are indexed.
    if (!cost || cost->itemIds.empty() || cost->itemCounts.size() < cost->itemIds.size()) return;
    const auto& items = gamedata::itemCfgDBModel::Instance();
    const auto* first = items.Get(cost->itemIds[0]);
    if (!first) return;
    // Costs are checked in order and the first shortage returns, so when both are short only the
    // first item is named.
    if (HeldCount(data, cost->itemIds[0]) < cost->itemCounts[0]) {
        framework::MessageExtension::DisplayMessage(first->name + "不足,无法升级");
        return;
    }
    if (cost->itemIds.size() > 1) {
        const auto* second = items.Get(cost->itemIds[1]);
        if (!second) return;
        if (HeldCount(data, cost->itemIds[1]) < cost->itemCounts[1]) {
            framework::MessageExtension::DisplayMessage(second->name + "不足,无法升级");
            return;
        }
    }
    (void)net::SmeltRequests::OnSkillUp(skillId);
}

// The level text uses the widget "技能名称", which in UISkillItem holds the skill's name.
UISkillShowItem::UISkillShowItem(int32_t rowIndex, ui::Widget& row)
    : obj(&row),
      index(rowIndex),
      lv_Text(&ui::Bind<ui::TextField>(row, "技能名称")),
      desc_Text(&ui::Bind<ui::TextField>(row, "描述")) {}

void UISkillShowItem::Show(const std::string& desc, int32_t level) {
    obj->SetVisible(true);
    lv_Text->SetText(fmt::format("LV.{0}", level));
    desc_Text->SetText(desc);
}

}  // namespace arpg::screens
