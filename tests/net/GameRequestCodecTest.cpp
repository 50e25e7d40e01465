// The readers of the game requests the bundled server will answer, against bytes laid out by
// hand: each reads its request whole and writes it back byte for byte, and every shorter cut
// of it is refused as malformed.

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "GameReplyFixture.h"
#include "protocol/EquipMessages.h"
#include "protocol/ItemMessages.h"
#include "protocol/MessageReader.h"
#include "protocol/ReplyParts.h"
#include "protocol/SmeltMessages.h"

namespace arpg::protocol {
namespace {

using nettest::Bytes;
using transport::QvBuffer;

// One request: its name for the trace, its bytes laid by hand, and the reader and writer that must
// agree on them.
struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    // The value read goes straight into the writer, so one comparison of bytes covers both
    // directions. When the reader throws, the writer never runs.
    std::function<void(MessageReader&, QvBuffer&)> readThenWrite;
};

TEST(GameRequestCodec, ReadersTakeTheLaidOutBytesWholeAndRefuseEveryCut) {
    const Case cases[] = {
        {"dress", Bytes().I32(2).I64(502).I32(1).Get(),
         [](MessageReader& in, QvBuffer& out) { WriteDressRole(out, ReadDressRole(in)); }},
        {"refine", Bytes().I64(501).I32(2).I32(-1).Bool(true).Get(),
         [](MessageReader& in, QvBuffer& out) { WriteXiLianStart(out, ReadXiLianStart(in)); }},
        {"piece id", Bytes().I64(-7).Get(),
         [](MessageReader& in, QvBuffer& out) { WritePieceId(out, ReadPieceId(in)); }},
        {"lock or storage", Bytes().Bool(true).I64(601).Get(),
         [](MessageReader& in, QvBuffer& out) { WritePieceFlag(out, ReadPieceFlag(in)); }},
        {"sell", Bytes().I64(0).I32(-2).Get(),
         [](MessageReader& in, QvBuffer& out) { WriteSell(out, ReadSell(in)); }},
        {"enhance", Bytes().I64(10).Get(),
         [](MessageReader& in, QvBuffer& out) { WriteEnhance(out, ReadEnhance(in)); }},
        {"smelt", Bytes().I32(2).I64(501).I64(502).Get(),
         [](MessageReader& in, QvBuffer& out) { WriteIds(out, ReadIds(in, "piece")); }},
        {"one i32", Bytes().I32(1001).Get(),
         [](MessageReader& in, QvBuffer& out) { WriteInt32Field(out, ReadInt32Field(in)); }},
        {"item and count", Bytes().I32(5001).I32(2).Get(),
         [](MessageReader& in, QvBuffer& out) { WriteItemCount(out, ReadItemCount(in)); }},
        {"text", Bytes().Text(u"新?名字").Get(),
         [](MessageReader& in, QvBuffer& out) { WriteTextField(out, ReadTextField(in)); }},
        {"settings", Bytes().I32(2).I32(101).I32(0).I32(102).I32(1).Get(),
         [](MessageReader& in, QvBuffer& out) { WriteIdValues(out, ReadIdValues(in, "setting")); }},
        {"read mail", Bytes().I32(0).Bool(false).Get(),
         [](MessageReader& in, QvBuffer& out) { WriteReadMail(out, ReadReadMail(in)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The upper bound is included: "dress" is 4 + 8 + 4 = 16 bytes, so cuts 0 to 15 must throw
        // and the pass at 16 is the whole request. Each pass builds a fresh buffer and reader,
        // because a read moves through them.
        for (size_t cut = 0; cut <= c.bytes.size(); ++cut) {
            QvBuffer in;
            in.WriteData(std::span<const uint8_t>(c.bytes).first(cut));
            MessageReader reader(in, 1);
            QvBuffer out;
            if (cut < c.bytes.size()) {
                EXPECT_THROW(c.readThenWrite(reader, out), MalformedMessage) << "cut at " << cut;
                continue;
            }
            c.readThenWrite(reader, out);
            // Finish comes after the last field and must accept a request that ends exactly there.
            EXPECT_NO_THROW(reader.Finish());
            EXPECT_EQ(std::vector<uint8_t>(out.Bytes().begin(), out.Bytes().end()), c.bytes);
        }
    }
}

TEST(GameRequestCodec, ListCountsTheBytesCannotHoldAreRefused) {
    // After the count the buffer holds two ids, 16 bytes, so a count of 2 would fit. -1 is
    // negative and 3 would need 24 bytes. 0x7FFFFFFF times 8 overflows 32 bits (it wraps to -8),
    // so a length check done in 32-bit arithmetic could let it through. The count must be refused
    // before it sizes a list.
    for (int32_t count : {-1, 3, 0x7FFFFFFF}) {
        SCOPED_TRACE(count);
        QvBuffer in;
        in.WriteData(Bytes().I32(count).I64(1).I64(2).Get());
        MessageReader reader(in, 1);
        EXPECT_THROW((void)ReadIds(reader, "piece"), MalformedMessage);
    }
}

}  // namespace
}  // namespace arpg::protocol
