/*
 * Finds the player for a reply's parser, or logs the reply's id and returns null so the parser can
 * stop.
 */
#include "net/GameRequestHelpers.h"

#include "model/GamePlayer.h"
#include "model/UserData.h"
#include "platform/runtime/Log.h"

namespace arpg::net {

model::GamePlayer* ReplyPlayer(uint32_t id) {
    auto* user = model::UserData::Instance();
    if (user && user->GamePlayer) return user->GamePlayer.get();
    runtime::LogWarn("reply of message {} arrived with no player loaded; dropped", id);
    return nullptr;
}

}  // namespace arpg::net
