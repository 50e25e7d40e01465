/*
 * Runs the enhancement and skill tabs of the cultivation screen and works out its red dots. The
 * enhancement and skill buttons switch the page before calling FlushEnhance or FlushSkill, because
 * both return early unless their own page is selected. An enhancement refresh joins the current
 * player's levels, failures and balances with the table row of the next level. Both enhance
 * buttons send through SendEnhance, and a failed send ends the all-parts pass, as do closing and
 * destroying the screen. Bind must run first, since it fills the widget pointers the refreshes
 * draw into.
 */
#include "screens/UIXiuXing.h"

#include <fmt/format.h>

#include <algorithm>
#include <string>

#include "battle/GameManage2d.h"
#include "battle/SkillHandler.h"
#include "battle/SkillHandlerManager.h"
#include "framework/MessageExtension.h"
#include "gamedata/EquipTables.h"
#include "gamedata/ItemTables.h"
#include "gamedata/SkillTables.h"
#include "model/GameUtil.h"
#include "model/ItemEntity.h"
#include "model/SkillEntity.h"
#include "model/SysBasicCfg.h"
#include "model/UserData.h"
#include "net/EquipRequests.h"
#include "platform/runtime/Numbers.h"
#include "platform/ui/Button.h"
#include "platform/ui/List.h"
#include "platform/ui/Loader.h"
#include "platform/ui/PageController.h"
#include "platform/ui/Panel.h"
#include "platform/ui/TextField.h"
#include "screens/HeldItems.h"
#include "screens/UIBag.h"
#include "screens/WearRules.h"

