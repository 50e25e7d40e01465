#include "gamedata/UnloadedTables.h"

namespace arpg::gamedata {

void rankAwardEntity::Init() {
    ids.clear();
    nums.clear();
    for (auto part : Split(IdList, ','))
        ids.push_back(StrictInt(part, "IdList"));
    for (auto part : Split(NumList, ','))
        nums.push_back(StrictInt(part, "NumList"));
}

}  // namespace arpg::gamedata
