/*
 * Encodes the login server's replies and decodes them again, field by field with no tags. The
 * server list is a shared tail: the login and by-token replies handle their own fields first, then
 * pass the same buffer or reader to the list routines. List counts are checked against a smallest
 * record size before storage is reserved, and a negative count is a legal value.
 */
#include "protocol/LoginReplies.h"

namespace arpg::protocol {

namespace {

// The smallest encodings of one record: every text at least its count and terminator.
constexpr int32_t kMinServerRecord = 4 + 6 + 6 + 4 + 1 + 4;
// Comes to 26: two i32 and three texts of 6. It must not exceed the real minimum, or a valid list
// of short notices could be refused.
constexpr int32_t kMinNoticeRecord = 4 + 4 + 6 + 6 + 6;

}  // namespace

void WriteServerList(transport::QvBuffer& out, const ServerListRecord& list) {
    out.Write(static_cast<int32_t>(list.servers.size()));
    for (const GameServerInfo& server : list.servers) {
        // InterIP and ServerName are not sent, so ReadServerList returns them empty.
        out.Write(server.ID);
        out.Write(server.Name);
        out.Write(server.IP);
        out.Write(server.Port);
        out.Write(server.State);
        out.Write(server.Version);
    }
    out.Write(list.recentId);
}

ServerListRecord ReadServerList(MessageReader& in) {
    ServerListRecord out;
    const int32_t n = in.ReadSignedCount(kMinServerRecord, "server list");
    // The sign test matters: size_t(-1) is the largest size_t, and reserve would throw. With a
    // negative n the loop runs zero times and recentId is still read.
    if (n > 0) out.servers.reserve(size_t(n));
    for (int32_t i = 0; i < n; ++i) {
        GameServerInfo s;
        s.ID = in.ReadUInt32();
        s.Name = in.ReadString();
        s.IP = in.ReadString();
        s.Port = in.ReadInt32();
        s.State = in.ReadUInt8();
        s.Version = in.ReadUInt32();
        out.servers.push_back(std::move(s));
    }
    out.recentId = in.ReadUInt32();
    return out;
}

void WriteNoticeList(transport::QvBuffer& out, const NoticeListRecord& list) {
    if (list.onlyNotify) {
        // Takes the place of the count and nothing follows it, so items held alongside onlyNotify
        // are not sent.
        out.Write(int32_t{-1});
        return;
    }
    out.Write(static_cast<int32_t>(list.items.size()));
    for (const BoardCastItemInfo& item : list.items) {
        out.Write(item.Id);
        out.Write(item.Type);
        out.Write(item.Title);
        out.Write(item.Content);
        out.Write(item.Time);
    }
}

NoticeListRecord ReadNoticeList(MessageReader& in) {
    NoticeListRecord out;
    const int32_t n = in.ReadSignedCount(kMinNoticeRecord, "notice list");
    // Zero and negative differ: 0 gives an empty list with onlyNotify false, -1 an empty list with
    // it true.
    out.onlyNotify = n < 0;
    if (n > 0) out.items.reserve(size_t(n));
    for (int32_t i = 0; i < n; ++i) {
        BoardCastItemInfo item;
        item.Id = in.ReadInt32();
        item.Type = in.ReadInt32();
        item.Title = in.ReadString();
        item.Content = in.ReadString();
        item.Time = in.ReadString();
        out.items.push_back(std::move(item));
    }
    return out;
}

void WriteLoginReply(transport::QvBuffer& out, const LoginReplyRecord& reply) {
    out.Write(reply.token);
    WriteServerList(out, reply.list);
}

LoginReplyRecord ReadLoginReply(MessageReader& in) {
    LoginReplyRecord out;
    out.token = in.ReadString();
    out.list = ReadServerList(in);
    return out;
}

void WriteCreateAccountReply(transport::QvBuffer& out, const CreateAccountRecord& reply) {
    out.Write(reply.name);
    out.Write(reply.password);
}

CreateAccountRecord ReadCreateAccountReply(MessageReader& in) {
    CreateAccountRecord out;
    out.name = in.ReadString();
    out.password = in.ReadString();
    return out;
}

void WriteServerListByTokenReply(transport::QvBuffer& out, const ServerListByTokenRecord& reply) {
    out.Write(reply.ok);
    out.Write(reply.unused);
    WriteServerList(out, reply.list);
}

ServerListByTokenRecord ReadServerListByTokenReply(MessageReader& in) {
    ServerListByTokenRecord out;
    out.ok = in.ReadBoolean();
    // Has to be consumed all the same, since the list's count starts right behind it. The list is
    // read whatever ok says.
    out.unused = in.ReadInt32();
    out.list = ReadServerList(in);
    return out;
}

}  // namespace arpg::protocol
