#pragma once
// One unit of the game protocol: a QvBuffer whose first 20 (message) or 28
// (request, acknowledgement) bytes are a fixed header, then the payload. Owned
// by one thread at a time, like its buffer.

#include <cstdint>

#include "net/transport/QvBuffer.h"
#include "net/transport/QvNwkAddressIP.h"

namespace arpg::transport {

// Stored in header byte 7.
enum QvNwkPacketType : uint8_t {
    NPT_DEFAULT = 0,
    NPT_MESSAGE = 1,  // one-way
    NPT_REQUEST = 2,  // answered by an acknowledgement carrying the same token
    NPT_ACK = 3,
    NPT_MAX = 4,
};

// Whether a received frame's kind is one the protocol defines; any other kind is
// dropped by the channel before a parser sees it.
[[nodiscard]] constexpr bool IsKnownPacketType(uint8_t type) {
    return type == NPT_MESSAGE || type == NPT_REQUEST || type == NPT_ACK;
}

// Low bits of the flag word; always sent as 0 and never acted on.
enum QvNwkPacketFlag : uint32_t {
    NPF_HAS_ID = 1,
    NPF_HAS_ORDER = 2,
    NPF_HAS_TS = 4,
    NPF_IS_ENCRYPT = 8,
    NPF_MAX = 9,
};

// Header, little-endian:
//   0  u32 total length, header included (written by the channel at send time)
//   4  u32 flag word: flag bits low, packet kind in its top byte (offset 7)
//   8  u32 packet id (the message number)
//   12 i32 user id (0 from the client)
//   16 i32 character id (0 from the client)
//   20 i32 token          } requests and acknowledgements only
//   24 u32 result code    } (0 = success)
//   20 or 28: payload
// Header accessors work at fixed positions and move neither offset; a position
// beyond the end reads as zero and a write there extends the stream.
class QvNwkPacket : public QvBuffer {
public:
    static constexpr int32_t _FlagPos = 4;
    static constexpr int32_t _IDPos = 8;
    static constexpr int32_t _UserIDPos = 12;
    static constexpr int32_t _CharacterIDPos = 16;
    static constexpr int32_t _TokenPos = 20;
    static constexpr int32_t _ResultPos = 24;
    static constexpr int32_t _HeadSizeForMsg = 20;
    static constexpr int32_t _DataPosForMsg = 20;
    static constexpr int32_t _HeadSize = 28;
    static constexpr int32_t _DataPos = 28;

    // Empty; used for received frames.
    QvNwkPacket() = default;
    // A packet to send: 20 (message) or 28 (request, ack) zero bytes with the
    // write offset behind them and the kind in byte 7. Any other kind gives an
    // 8-byte stream holding only the kind, write offset 0.
    explicit QvNwkPacket(QvNwkPacketType packetType);

    [[nodiscard]] uint8_t GetPacketType() const;
    void SetPacketType(uint8_t type);
    // The whole word, kind byte included.
    [[nodiscard]] uint32_t GetPacketFlag() const { return ReadUInt32ByPos(_FlagPos); }
    void SetPacketFlag(uint32_t flag);
    [[nodiscard]] bool GetPacketEncryptFlag() const { return (GetPacketFlag() & NPF_IS_ENCRYPT) != 0; }
    void SetPacketEncryptFlag(bool encrypt);
    [[nodiscard]] uint32_t GetPacketID() const { return ReadUInt32ByPos(_IDPos); }
    void SetPacketID(uint32_t id);
    [[nodiscard]] int32_t GetPacketUserID() const;
    void SetPacketUserID(int32_t id);
    [[nodiscard]] int32_t GetPacketCharacterID() const;
    void SetPacketCharacterID(int32_t id);
    // -1 for a message, which has no token field.
    [[nodiscard]] int32_t GetPacketToken() const;
    // Does nothing on a message.
    void SetPacketToken(int32_t token);
    // 0 for a message.
    [[nodiscard]] uint32_t GetPacketResult() const;
    // Does nothing on a message.
    void SetPacketResult(uint32_t result);
    // Writes the current length as the u32 at 0.
    void SetPacketRealSize();
    [[nodiscard]] uint32_t GetPacketRealSize() const { return ReadUInt32ByPos(0); }

    [[nodiscard]] int32_t GetRealSize() const { return GetAllDataSize(); }
    // 20 for a message, 28 for a request or ack, 0 for any other kind.
    [[nodiscard]] int32_t GetDataPos() const;
    [[nodiscard]] int32_t GetRealDataSize() const { return GetRealSize() - GetDataPos(); }

    // In memory only: where a received packet came from.
    [[nodiscard]] int32_t GetPacketChannelID() const { return channelId_; }
    void SetPacketChannelID(int32_t id) { channelId_ = id; }
    [[nodiscard]] uint32_t GetRemoteType() const { return remoteType_; }
    void SetRemoteType(uint32_t type) { remoteType_ = type; }
    [[nodiscard]] uint32_t GetRemoteID() const { return remoteId_; }
    void SetRemoteID(uint32_t id) { remoteId_ = id; }
    [[nodiscard]] const QvNwkAddressIP& GetRemoteIP() const { return remoteIp_; }
    void SetRemoteIP(const QvNwkAddressIP& ip) { remoteIp_ = ip; }

private:
    void PutU32(int32_t pos, uint32_t v);

    int32_t channelId_ = 0;
    uint32_t remoteType_ = 0;
    uint32_t remoteId_ = 0;
    QvNwkAddressIP remoteIp_;
};

}  // namespace arpg::transport
