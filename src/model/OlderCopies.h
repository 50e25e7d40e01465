#pragma once
// The older parallel copies of a few rule classes, kept under their older names as aliases
// of the classes in force, so both names mean one type. Nothing in the client uses them.

#include "model/HPPlayerReward.h"
#include "model/PlayerShopItem.h"
#include "model/RewardInfo.h"
#include "model/WeightUtil.h"

namespace arpg::model::rpg {

namespace entity {
using WeightUtil = ::arpg::model::WeightUtil;
template <typename T>
using WeightItem = ::arpg::model::WeightUtil::WeightItem<T>;
}  // namespace entity

namespace proto {
using RewardItem = ::arpg::model::RewardItem;
using RewardInfo = ::arpg::model::RewardInfo;
using HPPlayerReward = ::arpg::model::HPPlayerReward;
}  // namespace proto

namespace shop {
using PlayerShopItem = ::arpg::model::PlayerShopItem;
}  // namespace shop

}  // namespace arpg::model::rpg
