#pragma once
// The game server's request records that the bundled server answers, one writer and one
// reader each: the client's senders write them, the server's handlers read them.

#include <cstdint>
#include <string>

#include "net/transport/QvBuffer.h"
#include "protocol/MessageReader.h"

namespace arpg::protocol {

// EVENT_MGS_VALIDATE_LOGIN_TOKEN: str token, i32 app version (dots removed), bool
// reconnect, bool data.
struct TokenCheckRequest {
    std::string token;
    int32_t version = 0;
    bool reconnect = false;
    bool data = false;
};
void WriteTokenCheck(transport::QvBuffer& out, const TokenCheckRequest& request);
[[nodiscard]] TokenCheckRequest ReadTokenCheck(MessageReader& in);

// EVENT_MGS_CREATE_TRIBE: i32 the account's role id (0 before creation), str name,
// i32 profession.
struct CreateTribeRequest {
    int32_t roleId = 0;
    std::string name;
    int32_t profession = 0;
};
void WriteCreateTribe(transport::QvBuffer& out, const CreateTribeRequest& request);
[[nodiscard]] CreateTribeRequest ReadCreateTribe(MessageReader& in);

}  // namespace arpg::protocol
