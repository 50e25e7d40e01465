/*
 * Gives checked, mutable access by index to the four drop lists and a chest's contents; one shared
 * bounds check yields null instead of throwing.
 */
#include "model/DropAward.h"

namespace arpg::model {
namespace {

template <typename T>
T* At(std::vector<T>& list, int32_t i) {
    // The sign is tested before the cast, so the unsigned comparison only sees non-negative
    // values.
    if (i < 0 || static_cast<std::size_t>(i) >= list.size()) return nullptr;
    return &list[static_cast<std::size_t>(i)];
}

}  // namespace

DropAward::Item* DropAward::Treasure::getItemBuilder(int32_t i) {
    return At(Items, i);
}

DropAward::DetailEquip* DropAward::getDetailEquipBuilder(int32_t i) {
    return At(DetailEquips, i);
}

DropAward::Equip* DropAward::getEquipBuilder(int32_t i) {
    return At(Equips, i);
}

DropAward::Item* DropAward::getItemBuilder(int32_t i) {
    return At(Items, i);
}

DropAward::Treasure* DropAward::getTreasureBuilder(int32_t i) {
    return At(Treasures, i);
}

}  // namespace arpg::model
