/*
 * Moves two request records to and from the wire by plain field order; nothing tags a field, so
 * each reader must take the same types in the same sequence as its writer.
 */
#include "protocol/GameRequests.h"

namespace arpg::protocol {

void WriteTokenCheck(transport::QvBuffer& out, const TokenCheckRequest& request) {
    out.Write(request.token);
    out.Write(request.version);
    out.Write(request.reconnect);
    out.Write(request.data);
}

TokenCheckRequest ReadTokenCheck(MessageReader& in) {
    TokenCheckRequest request;
    request.token = in.ReadString();
    request.version = in.ReadInt32();
    // Two booleans in a row: swapping them on one side alone would still decode, with their
    // meanings exchanged.
    request.reconnect = in.ReadBoolean();
    request.data = in.ReadBoolean();
    return request;
}

void WriteCreateTribe(transport::QvBuffer& out, const CreateTribeRequest& request) {
    out.Write(request.roleId);
    out.Write(request.name);
    out.Write(request.profession);
}

CreateTribeRequest ReadCreateTribe(MessageReader& in) {
    CreateTribeRequest request;
    request.roleId = in.ReadInt32();
    request.name = in.ReadString();
    request.profession = in.ReadInt32();
    return request;
}

}  // namespace arpg::protocol
