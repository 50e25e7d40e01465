// The role half of the bag screen: the attribute lines, the profession's figure, the worn
// slots with their better-piece dots, and the one-key equip.
#include <string>
#include <vector>

#include "gamedata/EquipTables.h"
#include "model/EquipEntity.h"
#include "model/GamePlayer.h"
#include "model/PlayerData.h"
#include "model/RoleEntity.h"
#include "net/EquipRequests.h"
#include "platform/ui/Button.h"
#include "platform/ui/List.h"
#include "platform/ui/PageController.h"
#include "platform/ui/TextField.h"
#include "screens/UIBag.h"
#include "screens/UIHelpInfoPanel.h"
#include "screens/WearRules.h"

namespace arpg::screens {

namespace {

constexpr int32_t kWear = 1;
constexpr int32_t kMainRole = 1;
constexpr int32_t kHelpId = 1;

// Calls `visit(piece, score, worn score)` for each bag piece the role may wear on `part`,
// in bag order, while it returns true. The worn score is 0 for an empty part, and for a
// worn id without its piece (which FlushEquip logs).
template <typename Visit>
void WalkCandidates(model::GamePlayer& player, int32_t part, Visit visit) {
    // Both scores are taken at the player's level, so they can be compared directly; the worn one
    // is computed once, before the walk.
    model::PlayerData& data = player.getPlayerData();
    const model::RoleEntity& role = data.getMainRole();
    const int32_t level = player.getLevel();
    const model::EquipEntity* worn = WornPiece(data, part, false);
    const int64_t wornScore = worn ? worn->getScore(level) : 0;
    for (model::EquipEntity* piece : data.GetBagEquipEntities()) {
        const gamedata::equipCfgEntity* row = WearableRow(*piece, role);
        // The tests run left to right: a piece that may not be worn or is for another part is
        // skipped without being scored, and only a false from `visit` ends the walk.
        if (row && row->part == part && !visit(piece, piece->getScore(level), wornScore)) return;
    }
}

}  // namespace

model::EquipEntity* UIBag::BestPiece(model::GamePlayer& player, int32_t part) {
    model::EquipEntity* best = nullptr;
    int64_t bestScore = 0;
    WalkCandidates(player, part, [&](model::EquipEntity* piece, int64_t score, int64_t wornScore) {
        // The bar is the worn score until a piece beats it, then the best score so far. With 100
        // worn and 120, 150, 150 in the bag, the first 150 wins, because an equal score does not
        // replace it. On an empty part a piece must score above 0.
        if (score > (best ? bestScore : wornScore)) {
            best = piece;
            bestScore = score;
        }
        return true;
    });
    return best;
}

model::EquipEntity* UIBag::FirstBetterPiece(model::GamePlayer& player, int32_t part) {
    model::EquipEntity* first = nullptr;
    WalkCandidates(player, part, [&](model::EquipEntity* piece, int64_t score, int64_t wornScore) {
        // Returning false once a piece is found ends the walk: with 100 worn and 90, 120, 150 in
        // the bag, 120 is returned and 150 is not looked at.
        if (score > wornScore) first = piece;
        return first == nullptr;
    });
    return first;
}

void UIBag::BindRole(PanelBinder& binder) {
    job_icon = {&binder.Bind("剑客"), &binder.Bind("弓手"), &binder.Bind("法师")};
    atts_baseList = &binder.Bind<ui::List>("属性列表");
    atts_baselistObj.Attach(*atts_baseList, "属性");
    equips_list = &binder.Bind<ui::List>("装备列表");
    equip_listObj.Attach(*equips_list, [](int32_t, ui::Widget& row) { return &row; });
    // Attach must come before this, since setting the count renders the rows and so fills the
    // views that the loop below dereferences.
    equip_listObj.SetCount(int32_t(kSlotParts.size()));
    equip_equips.clear();
    for (size_t k = 0; k < kSlotParts.size(); ++k) {
        ui::Widget* slot = *equip_listObj.At(int32_t(k));
        // Slots are keyed by part, not by row: row 0 holds part 1, row 1 part 4 and row 2 part 7.
        equip_equips.emplace(kSlotParts[k], UIEquipIcon(*slot, kSlotParts[k], EquipIconType::RoleEuip));
    }
    binder.OnTap("一件装备按钮", [this] { OnOneEquiped(); });
    binder.OnTap("问号", [] {
        if (auto* help = UIHelpInfoPanel::Instance()) help->OpenPanel(kHelpId);
    });
}

void UIBag::FlushRole() {
    if (Page() != kRolePage) return;
    model::GamePlayer* player = CurrentPlayer();
    if (!player) return;
    model::RoleEntity& role = player->getPlayerData().getMainRole();
    atts_baselistObj.Fill(role.getAttribute().GetShowList(player->getLevel(), true));
    // Professions count from 1 and the figures from 0, so profession 2 shows figure 1. A value
    // outside 1 to 3 hides all three.
    for (size_t k = 0; k < job_icon.size(); ++k)
        job_icon[k]->SetVisible(int32_t(k) + 1 == role.profession);
    equipHongDian(false);
    bool lit = false;
    // FlushEquip stands before `|| lit` so that it runs for every part; the other way round, slots
    // after the first lit one would not be redrawn.
    for (int32_t part = 1; part <= 10; ++part)
        lit = FlushEquip(part) || lit;
    equipHongDian(lit);
}

// The part is noted even when there is no player. The dot's state is worked out apart from the
// slot view, so the result holds for a part that has no view too.
bool UIBag::FlushEquip(int32_t part) {
    flushedParts_.push_back(part);
    model::GamePlayer* player = CurrentPlayer();
    if (!player) return false;
    model::EquipEntity* worn = WornPiece(player->getPlayerData(), part);
    const bool lit = FirstBetterPiece(*player, part) != nullptr;
    auto slot = equip_equips.find(part);
    if (slot != equip_equips.end()) {
        UIEquipIcon& view = slot->second;
        if (worn) {
            view._type = EquipIconType::RoleEuip;
            (void)view.Show(worn);
        } else {
            // An empty slot is cleared, switched to the other icon type and shown by its part
            // number instead of by a piece.
            view.UnShow();
            view._type = EquipIconType::SelectEuip;
            view.Show(part);
        }
        view.HongDian(lit);
    }
    return lit;
}

bool UIBag::CheckHongDian() {
    bool lit = false;
    // Stops at the first lit part: if part 3 is lit, slots 1 to 3 are redrawn and 4 to 10 stay as
    // they were. FlushRole is the one that redraws them all.
    for (int32_t part = 1; part <= 10 && !lit; ++part)
        lit = FlushEquip(part);
    equipHongDian(lit);
    return lit;
}

void UIBag::QuickEquip(int32_t part) {
    model::GamePlayer* player = CurrentPlayer();
    if (!player) return;
    if (const model::EquipEntity* best = BestPiece(*player, part))
        (void)net::EquipRequests::onEquipDressRole(best->Id, kMainRole, kWear);
}

void UIBag::OnOneEquiped() {
    // A tap refused here starts no routine. The ten waits of 0.05 s add up to about the guard's
    // 500 ms.
    if (!lastClickDate.TryPass()) return;
    (void)StartRoutine("OnOneEquiped", OneKeyEquip());
}

engine::Routine UIBag::OneKeyEquip() {
    for (int32_t part = 1; part <= 10; ++part) {
        // The player and the best piece are looked up again at each step, so changes made during a
        // wait count and no pointer is held across it.
        QuickEquip(part);
        co_await engine::WaitSeconds(kOneKeyStepSeconds);
    }
}

}  // namespace arpg::screens
