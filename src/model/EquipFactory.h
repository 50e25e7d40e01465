#pragma once
// New equipment pieces for awards, built from their equipment row. Stateless; the caller's random
// source decides the rolls, so it runs on whichever thread owns that source.

#include <memory>

#include "model/EquipEntity.h"
#include "model/RandomSource.h"

namespace arpg::gamedata {
struct equipCfgEntity;
}

namespace arpg::model {

class EquipFactory {
public:
    // A piece of `row`, rolled in this order, one draw per slot:
    // - the two primary slots take the row's first two equipAttr entries (a piece has two; later
    //   entries are not used): the entry's attribute with a value from its min to max - 1, the
    //   range the table's own attribute roll uses, or its max with isFullAttr. An entry whose
    //   min is above its max gives 0. A row with one entry leaves the second slot empty.
    // - the four secondary slots are the four stats (strength, agility, intellect, stamina), each
    //   from the row's four-stat points min to max - 1, or the max with isFullAttr; a row without
    //   four-stat points (max 0) leaves them empty.
    // - no refine slots, no stones spent, unlocked, in the bag, Id 0: the receiver numbers it.
    // An award's godlyRatio and punchSize name godly and socket rules that no table of this game
    // defines, so they do not change the piece.
    [[nodiscard]] static std::unique_ptr<EquipEntity> Create(const gamedata::equipCfgEntity& row,
                                                             bool isFullAttr, RandomSource& source);
};

}  // namespace arpg::model
