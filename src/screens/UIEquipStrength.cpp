/*
 * Shows one piece by name and asks the server to enhance the part it belongs to. Show keeps the
 * piece's id, and the button resolves it through Piece at the moment of the tap, then reads the
 * part from the equipment table.
 */
#include "screens/UIEquipStrength.h"

#include "gamedata/EquipTables.h"
#include "model/EquipEntity.h"
#include "net/EquipRequests.h"
#include "platform/runtime/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/List.h"
#include "platform/ui/TextField.h"
#include "screens/HeldEquipment.h"
#include "screens/UIHelpInfoPanel.h"

namespace arpg::screens {

void UIEquipStrength::Bind(PanelBinder& binder) {
    binder.OnTap("n117", [this] { ClosePanel(); });
    icon.emplace(binder.Bind("n129"));
    Name_Text = &binder.Bind<ui::TextField>("bujian");
    score_Text = &binder.Bind<ui::TextField>("yanse");
    uIEquipAttrList = std::make_unique<UIEquipAttrList>(binder.Bind<ui::List>("gezi2"));
    Item_Text = &binder.Bind<ui::TextField>("强化精华数量");
    Coin_Text = &binder.Bind<ui::TextField>("金币数量");
    binder.OnTap("helpBtn", [] {
        if (auto* help = UIHelpInfoPanel::Instance()) help->OpenPanel(kHelpId);
    });
    btn = &binder.Bind<ui::Button>("n87");
    btn->OnTap([this] { onEquipEnhance(); });
}

model::EquipEntity* UIEquipStrength::Piece() const {
    return HeldPiece(equipEntity);
}

void UIEquipStrength::Show(const model::EquipEntity& piece) {
    if (!IsBound()) return;
    ShowPanel();
    // The unique id of this piece, not its table id, so two pieces sharing one table row stay
    // distinct.
    equipEntity = piece.Id;
    const gamedata::equipCfgEntity* row = gamedata::equipCfgDBModel::Instance().Get(piece.equipId);
    if (row) Name_Text->SetText(row->name);
}

void UIEquipStrength::onEquipEnhance() {
    const model::EquipEntity* piece = Piece();
    // The piece may have gone since the opening; then nothing is sent.
    if (!piece) return;
    const gamedata::equipCfgEntity* row = gamedata::equipCfgDBModel::Instance().Get(piece->equipId);
    // The request carries only the part, and the part comes from this row, so without it there is
    // nothing to send.
    if (!row) {
        runtime::LogWarn("UIEquipStrength: piece {} has no equipment row {}", piece->Id, piece->equipId);
        return;
    }
    (void)net::EquipRequests::onEquipEnhance(row->getPart());
}

}  // namespace arpg::screens
