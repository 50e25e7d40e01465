/*
 * Turns the two "," lists of a rank reward row into integer vectors, emptied first so a second run
 * does not append.
 */
#include "gamedata/UnloadedTables.h"

namespace arpg::gamedata {

void rankAwardEntity::Init() {
    ids.clear();
    nums.clear();
    ForEachPart(IdList, ',', [this](std::string_view part) { ids.push_back(StrictInt(part, "IdList")); });
    ForEachPart(NumList, ',', [this](std::string_view part) { nums.push_back(StrictInt(part, "NumList")); });
}

}  // namespace arpg::gamedata
