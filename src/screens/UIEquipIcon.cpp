/*
 * Turns one layout button into a reusable equipment or item icon. Every constructor goes through
 * Init, which finds the child widgets, hides the button and installs the tap handler; a Show
 * overload then fills and reveals it. Show also records what a later tap needs: EquipPart for a
 * slot, itmeId for a stack, equipUid for a piece. OnClickShowInfo reads _type at the moment of the
 * tap and passes the matching value to another screen. UnShow disarms the icon, so its owner has
 * to set the type again before reuse.
 */
#include "screens/UIEquipIcon.h"

#include <fmt/format.h>

#include <string>

#include "gamedata/EquipTables.h"
#include "gamedata/ItemTables.h"
#include "model/EquipEntity.h"
#include "model/GamePlayer.h"
#include "model/ItemEntity.h"
#include "model/PlayerData.h"
#include "model/SysBasicCfg.h"
#include "platform/ui/Button.h"
#include "platform/ui/Loader.h"
#include "platform/ui/PageController.h"
#include "platform/ui/Panel.h"
#include "platform/ui/TextField.h"
#include "screens/HeldEquipment.h"
#include "screens/UIEquipInfo.h"
#include "screens/UIEquipSelectPanel.h"
#include "screens/UIItemInfoPanel.h"
#include "screens/UIXiuXing.h"
#include "screens/WearRules.h"

