/*
 * Fills the top bar from the player model, formatting texts again only when a compared value has
 * changed. Init has to run first, as it binds the widgets that UpDate and UpdateMp write to;
 * before it both return at once. UpDate gathers the current values, gets the power through the
 * cache in FightValue, and compares the result with the last snapshot. The mana bar is refreshed
 * on its own from the battle.
 */
#include "screens/UITop.h"

#include <fmt/format.h>

#include <algorithm>
#include <string>

#include "battle/GameManage2d.h"
#include "gamedata/RoleTables.h"
#include "model/BattleRole.h"
#include "model/GamePlayer.h"
#include "model/GameUtil.h"
#include "model/PlayerData.h"
#include "model/SkillEntity.h"
#include "model/StateEntity.h"
#include "model/SysBasicCfg.h"
#include "platform/ui/Loader.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextField.h"
#include "screens/HeldItems.h"
#include "screens/PanelBinder.h"
#include "screens/UIPlayerInfo.h"
#include "screens/UISystemSettingPanel.h"
#include "screens/UITipPanel.h"

namespace arpg::screens {

namespace {

std::string Path(const ui::Widget& obj, std::string_view name) {
    // Prefixing the bar's own name keeps the lookup inside it: for a bar named "顶栏", "名字" becomes
    // "顶栏/名字".
    return obj.Name() + "/" + std::string(name);
}

}  // namespace

void UITop::Init(PanelBinder& binder, ui::Widget& obj, bool showMp) {
    isShowMp = showMp;
    name_Text = &binder.Bind<ui::TextField>(Path(obj, "名字"));
    lv_Text = &binder.Bind<ui::TextField>(Path(obj, "等级"));
    vip_Text = &binder.Bind<ui::TextField>(Path(obj, "VIP"));
    power_Text = &binder.Bind<ui::TextField>(Path(obj, "战力"));
    coin_Text = &binder.Bind<ui::TextField>(Path(obj, "金币值"));
    gold_Text = &binder.Bind<ui::TextField>(Path(obj, "钻石值"));
    exp_Slider = &binder.Bind<ui::Slider>(Path(obj, "经验条"));
    exp_Title = &binder.Bind<ui::TextField>(Path(obj, "经验条/title"));
    // Fixes the lower end at 0 and keeps the current maximum, raising a negative one to 0 so that
    // the range is not inverted.
    exp_Slider->SetRange(0.0, std::max(exp_Slider->Max(), 0.0));
    mp_Bar = &binder.Bind<ui::ProgressBar>(Path(obj, "n26"));
    head_Icon = &binder.Bind<ui::Loader>(Path(obj, "头像按钮/头像"));
    // The handlers capture this object, so it must stay alive and in place for as long as they can
    // fire.
    binder.OnTap(Path(obj, "头像按钮"), [this] { OpenPlayerInfoPanel(); });
    binder.OnTap(Path(obj, "设置按钮"), [] {
        if (auto* settings = UISystemSettingPanel::Instance()) settings->OpenPanel();
    });
    binder.OnTap(Path(obj, "钻石广告按钮"), [this] { OpenDiamondAdvert(); });
    // The bar stays bound while hidden, and UpdateMp goes on writing to it unseen.
    if (!isShowMp) mp_Bar->SetVisible(false);
}

void UITop::UpDate() {
    if (!name_Text) return;
    if (const model::GamePlayer* current = CurrentPlayer()) {
        const model::GamePlayer& player = *current;
        // The row one level up holds the experience to reach: level 9 looks up row 10. A null
        // result is treated as the highest level.
        const auto* next = gamedata::roleLevelExpDBModel::Instance().Get(player.getLevel() + 1);
        const Shown now{player.getProf(),
                        player.getLevel(),
                        player.getExp(),
                        player.getCoin(),
                        player.getGold(),
                        FightValue(player.playerData),
                        next};
        // The name is copied every frame: a rename changes nothing else.
        if (name_Text->Text() != player.getName()) name_Text->SetText(player.getName());
        // The snapshot starts at -1 throughout, so a real player's first values differ from it and
        // get drawn. The row's address is compared too, so a different row also causes a redraw.
        if (!(now == shown_)) {
            shown_ = now;
            head_Icon->SetUrl(model::SysBasicCfg::GetJobUrl(now.prof));
            lv_Text->SetText(fmt::format("Lv.{0}", now.level));
            vip_Text->SetText({});
            coin_Text->SetText(model::GameUtil::NumberToString(now.coin));
            gold_Text->SetText(model::GameUtil::NumberToString(now.gold));
            power_Text->SetText(model::GameUtil::NumberToString(now.power));
            if (next) {
                // The range is set first so that the value is placed against the new level's
                // maximum: 50 of 200 fills a quarter.
                exp_Slider->SetRange(0.0, double(next->exp));
                exp_Slider->SetValue(double(now.exp));
                exp_Title->SetText(model::GameUtil::NumberToString(now.exp) + "/" +
                                   model::GameUtil::NumberToString(next->exp));
            } else {
                exp_Title->SetText(kMaxLevelText);
                exp_Slider->SetValue(100.0);
            }
        }
    }
    // Kept outside the snapshot test because mana can change while none of the compared values do.
    // It also runs when there is no player.
    UpdateMp();
}

int64_t UITop::FightValue(const model::PlayerData& data) {
    const model::RoleEntity& role = data.MainRoleEntity;
    PowerInputs& last = power_;
    const auto skillOf = [](const std::unique_ptr<model::SkillEntity>& skill) {
        // An empty slot becomes -1, -1, so filling or clearing a slot counts as a change.
        return skill ? std::pair{skill->skillId, skill->skillLevel} : std::pair{-1, -1};
    };
    // The sizes are compared here so that the loop below can index last.skills without running
    // past its end; the loop stops at the first difference.
    bool same = last.valid && last.level == role.level && last.attrs == role.attribute.getAttrMap() &&
                last.attrSkills == role.attribute.getSkillMap() &&
                last.skills.size() == data.skillEntities.size();
    for (std::size_t i = 0; same && i < data.skillEntities.size(); ++i)
        same = last.skills[i] == skillOf(data.skillEntities[i]);
    if (same) return last.value;
    // The inputs and the value are renewed together. Anything else the fight value comes to depend
    // on must be added to both the comparison and this copy, or the bar keeps showing an old
    // number.
    last.valid = true;
    last.level = role.level;
    last.attrs = role.attribute.getAttrMap();
    last.attrSkills = role.attribute.getSkillMap();
    last.skills.clear();
    for (const auto& skill : data.skillEntities)
        last.skills.push_back(skillOf(skill));
    last.value = model::GamePlayer::getFightValue(data);
    return last.value;
}

void UITop::UpdateMp() {
    if (!mp_Bar) return;
    const auto* battle = battle::GameManage2d::Instance();
    if (battle && battle->Player_BattleRole) {
        mp_Bar->SetMax(double(battle->Player_BattleRole->maxMP));
        mp_Bar->SetValue(double(battle->Player_BattleRole->mp));
    } else {
        mp_Bar->SetMax(100.0);
        mp_Bar->SetValue(100.0);
    }
}

void UITop::OpenPlayerInfoPanel() {
    if (auto* profile = UIPlayerInfo::Instance()) profile->OpenPanel();
}

void UITop::OpenDiamondAdvert() {
    auto* tip = UITipPanel::Instance();
    if (!tip) return;
    const model::StateEntity* state = DayState();
    // Without a day state nothing counts as used, so the offer shows the full limit.
    const int32_t used = state ? state->AdCount : 0;
    const int32_t limit = model::SysBasicCfg::ADCount;
    // The dialog rewrites this sentence from its own copy on its next frame while a day state
    // exists, so the two wordings must stay alike or the text will visibly change.
    tip->OpenPanel(
        "钻石广告",
        fmt::format("观看广告获得{0}钻石,今日还可获得[color=#ffff00]", model::SysBasicCfg::ADGold) +
            fmt::format("{0}/{1}[/color]次(不支持模拟器,云手机观看广告)", limit - used, limit),
        TianChuangEnumType::ADCoinAdd);
}

}  // namespace arpg::screens
