// The request and reply records through the one writer and the one reader, and the reader against
// bytes laid out by hand from the wire layout.

#include <gtest/gtest.h>

#include "net/transport/QvBuffer.h"
#include "protocol/GameReplies.h"
#include "protocol/GameRequests.h"
#include "protocol/LoginReplies.h"
#include "protocol/LoginRequests.h"
#include "protocol/MessageReader.h"

namespace arpg::protocol {
namespace {

// Sends protocol records through their write and read functions and compares what comes back.
// RoundTrip writes a record into a fresh QvBuffer, reads it through a MessageReader and expects
// Finish to accept the end of the message, so a reader that leaves bytes over fails even when the
// fields agree. The calling test then compares the fields. A round trip cannot notice a writer and
// a reader that share the same mistake, so other tests lay bytes by hand, give a negative count,
// cut a message short or add a byte, and expect a fixed result or MalformedMessage.
template <typename Record, typename Write, typename Read>
Record RoundTrip(const Record& record, Write write, Read read) {
    transport::QvBuffer b;
    write(b, record);
    MessageReader in(b, 1);
    Record out = read(in);
    EXPECT_NO_THROW(in.Finish());
    return out;
}

GameServerInfo Server(uint32_t id, std::string name, std::string ip, int32_t port, uint8_t state) {
    GameServerInfo s;
    s.ID = id;
    s.Name = std::move(name);
    s.IP = std::move(ip);
    s.Port = port;
    s.State = state;
    s.Version = 20261231;
    return s;
}

// Compares field by field and names the failing index through SCOPED_TRACE. The ASSERT on the
// sizes leaves this helper alone, not the calling test, and keeps the loop from indexing past the
// shorter list.
void ExpectSameServers(const ServerListRecord& a, const ServerListRecord& b) {
    ASSERT_EQ(a.servers.size(), b.servers.size());
    for (size_t i = 0; i < a.servers.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(a.servers[i].ID, b.servers[i].ID);
        EXPECT_EQ(a.servers[i].Name, b.servers[i].Name);
        EXPECT_EQ(a.servers[i].IP, b.servers[i].IP);
        EXPECT_EQ(a.servers[i].Port, b.servers[i].Port);
        EXPECT_EQ(a.servers[i].State, b.servers[i].State);
        EXPECT_EQ(a.servers[i].Version, b.servers[i].Version);
    }
    EXPECT_EQ(a.recentId, b.recentId);
}

TEST(ProtocolCodec, LoginRepliesRoundTrip) {
    const ServerListRecord list{
        {Server(11, "一服", "10.0.0.1", 7001, 1), Server(12, "二服", "127.0.0.1", 7002, 2)}, 12};
    // The default record covers the list without servers: the recent id has to be read back
    // although no record stands before it.
    for (const ServerListRecord& l : {list, ServerListRecord{}}) {
        ExpectSameServers(RoundTrip(l, WriteServerList, ReadServerList), l);
    }

    const LoginReplyRecord login{"令牌-token", list};
    const LoginReplyRecord loginBack = RoundTrip(login, WriteLoginReply, ReadLoginReply);
    EXPECT_EQ(loginBack.token, login.token);
    ExpectSameServers(loginBack.list, list);

    // The same list travels inside two different replies here, so both are held to the one server
    // comparison.
    const ServerListByTokenRecord byToken{true, 0, list};
    const auto byTokenBack = RoundTrip(byToken, WriteServerListByTokenReply, ReadServerListByTokenReply);
    EXPECT_TRUE(byTokenBack.ok);
    ExpectSameServers(byTokenBack.list, list);

    const CreateAccountRecord account{"玩家one", "p@ss word"};
    const auto accountBack = RoundTrip(account, WriteCreateAccountReply, ReadCreateAccountReply);
    EXPECT_EQ(accountBack.name, account.name);
    EXPECT_EQ(accountBack.password, account.password);
}

TEST(ProtocolCodec, NoticeListRoundTripsItsItemsAndTheOnlyNotifyFlag) {
    // The second item has three empty texts in a row. Each still has to take its place on the
    // wire, or the fields after it would shift.
    const NoticeListRecord notices{{{1, 1, "公告", "内容\n第二行", "2026-12-31"}, {2, 9, "", "", ""}}, false};
    const NoticeListRecord back = RoundTrip(notices, WriteNoticeList, ReadNoticeList);
    ASSERT_EQ(back.items.size(), 2u);
    EXPECT_FALSE(back.onlyNotify);
    EXPECT_EQ(back.items[0].Content, "内容\n第二行");
    EXPECT_EQ(back.items[1].Type, 9);
    EXPECT_EQ(back.items[1].Title, "");

    // The flag is checked without items too, so it cannot depend on the list being filled.
    const NoticeListRecord flag = RoundTrip(NoticeListRecord{{}, true}, WriteNoticeList, ReadNoticeList);
    EXPECT_TRUE(flag.onlyNotify);
    EXPECT_TRUE(flag.items.empty());
}

TEST(ProtocolCodec, GameReplyHeadsRoundTrip) {
    // A default head is a refusal. RoundTrip's Finish also requires that the reader takes exactly
    // what the writer lays down for a refused head.
    const TokenCheckHead refused = RoundTrip(TokenCheckHead{}, WriteTokenCheckHead, ReadTokenCheckHead);
    EXPECT_FALSE(refused.ok);
    // 46387.5 has an exact binary form, as has 46387.25 below, so comparing with EXPECT_EQ needs
    // no tolerance.
    const TokenCheckHead head{true, 90001, 46387.5, true};
    const TokenCheckHead headBack = RoundTrip(head, WriteTokenCheckHead, ReadTokenCheckHead);
    EXPECT_TRUE(headBack.ok);
    EXPECT_EQ(headBack.roleId, 90001);
    EXPECT_EQ(headBack.adVipDate, 46387.5);
    EXPECT_TRUE(headBack.hasRole);

    const RoleHead role = RoundTrip(RoleHead{"剑客", 2, "封号"}, WriteRoleHead, ReadRoleHead);
    EXPECT_EQ(role.name, "剑客");
    EXPECT_EQ(role.ban, 2);
    EXPECT_EQ(role.message, "封号");

    const SyncDateTimeRecord time =
        RoundTrip(SyncDateTimeRecord{46387.25, 0}, WriteSyncDateTime, ReadSyncDateTime);
    EXPECT_EQ(time.serverTime, 46387.25);
}

// Bytes from the layout, not from the writer: the reader takes them in wire order.
TEST(ProtocolCodec, ServerListReadsHandLaidBytesInWireOrder) {
    // The order is the record count, then id, name, address, port, state and version for the one
    // server, and the recent id after the last record.
    transport::QvBuffer b;
    b.Write(int32_t{1});
    b.Write(uint32_t{12});
    // The name goes in byte by byte instead of through the buffer's own text writing, which would
    // agree with the reader even if both changed. The count has its low byte first: 3, 0, 0, 0
    // reads as 3.
    for (uint8_t byte : {3, 0, 0, 0, 0x8C, 0x4E, 0x0D, 0x67, 0, 0})  // text "二服": N = 2 units + 1
        b.Write(byte);
    b.Write("127.0.0.1");
    b.Write(int32_t{7002});
    b.Write(uint8_t{2});
    b.Write(uint32_t{3});
    b.Write(uint32_t{12});
    MessageReader in(b, 1);
    const ServerListRecord list = ReadServerList(in);
    EXPECT_NO_THROW(in.Finish());
    ASSERT_EQ(list.servers.size(), 1u);
    EXPECT_EQ(list.servers[0].Name, "二服");
    EXPECT_EQ(list.servers[0].Port, 7002);
    EXPECT_EQ(list.servers[0].Version, 3u);
    // InterIP has no bytes in this layout, so the reader leaves it empty.
    EXPECT_EQ(list.servers[0].InterIP, "");
    EXPECT_EQ(list.recentId, 12u);
}

TEST(ProtocolCodec, ServerListNegativeCountIsEmptyAndACutRecordFails) {
    transport::QvBuffer negative;
    // A count of -3 reads as no records, and the reader goes straight on to the recent id, which
    // must come out as 5.
    negative.Write(int32_t{-3});
    negative.Write(uint32_t{5});
    MessageReader in(negative, 1);
    const ServerListRecord list = ReadServerList(in);
    EXPECT_TRUE(list.servers.empty());
    EXPECT_EQ(list.recentId, 5u);

    // One record whose texts and numbers stop after the name: nothing half read survives.
    transport::QvBuffer cut;
    // The count promises one record. After the name, port, state, version and the closing recent
    // id need 4 + 1 + 4 + 4 = 13 bytes by themselves, so the 13 zeros run out once the address
    // text has taken its share.
    cut.Write(int32_t{1});
    cut.Write(uint32_t{9});
    cut.Write("名");
    for (int i = 0; i < 13; ++i)
        cut.Write(uint8_t{0});
    MessageReader cutIn(cut, 1);
    EXPECT_THROW((void)ReadServerList(cutIn), MalformedMessage);
}

TEST(ProtocolCodec, RequestsRoundTrip) {
    const auto store =
        RoundTrip(StoreUserLoginRequest{"store-user-1", "设备-1"}, WriteStoreUserLogin, ReadStoreUserLogin);
    EXPECT_EQ(store.storeUserId, "store-user-1");
    EXPECT_EQ(store.deviceId, "设备-1");

    const auto login = RoundTrip(NameLoginRequest{"hunter", "pass word", 1}, WriteNameLogin, ReadNameLogin);
    EXPECT_EQ(login.name, "hunter");
    EXPECT_EQ(login.password, "pass word");
    EXPECT_EQ(login.one, 1u);

    // The empty password sits between two filled texts, so dropping it on the wire would put the
    // device in its place.
    const auto form =
        RoundTrip(NamePasswordRequest{"名字", "", "device"}, WriteNamePassword, ReadNamePassword);
    EXPECT_EQ(form.name, "名字");
    EXPECT_EQ(form.password, "");
    EXPECT_EQ(form.device, "device");

    // The account is a nested record followed by the outer flag, which checks that the flag is
    // read after the account's last text.
    const auto change = RoundTrip(ChangeSdkAccountRequest{{"token", "sdk", "uid-9", "device"}, true},
                                  WriteChangeSdkAccount, ReadChangeSdkAccount);
    EXPECT_EQ(change.account.token, "token");
    EXPECT_EQ(change.account.sdkUid, "uid-9");
    EXPECT_EQ(change.account.deviceId, "device");
    EXPECT_TRUE(change.useLocal);

    // The two flags differ, so swapping them in the reader or the writer would show.
    const auto check =
        RoundTrip(TokenCheckRequest{"t", 20261231, true, false}, WriteTokenCheck, ReadTokenCheck);
    EXPECT_EQ(check.token, "t");
    EXPECT_EQ(check.version, 20261231);
    EXPECT_TRUE(check.reconnect);
    EXPECT_FALSE(check.data);

    const auto tribe = RoundTrip(CreateTribeRequest{0, "剑客", 3}, WriteCreateTribe, ReadCreateTribe);
    EXPECT_EQ(tribe.roleId, 0);
    EXPECT_EQ(tribe.name, "剑客");
    EXPECT_EQ(tribe.profession, 3);
}

// A request missing its last field or carrying one too many does not read.
TEST(ProtocolCodec, RequestWithAFieldMissingOrOneTooManyFails) {
    struct Case {
        const char* name;
        int32_t extraBytes;  // negative: cut that many bytes off the end
    };
    for (const Case c : {Case{"last field cut", -1}, Case{"a byte too many", 1}}) {
        SCOPED_TRACE(c.name);
        transport::QvBuffer b;
        // The last field is true, so a reader that took a missing flag for false would not pass
        // unnoticed as an equal record.
        WriteTokenCheck(b, {"token", 20261231, false, true});
        if (c.extraBytes > 0) b.Write(uint8_t{0});
        transport::QvBuffer sent;
        const auto bytes = b.Bytes();
        // Only the cut case shortens the copy: with -1 the last byte stays behind, with 1 the
        // whole buffer goes over, including the zero appended above.
        sent.WriteData(bytes.first(bytes.size() - size_t(c.extraBytes < 0 ? -c.extraBytes : 0)));
        MessageReader in(sent, 10000);
        // Both calls stand inside the expectation because the fault may show in either: a cut
        // field while reading, a spare byte when Finish asks for the end.
        EXPECT_THROW(
            {
                (void)ReadTokenCheck(in);
                in.Finish();
            },
            MalformedMessage);
    }
}

}  // namespace
}  // namespace arpg::protocol
