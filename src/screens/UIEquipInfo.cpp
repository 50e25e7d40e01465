/*
 * Fills a two-sided popup and turns its buttons into equipment requests or jumps to other screens.
 * Show stores the piece's id and mode, and Flush rebuilds everything from them: it finds the
 * piece, fills the left side, sets the buttons, then fills or clears the side of the worn piece.
 * The model pointers are refreshed by each Flush, but the button handlers find the piece again by
 * showId, since it may have gone since the last redraw. ClosePanel keeps showId, which lets
 * handlers close first and look the piece up afterwards.
 */
#include "screens/UIEquipInfo.h"

#include <fmt/format.h>

#include <string>
#include <vector>

#include "framework/MessageExtension.h"
#include "gamedata/EquipTables.h"
#include "model/EquipEntity.h"
#include "model/EquipUtil.h"
#include "model/GamePlayer.h"
#include "model/GameUtil.h"
#include "model/PlayerData.h"
#include "model/PlayerEquipModule.h"
#include "model/SysBasicCfg.h"
#include "net/EquipRequests.h"
#include "platform/runtime/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/List.h"
#include "platform/ui/Loader.h"
#include "platform/ui/TextField.h"
#include "screens/HeldEquipment.h"
#include "screens/HeldItems.h"
#include "screens/ScreenTexts.h"
#include "screens/TextRows.h"
#include "screens/UIEquipSelectPanel.h"
#include "screens/UIHelpInfoPanel.h"
#include "screens/UITipPanel.h"
#include "screens/UIXiuXing.h"
#include "screens/WearRules.h"

