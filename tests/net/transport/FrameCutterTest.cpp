/*
 * Checks how a byte stream is cut back into packets, whatever the sizes of the receives. Bytes go
 * in through Append, and Next is called until it stops giving frames: NeedMore asks for another
 * receive, while Invalid ends the stream for good. The first tests cover order, splits and bad
 * lengths, the last ones how much memory the cutter holds. The frames are built with the real
 * packet class, so header sizes come from there.
 */
#include "net/transport/FrameCutter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <span>
#include <vector>

namespace arpg::transport {
namespace {

// The real size is set last, since the cutter finds the end of a frame by the length in its
// header. With its u32 payload a message is 20 + 4 = 24 bytes and a request 28 + 4 = 32.
std::vector<uint8_t> Frame(QvNwkPacketType kind, uint32_t id, uint32_t payload) {
    QvNwkPacket p(kind);
    p.SetPacketID(id);
    p.Write(payload);
    p.SetPacketRealSize();
    return {p.Bytes().begin(), p.Bytes().end()};
}

std::vector<uint8_t> Concat(std::vector<uint8_t> a, const std::vector<uint8_t>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST(FrameCutter, TwoFramesInOneReceiveComeOutInOrder) {
    FrameCutter cutter;
    cutter.Append(Concat(Frame(NPT_MESSAGE, 7, 70), Frame(NPT_REQUEST, 8, 80)));
    QvNwkPacket frame;
    ASSERT_EQ(cutter.Next(frame), FrameCutter::Status::Frame);
    EXPECT_EQ(frame.GetPacketID(), 7u);
    // A cut frame arrives with its read offset at the payload: 20 for a message, 28 for a request.
    // The caller can read fields straight away.
    EXPECT_EQ(frame.GetReadOffset(), 20);
    EXPECT_EQ(frame.ReadUInt32(), 70u);
    ASSERT_EQ(cutter.Next(frame), FrameCutter::Status::Frame);
    EXPECT_EQ(frame.GetPacketID(), 8u);
    EXPECT_EQ(frame.GetReadOffset(), 28);
    EXPECT_EQ(frame.ReadUInt32(), 80u);
    EXPECT_EQ(cutter.Next(frame), FrameCutter::Status::NeedMore);
    EXPECT_EQ(cutter.Buffered(), 0u);
}

TEST(FrameCutter, FrameSplitOverThreeReceivesComesOutOnceAfterTheThird) {
    const auto bytes = Frame(NPT_ACK, 9, 90);
    FrameCutter cutter;
    QvNwkPacket frame;
    // Three bytes do not complete the four-byte length. The next receive brings the total to 23,
    // one less than the smallest header plus this payload, so the length is known but the frame is
    // not whole.
    cutter.Append(std::span(bytes).subspan(0, 3));
    EXPECT_EQ(cutter.Next(frame), FrameCutter::Status::NeedMore);
    cutter.Append(std::span(bytes).subspan(3, 20));
    EXPECT_EQ(cutter.Next(frame), FrameCutter::Status::NeedMore);
    cutter.Append(std::span(bytes).subspan(23));
    ASSERT_EQ(cutter.Next(frame), FrameCutter::Status::Frame);
    EXPECT_EQ(frame.GetPacketID(), 9u);
    EXPECT_EQ(frame.ReadUInt32(), 90u);
    EXPECT_EQ(cutter.Next(frame), FrameCutter::Status::NeedMore);
}

TEST(FrameCutter, FourBytesAreKeptUncutWhateverLengthTheyHold) {
    FrameCutter cutter;
    QvNwkPacket frame;
    // Four bytes hold a full length, here 4, but it is not judged until a byte follows it.
    cutter.Append(std::vector<uint8_t>{4, 0, 0, 0});
    EXPECT_EQ(cutter.Next(frame), FrameCutter::Status::NeedMore);
    EXPECT_EQ(cutter.Buffered(), 4u);
    // The fifth byte starts cutting, and a length of 4 cannot be a frame.
    cutter.Append(std::vector<uint8_t>{0});
    EXPECT_EQ(cutter.Next(frame), FrameCutter::Status::Invalid);
    EXPECT_EQ(cutter.InvalidLength(), 4u);
}

TEST(FrameCutter, ImpossibleLengthsStopTheStreamWithoutBuffering) {
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
    };
    // The length is little-endian, so the third case is 0x100001, one byte above 1 MiB. The first
    // four carry a fifth byte because four alone would just give NeedMore. The last passes the
    // general minimum of 20 and fails on its kind, which is the byte at index 7.
    const Case cases[] = {
        {"length 0", {0, 0, 0, 0, 0}},
        {"below any header", {19, 0, 0, 0, 0}},
        {"above 1 MiB", {0x01, 0x00, 0x10, 0x00, 0}},
        {"length 2^32-1", {0xFF, 0xFF, 0xFF, 0xFF, 0}},
        // A request's header is 28 bytes; 24 is only enough for a message.
        {"short request",
         {24, 0, 0, 0, 0, 0, 0, NPT_REQUEST, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FrameCutter cutter;
        QvNwkPacket frame;
        cutter.Append(c.bytes);
        EXPECT_EQ(cutter.Next(frame), FrameCutter::Status::Invalid);
        EXPECT_EQ(cutter.Buffered(), 0u);
        // Later bytes are not kept: the channel is closed anyway.
        cutter.Append(Frame(NPT_MESSAGE, 1, 0));
        EXPECT_EQ(cutter.Next(frame), FrameCutter::Status::Invalid);
        EXPECT_EQ(cutter.Buffered(), 0u);
    }
}

TEST(FrameCutter, FrameAtTheCapIsAccepted) {
    QvNwkPacket big(NPT_MESSAGE);
    big.SetPacketID(3);
    // The payload leaves room for the 20-byte message header, so the whole frame is exactly the
    // maximum and not one byte more.
    big.WriteData(std::vector<uint8_t>(FrameCutter::kMaxFrameSize - 20, 0xAB));
    big.SetPacketRealSize();
    FrameCutter cutter;
    cutter.Append(big.Bytes());
    QvNwkPacket frame;
    ASSERT_EQ(cutter.Next(frame), FrameCutter::Status::Frame);
    EXPECT_EQ(frame.GetRealSize(), static_cast<int32_t>(FrameCutter::kMaxFrameSize));
}

TEST(FrameCutter, PartialTailIsKeptAcrossCuts) {
    const auto first = Frame(NPT_MESSAGE, 1, 11);
    const auto second = Frame(NPT_MESSAGE, 2, 22);
    FrameCutter cutter;
    QvNwkPacket frame;
    cutter.Append(Concat(first, std::vector<uint8_t>(second.begin(), second.begin() + 10)));
    ASSERT_EQ(cutter.Next(frame), FrameCutter::Status::Frame);
    EXPECT_EQ(cutter.Next(frame), FrameCutter::Status::NeedMore);
    // Cutting the first frame must leave these 10 bytes in place. They include the second frame's
    // length, and the rest is appended right behind them.
    EXPECT_EQ(cutter.Buffered(), 10u);
    cutter.Append(std::vector<uint8_t>(second.begin() + 10, second.end()));
    ASSERT_EQ(cutter.Next(frame), FrameCutter::Status::Frame);
    EXPECT_EQ(frame.GetPacketID(), 2u);
    EXPECT_EQ(frame.ReadUInt32(), 22u);
}

// `size` is the length of the whole frame, header included. It must be at least 20, because the
// unsigned subtraction would otherwise wrap round to a huge payload.
std::vector<uint8_t> LargeFrame(uint32_t size) {
    QvNwkPacket big(NPT_MESSAGE);
    big.SetPacketID(4);
    big.WriteData(std::vector<uint8_t>(size - 20, 0xCD));
    big.SetPacketRealSize();
    return {big.Bytes().begin(), big.Bytes().end()};
}

TEST(FrameCutter, LargeFrameIsHeldWholeOnceItsLengthIsKnownAndGivenBackOnceCut) {
    constexpr uint32_t kSize = 300 * 1024;
    const auto bytes = LargeFrame(kSize);
    FrameCutter cutter;
    QvNwkPacket frame;
    // Receives of 10 KiB, as a channel makes them; each time the prediction holds.
    std::size_t sent = 0;
    std::size_t largest = 0;
    while (sent < bytes.size()) {
        const std::size_t count = std::min<std::size_t>(10240, bytes.size() - sent);
        const auto piece = std::span(bytes).subspan(sent, count);
        // Asked before the append, so a caller can learn the cost of a receive before accepting
        // it; the figure must then match exactly.
        const std::size_t predicted = cutter.HeldAfterAppend(piece);
        cutter.Append(piece);
        EXPECT_EQ(cutter.Held(), predicted);
        largest = std::max(largest, cutter.Held());
        sent += count;
        // After the last piece the frame is whole, so that Next is left to the check behind the
        // loop.
        if (sent < bytes.size()) {
            ASSERT_EQ(cutter.Next(frame), FrameCutter::Status::NeedMore);
            // From the fifth byte on the length can be read, and room for all 300 KiB is taken at
            // once. The other 29 pieces then fit without growing the buffer.
            if (sent > 4) {
                EXPECT_EQ(cutter.Held(), kSize) << "after " << sent << " bytes";
            }
        }
    }
    EXPECT_EQ(largest, kSize);  // one allocation of the frame's size, never a doubling past it
    ASSERT_EQ(cutter.Next(frame), FrameCutter::Status::Frame);
    // With nothing left over, the large buffer is given back at once instead of being kept for
    // later frames.
    EXPECT_EQ(cutter.Held(), 0u);
}

TEST(FrameCutter, TailBehindALargeFrameKeepsOnlyItsOwnSize) {
    const auto small = Frame(NPT_MESSAGE, 5, 55);
    FrameCutter cutter;
    QvNwkPacket frame;
    cutter.Append(Concat(LargeFrame(200 * 1024), std::vector<uint8_t>(small.begin(), small.begin() + 10)));
    ASSERT_EQ(cutter.Next(frame), FrameCutter::Status::Frame);
    EXPECT_EQ(cutter.Next(frame), FrameCutter::Status::NeedMore);
    // Just 10 bytes remain, so they must not keep the 200 KiB buffer alive. A small capacity may
    // stay for reuse, up to this limit.
    EXPECT_LE(cutter.Held(), FrameCutter::kKeptCapacity);
    cutter.Append(std::vector<uint8_t>(small.begin() + 10, small.end()));
    ASSERT_EQ(cutter.Next(frame), FrameCutter::Status::Frame);
    EXPECT_EQ(frame.ReadUInt32(), 55u);
    // Gives up whatever capacity is still kept, even though no bytes are waiting.
    cutter.Release();
    EXPECT_EQ(cutter.Held(), 0u);
}

}  // namespace
}  // namespace arpg::transport
