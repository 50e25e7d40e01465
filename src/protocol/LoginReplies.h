#pragma once
// The login server's reply records, one writer and one reader each: the server writes
// them, the client's parsers and the tests read them. Readers read through the checked
// reader and leave Finish to the caller, who knows where the message ends.

#include <cstdint>
#include <string>
#include <vector>

#include "net/transport/QvBuffer.h"
#include "protocol/BoardCastItemInfo.h"
#include "protocol/GameServerInfo.h"
#include "protocol/MessageReader.h"

namespace arpg::protocol {

// Server list, the tail of every login reply and the payload of EVENT_MLS_GET_SERVERLIST:
//   i32 n; n times { u32 ID, str Name, str IP, i32 Port, u8 State, u32 Version };
//   u32 recent server id (0 = none).
// A negative n reads as no server; a count the bytes left cannot hold fails.
struct ServerListRecord {
    std::vector<GameServerInfo> servers;
    uint32_t recentId = 0;
};
void WriteServerList(transport::QvBuffer& out, const ServerListRecord& list);
[[nodiscard]] ServerListRecord ReadServerList(MessageReader& in);

// Notice list: i32 n; n times { i32 Id, i32 Type, str Title, str Content, str Time }.
// A negative n means "only notify" and an empty list (written as -1).
struct NoticeListRecord {
    std::vector<BoardCastItemInfo> items;
    bool onlyNotify = false;
};
void WriteNoticeList(transport::QvBuffer& out, const NoticeListRecord& list);
[[nodiscard]] NoticeListRecord ReadNoticeList(MessageReader& in);

// The store-user and name-and-password login replies: str token, then the server list.
struct LoginReplyRecord {
    std::string token;
    ServerListRecord list;
};
void WriteLoginReply(transport::QvBuffer& out, const LoginReplyRecord& reply);
[[nodiscard]] LoginReplyRecord ReadLoginReply(MessageReader& in);

// The account-creation replies: str name, str password.
struct CreateAccountRecord {
    std::string name;
    std::string password;
};
void WriteCreateAccountReply(transport::QvBuffer& out, const CreateAccountRecord& reply);
[[nodiscard]] CreateAccountRecord ReadCreateAccountReply(MessageReader& in);

// The server list by token: bool ok, i32 (unused), then the server list.
struct ServerListByTokenRecord {
    bool ok = false;
    int32_t unused = 0;
    ServerListRecord list;
};
void WriteServerListByTokenReply(transport::QvBuffer& out, const ServerListByTokenRecord& reply);
[[nodiscard]] ServerListByTokenRecord ReadServerListByTokenReply(MessageReader& in);

}  // namespace arpg::protocol
