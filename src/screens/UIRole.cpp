/*
 * Shows the role screen and marks the equipment parts that the player could fill from the bag.
 * Show only raises isFlushSelectIcon; the next shown frame checks parts 1 to 10 once and lowers
 * it, so the bag is not searched on every frame.
 */
#include "screens/UIRole.h"

#include "gamedata/EquipTables.h"
#include "model/EquipEntity.h"
#include "model/GamePlayer.h"
#include "platform/ui/PageController.h"
#include "platform/ui/Widget.h"
#include "screens/HeldItems.h"

namespace arpg::screens {

void UIRole::Bind(PanelBinder& binder) {
    controller = binder.Root().FindController("c1");
}

void UIRole::Show() {
    if (!IsBound()) return;
    ShowPanel();
    if (controller) controller->SetSelectedIndex(0);
    isFlushSelectIcon = true;
}

void UIRole::OnFrame() {
    if (!IsShown() || !isFlushSelectIcon) return;
    for (int32_t part = 1; part <= 10; ++part)
        FlushSelectIcon(part);
    isFlushSelectIcon = false;
}

void UIRole::FlushSelectIcon(int32_t part) {
    const auto icon = equips.find(part);
    const auto label = equipSelectIcons.find(part);
    // A part without a slot entry or a mark is skipped.
    if (icon == equips.end() || label == equipSelectIcons.end() || !label->second) return;
    if (icon->second.IsEquip) return;
    // Hidden first, so the mark ends up visible only if the search below finds a piece for this
    // part.
    label->second->UnShow();
    const model::GamePlayer* player = CurrentPlayer();
    if (!player) return;
    const auto& table = gamedata::equipCfgDBModel::Instance();
    for (const model::EquipEntity* piece : player->getPlayerData().GetBagEquipEntities()) {
        const gamedata::equipCfgEntity* row = table.Get(piece->equipId);
        // An equipId without a table row is passed over; the first match is enough.
        if (row && row->getPart() == part) {
            label->second->Show();
            return;
        }
    }
}

}  // namespace arpg::screens
