// Lenient cell parsers, the little-endian stream and the small utilities.

#include <gtest/gtest.h>

#include <cmath>

#include "gamedata/format/ByteHelper.h"
#include "gamedata/format/MmoMemoryStream.h"
#include "gamedata/format/NetworkHelper.h"
#include "gamedata/format/SecurityUtil.h"
#include "gamedata/format/StringUtil.h"
#include "gamedata/format/ZlibHelper.h"
#include "platform/runtime/LoadError.h"

namespace arpg::format {
namespace {

// Parsing has no failure result: text that is not a whole number reads 0, and so does a number
// outside the target type. That is why 2147483648 is 0 as an int but keeps its value as a long.
TEST(StringUtil, WholeNumberCellsReadZeroUnlessTheyAreWholeNumbers) {
    struct Case {
        const char* text;
        int32_t asInt;
        int64_t asLong;
    };
    // Blanks around a number are dropped, but one between the sign and the digits makes the text
    // no number, so " 12 " is 12 and "- 3" is 0. A fraction is not cut to its whole part: 1.5
    // reads 0, not 1.
    const Case cases[] = {
        {"12", 12, 12},
        {" 12 ", 12, 12},
        {"+5", 5, 5},
        {"-7", -7, -7},
        {"1.5", 0, 0},
        {"abc", 0, 0},
        {"", 0, 0},
        {"12a", 0, 0},
        {"2147483647", 2147483647, 2147483647},
        {"2147483648", 0, 2147483648LL},
        {"-9223372036854775808", 0, INT64_MIN},
        {"99999999999999999999", 0, 0},
        {"- 3", 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const std::string text = c.text;
        EXPECT_EQ(StringUtil::ToInt(&text), c.asInt);
        EXPECT_EQ(StringUtil::ToLong(&text), c.asLong);
    }
    // A null pointer is what the grid parser returns for a missing column, so it has to read as 0
    // like an empty cell.
    EXPECT_EQ(StringUtil::ToInt(nullptr), 0);
    EXPECT_EQ(StringUtil::ToLong(nullptr), 0);
}

// Commas are skipped as group separators, so 1,000.5 reads 1000.5. The words nan and inf count as
// text and give 0, which keeps such values out of later arithmetic.
TEST(StringUtil, FloatCellsTakeFractionsExponentsAndGroupSeparators) {
    struct Case {
        const char* text;
        float value;
    };
    const Case cases[] = {{"1.5", 1.5f},   {"-2e3", -2000.0f}, {"1,000.5", 1000.5f}, {" .25 ", 0.25f},
                          {"+3", 3.0f},    {"x", 0.0f},        {"nan", 0.0f},        {"inf", 0.0f},
                          {"1.5.2", 0.0f}, {"", 0.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const std::string text = c.text;
        // Each expected value has an exact float form, so plain equality works without a
        // tolerance.
        EXPECT_EQ(StringUtil::ToFloat(&text), c.value);
    }
    EXPECT_EQ(StringUtil::ToFloat(nullptr), 0.0f);
}

// The stream stores no type marks, so the reads have to follow the order and widths of the writes
// exactly; one wrong width would shift every value after it.
TEST(MmoMemoryStream, WritesReadBackAndMissingBytesReadAsZero) {
    MmoMemoryStream out;
    out.WriteShort(-2);
    out.WriteUShort(65535);
    out.WriteInt(-123456);
    out.WriteUInt(4000000000u);
    out.WriteLong(-5);
    out.WriteULong(~0ull);
    out.WriteFloat(1.5f);
    out.WriteDouble(-0.25);
    out.WriteBool(true);
    out.WriteUtf8String("法师");
    out.WriteUtf8String("");
    // The two raw bytes are added to a copy of the output to get contents that the writes above do
    // not produce.
    std::vector<uint8_t> bytes = out.Written();
    bytes.push_back(2);     // a bool byte that is neither 0 nor 1
    bytes.push_back(0x34);  // half an int

    MmoMemoryStream in(bytes);
    EXPECT_EQ(in.ReadShort(), -2);
    EXPECT_EQ(in.ReadUShort(), 65535);
    EXPECT_EQ(in.ReadInt(), -123456);
    EXPECT_EQ(in.ReadUInt(), 4000000000u);
    EXPECT_EQ(in.ReadLong(), -5);
    EXPECT_EQ(in.ReadULong(), ~0ull);
    EXPECT_EQ(in.ReadFloat(), 1.5f);
    EXPECT_EQ(in.ReadDouble(), -0.25);
    EXPECT_TRUE(in.ReadBool());
    EXPECT_EQ(in.ReadUtf8String(), "法师");
    EXPECT_EQ(in.ReadUtf8String(), "");
    EXPECT_FALSE(in.ReadBool());  // 2 is not true
    // The one byte left becomes the low byte and the three missing ones read as zero, which gives
    // 0x00000034.
    EXPECT_EQ(in.ReadInt(), 0x34);
    EXPECT_FALSE(in.ReadBool());  // end of data
    EXPECT_EQ(in.ReadLong(), 0);
}

// The length is stored in 16 bits, so 65535 bytes is the longest text that can be described.
TEST(MmoMemoryStream, TextLengthLimitIs65535Bytes) {
    MmoMemoryStream out;
    EXPECT_NO_THROW(out.WriteUtf8String(std::string(65535, 'a')));
    const std::size_t before = out.Written().size();
    try {
        out.WriteUtf8String(std::string(65536, 'a'));
        FAIL() << "no failure";
    } catch (const runtime::LoadError& e) {
        EXPECT_STREQ(e.what(), "字符串超出范围");
    }
    // The refused text must leave nothing behind, not even its length, or a later read would lose
    // its place.
    EXPECT_EQ(out.Written().size(), before);
}

// The block starts with a 32-bit length that claims over two billion bytes while only two follow.
// Space must not be set aside on the strength of that claim.
TEST(MmoMemoryStream, ByteBlockLongerThanTheDataIsBounded) {
    MmoMemoryStream out;
    out.WriteInt(0x7FFFFFFF);
    out.WriteUShort(0x0102);
    MmoMemoryStream in(out.Written());
    const auto block = in.ReadBytes();
    ASSERT_GE(block.size(), 2u);
    EXPECT_LE(block.size(), std::size_t(1) << 20);
    // The two data bytes come from 0x0102 in little-endian order, so 0x02 is first once the length
    // has been read.
    EXPECT_EQ(block[0], 0x02);
}

TEST(ZlibHelper, RoundTripsAndRejectsBrokenStreams) {
    std::vector<uint8_t> data(10000);
    for (std::size_t i = 0; i < data.size(); ++i)
        data[i] = uint8_t(i * 7 % 251);
    const auto packed = ZlibHelper::CompressBytes(data, 9);
    EXPECT_EQ(ZlibHelper::DeCompressBytes(packed), data);
    // Half of a packed stream has no proper end. The helper must throw rather than hand back the
    // part it managed to unpack.
    std::vector<uint8_t> cut(packed.begin(), packed.begin() + std::ptrdiff_t(packed.size() / 2));
    EXPECT_THROW((void)ZlibHelper::DeCompressBytes(cut), runtime::LoadError);
    EXPECT_THROW((void)ZlibHelper::DeCompressBytes(packed, 100), runtime::LoadError);  // over the limit
    EXPECT_EQ(ZlibHelper::DecompressString(ZlibHelper::CompressString("猎手 hunter", 6)), "猎手 hunter");
}

// One, two and three input bytes cover the possible paddings: two signs, one sign and none.
TEST(SecurityUtil, Base64RoundTripAndRejectsOtherText) {
    const struct {
        const char* text;
        const char* base64;
    } cases[] = {{"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"剑", "5YmR"}};
    for (const auto& c : cases) {
        EXPECT_EQ(SecurityUtil::EncodeBase64(c.text), c.base64);
        EXPECT_EQ(SecurityUtil::DecodeBase64(c.base64), c.text);
    }
    // In turn: a length that is no multiple of four, too much padding, a character outside the
    // alphabet, and padding in front of the data.
    for (const char* bad : {"Zg=", "Z===", "Zm9v!A==", "=Zm9"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW((void)SecurityUtil::DecodeBase64(bad), runtime::LoadError);
    }
    // The text decodes to the single byte 0xFF, which cannot stand in UTF-8.
    EXPECT_EQ(SecurityUtil::DecodeBase64("/w=="), "/w==");  // not UTF-8: the text comes back unchanged
}

TEST(SmallUtilities, HexAndEndpoints) {
    const std::vector<uint8_t> bytes = {0x0A, 0xFF, 0x10};
    EXPECT_EQ(ByteHelper::ToHex(bytes), "0AFF10");
    // Five bytes are asked for from index 1 but only two are left, so the range is cut to FF10.
    EXPECT_EQ(ByteHelper::ToHex(bytes, 1, 5), "FF10");
    // The expected string is given its length so that it is compared as exactly two bytes.
    EXPECT_EQ(StringHelper::HexToBytes("0aFF"), std::string("\x0a\xff", 2));
    try {
        (void)StringHelper::HexToBytes("abc");
        FAIL();
    } catch (const runtime::LoadError& e) {
        EXPECT_STREQ(e.what(), "The binary key cannot have an odd number of digits: abc");
    }
    std::vector<uint8_t> target(4);
    // Two bytes at offset 2 just fit in four, low byte first. The four-byte write below would need
    // six, so it returns false.
    EXPECT_TRUE(ByteHelper::WriteTo<uint16_t>(target, 2, 0x1234));
    EXPECT_EQ(target[2], 0x34);
    EXPECT_FALSE(ByteHelper::WriteTo<uint32_t>(target, 2, 1));
    EXPECT_EQ(MathHelper::Clamp(5, 1, 3), 3);
    EXPECT_EQ(MathHelper::Clamp(-1, 1, 3), 1);

    auto ep = NetworkHelper::ToIPEndPoint("127.0.0.1:8080");
    ASSERT_TRUE(ep);
    EXPECT_EQ(ep->address, "127.0.0.1");
    EXPECT_EQ(ep->port, 8080);
    EXPECT_TRUE(NetworkHelper::ToIPEndPoint("[::1]:9")->isV6);
    // In turn: a host name instead of an address, an empty port, a port above 65535, no port at
    // all, and a letter after the digits.
    for (const char* bad : {"localhost:80", "127.0.0.1:", "127.0.0.1:70000", "127.0.0.1", "1.2.3.4:8x"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(NetworkHelper::ToIPEndPoint(bad));
    }
}

}  // namespace
}  // namespace arpg::format
