/*
 * Turns the arena requests and the plain parts of their replies into wire fields and back. Each
 * reader takes the fields in the order and width its writer puts them, so the two halves of a pair
 * must change together.
 */
#include "protocol/ArenaRequests.h"

namespace arpg::protocol {

void WriteStartPvp(transport::QvBuffer& out, const StartPvpRequest& request) {
    out.Write(request.opponentId);
}

StartPvpRequest ReadStartPvp(MessageReader& in) {
    return {in.ReadInt64()};
}

void WriteEndPvp(transport::QvBuffer& out, const EndPvpRequest& request) {
    out.Write(request.opponentId);
    out.Write(request.won);
}

EndPvpRequest ReadEndPvp(MessageReader& in) {
    EndPvpRequest request;
    request.opponentId = in.ReadInt64();
    request.won = in.ReadBoolean();
    return request;
}

void WriteStartPvpHead(transport::QvBuffer& out, const StartPvpHead& head) {
    out.Write(head.ok);
    if (head.ok) {
        out.Write(head.pvpDayTimes);
    } else {
        out.Write(head.text);
    }
}

// The flag read first picks the branch: a refusal leaves pvpDayTimes at 0, an acceptance leaves
// text empty and the reader standing at the opponent's record.
StartPvpHead ReadStartPvpHead(MessageReader& in) {
    StartPvpHead head;
    head.ok = in.ReadBoolean();
    if (head.ok) {
        head.pvpDayTimes = in.ReadInt32();
    } else {
        head.text = in.ReadString();
    }
    return head;
}

void WriteEndPvpReply(transport::QvBuffer& out, const EndPvpReply& reply) {
    out.Write(reply.honour);
}

EndPvpReply ReadEndPvpReply(MessageReader& in) {
    return {in.ReadInt32()};
}

}  // namespace arpg::protocol
