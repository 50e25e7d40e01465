/*
 * Pins down the byte format of QvBuffer and its behaviour on short or malformed input. The write
 * tests compare the stored bytes with literal arrays, and many read tests start from hand-made
 * bytes, so an error in the encoder cannot hide one in the decoder. Reads and writes move two
 * separate offsets over one stream; several tests check them after a refused or short read,
 * because the next read continues from there.
 */
#include "net/transport/QvBuffer.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace arpg::transport {
namespace {

std::vector<uint8_t> BytesOf(const QvBuffer& b) {
    return {b.Bytes().begin(), b.Bytes().end()};
}

// Stores the bytes as they are, without a count in front, and leaves the read offset at 0 and the
// write offset at the end.
QvBuffer FromBytes(std::vector<uint8_t> bytes) {
    QvBuffer b;
    b.WriteData(bytes);
    return b;
}

struct WriteCase {
    const char* name;
    std::function<void(QvBuffer&)> write;
    std::vector<uint8_t> bytes;
};

// Text is an int32 count, the UTF-16 units and a zero unit, with the count including that zero:
// "AB" gives 3, then 41 00 42 00 00 00. An empty text therefore still takes 6 bytes.
TEST(QvBuffer, WritesEncodeLittleEndianWithoutPadding) {
    const WriteCase cases[] = {
        {"int 7", [](QvBuffer& b) { b.Write(int32_t{7}); }, {0x07, 0, 0, 0}},
        {"long -2",
         [](QvBuffer& b) { b.Write(int64_t{-2}); },
         {0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
        {"bool true", [](QvBuffer& b) { b.Write(true); }, {0x01}},
        {"bool false", [](QvBuffer& b) { b.Write(false); }, {0x00}},
        {"sbyte -1", [](QvBuffer& b) { b.Write(int8_t{-1}); }, {0xFF}},
        {"ushort 0x1234", [](QvBuffer& b) { b.Write(uint16_t{0x1234}); }, {0x34, 0x12}},
        {"uint max",
         [](QvBuffer& b) { b.Write(std::numeric_limits<uint32_t>::max()); },
         {0xFF, 0xFF, 0xFF, 0xFF}},
        // IEEE-754: 1.0f = 0x3F800000, 1.0 = 0x3FF0000000000000.
        {"float 1", [](QvBuffer& b) { b.Write(1.0f); }, {0x00, 0x00, 0x80, 0x3F}},
        {"double 1", [](QvBuffer& b) { b.Write(1.0); }, {0, 0, 0, 0, 0, 0, 0xF0, 0x3F}},
        {"text AB", [](QvBuffer& b) { b.Write("AB"); }, {0x03, 0, 0, 0, 0x41, 0x00, 0x42, 0x00, 0x00, 0x00}},
        {"empty text", [](QvBuffer& b) { b.Write(""); }, {0x01, 0, 0, 0, 0x00, 0x00}},
        // U+6210 U+529F as UTF-16LE.
        {"CJK text", [](QvBuffer& b) { b.Write("成功"); }, {0x03, 0, 0, 0, 0x10, 0x62, 0x9F, 0x52, 0, 0}},
        // U+1F600 takes a surrogate pair: two code units, so the count is 3.
        {"astral text",
         [](QvBuffer& b) { b.Write("\xF0\x9F\x98\x80"); },
         {0x03, 0, 0, 0, 0x3D, 0xD8, 0x00, 0xDE, 0, 0}},
        {"byte array",
         [](QvBuffer& b) {
             b.WriteBytes(std::vector<uint8_t>{9, 8});
         },
         {0x02, 0, 0, 0, 9, 8}},
        {"raw slice",
         [](QvBuffer& b) {
             // Unlike WriteBytes, WriteData puts no count in front; start 1 and length 2 pick 2
             // and 3 out of the four bytes.
             b.WriteData(std::vector<uint8_t>{1, 2, 3, 4}, 1, 2);
         },
         {2, 3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QvBuffer b;
        c.write(b);
        EXPECT_EQ(BytesOf(b), c.bytes);
        EXPECT_EQ(b.GetWriteOffset(), static_cast<int32_t>(c.bytes.size()));
    }
}

TEST(QvBuffer, EveryValueReadsBackInWriteOrder) {
    QvBuffer b;
    // Several values lie beyond the signed range of their width, so a reader of the wrong
    // signedness shows up: 60000 taken as int16 would come out as -5536.
    b.Write(int8_t{-5});
    b.Write(uint8_t{250});
    b.Write(int16_t{-30000});
    b.Write(uint16_t{60000});
    b.Write(int32_t{-2'000'000'000});
    b.Write(uint32_t{4'000'000'000u});
    b.Write(int64_t{-9'000'000'000'000'000'000});
    b.Write(uint64_t{18'000'000'000'000'000'000u});
    b.Write(-1.5f);
    b.Write(45000.25);  // an OLE date: 2023-03-15 06:00
    b.Write(true);
    b.Write("名字 name");
    b.Write("");
    b.WriteBytes(std::vector<uint8_t>{1, 2, 3});
    EXPECT_EQ(b.ReadInt8(), -5);
    EXPECT_EQ(b.ReadUInt8(), 250);
    EXPECT_EQ(b.ReadInt16(), -30000);
    EXPECT_EQ(b.ReadUInt16(), 60000);
    EXPECT_EQ(b.ReadInt32(), -2'000'000'000);
    EXPECT_EQ(b.ReadUInt32(), 4'000'000'000u);
    EXPECT_EQ(b.ReadInt64(), -9'000'000'000'000'000'000);
    EXPECT_EQ(b.ReadUInt64(), 18'000'000'000'000'000'000u);
    EXPECT_EQ(b.ReadFloat(), -1.5f);
    EXPECT_EQ(b.ReadDouble(), 45000.25);
    EXPECT_TRUE(b.ReadBoolean());
    EXPECT_EQ(b.ReadString(), "名字 name");
    EXPECT_EQ(b.ReadString(), "");
    EXPECT_EQ(b.ReadBytes(), (std::vector<uint8_t>{1, 2, 3}));
    // Nothing is left over: 43 bytes of fixed values, 20 and 6 for the two texts and 7 for the
    // array make 76.
    EXPECT_EQ(b.GetReadOffset(), b.GetAllDataSize());
}

// A fixed-size read that lacks bytes returns 0 and consumes nothing, so it is the unmoved offset
// that tells it from a stored zero.
TEST(QvBuffer, ShortFixedReadGivesZeroAndKeepsItsOffset) {
    QvBuffer empty;
    EXPECT_EQ(empty.GetAllDataSize(), 0);
    EXPECT_EQ(empty.ReadInt32(), 0);
    EXPECT_EQ(empty.GetReadOffset(), 0);
    EXPECT_FALSE(empty.ReadBoolean());

    QvBuffer three = FromBytes({0xAA, 0xBB, 0xCC});
    EXPECT_EQ(three.ReadInt32(), 0);
    EXPECT_EQ(three.GetReadOffset(), 0);
    EXPECT_EQ(three.ReadUInt8(), 0xAA);
    // Two bytes are left, too few for an int64; since that read leaves them alone, the uint16 read
    // gets BB as its low byte and CC as its high one.
    EXPECT_EQ(three.ReadInt64(), 0);
    EXPECT_EQ(three.ReadUInt16(), 0xCCBB);
}

TEST(QvBuffer, BooleanIsTrueForAnyNonZeroByte) {
    QvBuffer b = FromBytes({0x02, 0x00, 0xFF});
    EXPECT_TRUE(b.ReadBoolean());
    EXPECT_FALSE(b.ReadBoolean());
    EXPECT_TRUE(b.ReadBoolean());
}

struct ShortRecordCase {
    const char* name;
    std::vector<uint8_t> bytes;
    int32_t offsetAfter;  // where the read offset is once the text or array read has run
};

// Unlike a short fixed read, a text whose body is incomplete moves the offset past its 4-byte
// count. If the count itself is cut off, the offset stays at 0.
TEST(QvBuffer, ShortTextGivesEmptyAndConsumesOnlyItsCount) {
    const ShortRecordCase cases[] = {
        // Count 5 wants 10 bytes behind it; only 6 are there.
        {"count 5, 6 bytes", {0x05, 0, 0, 0, 0x41, 0, 0x42, 0, 0, 0}, 4},
        {"count 0", {0, 0, 0, 0, 0x41}, 4},
        {"count missing", {0x05, 0}, 0},
        // 2 * count would overflow 32 bits.
        {"count 2^31-1", {0xFF, 0xFF, 0xFF, 0x7F, 0x41, 0}, 4},
        {"count 1 = empty text", {0x01, 0, 0, 0, 0x00, 0x00}, 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QvBuffer b = FromBytes(c.bytes);
        EXPECT_EQ(b.ReadString(), "");
        EXPECT_EQ(b.GetReadOffset(), c.offsetAfter);
    }
}

TEST(QvBuffer, ShortByteArrayGivesEmptyAndConsumesOnlyItsCount) {
    QvBuffer b = FromBytes({0x04, 0, 0, 0, 1, 2, 3});
    EXPECT_TRUE(b.ReadBytes().empty());
    EXPECT_EQ(b.GetReadOffset(), 4);
    EXPECT_EQ(b.ReadUInt8(), 1);
}

// A negative count throws, whereas one that is merely too large gives an empty result. The bytes
// here decode to -1 and to -2147483648, the lowest int32.
TEST(QvBuffer, NegativeCountIsMalformed) {
    QvBuffer text = FromBytes({0xFF, 0xFF, 0xFF, 0xFF, 0, 0});
    EXPECT_THROW((void)text.ReadString(), MalformedPacket);
    QvBuffer bytes = FromBytes({0x00, 0x00, 0x00, 0x80});
    EXPECT_THROW((void)bytes.ReadBytes(), MalformedPacket);
}

// 0xD800 opens a surrogate pair, but the terminator follows; the reader substitutes U+FFFD, which
// is EF BF BD in UTF-8.
TEST(QvBuffer, UnpairedSurrogateReadsAsReplacementCharacter) {
    QvBuffer b = FromBytes({0x02, 0, 0, 0, 0x00, 0xD8, 0, 0});
    EXPECT_EQ(b.ReadString(), "\xEF\xBF\xBD");
}

TEST(QvBuffer, NullTextIsACallerError) {
    QvBuffer b;
    const char* none = nullptr;
    EXPECT_THROW(b.Write(none), std::invalid_argument);
    EXPECT_EQ(b.GetAllDataSize(), 0);
}

// The end, offset 4 here, is a valid position, and a refused move leaves the offset where it was.
TEST(QvBuffer, OffsetsStayInsideTheStream) {
    QvBuffer b = FromBytes({1, 2, 3, 4});
    EXPECT_TRUE(b.SetReadOffset(4));
    EXPECT_FALSE(b.SetReadOffset(5));
    EXPECT_EQ(b.GetReadOffset(), 4);
    EXPECT_FALSE(b.SetReadOffset(-1));
    EXPECT_FALSE(b.MoveReadOffset(-5));
    EXPECT_TRUE(b.MoveReadOffset(-4));
    EXPECT_EQ(b.GetReadOffset(), 0);
    EXPECT_FALSE(b.MoveWriteOffset(1));
    EXPECT_EQ(b.GetWriteOffset(), 4);
    b.MoveReadOffsetEnd(0);
    EXPECT_EQ(b.GetReadOffset(), 4);
}

TEST(QvBuffer, RewriteOverwritesInPlaceAndNeverShrinks) {
    QvBuffer b = FromBytes({1, 2, 3, 4, 5, 6});
    b.ResetWrite();
    b.Write(int32_t{-1});
    EXPECT_EQ(BytesOf(b), (std::vector<uint8_t>{0xFF, 0xFF, 0xFF, 0xFF, 5, 6}));
    EXPECT_EQ(b.GetAllDataSize(), 6);
    // Past the end it extends.
    b.Write(int32_t{0x01020304});
    EXPECT_EQ(BytesOf(b), (std::vector<uint8_t>{0xFF, 0xFF, 0xFF, 0xFF, 4, 3, 2, 1}));
}

// Reads at a given position without moving the read offset. From position 3 there are just 44 and
// 55, which make 0x5544; a position outside the stream gives 0.
TEST(QvBuffer, ReadUInt32ByPosCountsMissingBytesAsZero) {
    QvBuffer b = FromBytes({0x11, 0x22, 0x33, 0x44, 0x55});
    EXPECT_EQ(b.ReadUInt32ByPos(0), 0x44332211u);
    EXPECT_EQ(b.ReadUInt32ByPos(3), 0x5544u);
    EXPECT_EQ(b.ReadUInt32ByPos(5), 0u);
    EXPECT_EQ(b.ReadUInt32ByPos(6), 0u);
    EXPECT_EQ(b.ReadUInt32ByPos(-1), 0u);
    EXPECT_EQ(b.GetReadOffset(), 0);
}

// With its write offset at 0, a write to the copy would start over the first value instead of
// appending.
TEST(QvBuffer, CopyHoldsTheWholeStreamWithOffsetsAtZero) {
    QvBuffer original;
    original.Write(int32_t{42});
    original.Write(int32_t{43});
    (void)original.ReadInt32();
    const QvBuffer copy(original);
    EXPECT_EQ(BytesOf(copy), BytesOf(original));
    EXPECT_EQ(copy.GetReadOffset(), 0);
    EXPECT_EQ(copy.GetWriteOffset(), 0);
}

}  // namespace
}  // namespace arpg::transport
