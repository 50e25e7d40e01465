#pragma once
// The mailbox: the mail list (100034, a message answered by a message of the same id), reading
// a mail or every listed mail (100012: its award paid once, the mail marked read or deleted),
// and the welcome mail a new character finds.

#include <cstdint>

#include "server/game/GameContext.h"
#include "server/game/HandlerTable.h"

namespace arpg::server {

void AddMailHandlers(HandlerTable& table);

// Queues the welcome mail for a character just made. A failure is logged and does not undo
// the creation.
void QueueWelcomeMail(GameContext& game, int32_t playerId);

// The welcome mail's texts and award list (sample data rows: coin, enhance stones, hit-point pills).
inline constexpr const char* kWelcomeTitle = "欢迎来到本地服务器";
inline constexpr const char* kWelcomeContent =
    "欢迎加入！这里为你准备了一份新手礼物，请领取附件。祝你游戏愉快！";
inline constexpr const char* kWelcomeSender = "系统";
inline constexpr const char* kWelcomeAwards = "10000_1002_1000,30000_60001_5,30000_700001_10";

}  // namespace arpg::server
