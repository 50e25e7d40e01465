/*
 * Reads the login server's reply payloads field by field in wire order, so the order of the Read
 * calls is the format. The two list readers first compare the announced count with the bytes left,
 * then reserve and loop. ReadLoginReply reads a token and hands the same buffer on to
 * ReadServerList, which continues where the token ended.
 */
#include "net/LoginReplies.h"

#include <fmt/format.h>

namespace arpg::net {

namespace {

// The smallest encodings of one record: every text at least its count and terminator.
constexpr int64_t kMinServerRecord = 4 + 6 + 6 + 4 + 1 + 4;
constexpr int64_t kMinNoticeRecord = 4 + 4 + 6 + 6 + 6;

int64_t BytesLeft(const transport::QvBuffer& buf) {
    return int64_t(buf.GetAllDataSize()) - int64_t(buf.GetReadOffset());
}

// Runs before reserve(), so a huge count cannot claim memory the payload could never fill. Three
// servers need at least 3 * 25 = 75 bytes: with 74 left this throws, with 75 it passes. The
// product is taken in 64 bits because a large n would overflow 32. A zero or negative n passes.
void CheckCount(const transport::QvBuffer& buf, int32_t n, int64_t minRecord, const char* what) {
    if (n > 0 && int64_t(n) * minRecord > BytesLeft(buf)) {
        throw transport::MalformedPacket(
            fmt::format("{} announces {} entries but only {} bytes follow", what, n, BytesLeft(buf)));
    }
}

}  // namespace

ServerListRecord ReadServerList(transport::QvBuffer& buf) {
    ServerListRecord out;
    const int32_t n = buf.ReadInt32();
    CheckCount(buf, n, kMinServerRecord, "server list");
    if (n > 0) out.servers.reserve(size_t(n));
    for (int32_t i = 0; i < n; ++i) {
        GameServerInfo s;
        s.ID = buf.ReadUInt32();
        s.Name = buf.ReadString();
        s.IP = buf.ReadString();
        s.Port = buf.ReadInt32();
        s.State = buf.ReadUInt8();
        s.Version = buf.ReadUInt32();
        out.servers.push_back(std::move(s));
    }
    // Follows the records even when n is zero or negative.
    out.recentId = buf.ReadUInt32();
    return out;
}

NoticeListRecord ReadNoticeList(transport::QvBuffer& buf) {
    NoticeListRecord out;
    const int32_t n = buf.ReadInt32();
    out.onlyNotify = n < 0;
    CheckCount(buf, n, kMinNoticeRecord, "notice list");
    if (n > 0) out.items.reserve(size_t(n));
    for (int32_t i = 0; i < n; ++i) {
        BoardCastItemInfo item;
        item.Id = buf.ReadInt32();
        item.Type = buf.ReadInt32();
        item.Title = buf.ReadString();
        item.Content = buf.ReadString();
        item.Time = buf.ReadString();
        out.items.push_back(std::move(item));
    }
    return out;
}

LoginReplyRecord ReadLoginReply(transport::QvBuffer& buf) {
    LoginReplyRecord out;
    out.token = buf.ReadString();
    out.list = ReadServerList(buf);
    return out;
}

CreateAccountRecord ReadCreateAccountReply(transport::QvBuffer& buf) {
    CreateAccountRecord out;
    out.name = buf.ReadString();
    out.password = buf.ReadString();
    return out;
}

}  // namespace arpg::net
