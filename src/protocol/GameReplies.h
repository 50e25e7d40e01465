#pragma once
// The game server's reply records that both sides speak, one writer and one reader each.
// The player's own records (the offline award, the player data) have theirs in the model.

#include <cstdint>
#include <string>

#include "net/transport/QvBuffer.h"
#include "protocol/MessageReader.h"

namespace arpg::protocol {

// Head of the token-check reply (EVENT_MGS_VALIDATE_LOGIN_TOKEN):
//   bool ok          false: the reply ends here
//   i32 role id, f64 advert-free end (OLE date), bool has role
// With a role, a RoleHead and then the offline award and player records follow.
struct TokenCheckHead {
    bool ok = false;
    int32_t roleId = 0;
    double adVipDate = 0.0;
    bool hasRole = false;
};
void WriteTokenCheckHead(transport::QvBuffer& out, const TokenCheckHead& head);
[[nodiscard]] TokenCheckHead ReadTokenCheckHead(MessageReader& in);

// str role name (the client skips it), i32 ban (above 0: banned), str message ("" = none).
struct RoleHead {
    std::string name;
    int32_t ban = 0;
    std::string message;
};
void WriteRoleHead(transport::QvBuffer& out, const RoleHead& head);
[[nodiscard]] RoleHead ReadRoleHead(MessageReader& in);

// Reply of SyncDateTimeRequest: f64 server time (OLE automation date), i32 (unused).
struct SyncDateTimeRecord {
    double serverTime = 0.0;
    int32_t unused = 0;
};
void WriteSyncDateTime(transport::QvBuffer& out, const SyncDateTimeRecord& reply);
[[nodiscard]] SyncDateTimeRecord ReadSyncDateTime(MessageReader& in);

}  // namespace arpg::protocol
