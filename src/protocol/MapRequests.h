#pragma once
// The map and challenge-floor requests and the plain parts of their replies, one writer
// and one reader each: the client's senders and parsers use them, and so can the
// server's handlers. The change record (MapRewardNet) inside some replies is the model's
// own and sits between the parts given here.

#include <cstdint>
#include <vector>

#include "net/transport/QvBuffer.h"
#include "protocol/MessageReader.h"

namespace arpg::protocol {

// EnterMap (request): i32 map id, i32 difficulty.
struct EnterMapRequest {
    int32_t map = 0;
    int32_t difficulty = 0;
};
void WriteEnterMap(transport::QvBuffer& out, const EnterMapRequest& request);
[[nodiscard]] EnterMapRequest ReadEnterMap(MessageReader& in);

// SpawnMonster (message, no answer): i32 map id, i32 monster id, bool boss.
struct SpawnMonsterReport {
    int32_t map = 0;
    int32_t monster = 0;
    bool boss = false;
};
void WriteSpawnMonster(transport::QvBuffer& out, const SpawnMonsterReport& report);
[[nodiscard]] SpawnMonsterReport ReadSpawnMonster(MessageReader& in);

// KillMonsterMsg (message, answered by a message of the same id): i32 map id, i32
// monster id, i32 battle type.
struct KillMonsterReport {
    int32_t map = 0;
    int32_t monster = 0;
    int32_t battleType = 0;
};
void WriteKillMonster(transport::QvBuffer& out, const KillMonsterReport& report);
[[nodiscard]] KillMonsterReport ReadKillMonster(MessageReader& in);

// TiaoZanStart and TiaoZanEnd (requests): i32 map id.
struct ChallengeRequest {
    int32_t map = 0;
};
void WriteChallenge(transport::QvBuffer& out, const ChallengeRequest& request);
[[nodiscard]] ChallengeRequest ReadChallenge(MessageReader& in);

// TiaoZanSaoDang (request): i32 map id, i32 count of sweeps.
struct SweepRequest {
    int32_t map = 0;
    int32_t count = 0;
};
void WriteSweep(transport::QvBuffer& out, const SweepRequest& request);
[[nodiscard]] SweepRequest ReadSweep(MessageReader& in);

// Reply of EnterMap: bool ok; when ok, i32 map id, i32 difficulty.
struct EnterMapReply {
    bool ok = false;
    int32_t map = 0;
    int32_t difficulty = 0;
};
void WriteEnterMapReply(transport::QvBuffer& out, const EnterMapReply& reply);
[[nodiscard]] EnterMapReply ReadEnterMapReply(MessageReader& in);

// Reply of TiaoZanStart: bool ok; when ok, i32 map id. Reply of TiaoZanEnd, up to its
// change record: the same two fields.
struct ChallengeHead {
    bool ok = false;
    int32_t map = 0;
};
void WriteChallengeHead(transport::QvBuffer& out, const ChallengeHead& head);
[[nodiscard]] ChallengeHead ReadChallengeHead(MessageReader& in);

// The rewards a challenge reply shows: i32 n, n × (i32 item id, i32 count), in the
// order the popup lists them.
struct ItemCount {
    int32_t itemId = 0;
    int32_t count = 0;
    friend bool operator==(const ItemCount&, const ItemCount&) = default;
};
void WriteItemCounts(transport::QvBuffer& out, const std::vector<ItemCount>& items);
[[nodiscard]] std::vector<ItemCount> ReadItemCounts(MessageReader& in);

// Reply of TiaoZanSaoDang around its change record: bool ok; when ok, i32 (unused),
// then the record, then i32 n + n pairs (as ReadItemCounts) and i32 challenge times
// left.
struct SweepHead {
    bool ok = false;
    int32_t unused = 0;
};
void WriteSweepHead(transport::QvBuffer& out, const SweepHead& head);
[[nodiscard]] SweepHead ReadSweepHead(MessageReader& in);
struct SweepTail {
    std::vector<ItemCount> items;
    int32_t timesLeft = 0;
};
void WriteSweepTail(transport::QvBuffer& out, const SweepTail& tail);
[[nodiscard]] SweepTail ReadSweepTail(MessageReader& in);

}  // namespace arpg::protocol
