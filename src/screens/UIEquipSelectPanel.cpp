/*
 * Lists the pieces that can go on one equipment part and sends a wear request for the one tapped.
 * Show asks Candidates for an ordered list and fills one row per piece in that order. A tap finds
 * its row through the popup singleton, and the row supplies the piece id it stored when it was
 * filled. Nothing here changes the worn piece itself; the request goes out and the popup closes.
 */
#include "screens/UIEquipSelectPanel.h"

#include <fmt/format.h>

#include <algorithm>
#include <string>

#include "gamedata/EquipTables.h"
#include "model/EquipEntity.h"
#include "model/GamePlayer.h"
#include "model/PlayerData.h"
#include "model/SysBasicCfg.h"
#include "net/EquipRequests.h"
#include "platform/runtime/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/List.h"
#include "platform/ui/TextField.h"
#include "screens/ScreenTexts.h"
#include "screens/TextRows.h"
#include "screens/WearRules.h"

namespace arpg::screens {

namespace {

constexpr int32_t kWear = 1;
constexpr int32_t kMainRole = 1;

}  // namespace

UIEquipSelectItem::UIEquipSelectItem(ui::Widget& row)
    : icon(ui::BindWidget(row, "装备按钮"), EquipIconType::NoAaction),
      BtnObj(&ui::Bind<ui::Button>(row, "装备上按钮")),
      Btn_Text(&ui::Bind<ui::TextField>(row, "装备")),
      Name_Text(&ui::Bind<ui::TextField>(row, "装备名和等级")),
      Part_Text(&ui::Bind<ui::TextField>(row, "部件")),
      Job_Text(&ui::Bind<ui::TextField>(row, "职业")),
      Score_Text(&ui::Bind<ui::TextField>(row, "评分")),
      _list(&ui::Bind<ui::List>(row, "属性列表")) {
    BtnObj->SetOnTap([row = &row] {
        // The row view may have moved since: the popup finds the row's view again.
        auto* popup = UIEquipSelectPanel::Instance();
        if (!popup || !popup->_list) return;
        // The widget's place in the list selects the view, so the tap acts on whatever piece that
        // row shows now. A null view drops the tap.
        if (UIEquipSelectItem* item = popup->_listObj.At(popup->_list->RowIndexOf(*row))) item->OnEquip();
    });
}

void UIEquipSelectItem::Show(model::EquipEntity* piece, bool isEquips) {
    isEquip = isEquips;
    // OnEquip sends this id, so the wear request does not depend on the piece pointer outliving
    // this call.
    equipUid = piece->Id;
    // A worn piece gets the green label and no button, so it cannot be requested again from its
    // own row.
    BtnObj->SetVisible(!isEquips);
    Btn_Text->SetText(isEquips ? "已装备" : "装备");
    Btn_Text->SetColor(isEquips ? ui::Color{0, 1, 0, 1} : ui::Color{1, 1, 1, 1});
    const model::GamePlayer* player = CurrentPlayer();
    const int32_t level = player ? player->getLevel() : 0;
    if (const auto* row = gamedata::equipCfgDBModel::Instance().Get(piece->equipId)) {
        ShowQualityName(*Name_Text, *row);
        Part_Text->SetText(row->partName);
        Job_Text->SetText("职业:" + row->professionLimiName);
    }
    // The same score at the same player level that Candidates sorts by, so the numbers shown agree
    // with the row order.
    Score_Text->SetText(fmt::format("评分:{0}", piece->getScore(level)));
    (void)icon.Show(piece);
    std::vector<std::string> lines = piece->GetBaseAttr();
    for (std::string& line : piece->GetExList())
        lines.push_back(std::move(line));
    FillLines(*_list, lines, "属性");
}

void UIEquipSelectItem::OnEquip() {
    (void)net::EquipRequests::onEquipDressRole(equipUid, kMainRole, kWear);
    // Closes without waiting for the server's answer; the next opening builds the list afresh.
    if (auto* popup = UIEquipSelectPanel::Instance()) popup->ClosePanel();
}

void UIEquipSelectPanel::Bind(PanelBinder& binder) {
    binder.OnTap("返回按钮", [this] { ClosePanel(); });
    _list = &binder.Bind<ui::List>("装备栏");
    _listObj.Attach(*_list, [](int32_t, ui::Widget& row) { return UIEquipSelectItem(row); });
    JoinCloseAll(&UIEquipSelectPanel::ClosePanel);
}

// Scores and sorts the whole bag first, then filters it. Suppose piece 7 is worn and the bag gives
// 7 (score 50), 8 (90) and 9 (90), all fitting the part. Sorting yields 8, 9, 7; the loop skips 7
// because it already leads the result, which becomes 7, 8, 9.
std::vector<model::EquipEntity*> UIEquipSelectPanel::Candidates(model::GamePlayer& player, int32_t part) {
    model::PlayerData& data = player.getPlayerData();
    const model::RoleEntity& role = data.getMainRole();
    const int32_t level = player.getLevel();
    std::vector<model::EquipEntity*> out;
    // An id of 0 means nothing is worn on the part, so the lookup is skipped.
    const int64_t worn = role.getPartEquipId(part);
    if (model::EquipEntity* piece = worn != 0 ? data.getEquipById(worn) : nullptr) out.push_back(piece);
    struct Scored {
        model::EquipEntity* piece;
        int64_t score;
    };
    // Each score is computed once and kept beside its piece, so the comparisons do not recompute
    // it.
    std::vector<Scored> bag;
    for (model::EquipEntity* piece : data.GetBagEquipEntities())
        bag.push_back({piece, piece->getScore(level)});
    // Full 64-bit scores, highest first; a stable sort keeps equal scores in bag order.
    std::stable_sort(bag.begin(), bag.end(),
                     [](const Scored& a, const Scored& b) { return a.score > b.score; });
    for (const Scored& s : bag) {
        if (s.piece->Id == worn) continue;
        const auto* row = gamedata::equipCfgDBModel::Instance().Get(s.piece->equipId);
        // Without a table row the part is unknown, so the piece is logged and left out instead of
        // ending the list.
        if (!row) {
            runtime::LogError("equipCfg {0} null", s.piece->equipId);
            continue;
        }
        if (row->part != part || !WearableRow(*s.piece, role)) continue;
        out.push_back(s.piece);
    }
    return out;
}

void UIEquipSelectPanel::Show(int32_t equipPart) {
    model::GamePlayer* player = CurrentPlayer();
    if (!player || !IsBound()) return;
    HoldBackdrop();
    ShowPanel();
    wornId = player->getPlayerData().getMainRole().getPartEquipId(equipPart);
    const std::vector<model::EquipEntity*> pieces = Candidates(*player, equipPart);
    // The rows must exist before the loop below asks for their views.
    _listObj.SetCount(int32_t(pieces.size()));
    for (int32_t k = 0; k < int32_t(pieces.size()); ++k)
        if (UIEquipSelectItem* row = _listObj.At(k))
            row->Show(pieces[size_t(k)], pieces[size_t(k)]->Id == wornId);
}

void UIEquipSelectPanel::ClosePanel() {
    ReleaseBackdrop();
    HidePanel();
}

}  // namespace arpg::screens