namespace arpg::screens {

UIEquipIcon::UIEquipIcon(ui::Widget& widget, int32_t part, EquipIconType type)
    : equipPart(part), _type(type) {
    Init(widget);
}

UIEquipIcon::UIEquipIcon(ui::Widget& widget, int32_t rowIndex) : index(rowIndex) {
    Init(widget);
}

UIEquipIcon::UIEquipIcon(ui::Widget& root, std::string_view childName, int32_t part) : equipPart(part) {
    Init(ui::BindWidget(root, childName));
}

UIEquipIcon::UIEquipIcon(ui::Widget& widget) {
    Init(widget);
}

UIEquipIcon::UIEquipIcon(ui::Widget& widget, EquipIconType type) {
    Init(widget);
    // Init does not read _type, so setting it afterwards gives the same result as an initializer.
    _type = type;
}

UIEquipIcon::UIEquipIcon(UIEquipIcon&& other) noexcept
    : obj(other.obj),
      controller(other.controller),
      Lv_Text(other.Lv_Text),
      Strength_Text(other.Strength_Text),
      icon(other.icon),
      equipUid(other.equipUid),
      equipPart(other.equipPart),
      lockMark(other.lockMark),
      up_obj(other.up_obj),
      select_obj(other.select_obj),
      info_obj(other.info_obj),
      redDot(other.redDot),
      IsEquip(other.IsEquip),
      _type(other._type),
      index(other.index),
      itmeId(other.itmeId),
      EquipPart(other.EquipPart) {
    // The handler installed by the source captured the source's address. It has to be replaced
    // here, or a tap after a container moved its icons would run on a destroyed object.
    BindTap();
    other.obj = nullptr;
}

void UIEquipIcon::Init(ui::Widget& widget) {
    obj = widget.As<ui::Button>();
    if (!obj) ui::FailKind(widget, widget.Name(), widget, ui::WidgetKind::Button);
    controller = &ui::BindController(widget, "c1");
    Lv_Text = &ui::Bind<ui::TextField>(widget, "等级");
    Strength_Text = &ui::Bind<ui::TextField>(widget, "jia");
    lockMark = &ui::BindWidget(widget, "n15");
    up_obj = &ui::BindWidget(widget, "升");
    info_obj = &ui::BindWidget(widget, "点击装备");
    // These two children are optional, so each later use checks for null; the children fetched
    // through the Bind functions are used unchecked.
    redDot = widget.Find("红点");
    select_obj = widget.Find("选中");
    if (select_obj) select_obj->SetVisible(false);
    if (redDot) redDot->SetVisible(false);
    Lv_Text->SetText({});
    Strength_Text->SetText({});
    icon = &ui::Bind<ui::Loader>(widget, "icon");
    info_obj->SetVisible(false);
    // The widget stays hidden until one of the Show overloads reveals it.
    widget.SetVisible(false);
    BindTap();
}

void UIEquipIcon::BindTap() {
    if (obj) obj->SetOnTap([this] { OnClickShowInfo(); });
}

// Reads the level of the slot, not of a piece. Parts count from 1 and Enhances from 0, so part 3
// reads Enhances[2]. It uses equipPart from construction, not EquipPart, which Show changes;
// without a player or with a part out of range the level is 0.
int32_t UIEquipIcon::EnhanceLevel() const {
    const model::GamePlayer* player = CurrentPlayer();
    if (!player || equipPart < 1 || equipPart > model::RoleEntity::kParts) return 0;
    return player->getPlayerData().getMainRole().Enhances[size_t(equipPart - 1)];
}

void UIEquipIcon::Show(int32_t part) {
    EquipPart = part;
    obj->SetVisible(true);
    Lv_Text->SetText({});
    Strength_Text->SetText({});
    controller->SetSelectedIndex(0);
    icon->SetVisible(true);
    auto path = model::SysBasicCfg::PartIcons.find(part);
    // A part without an entry in PartIcons gets an empty URL, so no earlier picture is kept.
    icon->SetUrl(path == model::SysBasicCfg::PartIcons.end() ? std::string() : path->second);
    if (_type == EquipIconType::EnhanceSelect) Lv_Text->SetText(fmt::format("+{0}", EnhanceLevel()));
    if (_type == EquipIconType::SelectEuip) info_obj->SetVisible(true);
}

void UIEquipIcon::Show(const model::ItemEntity* itemEntity) {
    if (!itemEntity) return;
    itmeId = itemEntity->itemId;
    const auto* row = gamedata::itemCfgDBModel::Instance().Get(itmeId);
    if (!row) return;
    icon->SetVisible(true);
    icon->SetUrl(row->GetUrl());
    obj->SetVisible(true);
    Lv_Text->SetText(row->name);
    Strength_Text->SetText(fmt::format("X{0}", itemEntity->itemCount));
    // A stack uses page 1 whatever the item is, whereas a piece picks its page by quality and an
    // empty slot uses page 0.
    controller->SetSelectedIndex(1);
}

bool UIEquipIcon::Show(model::EquipEntity* equip) {
    obj->SetVisible(true);
    // The id is recorded before the row check, so it follows the latest call even when nothing is
    // filled in; a null piece records 0.
    equipUid = equip ? equip->Id : 0;
    const gamedata::equipCfgEntity* row =
        equip ? gamedata::equipCfgDBModel::Instance().Get(equip->equipId) : nullptr;
    if (!row) return false;
    EquipPart = row->part;
    // An enhancement slot shows the slot's own level, such as "+5", in place of the piece's name
    // and level.
    if (_type == EquipIconType::EnhanceSelect) {
        Strength_Text->SetText({});
        Lv_Text->SetText(fmt::format("+{0}", EnhanceLevel()));
    } else {
        Strength_Text->SetText(fmt::format("LV.{0}", row->getLevel()));
        Lv_Text->SetText(row->name);
    }
    // A quality beyond the frames leaves the frame as it was rather than failing.
    controller->SetSelectedIndex(row->getQuality());
    icon->SetVisible(true);
    icon->SetUrl(row->GetUrl());
    IsEquip = true;
    obj->SetTitle(std::to_string(equip->Id));
    up_obj->SetVisible(false);
    lockMark->SetVisible(equip->IsILock);

    bool better = false;
    if (model::GamePlayer* player = CurrentPlayer()) {
        model::PlayerData& data = player->getPlayerData();
        // A piece that fails the wear rules never gets the red dot, however high its score.
        if (WearableRow(*equip, data.getMainRole())) {
            // The bag's slot refresh logs a worn id without its piece; each icon need not.
            const model::EquipEntity* worn = WornPiece(data, row->part, false);
            const int32_t level = player->getLevel();
            // An empty slot makes any wearable piece an upgrade. Otherwise both scores are taken
            // at the player's level and the new one must be strictly higher: against a worn 120, a
            // 120 is no upgrade and a 121 is.
            better = !worn || worn->getScore(level) < equip->getScore(level);
        }
    }
    HongDian(better);
    return better;
}

void UIEquipIcon::UnShow() {
    controller->SetSelectedIndex(0);
    // This is what disarms the tap. The type is not restored by a later Show, so an owner that
    // reuses the icon must call SetEquipIconType again.
    _type = EquipIconType::NoAaction;
    Lv_Text->SetText({});
    icon->SetUrl({});
    obj->SetVisible(false);
    up_obj->SetVisible(false);
    IsEquip = false;
    lockMark->SetVisible(false);
    UnSelect();
    HongDian(false);
}

void UIEquipIcon::Select() {
    if (select_obj) select_obj->SetVisible(true);
}

void UIEquipIcon::UnSelect() {
    if (select_obj) select_obj->SetVisible(false);
}

void UIEquipIcon::HongDian(bool v) {
    if (redDot) redDot->SetVisible(v);
}

void UIEquipIcon::OnClickShowInfo() {
    switch (_type) {
        case EquipIconType::EnhanceSelect:
            if (auto* xiuXing = UIXiuXing::Instance()) {
                // Set ahead of FlushEnhance, so the redraw runs with the tapped part already
                // selected.
                xiuXing->Enhance_SelectPart = EquipPart;
                xiuXing->FlushEnhance();
            }
            return;
        case EquipIconType::SelectEuip:
            if (auto* select = UIEquipSelectPanel::Instance()) select->Show(EquipPart);
            return;
        case EquipIconType::RoleEuip:
        case EquipIconType::BagEquip:
        case EquipIconType::RongLianSelect:
            // The piece may have left the player since the refresh (sold, smelted).
            if (model::EquipEntity* piece = HeldPiece(equipUid)) {
                // Only a worn slot opens the popup in change mode; bag and smelting icons open it
                // in wear mode.
                if (auto* info = UIEquipInfo::Instance()) info->Show(piece, _type == EquipIconType::RoleEuip);
            }
            return;
        case EquipIconType::BagItem:
        case EquipIconType::RongLianGetItem:
            if (auto* info = UIItemInfoPanel::Instance()) info->OpenPanel(itmeId, true);
            return;
        // NoAaction, None, EuipInfo, XiLianBag, ShowItemInfo and RongLianBag end here: a tap on
        // them does nothing.
        default:
            return;
    }
}

void UIEquipIcon::OnShowSelectPanel() {
    const model::EquipEntity* piece = HeldPiece(equipUid);
    // Takes the part from the piece's own row rather than from EquipPart; a piece that is gone or
    // has no row opens nothing.
    const auto* row = piece ? gamedata::equipCfgDBModel::Instance().Get(piece->equipId) : nullptr;
    if (!row) return;
    if (auto* select = UIEquipSelectPanel::Instance()) select->Show(row->part);
}

}  // namespace arpg::screens
