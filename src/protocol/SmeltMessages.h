#pragma once
// The smelting, forging, skill and rank requests and the plain parts of their replies, one
// writer and one reader each (see EquipMessages.h for who writes and reads which). The
// smelting replies begin with a text that is always shown and always read on.
//
//   RongLian          request: ReplyParts' Ids (the pieces to smelt).
//                     reply:   text, i64 coin balance, MapRewardNet, Ids (pieces consumed),
//                              IdValues (item id, count: what the smelt gave).
//   RongLianCreate    request: Int32Field (forge count: 1, 10 or 100).
//                     reply:   text, MapRewardNet, StateEntity.
//   RongLianInfo,     request: none.
//   RongLianRefresh   reply:   text, MapRewardNet, StateEntity, i64 gold balance.
//   SkillUp           request: Int32Field (skill id).
//                     reply:   bool ok; when true a SkillUpHead, then MapRewardNet.
//   EVENT_MGS_RANK_LIST request: none.
//                     reply:   i32 n, n RankItem records.

#include <cstdint>

#include "net/transport/QvBuffer.h"
#include "protocol/MessageReader.h"
#include "protocol/ReplyParts.h"

namespace arpg::protocol {

// i32 skill id, i32 new level, i64 coin balance.
struct SkillUpHead {
    int32_t skillId = 0;
    int32_t level = 0;
    int64_t coin = 0;
};
void WriteSkillUpHead(transport::QvBuffer& out, const SkillUpHead& head);
[[nodiscard]] SkillUpHead ReadSkillUpHead(MessageReader& in);

// The smallest RankItem record: five i32, two empty texts (an i32 count each) and a u64.
inline constexpr int32_t kRankItemMinSize = 36;

}  // namespace arpg::protocol
