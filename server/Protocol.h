#pragma once
// The server's table of the protocol: the catalogue's message enumerations, and the node
// types and result codes the local server answers with, all taken from the catalogue.

#include <cstdint>

#include "protocol/MessageIds.h"
#include "protocol/NodeType.h"
#include "protocol/ResultCode.h"

namespace arpg::server {

using arpg::protocol::GameProtocol;
using arpg::protocol::Id;
using arpg::protocol::NetProtocol;

namespace protocol {

using arpg::protocol::Code;
using arpg::protocol::DBRetType;

// Node types exchanged in the handshake.
inline constexpr uint32_t kNodeGameClient = arpg::protocol::NodeType::GameClient;
inline constexpr uint32_t kNodeGameServer = arpg::protocol::NodeType::GameServer;
inline constexpr uint32_t kNodeLoginServer = arpg::protocol::NodeType::LoginServer;

inline constexpr uint32_t kResultOk = arpg::protocol::kResultOk;
inline constexpr uint32_t kUserNotExists = Code(DBRetType::UserNotExists);          // also: a request refused
inline constexpr uint32_t kUserNameNotExists = Code(DBRetType::UserNameNotExists);  // shown as "用户名不存在"
inline constexpr uint32_t kPasswordNotRight = Code(DBRetType::PasswordNotRight);  // shown as "密码不正确"
inline constexpr uint32_t kPhoneIdentifierNotExists = Code(DBRetType::PhoneIdentifierNotExists);
// The client shows "用户名已存在" for this code (not for UserNameExists, which it shows as
// a bare number), so a taken name is answered with it.
inline constexpr uint32_t kNameTakenShown = Code(DBRetType::UsedSameTypeCDKey);
inline constexpr uint32_t kOnlineUserNotExists = Code(DBRetType::OnlineUserNotExists);
inline constexpr uint32_t kUserTribeExists = Code(DBRetType::UserTribeExists);  // the account has a character
inline constexpr uint32_t kNotExistsRoleID = Code(DBRetType::NotExistsRoleID);  // no such profession

}  // namespace protocol

}  // namespace arpg::server
