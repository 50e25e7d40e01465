/*
 * Builds packet headers and reads or writes their fields at fixed byte positions. The kind byte
 * steers the rest: it decides whether token and result exist and where the payload begins, so it
 * has to be in place before those accessors are used. Setters pass through PutU32, which fixes the
 * byte order whatever the host's, except the kind, which is written as a single byte.
 */
#include "net/transport/QvNwkPacket.h"

#include <array>

namespace arpg::transport {

QvNwkPacket::QvNwkPacket(QvNwkPacketType packetType) {
    switch (packetType) {
        case NPT_MESSAGE:
            // The zeroed header is laid down first and the write offset moved behind it, so that
            // later appends land in the payload and not over the header.
            PutAt(0, std::array<uint8_t, _HeadSizeForMsg>{});
            SetWriteOffsetEnd();
            break;
        case NPT_REQUEST:
        case NPT_ACK:
            PutAt(0, std::array<uint8_t, _HeadSize>{});
            SetWriteOffsetEnd();
            break;
        default:
            break;
    }
    SetPacketType(packetType);
}

void QvNwkPacket::PutU32(int32_t pos, uint32_t v) {
    const std::array<uint8_t, 4> bytes{static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8),
                                       static_cast<uint8_t>(v >> 16), static_cast<uint8_t>(v >> 24)};
    PutAt(pos, bytes);
}

uint8_t QvNwkPacket::GetPacketType() const {
    return static_cast<uint8_t>(GetPacketFlag() >> 24);
}

void QvNwkPacket::SetPacketType(uint8_t type) {
    // Byte 7 is the top byte of the little-endian flag word, so the low flag bits stay as they
    // are.
    PutAt(_FlagPos + 3, std::array<uint8_t, 1>{type});
}

void QvNwkPacket::SetPacketFlag(uint32_t flag) {
    // Replaces the kind byte too: a bare flag such as 8 would leave the packet with kind 0. Keep
    // the top byte in `flag`, as SetPacketEncryptFlag does by starting from the current word: a
    // request's 0x02000000 becomes 0x02000008.
    PutU32(_FlagPos, flag);
}

void QvNwkPacket::SetPacketEncryptFlag(bool encrypt) {
    const uint32_t flag = GetPacketFlag();
    SetPacketFlag(encrypt ? (flag | NPF_IS_ENCRYPT) : (flag & ~uint32_t{NPF_IS_ENCRYPT}));
}

void QvNwkPacket::SetPacketID(uint32_t id) {
    PutU32(_IDPos, id);
}

int32_t QvNwkPacket::GetPacketUserID() const {
    return static_cast<int32_t>(ReadUInt32ByPos(_UserIDPos));
}

void QvNwkPacket::SetPacketUserID(int32_t id) {
    PutU32(_UserIDPos, static_cast<uint32_t>(id));
}

int32_t QvNwkPacket::GetPacketCharacterID() const {
    return static_cast<int32_t>(ReadUInt32ByPos(_CharacterIDPos));
}

void QvNwkPacket::SetPacketCharacterID(int32_t id) {
    PutU32(_CharacterIDPos, static_cast<uint32_t>(id));
}

int32_t QvNwkPacket::GetPacketToken() const {
    if (GetPacketType() == NPT_MESSAGE) return -1;
    return static_cast<int32_t>(ReadUInt32ByPos(_TokenPos));
}

void QvNwkPacket::SetPacketToken(int32_t token) {
    // In a message, offset 20 is already payload, so a write here would overwrite its first four
    // bytes.
    if (GetPacketType() == NPT_MESSAGE) return;
    PutU32(_TokenPos, static_cast<uint32_t>(token));
}

uint32_t QvNwkPacket::GetPacketResult() const {
    if (GetPacketType() == NPT_MESSAGE) return 0;
    return ReadUInt32ByPos(_ResultPos);
}

void QvNwkPacket::SetPacketResult(uint32_t result) {
    if (GetPacketType() == NPT_MESSAGE) return;
    PutU32(_ResultPos, result);
}

void QvNwkPacket::SetPacketRealSize() {
    PutU32(0, static_cast<uint32_t>(GetAllDataSize()));
}

int32_t QvNwkPacket::GetDataPos() const {
    switch (GetPacketType()) {
        case NPT_MESSAGE:
            return _DataPosForMsg;
        case NPT_REQUEST:
        case NPT_ACK:
            return _DataPos;
        default:
            return 0;
    }
}

}  // namespace arpg::transport
