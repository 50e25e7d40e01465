#pragma once
// The server's roll of a drop list: what the map and floor rewards add to a fight's award
// list. Reads the award-group table; the caller's random source decides every roll.

#include "model/AwardItems.h"
#include "model/DropItems.h"
#include "model/RandomSource.h"

namespace arpg::server {

// Rolls `list` once into `awards`. An entry that drops is added as it is, except one whose
// id is 0: it names an award group by its type, and `count` picks of that group are added
// instead (a group the table lacks, or whose weights allow no pick, adds nothing and is logged).
void RollDrops(const model::DropItems& list, model::AwardItems& awards, model::RandomSource& random);

}  // namespace arpg::server
