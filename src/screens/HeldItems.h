#pragma once
// What the screens read of the logged-in player: the player, its day state, a stack's
// count, and a quality's colour as a widget colour. Main thread only.

#include <cstdint>

#include "model/GamePlayer.h"
#include "model/ItemEntity.h"
#include "model/PlayerData.h"
#include "model/StateEntity.h"
#include "model/SysBasicCfg.h"
#include "model/UserData.h"
#include "platform/ui/Geometry.h"

namespace arpg::screens {

// The logged-in player; null before one is.
inline model::GamePlayer* CurrentPlayer() {
    auto* user = model::UserData::Instance();
    return user ? user->GamePlayer.get() : nullptr;
}

// The logged-in player's day state; null before the player model exists.
inline model::StateEntity* DayState() {
    model::GamePlayer* player = CurrentPlayer();
    return player ? &player->getPlayerData().getStateEntity() : nullptr;
}

// The count of the player's stack of `itemId`; 0 without one.
inline int64_t HeldCount(const model::PlayerData& data, int32_t itemId) {
    const model::ItemEntity* stack = data.getItemByItemId(itemId);
    return stack ? stack->itemCount : 0;
}

// The colour of a quality (1 to 6, SysBasicCfg::PingZhiColorDic); white for another.
inline ui::Color QualityColour(int32_t quality) {
    auto it = model::SysBasicCfg::PingZhiColorDic.find(quality);
    if (it == model::SysBasicCfg::PingZhiColorDic.end()) return {};
    return {it->second.r, it->second.g, it->second.b, it->second.a};
}

inline constexpr ui::Color kShortColour{1, 0, 0, 1};   // not enough held
inline constexpr ui::Color kEnoughColour{0, 1, 0, 1};  // enough held

}  // namespace arpg::screens
