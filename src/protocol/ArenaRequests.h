#pragma once
// The arena requests and the plain parts of their replies, one writer and one reader
// each. The rank rows (RankItem) and the opponent's player record (PlayerData) inside
// the replies are the model's own records and follow the parts given here.

#include <cstdint>
#include <string>

#include "net/transport/QvBuffer.h"
#include "protocol/MessageReader.h"

namespace arpg::protocol {

// StartPVPBattleRequest: i64 opponent id.
struct StartPvpRequest {
    int64_t opponentId = 0;
};
void WriteStartPvp(transport::QvBuffer& out, const StartPvpRequest& request);
[[nodiscard]] StartPvpRequest ReadStartPvp(MessageReader& in);

// EndPVPBattleRequest: i64 opponent id, bool won.
struct EndPvpRequest {
    int64_t opponentId = 0;
    bool won = false;
};
void WriteEndPvp(transport::QvBuffer& out, const EndPvpRequest& request);
[[nodiscard]] EndPvpRequest ReadEndPvp(MessageReader& in);

// Reply of StartPVPBattleRequest up to the opponent's player record: bool ok; refused,
// str text (the toast) and the reply ends; accepted, i32 arena fights today and the
// record follows.
struct StartPvpHead {
    bool ok = false;
    std::string text;
    int32_t pvpDayTimes = 0;
};
void WriteStartPvpHead(transport::QvBuffer& out, const StartPvpHead& head);
[[nodiscard]] StartPvpHead ReadStartPvpHead(MessageReader& in);

// Reply of EndPVPBattleRequest: i32 honour gained.
struct EndPvpReply {
    int32_t honour = 0;
};
void WriteEndPvpReply(transport::QvBuffer& out, const EndPvpReply& reply);
[[nodiscard]] EndPvpReply ReadEndPvpReply(MessageReader& in);

}  // namespace arpg::protocol