namespace arpg::screens {

namespace {

// kWear and kTakeOff are the last argument of onEquipDressRole and choose between putting on and
// taking off.
constexpr int32_t kWear = 1;
constexpr int32_t kTakeOff = 2;
constexpr int32_t kMainRole = 1;
constexpr const char* kConfigErrorText = "配置数据错误";

// The texts sit inside the box, while the lists are named apart from it by suffix. Box "装备属性2"
// with suffix "2" gives "装备属性2/装备名" but "属性列表2".
void BindSide(PanelBinder& binder, UIEquipInfo::Side& side, std::string_view box, std::string_view suffix) {
    const std::string b(box);
    side.Name_Text = &binder.Bind<ui::TextField>(b + "/装备名");
    side.part_Text = &binder.Bind<ui::TextField>(b + "/部位名");
    side.score_Text = &binder.Bind<ui::TextField>(b + "/评分");
    side.SellCion_Text = &binder.Bind<ui::TextField>(b + "/金币值");
    side.XiLianShiText = &binder.Bind<ui::TextField>(b + "/洗练石数量");
    binder.Bind<ui::Loader>(b + "/洗练石").SetUrl(model::SysBasicCfg::GetXiLiansUrl());
    side.baseList = &binder.Bind<ui::List>("属性列表" + std::string(suffix));
    side.exList = &binder.Bind<ui::List>("附加属性列表" + std::string(suffix));
    // Find instead of Bind, because a layout may lack this icon. NoAaction keeps a tap on it from
    // opening another popup.
    if (ui::Widget* icon = binder.Root().Find(b + "/装备按钮"))
        side.icon.emplace(*icon, EquipIconType::NoAaction);
}

// The texts and lists of one side for a piece (its attributes built already).
void ShowSide(UIEquipInfo::Side& side, model::EquipEntity& piece, const gamedata::equipCfgEntity& row,
              int32_t level, bool plainScore) {
    if (side.icon) (void)side.icon->Show(&piece);
    ShowQualityName(*side.Name_Text, row);
    side.part_Text->SetText("部位:" + row.partName + "(" + row.professionLimiName + ")");
    const int64_t score = piece.getScore(level);
    // The plain form prints every digit; the other leaves the formatting to NumberToString. Flush
    // uses the plain form for the worn side only.
    side.score_Text->SetText(plainScore ? fmt::format("装备评分:{0}", score)
                                        : "装备评分:" + model::GameUtil::NumberToString(score));
    side.XiLianShiText->SetText(fmt::format("{0}", piece.XiLianItemCount));
    // The colour tells whether the piece's refining stones can be given back.
    side.XiLianShiText->SetColor(piece.IsCanBackXiLianShi() ? kEnoughColour : kShortColour);
    FillLines(*side.baseList, piece.GetBaseAttr(), "属性");
    // Each bonus line gets its own colour by row index. The callback holds the piece by reference
    // and is valid only as long as the piece is.
    FillLines(*side.exList, piece.GetExList(), "属性", [&piece](int32_t k, ui::TextField& text) {
        const model::RgbaColor c = piece.GetExColor(k);
        text.SetColor({c.r, c.g, c.b, c.a});
    });
    side.SellCion_Text->SetText(fmt::format("{0}", row.getSellPrice()));
}

// Empties a side when nothing is worn on the part, so the previous piece's data does not stay
// beside the new one. The price falls back to "0", the other texts to empty.
void ClearSide(UIEquipInfo::Side& side) {
    if (side.icon) side.icon->UnShow();
    for (ui::TextField* text : {side.Name_Text, side.part_Text, side.score_Text, side.XiLianShiText})
        text->SetText({});
    side.SellCion_Text->SetText("0");
    side.baseList->SetRowCount(0);
    side.exList->SetRowCount(0);
}

}  // namespace

void UIEquipInfo::Bind(PanelBinder& binder) {
    binder.OnTap("返回按钮", [this] { ClosePanel(); });
    binder.OnTap("n45", [] {
        if (auto* help = UIHelpInfoPanel::Instance()) help->OpenPanel(2);
    });
    lockObj = &binder.Bind("锁");
    XiLianBtn = &binder.Bind<ui::Button>("洗炼按钮");
    EquipBtn = &binder.Bind<ui::Button>("更换按钮");
    Btn_Text = &binder.Bind<ui::TextField>("更换按钮/更换");
    UnEquipBtn = &binder.Bind<ui::Button>("卸下按钮");
    SellBtn = &binder.Bind<ui::Button>("批量按钮");
    EquipLockBtn = &binder.Bind<ui::Button>("上锁按钮");
    EquipLockBtn_Text = &binder.Bind<ui::TextField>("上锁按钮/上锁");
    EquipStorageBtn = &binder.Bind<ui::Button>("仓库按钮");
    EquipStorageBtn_Text = &binder.Bind<ui::TextField>("仓库按钮/放入仓库");
    UnEquipBtn->OnTap([this] { OnUnEquip(); });
    EquipLockBtn->OnTap([this] { OnEquipLock(); });
    EquipStorageBtn->OnTap([this] { OnEquipStorage(); });
    SellBtn->OnTap([this] { OnSellEquip(); });
    XiLianBtn->OnTap([this] { OnXiLianEquip(); });
    BindSide(binder, show, "装备属性", "");
    BindSide(binder, equiped, "装备属性2", "2");
    JoinCloseAll(&UIEquipInfo::ClosePanel);
}

model::EquipEntity* UIEquipInfo::FindShown() const {
    return HeldPiece(showId);
}

void UIEquipInfo::Show(model::EquipEntity* piece, bool isChange) {
    if (!piece || !IsBound()) return;
    HoldBackdrop();
    // The popup is opened before Flush, because Flush may close it again when the piece or its row
    // is missing. In the reverse order it would open after its own close and stay up with stale
    // content.
    ShowPanel();
    showId = piece->Id;
    _isChange = isChange;
    Flush();
}

void UIEquipInfo::Flush() {
    redraws.Note("Flush");
    if (!IsBound() || showId == 0) return;
    model::GamePlayer* player = CurrentPlayer();
    // Looked up anew on each redraw, as the pointer from the last one may no longer be valid.
    show_equipEntity = FindShown();
    const gamedata::equipCfgEntity* row =
        show_equipEntity ? gamedata::equipCfgDBModel::Instance().Get(show_equipEntity->equipId) : nullptr;
    if (!player || !show_equipEntity) {
        // showId outlives closing, so Flush can run on a hidden popup whose piece was sold long
        // ago; that case is expected and is not logged.
        if (IsShown()) runtime::LogWarn("piece popup: piece {} is no longer held", showId);
        show_equipEntity = nullptr;
        ClosePanel();
        return;
    }
    if (!row) {
        runtime::LogError("piece popup: piece {} names equipment {}, which has no row", showId,
                          show_equipEntity->equipId);
        framework::MessageExtension::DisplayMessage(kConfigErrorText);
        show_equipEntity = nullptr;
        ClosePanel();
        return;
    }
    model::EquipEntity& piece = *show_equipEntity;
    const int32_t level = player->getLevel();
    // Enabling, step 1: what any piece allows.
    UnEquipBtn->SetEnabled(true);
    SellBtn->SetEnabled(true);
    EquipBtn->SetEnabled(true);
    part = row->part;
    (void)model::EquipUtil::refreshAttribute(&piece);
    // A piece whose row allows no added attributes cannot be refined.
    XiLianBtn->SetEnabled(row->AddAttCount > 0);
    ShowSide(show, piece, *row, level, false);
    lockObj->SetVisible(piece.IsILock);
    // The lock and storage labels name what the next tap will do, not the current state: a locked
    // piece reads "解锁".
    EquipLockBtn_Text->SetText(piece.IsILock ? "解锁" : "加锁");
    EquipStorageBtn_Text->SetText(piece.IsInStorage ? "取出仓库" : "存进仓库");
    // Step 2: the mode.
    EquipBtn->SetOnTap(_isChange ? std::function<void()>([this] { OnSelectEquip(); })
                                 : std::function<void()>([this] { OnEquip(); }));
    // Change mode offers change and take-off but no recycling; wear mode offers wearing and
    // recycling but no take-off.
    Btn_Text->SetText(_isChange ? "更换" : "装备");
    UnEquipBtn->SetEnabled(_isChange);
    SellBtn->SetEnabled(!_isChange);

    equiped_equipEntity = WornPiece(player->getPlayerData(), part);
    const gamedata::equipCfgEntity* wornRow =
        equiped_equipEntity ? gamedata::equipCfgDBModel::Instance().Get(equiped_equipEntity->equipId)
                            : nullptr;
    // A worn piece whose equipment row is missing is treated like an empty slot: the side is
    // cleared and the pointer dropped.
    if (wornRow) {
        (void)model::EquipUtil::refreshAttribute(equiped_equipEntity);
        ShowSide(equiped, *equiped_equipEntity, *wornRow, level, true);
    } else {
        equiped_equipEntity = nullptr;
        ClearSide(equiped);
    }
    // Step 3: a stored piece can only leave the storage; a worn one cannot enter it.
    if (piece.IsInStorage) {
        // This has to follow step 2, which it overrides: a stored piece opened in wear mode has
        // just had SellBtn enabled and loses it here.
        UnEquipBtn->SetEnabled(false);
        SellBtn->SetEnabled(false);
        EquipBtn->SetEnabled(false);
    }
    EquipStorageBtn->SetEnabled(!piece.IsEquip(*player));
}

void UIEquipInfo::ClosePanel() {
    ReleaseBackdrop();
    HidePanel();
}

void UIEquipInfo::OnEquip() {
    // If the piece has gone since the last redraw, no request is sent, but the popup still closes.
    if (model::EquipEntity* piece = FindShown())
        (void)net::EquipRequests::onEquipDressRole(piece->Id, kMainRole, kWear);
    ClosePanel();
}

void UIEquipInfo::OnUnEquip() {
    if (model::EquipEntity* piece = FindShown())
        (void)net::EquipRequests::onEquipDressRole(piece->Id, kMainRole, kTakeOff);
    ClosePanel();
}

void UIEquipInfo::OnSelectEquip() {
    ClosePanel();
    // The part was set by the last Flush and is not touched by closing.
    if (auto* select = UIEquipSelectPanel::Instance()) select->Show(part);
}

void UIEquipInfo::OnEquipLock() {
    // Sends the present lock state rather than the wanted one. The popup stays open, and its label
    // changes only with the next Flush.
    if (const model::EquipEntity* piece = FindShown())
        (void)net::EquipRequests::OnEquipLock(piece->IsILock, piece->Id);
}

void UIEquipInfo::OnEquipStorage() {
    ClosePanel();
    const model::EquipEntity* piece = FindShown();
    model::GamePlayer* player = CurrentPlayer();
    if (!piece || !player) return;
    // Flush already disables the button for a worn piece, but the piece may have been put on since
    // then, so the state is checked again before sending.
    if (piece->IsEquip(*player)) {
        framework::MessageExtension::DisplayMessage("装备的装备无法存进仓库");
        return;
    }
    (void)net::EquipRequests::OnEquipStorage(piece->IsInStorage, piece->Id);
}

void UIEquipInfo::OnSellEquip() {
    ClosePanel();
    const model::EquipEntity* piece = FindShown();
    model::GamePlayer* player = CurrentPlayer();
    if (!piece || !player) return;
    // The result decides the path: 0 sends the request at once, while any other value, say 3, goes
    // to the tip panel together with the piece's id, and nothing is sent from here.
    const int32_t lost = model::PlayerEquipModule::onEquipSell(piece->Id, 0, *player);
    if (lost == 0) {
        (void)net::EquipRequests::onEquipSell(piece->Id, 0);
    } else if (auto* tip = UITipPanel::Instance()) {
        tip->OpenEquipSellPanel(piece->Id, 0, lost);
    }
}

void UIEquipInfo::OnXiLianEquip() {
    const model::EquipEntity* piece = FindShown();
    model::GamePlayer* player = CurrentPlayer();
    auto* xiuXing = UIXiuXing::Instance();
    if (piece && player && xiuXing) {
        // The refining tab shows the worn view for the piece worn on its part.
        const auto* row = gamedata::equipCfgDBModel::Instance().Get(piece->equipId);
        // Compares pointers, so only the very piece worn on that part counts, not another one of
        // the same equipment. A missing row gives false.
        xiuXing->XiLianisEquiped = row && WornPiece(player->getPlayerData(), row->part, false) == piece;
        xiuXing->SetEquipPartSelectedController();
        xiuXing->OpenXiLianPanel(piece);
    }
    // Closes even when the jump was not possible, for example because the piece is gone.
    ClosePanel();
}

}  // namespace arpg::screens
