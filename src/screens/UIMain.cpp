/*
 * Binds the hub's widgets and then drives them from OnFrame. Each frame counts down to a
 * one-second Tick and redraws buffs, skills and the map line from the current battle; the Tick
 * advances the battle round, the red dots, the offline reward, the experience buff, the time sync
 * and the potion. Battle, user and other screens are looked up anew at each use, since they may
 * not exist yet. Setters for the rates, ping and frame rate test their widget, so they can be
 * called before binding.
 */
#include "screens/UIMain.h"

#include <fmt/format.h>

#include <algorithm>

#include "battle/AutoPotion.h"
#include "battle/GameManage2d.h"
#include "battle/Status.h"
#include "framework/MessageExtension.h"
#include "gamedata/MonsterCfgDBModel.h"
#include "gamedata/mapDBModel.h"
#include "model/BattleRole.h"
#include "model/GamePlayer.h"
#include "model/GameUtil.h"
#include "model/PlayerData.h"
#include "model/StateEntity.h"
#include "model/SysBasicCfg.h"
#include "model/UserData.h"
#include "net/NetworkDispatcher.h"
#include "platform/engine/Clock.h"
#include "platform/engine/GameObject.h"
#include "platform/runtime/Numbers.h"
#include "platform/ui/Button.h"
#include "platform/ui/List.h"
#include "platform/ui/Loader.h"
#include "platform/ui/PageController.h"
#include "platform/ui/Panel.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/Stage.h"
#include "platform/ui/TextField.h"
#include "screens/HeldItems.h"
#include "screens/UIBag.h"
#include "screens/UICDKPanel.h"
#include "screens/UIMailListPanel.h"
#include "screens/UIOfflinePanel.h"
#include "screens/UIPVE.h"
#include "screens/UIPVPPanel.h"
#include "screens/UIShopPanel.h"
#include "screens/UITiaoZhanMapItem.h"
#include "screens/UIXiuXing.h"

