#pragma once
// Readers of the login server's reply payloads (the server list, the notice board,
// the token replies). Pure: they read a QvBuffer at its read offset and touch no
// state, so the dispatcher's parsers and the fuzz target share them.

#include <cstdint>
#include <string>
#include <vector>

#include "net/BoardCastItemInfo.h"
#include "net/GameServerInfo.h"
#include "net/transport/QvBuffer.h"

namespace arpg::net {

// Server list, the tail of every login reply and the payload of 0x65000025:
//   i32 n; n times { u32 ID, str Name, str IP, i32 Port, u8 State, u32 Version };
//   u32 recent server id (0 = none).
// A negative n reads as no server. A count that the bytes left cannot hold (a record
// takes at least 25 bytes) throws MalformedPacket instead of reading that many
// empty records.
struct ServerListRecord {
    std::vector<GameServerInfo> servers;
    uint32_t recentId = 0;
};
[[nodiscard]] ServerListRecord ReadServerList(transport::QvBuffer& buf);

// Notice list: i32 n; n times { i32 Id, i32 Type, str Title, str Content, str Time }.
// A negative n means "only notify" and an empty list. A count the bytes cannot hold
// (at least 26 bytes a record) throws MalformedPacket.
struct NoticeListRecord {
    std::vector<BoardCastItemInfo> items;
    bool onlyNotify = false;
};
[[nodiscard]] NoticeListRecord ReadNoticeList(transport::QvBuffer& buf);

// The store-user and name-and-password login replies: str token, then the server list.
struct LoginReplyRecord {
    std::string token;
    ServerListRecord list;
};
[[nodiscard]] LoginReplyRecord ReadLoginReply(transport::QvBuffer& buf);

// The account-creation replies: str name, str password.
struct CreateAccountRecord {
    std::string name;
    std::string password;
};
[[nodiscard]] CreateAccountRecord ReadCreateAccountReply(transport::QvBuffer& buf);

}  // namespace arpg::net
