/*
 * Shows one piece by its stored id and redraws it in two rhythms. OpenPanel stores the id and
 * calls Flush, which fills the icon, name, score and attribute lines, while OnFrame rewrites only
 * the coin line as long as isShow is set. Both go through Piece(), so a piece that has left the
 * player stops the updates instead of being read through an old pointer.
 */
#include "screens/UIEquipBaptize.h"

#include <fmt/format.h>

#include <string>
#include <vector>

#include "gamedata/EquipTables.h"
#include "model/EquipEntity.h"
#include "model/EquipUtil.h"
#include "model/GamePlayer.h"
#include "model/RoleAttribute.h"
#include "net/EquipRequests.h"
#include "platform/ui/Button.h"
#include "platform/ui/List.h"
#include "platform/ui/TextField.h"
#include "screens/HeldEquipment.h"
#include "screens/UIHelpInfoPanel.h"
#include "screens/WearRules.h"

namespace arpg::screens {

void UIEquipBaptize::Bind(PanelBinder& binder) {
    nameTextField = &binder.Bind<ui::TextField>("bujian");
    scoreText = &binder.Bind<ui::TextField>("yanse");
    _list = &binder.Bind<ui::List>("gezi2");
    _listObj.Attach(*_list, "zhili");
    uIEquipIcon.emplace(binder.Bind("n129"), EquipIconType::NoAaction);
    binder.OnTap("n117", [this] { ClosePanel(); });
    binder.OnTap("n87", [this] { onEquipBaptize(); });
    coinTextField = &binder.Bind<ui::TextField>("金币数量");
    binder.OnTap("helpBtn", [] {
        if (auto* help = UIHelpInfoPanel::Instance()) help->OpenPanel(kHelpId);
    });
}

model::EquipEntity* UIEquipBaptize::Piece() const {
    return HeldPiece(_equipEntity);
}

void UIEquipBaptize::OpenPanel(const model::EquipEntity& piece) {
    if (!IsBound()) return;
    // Stored before Flush, because Flush finds the piece through this id.
    _equipEntity = piece.Id;
    Flush();
    ShowPanel();
    isShow = true;
}

void UIEquipBaptize::Flush() {
    redraws.Note("Flush");
    model::EquipEntity* piece = Piece();
    // The call is noted even when it stops here; the widgets then keep their previous content.
    if (!IsBound() || !piece) return;
    (void)model::EquipUtil::refreshAttribute(piece);
    (void)uIEquipIcon->Show(piece);
    const gamedata::equipCfgEntity* row = gamedata::equipCfgDBModel::Instance().Get(piece->equipId);
    nameTextField->SetText(row ? row->name : std::string());
    scoreText->SetText(fmt::format("{0}", piece->getScore(CurrentPlayer()->getLevel())));
    const model::RoleAttribute& attributes = piece->getAttribute(true);
    std::vector<std::string> lines = attributes.GetBaseList(1);
    // The bonus lines follow the base lines, because one list shows both.
    for (std::string& line : attributes.GetExList(false))
        lines.push_back(std::move(line));
    _listObj.Fill(lines);
}

void UIEquipBaptize::OnFrame() {
    if (!isShow) return;
    const model::EquipEntity* piece = Piece();
    if (!piece) return;
    const gamedata::equipCfgEntity* row = gamedata::equipCfgDBModel::Instance().Get(piece->equipId);
    // Cost first, then coins owned: a cost of 500 with 1200 coins reads "500/1200". A missing
    // equipment row shows a cost of 0.
    coinTextField->SetText(
        fmt::format("{0}/{1}", row ? row->getWashCoinCost() : 0, CurrentPlayer()->getCoin()));
}

void UIEquipBaptize::ClosePanel() {
    isShow = false;
    HidePanel();
}

void UIEquipBaptize::onEquipBaptize() {
    // Sends nothing once the piece is gone; the panel stays open either way.
    if (const model::EquipEntity* piece = Piece()) (void)net::EquipRequests::OnEquipBaptize(piece->Id);
}

}  // namespace arpg::screens
