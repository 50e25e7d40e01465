/*
 * Writes and reads the opening records of the login reply and the time reply, field by field in
 * matching order. The token head comes first; its hasRole tells the caller whether to go on with a
 * RoleHead, which is not read from here.
 */
#include "protocol/GameReplies.h"

namespace arpg::protocol {

void WriteTokenCheckHead(transport::QvBuffer& out, const TokenCheckHead& head) {
    out.Write(head.ok);
    if (!head.ok) return;
    out.Write(head.roleId);
    out.Write(head.adVipDate);
    out.Write(head.hasRole);
}

// On a refusal nothing after the flag is read, so roleId stays 0 and hasRole false.
TokenCheckHead ReadTokenCheckHead(MessageReader& in) {
    TokenCheckHead head;
    head.ok = in.ReadBoolean();
    if (!head.ok) return head;
    head.roleId = in.ReadInt32();
    head.adVipDate = in.ReadDouble();
    head.hasRole = in.ReadBoolean();
    return head;
}

void WriteRoleHead(transport::QvBuffer& out, const RoleHead& head) {
    out.Write(head.name);
    out.Write(head.ban);
    out.Write(head.message);
}

// The name has to be read even when it is not wanted, because ban lies behind it.
RoleHead ReadRoleHead(MessageReader& in) {
    RoleHead head;
    head.name = in.ReadString();
    head.ban = in.ReadInt32();
    head.message = in.ReadString();
    return head;
}

void WriteSyncDateTime(transport::QvBuffer& out, const SyncDateTimeRecord& reply) {
    out.Write(reply.serverTime);
    out.Write(reply.unused);
}

SyncDateTimeRecord ReadSyncDateTime(MessageReader& in) {
    SyncDateTimeRecord reply;
    reply.serverTime = in.ReadDouble();
    reply.unused = in.ReadInt32();
    return reply;
}

}  // namespace arpg::protocol
