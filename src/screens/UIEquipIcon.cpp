#include "screens/UIEquipIcon.h"

#include <fmt/format.h>

#include <string>

#include "gamedata/EquipTables.h"
#include "gamedata/ItemTables.h"
#include "model/EquipEntity.h"
#include "model/ItemEntity.h"
#include "model/SysBasicCfg.h"
#include "model/UserData.h"
#include "platform/ui/Button.h"
#include "platform/ui/Loader.h"
#include "platform/ui/PageController.h"
#include "platform/ui/Panel.h"
#include "platform/ui/TextField.h"
#include "screens/UIRongLianPanel.h"
#include "screens/UIXiuXing.h"

namespace arpg::screens {

UIEquipIcon::UIEquipIcon(ui::Widget& widget, int32_t part, EquipIconType type)
    : equipPart(part), _type(type) {
    Init(widget);
}
UIEquipIcon::UIEquipIcon(ui::Widget& widget, int32_t rowIndex) : index(rowIndex) {
    Init(widget);
}
UIEquipIcon::UIEquipIcon(ui::Widget& widget) {
    Init(widget);
}
UIEquipIcon::UIEquipIcon(ui::Widget& widget, EquipIconType type) {
    Init(widget);
    _type = type;
}

UIEquipIcon::UIEquipIcon(UIEquipIcon&& other) noexcept
    : obj(other.obj),
      controller(other.controller),
      Lv_Text(other.Lv_Text),
      Strength_Text(other.Strength_Text),
      icon(other.icon),
      _equipEntity(other._equipEntity),
      equipUid(other.equipUid),
      equipPart(other.equipPart),
      lockMark(other.lockMark),
      select_obj(other.select_obj),
      redDot(other.redDot),
      IsEquip(other.IsEquip),
      _type(other._type),
      index(other.index),
      itmeId(other.itmeId),
      EquipPart(other.EquipPart) {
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
    redDot = widget.Find("红点");
    select_obj = widget.Find("选中");
    icon = &ui::Bind<ui::Loader>(widget, "icon");
    if (select_obj) select_obj->SetVisible(false);
    if (redDot) redDot->SetVisible(false);
    Lv_Text->SetText({});
    Strength_Text->SetText({});
    widget.SetVisible(false);
    BindTap();
}

void UIEquipIcon::BindTap() {
    if (obj) obj->SetOnTap([this] { OnClickShowInfo(); });
}

void UIEquipIcon::Show(int32_t part) {
    EquipPart = part;
    _equipEntity = nullptr;
    equipUid = 0;
    obj->SetVisible(true);
    Lv_Text->SetText({});
    Strength_Text->SetText({});
    controller->SetSelectedIndex(0);
    auto path = model::SysBasicCfg::PartIcons.find(part);
    icon->SetUrl(path == model::SysBasicCfg::PartIcons.end() ? std::string() : path->second);
    if (_type == EquipIconType::EnhanceSelect) {
        const auto* user = model::UserData::Instance();
        if (user && user->GamePlayer && equipPart >= 1 && equipPart <= 10)
            Lv_Text->SetText(fmt::format(
                "+{0}", user->GamePlayer->getPlayerData().getMainRole().Enhances[size_t(equipPart - 1)]));
    }
}

void UIEquipIcon::Show(const model::ItemEntity* itemEntity) {
    if (!itemEntity) return;
    itmeId = itemEntity->itemId;
    const auto* row = gamedata::itemCfgDBModel::Instance().Get(itmeId);
    if (!row) return;
    icon->SetUrl(row->GetUrl());
    obj->SetVisible(true);
    Lv_Text->SetText(row->name);
    Strength_Text->SetText(fmt::format("X{0}", itemEntity->itemCount));
    controller->SetSelectedIndex(1);
}

bool UIEquipIcon::Show(model::EquipEntity* equip) {
    obj->SetVisible(true);
    _equipEntity = equip;
    equipUid = equip ? equip->Id : 0;
    const auto* row = equip ? gamedata::equipCfgDBModel::Instance().Get(equip->equipId) : nullptr;
    if (!row) return false;
    EquipPart = row->part;
    if (_type == EquipIconType::EnhanceSelect) {
        Strength_Text->SetText({});
        Show(row->part);
        obj->SetVisible(true);
        _equipEntity = equip;
        equipUid = equip->Id;
    } else {
        Strength_Text->SetText(fmt::format("LV.{0}", row->getLevel()));
        Lv_Text->SetText(row->name);
    }
    controller->SetSelectedIndex(row->getQuality());
    icon->SetUrl(row->GetUrl());
    IsEquip = true;
    obj->SetTitle(std::to_string(equip->Id));
    lockMark->SetVisible(equip->IsILock);
    return false;
}

void UIEquipIcon::UnShow() {
    controller->SetSelectedIndex(0);
    _type = EquipIconType::NoAaction;
    Lv_Text->SetText({});
    icon->SetUrl({});
    obj->SetVisible(false);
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
                xiuXing->Enhance_SelectPart = EquipPart;
                xiuXing->FlushEnhance();
            }
            return;
        case EquipIconType::XiLianBag:
            if (auto* xiuXing = UIXiuXing::Instance()) (void)xiuXing->XiLianSelect(equipUid);
            return;
        case EquipIconType::RongLianBag: {
            auto* user = model::UserData::Instance();
            model::EquipEntity* piece =
                user && user->GamePlayer ? user->GamePlayer->getPlayerData().getEquipById(equipUid) : nullptr;
            if (auto* smelt = UIRongLianPanel::Instance(); smelt && piece) smelt->SelectEquip(piece);
            return;
        }
        default:
            return;
    }
}

}  // namespace arpg::screens
