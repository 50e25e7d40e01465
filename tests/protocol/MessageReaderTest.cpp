/*
 * Checks that MessageReader reads typed fields in order from a packet or a plain buffer, and
 * throws MalformedMessage when the payload is short, has a bad count or leaves bytes over. A table
 * case pairs a writer that fills the payload with a reader that parses it, and states either that
 * it passes or where it fails. WritePairs and ReadPairs share one layout, so many cases break it
 * just by claiming a count that differs from the pairs written.
 */
#include "protocol/MessageReader.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "net/transport/QvNwkPacket.h"
#include "protocol/MessageIds.h"

namespace arpg::protocol {
namespace {

using transport::QvNwkPacket;

constexpr uint32_t kId = Id(NetProtocol::EVENT_MLS_GET_SERVERLIST);
// Reported offsets count from the start of the packet, so the expected ones add this to the
// payload offset.
constexpr int32_t kPayload = QvNwkPacket::_DataPos;

struct ReaderCase {
    const char* name;
    std::function<void(QvNwkPacket&)> write;   // the payload as it arrives
    std::function<void(MessageReader&)> read;  // what the parser reads, Finish included
    std::optional<int32_t> failsAt;            // payload offset of the failure; none: it passes
};

// A message of two fields and a list of (i32, i32) pairs, as the parsers read them.
void ReadPairs(MessageReader& in) {
    (void)in.ReadInt32();
    (void)in.ReadString();
    // 8 is the size of one pair. It lets the reader refuse a count that the remaining bytes cannot
    // hold before the loop starts.
    const int32_t n = in.ReadCount(8, "pair");
    for (int32_t i = 0; i < n; ++i) {
        (void)in.ReadInt32();
        (void)in.ReadInt32();
    }
    in.Finish();
}

// The claimed count and the pairs really written are separate so that they can disagree. The
// integer lies at payload offset 0, the text at 4, the count at 12 and the first pair at 16.
void WritePairs(QvNwkPacket& p, int32_t count, int32_t written) {
    p.Write(int32_t{7});
    p.Write("名");  // 4 + 2 * 2 bytes
    p.Write(count);
    for (int32_t i = 0; i < written; ++i) {
        p.Write(i);
        p.Write(i * 10);
    }
}

TEST(MessageReader, FailsTheMessageNamingItsIdAndOffset) {
    // A failure is reported at the start of the field, not where the bytes ran out. Three claimed
    // pairs need 24 bytes and 16 follow, so the count at 12 fails. Near 2^31 the product is
    // 16,000,000,000 bytes, which would wrap in 32 bits. With one of two pairs read, reading stops
    // at 16 + 8 = 24, where the leftover bytes are reported.
    const ReaderCase cases[] = {
        {"good message", [](QvNwkPacket& p) { WritePairs(p, 2, 2); }, ReadPairs, std::nullopt},
        {"empty list", [](QvNwkPacket& p) { WritePairs(p, 0, 0); }, ReadPairs, std::nullopt},
        {"short fixed field", [](QvNwkPacket& p) { p.Write(int16_t{7}); }, ReadPairs, 0},
        {"text shorter than its count",
         [](QvNwkPacket& p) {
             p.Write(int32_t{7});
             p.Write(int32_t{5});
             p.Write(uint16_t{0x540D});
         },
         ReadPairs, 4},
        {"negative text count",
         [](QvNwkPacket& p) {
             p.Write(int32_t{7});
             p.Write(int32_t{-2});
         },
         ReadPairs, 4},
        {"count the bytes left cannot hold", [](QvNwkPacket& p) { WritePairs(p, 3, 2); }, ReadPairs, 12},
        {"count near 2^31", [](QvNwkPacket& p) { WritePairs(p, 2'000'000'000, 1); }, ReadPairs, 12},
        {"negative list count", [](QvNwkPacket& p) { WritePairs(p, -1, 0); }, ReadPairs, 12},
        {"bytes left over", [](QvNwkPacket& p) { WritePairs(p, 1, 2); }, ReadPairs, 24},
        {"byte array shorter than its count",
         [](QvNwkPacket& p) {
             p.Write(int32_t{9});
             p.Write(uint8_t{1});
         },
         [](MessageReader& in) { (void)in.ReadBytes(); }, 0},
        {"signed count passes a negative count", [](QvNwkPacket& p) { p.Write(int32_t{-1}); },
         [](MessageReader& in) {
             EXPECT_EQ(in.ReadSignedCount(25, "server list"), -1);
             in.Finish();
         },
         std::nullopt},
    };
    for (const ReaderCase& c : cases) {
        SCOPED_TRACE(c.name);
        QvNwkPacket packet(transport::NPT_ACK);
        packet.SetPacketID(kId);
        c.write(packet);
        // Skips the header, so the first read meets the first payload byte.
        packet.SetReadOffset(kPayload);
        MessageReader in(packet);
        if (!c.failsAt) {
            EXPECT_NO_THROW(c.read(in));
            continue;
        }
        try {
            c.read(in);
            // Records the failure without leaving the loop, so the remaining cases still run.
            ADD_FAILURE() << "the message was accepted";
        } catch (const MalformedMessage& e) {
            EXPECT_EQ(e.Id(), kId);
            EXPECT_EQ(e.Offset(), kPayload + *c.failsAt);
            const std::string what = e.what();
            EXPECT_NE(what.find(std::to_string(kId)), std::string::npos) << what;
            EXPECT_NE(what.find("EVENT_MLS_GET_SERVERLIST"), std::string::npos) << what;
            EXPECT_NE(what.find("offset " + std::to_string(kPayload + *c.failsAt)), std::string::npos)
                << what;
        }
    }
}

TEST(MessageReader, ReadsFieldsAsTheWriterWroteThem) {
    transport::QvBuffer b;
    b.Write(int8_t{-3});
    // Read as signed, this value would come back as -1; the 64-bit one below does not fit in 32
    // bits. Both expose a wrong width or sign.
    b.Write(uint16_t{65535});
    b.Write(int64_t{-5'000'000'000});
    b.Write(1.5f);
    b.Write(true);
    b.Write("");
    b.Write("装备");
    b.WriteBytes(std::vector<uint8_t>{1, 2, 3});
    MessageReader in(b, 42);
    EXPECT_EQ(in.ReadInt8(), -3);
    EXPECT_EQ(in.ReadUInt16(), 65535);
    EXPECT_EQ(in.ReadInt64(), -5'000'000'000);
    EXPECT_EQ(in.ReadFloat(), 1.5f);
    EXPECT_TRUE(in.ReadBoolean());
    EXPECT_EQ(in.ReadString(), "");
    EXPECT_EQ(in.ReadString(), "装备");
    EXPECT_EQ(in.ReadBytes(), (std::vector<uint8_t>{1, 2, 3}));
    EXPECT_EQ(in.Remaining(), 0);
    EXPECT_NO_THROW(in.Finish());
    // A plain buffer names the id it was given; a further read fails at the end.
    try {
        (void)in.ReadUInt8();
        ADD_FAILURE() << "read past the end";
    } catch (const MalformedMessage& e) {
        EXPECT_EQ(e.Id(), 42u);
        // The buffer is used up, so the failing read starts exactly at its size.
        EXPECT_EQ(e.Offset(), b.GetAllDataSize());
    }
}

}  // namespace
}  // namespace arpg::protocol