namespace arpg::screens {

namespace {

using model::SysBasicCfg;

constexpr int32_t kAttrMinDamage = 103, kAttrMaxDamage = 104;

// A missing key reads as 0, which turns an unknown attribute's maximum into a +0 text rather than
// an error.
int32_t Lookup(const std::map<int32_t, int32_t>& map, int32_t key) {
    auto it = map.find(key);
    return it == map.end() ? 0 : it->second;
}

// A running effect total as the texts count it: nothing below 1.
int32_t EffectOf(const gamedata::EquipEnhaCfgEntity* row) {
    return row && row->EnhaEffectTotal >= 1 ? row->EnhaEffectTotal : 0;
}

// Tolerates null because the dot and popup pointers stay null until Bind has assigned them.
void SetVisible(ui::Widget* w, bool v) {
    if (w) w->SetVisible(v);
}

}  // namespace

// ---------------------------------------------------------------- binding

void UIXiuXing::Bind(PanelBinder& binder) {
    uiTop.Init(binder, binder.Bind("顶栏"), false);
    controller = &binder.Controller("c1");
    // Tab buttons first: the refining tab has an action button of the same name.
    binder.OnTap("返回按钮", [this] { ClosePanel(); });
    binder.OnTap("洗练按钮", [this] { OpenXiLianPanel(); });
    binder.OnTap("宝石按钮", [] { framework::MessageExtension::DisplayMessage("暂未开放"); });
    binder.OnTap("强化", [this] {
        // The selection goes back to part 1 before the redraw, so the icons and the cost texts
        // agree on the part.
        Enhance_SelectPart = 1;
        ShowPage(EnhanceSelectIndex);
        FlushEnhance();
    });
    binder.OnTap("技能按钮", [this] {
        ShowPage(SkillSelectIndex);
        FlushSkill();
    });
    BindEnhance(binder);
    BindXiLian(binder);
    BindSkills(binder);
    FlushEnhance();
    FlushXiLian();
    qiangHuaHongDianObj = &binder.Bind("强化/红点");
    skillHongDianObj = &binder.Bind("技能按钮/红点");
    xiLianHongDianObj = &binder.Bind("洗练按钮/红点");
    qiangHuaHongDian(false);
    skillHuaHongDian(false);
    xiLianHuaHongDian(false);
    binder.Bind("问号").SetVisible(false);
    redraws = {};  // the log counts what others ask for, not the binding's own refreshes
}

void UIXiuXing::BindEnhance(PanelBinder& binder) {
    enhance_list = &binder.Bind<ui::List>("装备强化列表");
    // Has to be set before SetRowCount: rendering the rows is what fills enhance_listObj, and the
    // loop below reads it with at(), which throws for a row that was not recorded.
    enhance_list->SetRowRenderer([this](int index, ui::Widget& row) { enhance_listObj[index] = &row; });
    enhance_list->SetRowCount(int(kPartOrder.size()));
    enhance_equips.clear();
    // Maps list rows to parts through kPartOrder: row 0 holds part 1, row 1 part 4, row 2 part 7.
    // The icons are keyed by part, so later code needs no row number.
    for (size_t i = 0; i < kPartOrder.size(); ++i)
        enhance_equips.emplace(kPartOrder[i], UIEquipIcon(*enhance_listObj.at(int32_t(i)), kPartOrder[i],
                                                          EquipIconType::EnhanceSelect));
    Enhance_Rate_Text = &binder.Bind<ui::TextField>("强化栏/成功率");
    Enhance_Cost_Text = &binder.Bind<ui::TextField>("强化栏/数量");
    Enhance_Cost_Item_Text = &binder.Bind<ui::TextField>("强化栏/数量2");
    binder.Bind<ui::Loader>("强化栏/物件/icon").SetUrl(std::string(SysBasicCfg::CoinUrl));
    binder.Bind<ui::TextField>("强化栏/物件/数量").SetText({});
    const auto* stone = gamedata::itemCfgDBModel::Instance().Get(SysBasicCfg::EnHanceItemId);
    binder.Bind<ui::Loader>("强化栏/物件2/icon").SetUrl(stone ? stone->GetUrl() : std::string());
    binder.Bind<ui::TextField>("强化栏/物件2/数量").SetText({});
    // In both arrays, entries 0 and 1 are attribute lines and entry 2 is the level line.
    Enhance_Pre_Text = {&binder.Bind<ui::TextField>("强化前属性1"),
                        &binder.Bind<ui::TextField>("强化前属性2"), &binder.Bind<ui::TextField>("强化前")};
    Enhance_Aft_Text = {&binder.Bind<ui::TextField>("强化后属性1"),
                        &binder.Bind<ui::TextField>("强化后属性2"), &binder.Bind<ui::TextField>("强化后")};
    binder.OnTap("强化按钮", [this] { OnEnhance(); });
    binder.OnTap("一轮按钮", [this] { OnEnhanceAllPart(); });
}

void UIXiuXing::BindSkills(PanelBinder& binder) {
    skill_list = &binder.Bind<ui::List>("技能列表");
    skill_listObj.Attach(*skill_list, [](int32_t index, ui::Widget& row) {
        return std::make_unique<UISkillItem>(index, row);
    });
    skill_listObj.SetCount(kSkillRows);
    SkillInfoObj = &binder.Bind("预览弹窗");
    SkillInfoObj->SetVisible(false);
    binder.OnTap("预览弹窗/返回按钮", [this] { CloseSkillInfo(); });
    showSkillName_Text = &binder.Bind<ui::TextField>("预览弹窗/技能名称");
    showSkill_Loader = &binder.Bind<ui::Loader>("预览弹窗/技能图标");
    showSkill_list = &binder.Bind<ui::List>("预览弹窗/技能级别");
    showSkill_listObj.Attach(*showSkill_list,
                             [](int32_t index, ui::Widget& row) { return UISkillShowItem(index, row); });
    showSkill_listObj.SetCount(gamedata::SkillLevelUpCfgDBModel::Instance().MaxLv);
}

// ---------------------------------------------------------------- the screen

void UIXiuXing::OnFrame() {
    if (IsShown()) uiTop.UpDate();
}

void UIXiuXing::OnDestroy() {
    // Ends the pass before the base class tears the screen down.
    EndEnhancePass();
    UIScreen<UIXiuXing>::OnDestroy();
}

int32_t UIXiuXing::Page() const {
    // Gives 0 while unbound, which matches none of the tab indexes 1, 2 and 3.
    return controller ? controller->SelectedIndex() : 0;
}

void UIXiuXing::ShowPage(int32_t page) {
    if (controller) controller->SetSelectedIndex(page);
}

void UIXiuXing::OpenPanel() {
    // The page is selected first; with another page showing, FlushEnhance would return without
    // drawing.
    ShowPage(EnhanceSelectIndex);
    FlushEnhance();
    ShowPanel();
}

void UIXiuXing::ClosePanel() {
    EndEnhancePass();
    HidePanel();
}

void UIXiuXing::Flush() {
    redraws.Note("Flush");
    FlushEnhance();
    FlushXiLian();
}

// ---------------------------------------------------------------- enhancement

int32_t UIXiuXing::PartAttr(int32_t profession, int32_t part) {
    // Any profession other than these two falls through to the first table, and a part missing
    // from the chosen table gives attribute 0.
    if (profession == SysBasicCfg::GongShou) return Lookup(SysBasicCfg::partPAttr2, part);
    if (profession == SysBasicCfg::FaShi) return Lookup(SysBasicCfg::partPAttr3, part);
    return Lookup(SysBasicCfg::partPAttr1, part);
}

std::string UIXiuXing::RateText(int32_t successRate, int32_t failAddRate, int32_t fails) {
    // Rates are in hundredths of a percent and each failure adds failAddRate: 5050 with 3 failures
    // at 25 gives 5125, shown as 51.25%. The 64-bit sum keeps the product from overflowing.
    const int64_t sum = int64_t{successRate} + int64_t{fails} * failAddRate;
    return fmt::format("成功率:{}%", float(sum) / 100.0f);
}

UIXiuXing::AttrLines UIXiuXing::AttrTexts(int32_t attr, int32_t c, int32_t g) {
    const float m = float(Lookup(SysBasicCfg::EnHanceAttMax, attr));
    const auto f2 = [](float v) { return runtime::FormatFixed(double(v), 2); };
    // Minimum damage is shown together with maximum damage as one range. Effects are
    // ten-thousandths of the attribute's maximum: an effect of 2500 with maxima 400 and 600 gives
    // 100 to 150.
    if (attr == kAttrMinDamage) {
        const float m2 = float(Lookup(SysBasicCfg::EnHanceAttMax, kAttrMaxDamage));
        const auto line = [&](int32_t e) {
            return "攻击: +" + f2(float(e) * m * 0.0001f) + "-" + f2(float(e) * m2 * 0.0001f);
        };
        return {line(c), line(g)};
    }
    const std::string name = SysBasicCfg::getAttrName(attr);
    return {name + ":+" + f2(float(c) * 0.0001f * m), name + ": +" + f2(float(g) * 0.0001f * m)};
}

void UIXiuXing::FlushEnhance() {
    // Noted before the early return, so the log also counts requests that draw nothing.
    redraws.Note("FlushEnhance");
    if (!IsBound() || Page() != EnhanceSelectIndex) return;
    // The selected part minus one indexes the role's arrays below, so a value outside 1 to 10 is
    // reset before use.
    if (Enhance_SelectPart < 1 || Enhance_SelectPart > 10) Enhance_SelectPart = 1;
    for (int32_t part = 1; part <= 10; ++part) {
        FlushEnHanceEquip(part);
        if (auto* bag = UIBag::Instance()) (void)bag->FlushEquip(part);
    }
    model::GamePlayer* player = CurrentPlayer();
    if (!player) return;
    model::PlayerData& data = player->getPlayerData();
    const model::RoleEntity& role = data.getMainRole();
    const auto index = size_t(Enhance_SelectPart - 1);
    const int32_t level = role.Enhances[index];
    const int32_t fails = role.EnhanceFails[index];
    const int64_t stones = HeldCount(data, SysBasicCfg::EnHanceItemId);
    Enhance_Aft_Text[2]->SetText(fmt::format("强化等级:{0}", int64_t{level} + 1));
    Enhance_Pre_Text[2]->SetText(fmt::format("强化等级:{0}", level));
    const auto& table = gamedata::EquipEnhaCfgDBModel::Instance();
    // Rate and cost come from the row of the level to be reached. The comparison comes first
    // because adding 1 to INT32_MAX is signed overflow.
    const gamedata::EquipEnhaCfgEntity* next = level < INT32_MAX ? table.Get(level + 1) : nullptr;
    if (!next) {
        for (ui::TextField* t : {Enhance_Rate_Text, Enhance_Aft_Text[0], Enhance_Aft_Text[1],
                                 Enhance_Cost_Text, Enhance_Cost_Item_Text})
            t->SetText({});
        return;
    }
    // May be null when the table has no row for the current level; EffectOf turns that into an
    // effect of 0.
    const gamedata::EquipEnhaCfgEntity* cur = table.Get(level);
    const int32_t attr = PartAttr(role.profession, Enhance_SelectPart);
    Enhance_Rate_Text->SetText(RateText(next->SuccessRate, next->FailAddRate, fails));
    const int64_t coin = player->getCoin();
    // Only a balance below the need counts as short; holding exactly the cost gets the enough
    // colour.
    Enhance_Cost_Text->SetColor(coin < next->NeedCoin ? kShortColour : kEnoughColour);
    Enhance_Cost_Item_Text->SetColor(stones < next->NeedItem ? kShortColour : kEnoughColour);
    Enhance_Cost_Item_Text->SetText(model::GameUtil::NumberToString(stones) + "/" +
                                    model::GameUtil::NumberToString(next->NeedItem));
    Enhance_Cost_Text->SetText(model::GameUtil::NumberToString(coin) + "/" +
                               model::GameUtil::NumberToString(next->NeedCoin));
    Enhance_Pre_Text[1]->SetText({});
    Enhance_Aft_Text[1]->SetText({});
    const AttrLines lines = AttrTexts(attr, EffectOf(cur), EffectOf(next));
    Enhance_Pre_Text[0]->SetText(lines.before);
    Enhance_Aft_Text[0]->SetText(lines.after);
}

void UIXiuXing::FlushEnHanceEquip(int32_t part) {
    auto slot = enhance_equips.find(part);
    model::GamePlayer* player = CurrentPlayer();
    if (slot == enhance_equips.end() || !player) return;
    model::EquipEntity* piece = WornPiece(player->getPlayerData(), part);
    UIEquipIcon& icon = slot->second;
    // An empty slot is drawn from its part number alone, so it still has an icon to select.
    if (!piece) {
        icon.Show(part);
    } else {
        (void)icon.Show(piece);
    }
    if (part == Enhance_SelectPart) {
        icon.Select();
    } else {
        icon.UnSelect();
    }
}

void UIXiuXing::SendEnhance(int32_t part) {
    // Also reached from a single enhance, where ending a pass that is not running just resets two
    // fields.
    if (!net::EquipRequests::onEquipEnhance(part)) EndEnhancePass();
}

void UIXiuXing::OnEnhance() {
    SendEnhance(Enhance_SelectPart);
}

void UIXiuXing::OnEnhanceAllPart() {
    // Counter and flag are set before sending. If the send fails, EndEnhancePass clears them; set
    // afterwards, they would leave a pass marked as running with no request on its way.
    Enhance_AllPart = kPassRequests;
    Is_Enhance_AllPart = true;
    SendEnhance(Enhance_SelectPart);
}

void UIXiuXing::EndEnhancePass() {
    Is_Enhance_AllPart = false;
    Enhance_AllPart = 0;
}

bool UIXiuXing::CheckHongDian() {
    // All dots are switched off first and the loops only switch them on, so a missing player
    // leaves none lit. The refining dot is not raised here.
    qiangHuaHongDian(false);
    skillHuaHongDian(false);
    xiLianHuaHongDian(false);
    model::GamePlayer* player = CurrentPlayer();
    if (!player) return false;
    model::PlayerData& data = player->getPlayerData();
    model::RoleEntity& role = data.getMainRole();
    const int64_t coin = player->getCoin();
    const int64_t stones = HeldCount(data, SysBasicCfg::EnHanceItemId);
    bool any = false;
    for (int32_t part = 1; part <= 10; ++part) {
        auto slot = enhance_equips.find(part);
        if (slot != enhance_equips.end()) slot->second.HongDian(false);
        const int32_t level = role.Enhances[size_t(part - 1)];
        // A part cannot be offered beyond the role's own level: at role level 30, a part at 29 may
        // qualify and one at 30 is skipped. It also keeps level + 1 below from overflowing, as
        // level is then smaller than another int32_t.
        if (level >= role.level) continue;
        const auto* next = gamedata::EquipEnhaCfgDBModel::Instance().Get(level + 1);
        // Each part is weighed against the full balance on its own, so several dots can be lit
        // although the coins cover just one of them.
        if (!next || coin < next->NeedCoin || stones < next->NeedItem) continue;
        if (slot != enhance_equips.end()) slot->second.HongDian(true);
        qiangHuaHongDian(true);
        any = true;
    }
    for (const int32_t id : ProfessionSkillIds(role)) {
        if (!gamedata::Skill_CfgDBModel::Instance().Get(id)) continue;
        const model::SkillEntity* learned = data.getSkillById(id);
        if (!learned) continue;
        // Skill costs are looked up by the current level, unlike enhancement rows, which are
        // looked up by the next one.
        const auto* cost =
            gamedata::SkillLevelUpCfgDBModel::Instance().GetSkillLevelUpCfgEntity(id, learned->skillLevel);
        // The loop below reads itemCounts at the positions of itemIds, so a row with fewer counts
        // than ids is skipped; an empty cost would otherwise pass as affordable.
        if (!cost || cost->itemIds.empty() || cost->itemCounts.size() < cost->itemIds.size()) continue;
        bool enough = true;
        // At most the first two cost items are compared.
        for (size_t i = 0; i < cost->itemIds.size() && i < 2; ++i)
            enough = enough && HeldCount(data, cost->itemIds[i]) >= cost->itemCounts[i];
        if (!enough) continue;
        skillHuaHongDian(true);
        any = true;
    }
    return any;
}

void UIXiuXing::qiangHuaHongDian(bool v) {
    SetVisible(qiangHuaHongDianObj, v);
}
void UIXiuXing::skillHuaHongDian(bool v) {
    SetVisible(skillHongDianObj, v);
}
void UIXiuXing::xiLianHuaHongDian(bool v) {
    SetVisible(xiLianHongDianObj, v);
}

// ---------------------------------------------------------------- skills

void UIXiuXing::FlushSkill() {
    redraws.Note("FlushSkill");
    // Callers select the skill page first, or nothing is drawn.
    if (!IsBound() || Page() != SkillSelectIndex) return;
    // A skill missing from the tables stops the refresh at its row.
    for (int32_t i = 0; i < skill_listObj.Count(); ++i) {
        auto* row = skill_listObj.At(i);
        if (row && !(*row)->Show()) return;
    }
}

void UIXiuXing::ShowSkillInfo(int32_t skillId) {
    const gamedata::Skill_CfgEntity* row = gamedata::Skill_CfgDBModel::Instance().Get(skillId);
    if (!row || !IsBound()) return;
    SkillInfoObj->SetVisible(true);
    showSkillName_Text->SetText(row->name);
    showSkill_Loader->SetUrl(row->GetUrl());
    battle::SkillHandler* script = battle::SkillHandlerManager::getInstance().getSkillHandler(row->ScriptId);
    if (!script) return;
    int32_t n = kPreviewRows;
    int32_t target = 0;
    const model::GamePlayer* player = CurrentPlayer();
    const model::SkillEntity* learned = player ? player->getPlayerData().getSkillById(skillId) : nullptr;
    if (learned) {
        const int32_t v = learned->skillLevel;
        const int32_t made = showSkill_listObj.Count();
        // Shows the learned level and the 19 after it, limited by the row count but not below
        // kPreviewRows. At level 5 with 100 rows, n is 24 and the target is row 4, the zero-based
        // row of level 5. The sum is 64-bit so that a huge level cannot overflow it.
        n = std::max(kPreviewRows, int32_t(std::min<int64_t>(int64_t{v} + 19, made)));
        target = std::max(v - 1, 0);
    }
    showSkill_listObj.SetCount(n);
    // Scrolls after the count is set, so that the target row is already part of the list.
    showSkill_list->ScrollToView(target);
    // Levels start at 1 and rows at 0, hence k - 1; a row without a view is passed over.
    for (int32_t k = 1; k <= n; ++k) {
        if (UISkillShowItem* view = showSkill_listObj.At(k - 1)) view->Show(script->GetSkillDesc(k), k);
    }
}

void UIXiuXing::CloseSkillInfo() {
    SetVisible(SkillInfoObj, false);
}

}  // namespace arpg::screens
