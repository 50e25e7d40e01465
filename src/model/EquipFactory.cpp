/*
 * Builds a piece from its table row: Create copies the row id, fills the primary slots, then the
 * secondary ones, and gets each value from Roll. A real roll advances the caller's random source,
 * so the loop order decides which draw lands in which slot.
 */
#include "model/EquipFactory.h"

#include <algorithm>

#include "gamedata/EquipTables.h"
#include "model/Const.h"

namespace arpg::model {
namespace {

int32_t Roll(int32_t minVal, int32_t maxVal, bool isFullAttr, RandomSource& source) {
    // An inverted range returns before the source is touched, so it uses up no draw.
    if (minVal > maxVal) return 0;
    if (isFullAttr) return maxVal;
    return source.RandomNumber(minVal, maxVal);
}

constexpr Const::attr kFourStats[] = {Const::attr::STRENGHT, Const::attr::AGILITY, Const::attr::INTELLECT,
                                      Const::attr::STAMINA};

}  // namespace

std::unique_ptr<EquipEntity> EquipFactory::Create(const gamedata::equipCfgEntity& row, bool isFullAttr,
                                                  RandomSource& source) {
    auto piece = std::make_unique<EquipEntity>();
    piece->equipId = row.Id;
    const auto& primary = row.getPrimaryAttr();
    // The smaller size keeps i inside both the row's list and the piece's array.
    const std::size_t slots = std::min(primary.size(), piece->primaryAttrType.size());
    for (std::size_t i = 0; i < slots; ++i) {
        piece->primaryAttrType[i] = primary[i].attrId;
        piece->primaryAttrValue[i] = Roll(primary[i].minVal, primary[i].maxVal, isFullAttr, source);
    }
    if (row.getMaxAttrPoint() > 0) {
        for (std::size_t k = 0; k < piece->secondaryAttrType.size(); ++k) {
            // k also indexes kFourStats, so the piece may have at most four secondary slots.
            piece->secondaryAttrType[k] = ToInt(kFourStats[k]);
            piece->secondaryAttrValue[k] =
                Roll(row.getMinAttrPoint(), row.getMaxAttrPoint(), isFullAttr, source);
        }
    }
    return piece;
}

}  // namespace arpg::model
