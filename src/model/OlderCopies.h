#pragma once
// The older parallel copies of a few rule classes, kept under their older names as aliases
// of the classes in force, so both names mean one type. Nothing in the client uses them.

#include "model/PlayerShopItem.h"
#include "model/WeightUtil.h"

namespace arpg::model::rpg {

namespace entity {
using WeightUtil = ::arpg::model::WeightUtil;
template <typename T>
using WeightItem = ::arpg::model::WeightUtil::WeightItem<T>;
}  // namespace entity

namespace shop {
using PlayerShopItem = ::arpg::model::PlayerShopItem;
}  // namespace shop

}  // namespace arpg::model::rpg