namespace arpg::screens {

namespace {

using BattleKind = battle::GameManage2d::BattleKind;

bool HasOfflineAward(const model::OfflineAward& award) {
    return award.time != 0 || award.cion != 0 || award.exp != 0 || !award.Items.empty() ||
           !award.Equips.empty();
}

// The slots of a list, count set once: slot i shows entry i while there is one.
template <typename Entries, typename Show>
void FillSlots(RowViews<UIBuffIcon>& slots, const Entries* entries, Show show) {
    // A null list counts as empty, so every slot is cleared. With 2 entries, slots 0 and 1 show
    // them and the rest are cleared, which removes what an earlier frame left there.
    const int32_t shown = entries ? int32_t(entries->size()) : 0;
    slots.ShowFirst(
        shown, [&](int32_t index, UIBuffIcon& slot) { show(slot, (*entries)[size_t(index)]); },
        [](UIBuffIcon& slot) { slot.UShow(); });
}

}  // namespace

void UIMain::OnCreate() {
    try {
        ui::Stage::Main().SetContentScaleFactor(ui::Stage::kDesignWidth, ui::Stage::kDesignHeight,
                                                ui::ScreenMatchMode::MatchWidthOrHeight);
    } catch (...) {
        // No screen yet: the scale stays as it was.
    }
    // Set before the base creation, because binding calls SetOnLine, which measures elapsed time
    // from this value; left at 0 it would count from 1970.
    MapStartTime = engine::Clock::NowMillis();
    UIScreen<UIMain>::OnCreate();
    // An object that did not become the registered instance stops here and leaves the other
    // screens' objects alone.
    if (Instance() != this) return;
    for (auto& object : panelObjs)
        if (engine::GameObject* o = object.Get()) o->SetActive(true);
}

void UIMain::Bind(PanelBinder& binder) {
    binder.Panel().Show();  // the hub is always shown

    bossBar = &binder.Bind("n22");
    bossController = &ui::BindController(*bossBar, "c1");
    bossHead = &binder.Bind<ui::Loader>("n22/Boss头像");
    bossProgress = &binder.Bind<ui::ProgressBar>("n22/进度条");
    bossTitle = &binder.Bind<ui::TextField>("n22/Title");

    fps_Text = &binder.Bind<ui::TextField>("fps");
    ping_Text = &binder.Bind<ui::TextField>("ping");
    expBuffAdd = &binder.Bind<ui::TextField>("经验buff 加成");
    expBuffTime = &binder.Bind<ui::TextField>("经验buff时间");
    expBuffIcon = &binder.Bind<ui::Loader>("EXPbuff");
    expBuffIcon->SetUrl(model::SysBasicCfg::GetExpUrl());
    expBuffTime->SetText({});
    expBuffIcon->SetVisible(false);
    expBuffAdd->SetVisible(false);
    auto slotView = [](int32_t index, ui::Widget& row) { return UIBuffIcon(index, row); };
    _plistObj.Attach(binder.Bind<ui::List>("我方buff"), slotView);
    _elistObj.Attach(binder.Bind<ui::List>("敌方buff"), slotView);
    // The slot counts are fixed here once; the per-frame flushes change only what the slots show.
    _plistObj.SetCount(kBuffSlots);
    _elistObj.SetCount(kBuffSlots);
    FlushBuffs();
    online_Text = &binder.Bind<ui::TextField>("在线效率");
    offline_Text = &binder.Bind<ui::TextField>("离线效率");
    _skilllistObj.Attach(binder.Bind<ui::List>("技能列表"), slotView);
    _skilllistObj.SetCount(kSkillSlots);
    FlushSkills();
    SetOnLine(0);

    uiTop.Init(binder, binder.Bind("顶栏"), false);

    mapName_Text = &binder.Bind<ui::TextField>("地图名");
    round_Text = &binder.Bind<ui::TextField>("击杀数量(测试)");

    // The menu handlers look their screen up at the tap and not now: OnCreate activates the other
    // screens' objects only after this binding.
    binder.OnTap("角色按钮", [] {
        if (auto* bag = UIBag::Instance()) bag->OpenPanel();
    });
    binder.OnTap("修行按钮", [] {
        if (auto* xiuXing = UIXiuXing::Instance()) xiuXing->OpenPanel();
    });
    pvpBtn = &binder.Bind<ui::Button>("斗法按钮");
    pvpBtn->OnTap([] {
        if (auto* arena = UIPVPPanel::Instance()) arena->OpenPanel();
    });
    binder.OnTap("闯关按钮", [] {
        if (auto* maps = UIPVE::Instance()) maps->OpenPanel();
    });
    auto& mijing = binder.Bind<ui::Button>("秘境按钮");
    mijing.OnTap([] { framework::MessageExtension::DisplayMessage("尚未开发"); });
    mijing.SetEnabled(false);
    binder.OnTap("城坊商城", [] {
        if (auto* shop = UIShopPanel::Instance()) shop->OpenPanel();
    });
    binder.OnTap("邮箱", [] {
        if (auto* mailbox = UIMailListPanel::Instance()) mailbox->OpenPanel();
    });
    binder.OnTap("礼包码按钮", [] {
        if (auto* gift = UICDKPanel::Instance()) gift->OpenPanel();
    });
    pvpUnlock_Text = &binder.Bind<ui::TextField>("斗法按钮/解锁信息");

    binder.Bind("礼包码按钮/红点").SetVisible(false);
    roleDot = &binder.Bind("角色按钮/红点");
    xiuXingDot = &binder.Bind("修行按钮/红点");
    pvpDot = &binder.Bind("斗法按钮/红点");
    pveDot = &binder.Bind("闯关按钮/红点");
    mijingDot = &binder.Bind("秘境按钮/红点");
    shopDot = &binder.Bind("城坊商城/红点");
    mailDot = &binder.Bind("邮箱/红点");
    // The dots start hidden. CheckHongDian later drives the mail, role and 修行 dots; the others
    // change only through their own setters.
    for (ui::Widget* dot : {roleDot, xiuXingDot, pvpDot, pveDot, mijingDot, shopDot, mailDot})
        dot->SetVisible(false);

    // Comes last because it writes to the arena button and its label, both bound above.
    CheckPvp();
}

void UIMain::CheckPvp() {
    // The map screen's challenge tab is gated by the same level check.
    if (auto* maps = UIPVE::Instance()) maps->CheckTiaoZhan();
    const model::GamePlayer* player = CurrentPlayer();
    // Without a player the level counts as 0, so an entry with a positive limit stays locked.
    const int32_t level = player ? player->getLevel() : 0;
    auto refresh = [level](Unlock& entry, int32_t limit) {
        // Reaching the limit is enough: for a limit of 20, level 19 gives "20级解锁" and a disabled
        // button, level 20 an empty label and an enabled one.
        entry.enabled = level >= limit;
        entry.label = entry.enabled ? "" : fmt::format("{0}级解锁", limit);
    };
    refresh(challenge_, model::SysBasicCfg::TiaoZanLimit);
    refresh(arena_, model::SysBasicCfg::pvpLimit);
    // Both unlock states are already updated here, so their getters work before binding. This one
    // test also covers pvpBtn, which Bind sets earlier than the label.
    if (!pvpUnlock_Text) return;
    pvpUnlock_Text->SetText(arena_.label);
    pvpBtn->SetEnabled(arena_.enabled);
}

void UIMain::OnFrame() {
    if (!IsBound()) return;
    uiTop.UpDate();
    timeDelay -= double(engine::Clock::Delta());
    // Strictly below zero: with frames of 0.25 s the fourth reaches exactly 0 and the fifth ticks.
    // A single frame of 5 s still gives one tick, as missed seconds are not made up.
    if (timeDelay < 0.0) Tick();
    FlushBuffs();
    FlushSkills();
    // Runs after Tick, so a round added in this frame is shown, and an arena fight out of rounds
    // ended, in the same frame.
    FlushMapInfo();
}

void UIMain::Tick() {
    ++ticks_;
    if (auto* battle = battle::GameManage2d::Instance()) battle->AddBattleRound(1);
    timeDelay = 1.0;  // set, not added: ticks fall slightly more than a second apart
    CheckHongDian();
    if (model::UserData* user = model::UserData::Instance(); user && HasOfflineAward(user->offlineAward)) {
        // The reward is cleared only after a popup has been given it. While there is no popup it
        // stays pending, and the next tick tries again.
        if (auto* popup = UIOfflinePanel::Instance()) {
            popup->OpenPanel(user->offlineAward);
            user->offlineAward = {};
        }
    }
    ShowExpBuff();
    // Auto: the time sync every second, then at most one potion.
    if (auto* hub = net::NetworkDispatcher::Instance()) hub->SubmitSyncDateTime();
    (void)battle::AutoPotion::Tick();
}

void UIMain::CheckHongDian() {
    const int64_t now = engine::Clock::NowMillis();
    // The starting value has to be tested first: subtracting the smallest int64 from the current
    // time would overflow. It also lets the first check run at once.
    if (lastCheckTTime != std::numeric_limits<int64_t>::min() && now - lastCheckTTime < kRedDotMillis) return;
    lastCheckTTime = now;
    // The list is static, so this dot works even without a mailbox instance; the two below need
    // their screens and otherwise keep their last state.
    MailHongDian(!UIMailListPanel::mails.empty());
    if (auto* xiuXing = UIXiuXing::Instance()) XiuXingHongDian(xiuXing->CheckHongDian());
    if (auto* bag = UIBag::Instance()) RoleHongDian(bag->CheckHongDian());
}

void UIMain::ShowExpBuff() {
    const model::StateEntity* state = DayState();
    if (!state) return;
    const int64_t leftMillis = runtime::MillisFromDateTime(state->expTime) - engine::Clock::NowMillis();
    // Less than a full second counts as over, so the text never stands at 0 seconds: 90,500 ms
    // left shows 90 seconds, 999 ms hides the buff. The cap below keeps a very distant end time
    // within int32.
    const bool running = leftMillis >= 1000;
    expBuffAdd->SetVisible(running);
    expBuffIcon->SetVisible(running);
    expBuffTime->SetText(running ? model::GameUtil::GetTimeStringBySeconds(
                                       int32_t(std::min<int64_t>(leftMillis / 1000, INT32_MAX)))
                                 : std::string());
}

void UIMain::FlushMapInfo() {
    if (!mapName_Text) return;
    // Hidden first, so that each early return and each other battle mode leaves the bar off; only
    // the monster branch turns it back on, within the same call.
    bossBar->SetVisible(false);
    auto* battle = battle::GameManage2d::Instance();
    if (!battle) return;
    const auto* map = gamedata::mapDBModel::Instance().Get(battle->MapId);
    const BattleKind mode = battle->GetBattleType();
    if (mode == BattleKind::BATTLE_PVE_MONSTER && map) {
        bossBar->SetVisible(true);
        bossProgress->SetMax(double(map->bossShuaXinCount));
        // The bar can already hold 0 when there are no kills yet. The empty-title test makes sure
        // the first text, such as "0/50", is written all the same.
        if (bossProgress->Value() != double(battle->killMonsrerCount) || bossTitle->Text().empty()) {
            bossProgress->SetValue(double(battle->killMonsrerCount));
            bossTitle->SetText(fmt::format("{0}/{1}", battle->killMonsrerCount, map->bossShuaXinCount));
        }
        bossController->SetSelectedIndex(IsKillBoss ? 0 : 1);
        if (map->bossId != bossShown_) {
            // Remembered even if the monster has no row, so a missing one is not looked up again
            // every frame.
            bossShown_ = map->bossId;
            if (const auto* boss = gamedata::MonsterCfgDBModel::Instance().Get(map->bossId))
                bossHead->SetUrl(boss->GetUrl());
        }
    }
    const model::UserData* user = model::UserData::Instance();
    const model::GamePlayer* opponent = user ? user->PVPGamePlayer.get() : nullptr;
    // With 30 arena rounds and 12 fought, 18 are left. The opponent pointer serves only to notice
    // a change of opponent; nothing is read through the stored copy.
    const MapShown now{int32_t(mode), battle->MapId, battle->NanDu, battle->PvpRound - battle->BattleRound,
                       opponent};
    const bool changed = !(now == mapShown_);
    // Stored before the branches, since several of them return early and the next frame must still
    // compare with this one.
    mapShown_ = now;
    if (mode == BattleKind::BATTLE_PVP_ARENA) {
        if (changed) {
            mapName_Text->SetText(opponent ? opponent->getName() : std::string());
            round_Text->SetText(fmt::format("{0}", now.left));
        }
        // Stands outside the change test, so it is checked on every arena frame. With 30 rounds,
        // round 30 is still fought and the count of 31 ends the fight.
        if (battle->BattleRound > battle->PvpRound) battle->EndPVP(false);
        return;
    }
    if (!changed) return;
    if (!map) {
        mapName_Text->SetText({});
        round_Text->SetText({});
        return;
    }
    // Tested before the difficulty, so a floor title never gets the hard-mode suffix.
    if (mode == BattleKind::BATTLE_PVE_ELITE_BOSS) {
        mapName_Text->SetText(UITiaoZhanMapItem::FloorTitle(*map));
    } else if (battle->NanDu == 1) {
        mapName_Text->SetText(fmt::format("{0}-{1}(困难)", map->Id, map->name));
    } else {
        mapName_Text->SetText(fmt::format("{0}-{1}", map->Id, map->name));
    }
    round_Text->SetText({});
}

void UIMain::FlushBuffs() {
    auto* battle = battle::GameManage2d::Instance();
    auto fill = [](RowViews<UIBuffIcon>& slots, const model::BattleRole* role) {
        // A missing role gives an empty list, which clears its slots. The collected pointers are
        // used only within this call and are fetched again next frame.
        const std::vector<const model::BattleBuff*> buffs =
            role ? role->getShowBuffs() : std::vector<const model::BattleBuff*>{};
        FillSlots(slots, &buffs, [](UIBuffIcon& slot, const model::BattleBuff* buff) { slot.Show(*buff); });
    };
    fill(_elistObj, battle ? battle->PVP_BattleRole.get() : nullptr);
    fill(_plistObj, battle ? battle->Player_BattleRole.get() : nullptr);
}

void UIMain::FlushSkills() {
    const auto* battle = battle::GameManage2d::Instance();
    const std::vector<battle::AttackSkillSetting>* skills =
        battle && battle->Player_BattleRole ? battle->GetPlayerSkills() : nullptr;
    FillSlots(_skilllistObj, skills,
              [](UIBuffIcon& slot, const battle::AttackSkillSetting& skill) { slot.Show(skill); });
}

void UIMain::SetOnLine(int64_t exp) {
    // Adds to the total, which is kept from falling below 0. A call with 0 just recalculates the
    // rate.
    onlineExp = std::max<int64_t>(0, onlineExp + exp);
    const double minutes = double(engine::Clock::NowMillis() - MapStartTime) / 60000.0;
    // 6,000 experience in 90,000 ms is 1.5 minutes, so 4,000 a minute. No elapsed time, or a local
    // clock set back before the start, gives 0 and avoids dividing by zero.
    const int64_t rate = minutes > 0.0 ? runtime::ToInt64(double(onlineExp) / minutes) : 0;
    if (online_Text) online_Text->SetText(model::GameUtil::NumberToString(rate) + "/分");
}

void UIMain::SetMaoStartTime() {
    ++mapTimerStarts_;
    onlineExp = 0;
    MapStartTime = engine::Clock::NowMillis();
    // Both the total and the start time must be reset by now, or the text would still show the
    // previous map's rate.
    SetOnLine(0);
}

void UIMain::SetOffLine(int64_t exp) {
    // Kept even while the text is unbound, so OfflineExp() still returns it.
    offlineExp_ = exp;
    if (offline_Text) offline_Text->SetText(model::GameUtil::NumberToString(exp) + "/分");
}

void UIMain::ShowPing(int32_t ms) {
    pingText_ = fmt::format("{0}ms", ms);
    if (ping_Text) ping_Text->SetText(pingText_);
}

void UIMain::ShowFps(float fps) {
    // The value 60 is shown as "FPS60.00".
    if (fps_Text) fps_Text->SetText("FPS" + runtime::FormatFixed(double(fps), 2));
}

}  // namespace arpg::screens
