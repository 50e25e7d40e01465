/*
 * Feeds hand-written buffers to the readers of login-side replies and checks the fields that come
 * out. A test writes its fields in the order the reader takes them, so the writes double as a
 * description of the wire layout. What a negative count means depends on the reply: an empty
 * server list, a flag in the notice list, a failed read in the login reply.
 */
#include "net/LoginReplies.h"

#include <gtest/gtest.h>

namespace arpg::net {
namespace {

// The argument types set the field widths: state takes one byte, port and version four. InterIP is
// not part of the record, so the reader leaves it empty.
void WriteServer(transport::QvBuffer& b, uint32_t id, const char* name, const char* ip, int32_t port,
                 uint8_t state) {
    b.Write(id);
    b.Write(name);
    b.Write(ip);
    b.Write(port);
    b.Write(state);
    b.Write(uint32_t{3});  // version
}

TEST(ReadServerList, ReadsRecordsInWireOrderThenTheRecentId) {
    transport::QvBuffer b;
    b.Write(int32_t{2});
    WriteServer(b, 11, "一服", "10.0.0.1", 7001, 1);
    WriteServer(b, 12, "二服", "127.0.0.1", 7002, 2);
    b.Write(uint32_t{12});
    const auto list = ReadServerList(b);
    ASSERT_EQ(list.servers.size(), 2u);
    EXPECT_EQ(list.servers[0].ID, 11u);
    EXPECT_EQ(list.servers[1].Name, "二服");
    EXPECT_EQ(list.servers[1].IP, "127.0.0.1");
    EXPECT_EQ(list.servers[1].Port, 7002);
    EXPECT_EQ(list.servers[1].State, 2);
    EXPECT_EQ(list.servers[1].Version, 3u);
    EXPECT_EQ(list.servers[1].InterIP, "");
    EXPECT_EQ(list.recentId, 12u);
    // The reader must stop exactly at the end; a skipped or doubled field would show here even if
    // the values happened to match.
    EXPECT_EQ(b.GetReadOffset(), b.GetAllDataSize());
}

TEST(ReadServerList, NegativeCountIsEmptyAndAnImpossibleCountIsRefused) {
    transport::QvBuffer negative;
    negative.Write(int32_t{-3});
    // With a negative count no records are skipped over: the next four bytes are already the
    // recent id.
    negative.Write(uint32_t{5});
    const auto list = ReadServerList(negative);
    EXPECT_TRUE(list.servers.empty());
    EXPECT_EQ(list.recentId, 5u);

    // Two billion records announced with nothing behind: no allocation, no long loop.
    transport::QvBuffer huge;
    huge.Write(int32_t{2'000'000'000});
    huge.Write(uint32_t{0});
    EXPECT_THROW((void)ReadServerList(huge), transport::MalformedPacket);
}

TEST(ReadServerList, RecordCutShortReadsAsZerosAndEmptyTexts) {
    transport::QvBuffer b;
    b.Write(int32_t{1});
    b.Write(uint32_t{9});
    // The 13 zeros below are 4 for the IP count, 4 for the port, 1 for the state and 4 for the
    // version.
    b.Write("名");
    // Zeros where the IP count, port, state and version go; the recent id is missing.
    for (int i = 0; i < 13; ++i)
        b.Write(uint8_t{0});
    const auto list = ReadServerList(b);
    ASSERT_EQ(list.servers.size(), 1u);
    EXPECT_EQ(list.servers[0].ID, 9u);
    EXPECT_EQ(list.servers[0].Name, "名");
    EXPECT_EQ(list.servers[0].IP, "");
    EXPECT_EQ(list.servers[0].Port, 0);
    EXPECT_EQ(list.recentId, 0u);
}

TEST(ReadNoticeList, EmptyListWithOnlyNotifyFromTheCountSign) {
    transport::QvBuffer zero;
    zero.Write(int32_t{0});
    auto empty = ReadNoticeList(zero);
    EXPECT_TRUE(empty.items.empty());
    EXPECT_FALSE(empty.onlyNotify);

    transport::QvBuffer negative;
    negative.Write(int32_t{-1});
    // The sign carries the flag, and the list stays empty: -1 sets onlyNotify, 0 does not.
    EXPECT_TRUE(ReadNoticeList(negative).onlyNotify);

    transport::QvBuffer one;
    one.Write(int32_t{1});
    one.Write(int32_t{4});
    one.Write(int32_t{1});
    one.Write("公告");
    one.Write("欢迎");
    one.Write("2026-12-31");
    auto list = ReadNoticeList(one);
    ASSERT_EQ(list.items.size(), 1u);
    EXPECT_EQ(list.items[0].Id, 4);
    EXPECT_EQ(list.items[0].MyType(), BoardCastType::Normal);
    EXPECT_EQ(list.items[0].Content, "欢迎");
    EXPECT_EQ(list.items[0].Time, "2026-12-31");
}

TEST(ReadLoginReply, NegativeTextCountFailsTheRead) {
    transport::QvBuffer b;
    // The -2 stands where the length of the reply's first text goes.
    b.Write(int32_t{-2});
    EXPECT_THROW((void)ReadLoginReply(b), transport::MalformedPacket);
}

}  // namespace
}  // namespace arpg::net
