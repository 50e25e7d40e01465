/*
 * Pins the byte layout of packets by comparing whole buffers and by reading fields back through
 * the getters. The kind given to the constructor decides the header: requests and acks have 28
 * bytes including token and result, messages have 20 without them, and an empty packet or unknown
 * kind has none.
 */
#include "net/transport/QvNwkPacket.h"

#include <gtest/gtest.h>

#include <vector>

namespace arpg::transport {
namespace {

std::vector<uint8_t> BytesOf(const QvBuffer& b) {
    return {b.Bytes().begin(), b.Bytes().end()};
}

TEST(QvNwkPacket, RequestHeaderEncodesAsOnTheWire) {
    QvNwkPacket request(NPT_REQUEST);
    request.SetPacketID(100032);
    request.SetPacketToken(5);
    request.SetPacketRealSize();
    // Numbers are little-endian: size 0x1C = 28 at offset 0, the flag word at 4 with the kind in
    // its top byte (offset 7), ID 100032 = 0x000186C0 at 8, and the token at 20.
    EXPECT_EQ(BytesOf(request),
              (std::vector<uint8_t>{0x1C, 0, 0, 0, 0, 0, 0,    0x02, 0xC0, 0x86, 0x01, 0x00, 0, 0,
                                    0,    0, 0, 0, 0, 0, 0x05, 0,    0,    0,    0,    0,    0, 0}));
    EXPECT_EQ(request.GetWriteOffset(), 28);
    EXPECT_EQ(request.GetReadOffset(), 0);
}

TEST(QvNwkPacket, MessageWithPayloadEncodesAsOnTheWire) {
    QvNwkPacket msg(NPT_MESSAGE);
    msg.SetPacketID(1);
    msg.Write(uint32_t{0});
    msg.SetPacketRealSize();
    // Size 0x18 = 24 is the 20-byte header plus the 4 payload bytes.
    EXPECT_EQ(BytesOf(msg), (std::vector<uint8_t>{0x18, 0, 0, 0, 0, 0, 0, 0x01, 0x01, 0, 0, 0,
                                                  0,    0, 0, 0, 0, 0, 0, 0,    0,    0, 0, 0}));
    EXPECT_EQ(msg.GetDataPos(), 20);
    EXPECT_EQ(msg.GetRealDataSize(), 4);
}

TEST(QvNwkPacket, MessageHasNoTokenOrResult) {
    QvNwkPacket msg(NPT_MESSAGE);
    msg.Write(int32_t{77});  // payload where a token would sit
    msg.Write(uint32_t{88});
    const auto before = BytesOf(msg);
    // On a message these setters must do nothing, or they would overwrite the payload; the getters
    // likewise give -1 and 0, not 77 and 88.
    msg.SetPacketToken(9);
    msg.SetPacketResult(3);
    EXPECT_EQ(BytesOf(msg), before);
    EXPECT_EQ(msg.GetPacketToken(), -1);
    EXPECT_EQ(msg.GetPacketResult(), 0u);
}

TEST(QvNwkPacket, HeaderFieldsReadBackFromTheirPositions) {
    QvNwkPacket ack(NPT_ACK);
    ack.SetPacketID(10000);
    ack.SetPacketUserID(-3);
    ack.SetPacketCharacterID(12);
    ack.SetPacketToken(-7);
    ack.SetPacketResult(1005);
    EXPECT_EQ(ack.GetPacketType(), NPT_ACK);
    EXPECT_EQ(ack.GetPacketID(), 10000u);
    EXPECT_EQ(ack.GetPacketUserID(), -3);
    EXPECT_EQ(ack.GetPacketCharacterID(), 12);
    EXPECT_EQ(ack.GetPacketToken(), -7);
    EXPECT_EQ(ack.GetPacketResult(), 1005u);
    EXPECT_EQ(ack.GetDataPos(), 28);
    EXPECT_EQ(ack.GetWriteOffset(), 28);
}

TEST(QvNwkPacket, EncryptFlagTouchesOnlyBitThree) {
    QvNwkPacket request(NPT_REQUEST);
    request.SetPacketEncryptFlag(true);
    // The encrypt bit sits in the lowest byte of the flag word and the kind in the highest, so
    // neither may disturb the other.
    EXPECT_EQ(request.GetData()[4], 0x08);
    EXPECT_EQ(request.GetData()[7], 0x02);
    EXPECT_TRUE(request.GetPacketEncryptFlag());
    request.SetPacketEncryptFlag(false);
    EXPECT_EQ(request.GetPacketFlag(), 0x02000000u);
}

TEST(QvNwkPacket, EmptyAndUnknownKindsHaveNoHeader) {
    const QvNwkPacket empty;
    EXPECT_EQ(empty.GetPacketType(), 0);
    EXPECT_EQ(empty.GetDataPos(), 0);
    EXPECT_EQ(empty.GetPacketID(), 0u);

    const QvNwkPacket other(NPT_MAX);
    // The 8 bytes are just the size and flag words, which is why the kind can still be read back.
    EXPECT_EQ(other.GetAllDataSize(), 8);
    EXPECT_EQ(other.GetWriteOffset(), 0);
    EXPECT_EQ(other.GetPacketType(), NPT_MAX);
    EXPECT_EQ(other.GetDataPos(), 0);
}

}  // namespace
}  // namespace arpg::transport
