/*
 * Encodes and decodes the map and challenge requests, and the pieces of their replies that
 * surround the change record. The replies open with a flag and a refused one ends right there, so
 * writer and reader must branch on the same value. A sweep reply is put together by the caller in
 * three steps, head, change record and tail, and only their order in the buffer links them.
 */
#include "protocol/MapRequests.h"

namespace arpg::protocol {

namespace {
constexpr int32_t kItemCountSize = 8;  // i32 item id, i32 count
}  // namespace

void WriteEnterMap(transport::QvBuffer& out, const EnterMapRequest& request) {
    out.Write(request.map);
    out.Write(request.difficulty);
}

EnterMapRequest ReadEnterMap(MessageReader& in) {
    EnterMapRequest request;
    request.map = in.ReadInt32();
    request.difficulty = in.ReadInt32();
    return request;
}

void WriteSpawnMonster(transport::QvBuffer& out, const SpawnMonsterReport& report) {
    out.Write(report.map);
    out.Write(report.monster);
    // A bool, while the kill report ends in an i32, so the two layouts are not interchangeable
    // despite their equal first fields.
    out.Write(report.boss);
}

SpawnMonsterReport ReadSpawnMonster(MessageReader& in) {
    SpawnMonsterReport report;
    report.map = in.ReadInt32();
    report.monster = in.ReadInt32();
    report.boss = in.ReadBoolean();
    return report;
}

void WriteKillMonster(transport::QvBuffer& out, const KillMonsterReport& report) {
    out.Write(report.map);
    out.Write(report.monster);
    out.Write(report.battleType);
}

KillMonsterReport ReadKillMonster(MessageReader& in) {
    KillMonsterReport report;
    report.map = in.ReadInt32();
    report.monster = in.ReadInt32();
    report.battleType = in.ReadInt32();
    return report;
}

void WriteChallenge(transport::QvBuffer& out, const ChallengeRequest& request) {
    out.Write(request.map);
}

ChallengeRequest ReadChallenge(MessageReader& in) {
    // The braces fill the struct's single member; a field added later would keep its default until
    // a read is added here.
    return {in.ReadInt32()};
}

void WriteSweep(transport::QvBuffer& out, const SweepRequest& request) {
    out.Write(request.map);
    out.Write(request.count);
}

SweepRequest ReadSweep(MessageReader& in) {
    SweepRequest request;
    request.map = in.ReadInt32();
    request.count = in.ReadInt32();
    return request;
}

void WriteEnterMapReply(transport::QvBuffer& out, const EnterMapReply& reply) {
    out.Write(reply.ok);
    // A refusal is the flag alone: map and difficulty are dropped, and the reader returns them as
    // 0.
    if (!reply.ok) return;
    out.Write(reply.map);
    out.Write(reply.difficulty);
}

EnterMapReply ReadEnterMapReply(MessageReader& in) {
    EnterMapReply reply;
    reply.ok = in.ReadBoolean();
    if (!reply.ok) return reply;
    reply.map = in.ReadInt32();
    reply.difficulty = in.ReadInt32();
    return reply;
}

void WriteChallengeHead(transport::QvBuffer& out, const ChallengeHead& head) {
    out.Write(head.ok);
    if (head.ok) out.Write(head.map);
}

ChallengeHead ReadChallengeHead(MessageReader& in) {
    ChallengeHead head;
    head.ok = in.ReadBoolean();
    if (head.ok) head.map = in.ReadInt32();
    return head;
}

void WriteItemCounts(transport::QvBuffer& out, const std::vector<ItemCount>& items) {
    out.Write(static_cast<int32_t>(items.size()));
    for (const ItemCount& item : items) {
        out.Write(item.itemId);
        out.Write(item.count);
    }
}

std::vector<ItemCount> ReadItemCounts(MessageReader& in) {
    // A pair takes 8 bytes, so 20 bytes left hold two at most. As n goes to reserve without a sign
    // test, ReadCount must not return a negative.
    const int32_t n = in.ReadCount(kItemCountSize, "reward pair");
    std::vector<ItemCount> items;
    items.reserve(size_t(n));
    for (int32_t i = 0; i < n; ++i) {
        ItemCount item;
        item.itemId = in.ReadInt32();
        item.count = in.ReadInt32();
        items.push_back(item);
    }
    return items;
}

void WriteSweepHead(transport::QvBuffer& out, const SweepHead& head) {
    out.Write(head.ok);
    // Sent only on success, and the reader must consume it although it is unused, since the change
    // record starts right after it.
    if (head.ok) out.Write(head.unused);
}

SweepHead ReadSweepHead(MessageReader& in) {
    SweepHead head;
    head.ok = in.ReadBoolean();
    if (head.ok) head.unused = in.ReadInt32();
    return head;
}

void WriteSweepTail(transport::QvBuffer& out, const SweepTail& tail) {
    WriteItemCounts(out, tail.items);
    out.Write(tail.timesLeft);
}

// The tail has no flag, so read it only after a head with ok true and once the change record has
// been consumed. An empty item list still sends its count, which makes the shortest tail 8 bytes.
SweepTail ReadSweepTail(MessageReader& in) {
    SweepTail tail;
    tail.items = ReadItemCounts(in);
    tail.timesLeft = in.ReadInt32();
    return tail;
}

}  // namespace arpg::protocol
