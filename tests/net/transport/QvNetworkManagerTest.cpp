/*
 * Drives QvNetworkManager over real loopback sockets, as the connecting and as the accepting side.
 * Tests based on Connected join two managers, with the server acknowledging requests; those using
 * RawPeer write bytes directly, so they can split frames, stall, hang up or send garbage. Results
 * come back as events in a log, and the tests rely on their order: to show that something was
 * dropped, they send an ordinary message after it and expect that message first. Figures that no
 * event reports are polled with WaitUntil.
 */
#include "net/transport/QvNetworkManager.h"

#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <memory>
#include <set>
#include <thread>

#include "Loopback.h"
#include "net/transport/FrameCutter.h"

namespace arpg::transport {
namespace {

using testing::ClientDesc;
using testing::ClientHandshake;
using testing::EchoServer;
using testing::EventLog;
using testing::HandshakeReply;
using testing::Joined;
using testing::Message;
using testing::RawPeer;
using testing::WaitUntil;
using testing::WireOf;

// On a Disconnect or ConnectFailed event Info.Result holds the CloseReason as a number, so check
// the event's type along with it.
CloseReason ReasonOf(const NetworkEvent& evt) {
    return static_cast<CloseReason>(evt.Info.Result);
}

// A client manager connected to an echo server, both handshakes done; both
// run two socket threads so that completions of one channel can land on either.
struct Connected : ::testing::Test {
    // Waits for the Connect event of both sides before the test body runs, so what a test reads
    // from the logs next is its own traffic. The two handles come from different managers and must
    // not be mixed up: channel belongs to client, serverChannel to server.manager.
    void SetUp() override {
        ASSERT_NE(server.port, 0);
        ASSERT_TRUE(client.CreateConnecter(ClientDesc(server.port), false).has_value());
        auto up = clientLog.Next();
        ASSERT_TRUE(up.has_value());
        ASSERT_EQ(up->Type, NetworkEventType::Connect);
        channel = up->Info.HandleChannel;
        auto accepted = server.log.Next();
        ASSERT_TRUE(accepted.has_value());
        ASSERT_EQ(accepted->Type, NetworkEventType::Connect);
        serverChannel = accepted->Info.HandleChannel;
    }

    EchoServer server{QvNetworkManagerOptions{2}};
    EventLog clientLog;
    // Declared after clientLog, because members are destroyed in reverse order and the manager
    // pushes into that queue from its socket threads.
    QvNetworkManager client{clientLog.queue, QvNetworkManagerOptions{2}};
    int32_t channel = 0;
    int32_t serverChannel = 0;
};

// The client knows the server's type from its own connect description, while the server has to
// take the client's type and id from the handshake; ClientDesc sets no id, so 0 arrives.
TEST_F(Connected, HandshakeTellsEachSideTheOther) {
    const auto desc = client.GetChannelDesc(channel);
    ASSERT_TRUE(desc.has_value());
    EXPECT_TRUE(desc->IsClient);
    EXPECT_EQ(desc->State, CPS_HASINIT);
    EXPECT_EQ(desc->RemoteType, testing::kServerType);
    EXPECT_EQ(desc->Remote.GetIP(), "127.0.0.1");
    const auto accepted = server.manager->GetChannelDesc(serverChannel);
    ASSERT_TRUE(accepted.has_value());
    EXPECT_FALSE(accepted->IsClient);
    EXPECT_EQ(accepted->LocalType, testing::kServerType);
    // Learnt from the client's handshake payload.
    EXPECT_EQ(accepted->RemoteType, testing::kClientType);
    EXPECT_EQ(accepted->RemoteID, 0u);
}

TEST_F(Connected, MessagesReachThePeerWithTheirChannel) {
    QvNwkPacket msg(NPT_MESSAGE);
    msg.SetPacketID(100033);
    msg.Write("hello");
    ASSERT_TRUE(client.SendMsg(channel, msg));
    auto got = server.log.Next();
    ASSERT_TRUE(got.has_value());
    ASSERT_EQ(got->Type, NetworkEventType::PacketRecieve);
    EXPECT_EQ(got->Packet.GetPacketID(), 100033u);
    EXPECT_EQ(got->Packet.GetPacketChannelID(), serverChannel);
    EXPECT_EQ(got->Packet.GetRemoteType(), testing::kClientType);
    EXPECT_EQ(got->Packet.ReadString(), "hello");
    EXPECT_FALSE(got->Request.has_value());
}

// Four threads send 200 requests each with distinct payloads, t * 200 + i, so 0 to 799.
// Acknowledgements may arrive in a different order; each must carry the token and the payload of
// the request it is paired with.
TEST_F(Connected, ConcurrentRequestsAreMatchedByToken) {
    constexpr int kThreads = 4;
    constexpr int kPerThread = 200;
    std::vector<std::thread> senders;
    for (int t = 0; t < kThreads; ++t) {
        senders.emplace_back([this, t] {
            for (int i = 0; i < kPerThread; ++i) {
                QvNwkPacket request(NPT_REQUEST);
                request.SetPacketID(100032);
                request.Write(static_cast<uint32_t>(t * kPerThread + i));
                EXPECT_TRUE(client.SendRequest(channel, request));
            }
        });
    }
    for (auto& sender : senders)
        sender.join();
    std::set<int32_t> tokens;
    std::set<uint32_t> values;
    for (int n = 0; n < kThreads * kPerThread; ++n) {
        auto evt = clientLog.Next();
        ASSERT_TRUE(evt.has_value()) << "after " << n << " acknowledgements";
        ASSERT_EQ(evt->Type, NetworkEventType::PacketRecieve);
        ASSERT_TRUE(evt->Request.has_value());
        EXPECT_EQ(evt->Packet.GetPacketType(), NPT_ACK);
        EXPECT_EQ(evt->Packet.GetPacketToken(), evt->Request->GetPacketToken());
        // The kept request stands at the start of its payload, behind the 28-byte header of a
        // request, so a handler can read its fields at once.
        EXPECT_EQ(evt->Request->GetReadOffset(), 28);
        const uint32_t asked = evt->Request->ReadUInt32();
        EXPECT_EQ(evt->Packet.ReadUInt32(), asked);
        tokens.insert(evt->Packet.GetPacketToken());
        values.insert(asked);
    }
    // A set swallows duplicates, so 800 entries show that no token was handed out twice and no
    // payload was answered twice.
    EXPECT_EQ(tokens.size(), static_cast<std::size_t>(kThreads * kPerThread));
    EXPECT_EQ(values.size(), static_cast<std::size_t>(kThreads * kPerThread));
    EXPECT_EQ(*tokens.begin(), 1);
    EXPECT_EQ(client.PendingRequestCount(), 0u);
}

// An acknowledgement with a non-zero result is delivered together with the request it answers, and
// that request is no longer pending afterwards.
TEST_F(Connected, FailedAcknowledgementStillTakesItsRequest) {
    QvNwkPacket request(NPT_REQUEST);
    request.SetPacketID(testing::kFailingRequest);
    request.Write(uint32_t{5});
    ASSERT_TRUE(client.SendRequest(channel, request));
    auto evt = clientLog.Next();
    ASSERT_TRUE(evt.has_value());
    EXPECT_EQ(evt->Packet.GetPacketResult(), 7u);
    ASSERT_TRUE(evt->Request.has_value());
    EXPECT_EQ(evt->Request->GetPacketID(), testing::kFailingRequest);
    EXPECT_FALSE(client.ExistSendRequest(request.GetPacketToken()));
}

// A refused send must not use up a token: after the two failures the first accepted request still
// gets 1.
TEST_F(Connected, UnknownHandleSendsNothingAndTakesNoToken) {
    QvNwkPacket request(NPT_REQUEST);
    EXPECT_FALSE(client.SendRequest(channel + 1000, request));
    EXPECT_FALSE(client.SendMsg(channel + 1000, request));
    EXPECT_EQ(client.PendingRequestCount(), 0u);
    ASSERT_TRUE(client.SendRequest(channel, request));
    EXPECT_EQ(request.GetPacketToken(), 1);
}

// A plain message gets no token of its own when sent as a request: both are kept under -1, so the
// second replaces the first and packet 12 is what remains.
TEST_F(Connected, MessagesSentAsRequestsShareOneEntry) {
    QvNwkPacket first(NPT_MESSAGE);
    first.SetPacketID(11);
    QvNwkPacket second(NPT_MESSAGE);
    second.SetPacketID(12);
    ASSERT_TRUE(client.SendRequest(channel, first));
    ASSERT_TRUE(client.SendRequest(channel, second));
    EXPECT_EQ(client.PendingRequestCount(), 1u);
    const auto kept = client.RemoveSendRequest(-1);
    ASSERT_TRUE(kept.has_value());
    EXPECT_EQ(kept->GetPacketID(), 12u);
}

// The first close returns true and produces a single Disconnect; a repeat returns false. The
// channel's pending request is dropped by the time the event has been read, and the request sent
// just before the close still reaches the server.
TEST_F(Connected, CloseChannelReportsOnceOnEachSide) {
    QvNwkPacket request(NPT_REQUEST);
    request.SetPacketID(testing::kIgnoredRequest);
    ASSERT_TRUE(client.SendRequest(channel, request));
    EXPECT_TRUE(client.CloseChannel(channel));
    EXPECT_FALSE(client.CloseChannel(channel));
    auto down = clientLog.Next();
    ASSERT_TRUE(down.has_value());
    EXPECT_EQ(down->Type, NetworkEventType::Disconnect);
    EXPECT_EQ(down->Info.HandleChannel, channel);
    EXPECT_EQ(ReasonOf(*down), CloseReason::LocalClose);
    // A request that can never be answered does not stay pending.
    EXPECT_EQ(client.PendingRequestCount(), 0u);
    // The server sees the ignored request, then the hang-up.
    auto seen = server.log.Next();
    ASSERT_TRUE(seen.has_value());
    EXPECT_EQ(seen->Type, NetworkEventType::PacketRecieve);
    auto gone = server.log.Next();
    ASSERT_TRUE(gone.has_value());
    EXPECT_EQ(gone->Type, NetworkEventType::Disconnect);
    EXPECT_EQ(ReasonOf(*gone), CloseReason::PeerClosed);
    EXPECT_EQ(server.manager->ChannelCount(), 0u);
    EXPECT_FALSE(client.SendMsg(channel, request));
}

// The acknowledgement lands in ack and not in the event log, which is why nothing is pending
// there.
TEST_F(Connected, SynchronousRequestWaitsForItsAcknowledgement) {
    QvNwkPacket request(NPT_REQUEST);
    request.SetPacketID(100032);
    request.Write(uint32_t{99});
    QvNwkPacket ack;
    ASSERT_TRUE(client.SendSynRequest(channel, request, ack, testing::kWait));
    EXPECT_EQ(ack.GetPacketToken(), request.GetPacketToken());
    EXPECT_EQ(ack.ReadUInt32(), 99u);
    EXPECT_EQ(clientLog.Pending(), 0u);

    QvNwkPacket ignored(NPT_REQUEST);
    ignored.SetPacketID(testing::kIgnoredRequest);
    QvNwkPacket timedOut;
    // On time-out the call returns false and fills the output packet with result 1 and the id,
    // token and channel of the request, so the caller can treat it as a failed acknowledgement.
    // The pending entry is removed too.
    EXPECT_FALSE(client.SendSynRequest(channel, ignored, timedOut, std::chrono::milliseconds(50)));
    EXPECT_EQ(timedOut.GetPacketResult(), 1u);
    EXPECT_EQ(timedOut.GetPacketID(), testing::kIgnoredRequest);
    EXPECT_EQ(timedOut.GetPacketToken(), ignored.GetPacketToken());
    EXPECT_EQ(timedOut.GetPacketChannelID(), channel);
    EXPECT_EQ(client.PendingRequestCount(), 0u);
}

TEST_F(Connected, PacketLargerThanTheSocketBufferKeepsItsPlaceInLine) {
    // At the frame cap: the kernel takes it in several writes.
    QvNwkPacket big(NPT_MESSAGE);
    big.SetPacketID(300);
    // The 20 bytes are the message header, which brings the frame to exactly kMaxFrameSize; the
    // small packet sent next must not slip in between the partial writes of this one.
    big.WriteData(std::vector<uint8_t>(FrameCutter::kMaxFrameSize - 20, 0x5A));
    QvNwkPacket small(NPT_MESSAGE);
    small.SetPacketID(301);
    ASSERT_TRUE(client.SendMsg(channel, big));
    ASSERT_TRUE(client.SendMsg(channel, small));
    auto first = server.log.Next();
    ASSERT_TRUE(first.has_value());
    ASSERT_EQ(first->Type, NetworkEventType::PacketRecieve);
    EXPECT_EQ(first->Packet.GetPacketID(), 300u);
    EXPECT_EQ(first->Packet.GetRealSize(), static_cast<int32_t>(FrameCutter::kMaxFrameSize));
    EXPECT_EQ(first->Packet.GetData()[FrameCutter::kMaxFrameSize - 1], 0x5A);
    auto second = server.log.Next();
    ASSERT_TRUE(second.has_value());
    EXPECT_EQ(second->Packet.GetPacketID(), 301u);
}

// The size is not refused on the sending side: SendMsg returns true and the receiver closes the
// channel with BadFrame. The frame is 20 bytes over the cap, its header on top of kMaxFrameSize
// bytes of payload.
TEST_F(Connected, PacketAboveTheCapIsRefusedByThePeer) {
    QvNwkPacket huge(NPT_MESSAGE);
    huge.SetPacketID(302);
    huge.WriteData(std::vector<uint8_t>(FrameCutter::kMaxFrameSize, 0));
    ASSERT_TRUE(client.SendMsg(channel, huge));
    auto gone = server.log.Next();
    ASSERT_TRUE(gone.has_value());
    EXPECT_EQ(gone->Type, NetworkEventType::Disconnect);
    EXPECT_EQ(ReasonOf(*gone), CloseReason::BadFrame);
    auto down = clientLog.Next();
    ASSERT_TRUE(down.has_value());
    EXPECT_EQ(down->Type, NetworkEventType::Disconnect);
}

// Closing races with three threads in SendRequest. The server leaves their requests unanswered, so
// no acknowledgement enters clientLog and the first event there is the Disconnect. A sender stops
// as soon as SendRequest returns false, which is how it learns that the channel is gone.
TEST_F(Connected, CloseWhileOtherThreadsSendIsSafe) {
    std::atomic<bool> go{true};
    std::vector<std::thread> senders;
    for (int t = 0; t < 3; ++t) {
        senders.emplace_back([this, &go] {
            for (int i = 0; i < 300 && go.load(); ++i) {
                QvNwkPacket request(NPT_REQUEST);
                request.SetPacketID(testing::kIgnoredRequest);
                if (!client.SendRequest(channel, request)) return;
            }
        });
    }
    // Let some traffic through before closing.
    for (int n = 0; n < 20; ++n)
        ASSERT_TRUE(server.log.Next().has_value());
    EXPECT_TRUE(client.CloseChannel(channel));
    for (auto& sender : senders)
        sender.join();
    go.store(false);
    auto down = clientLog.Next();
    ASSERT_TRUE(down.has_value());
    EXPECT_EQ(down->Type, NetworkEventType::Disconnect);
    EXPECT_EQ(client.ChannelCount(), 0u);
}

// A connecter takes dotted addresses of four parts from 0 to 255 and does no name lookup. What
// does not fit, and port 0 likewise, is refused by the return value alone, without an event.
TEST(QvNetworkManager, RefusesAddressesThatAreNotNumericIPv4) {
    EventLog log;
    QvNetworkManager client(log.queue);
    for (const char* ip : {"localhost", "1.2.3.4.5", "1.2.3", "10.0.0.256", ""}) {
        SCOPED_TRACE(ip);
        QvNwkConnecterDesc desc = ClientDesc(1234);
        desc.m_IP = ip;
        EXPECT_FALSE(client.CreateConnecter(desc, false).has_value());
    }
    EXPECT_FALSE(client.CreateConnecter(ClientDesc(0), false).has_value());
    EXPECT_EQ(log.Pending(), 0u);
}

TEST(QvNetworkManager, RefusedConnectIsReportedOnceAfterEveryAttempt) {
    int32_t closedPort = 0;
    {
        RawPeer probe;  // binds a free port, then gives it back
        closedPort = probe.Port();
    }
    EventLog log;
    QvNetworkManager client(log.queue);
    const auto id = client.CreateConnecter(ClientDesc(closedPort), true);
    ASSERT_TRUE(id.has_value());
    auto failed = log.Next();
    ASSERT_TRUE(failed.has_value());
    EXPECT_EQ(failed->Type, NetworkEventType::ConnectFailed);
    EXPECT_EQ(ReasonOf(*failed), CloseReason::ConnectRefused);
    // No channel was established, so the handle is 0; ConnecterID is what ties the failure to the
    // call that started it.
    EXPECT_EQ(failed->Info.HandleChannel, 0);
    EXPECT_EQ(failed->Info.RemoteType, testing::kServerType);
    EXPECT_EQ(failed->Info.ConnecterID, *id);
    EXPECT_FALSE(log.Next(std::chrono::milliseconds(0)).has_value());
}

// The connecter outlives its channels: after a close it connects again under the same ConnecterID
// but with a new channel handle, so a handle kept from before the Disconnect is stale.
// CloseConnecter ends both the channel and the reconnecting.
TEST(QvNetworkManager, ReconnectingConnecterComesBackAfterEveryClose) {
    EchoServer server;
    EventLog log;
    QvNetworkManager client(log.queue);
    const auto id = client.CreateConnecter(ClientDesc(server.port), true);
    ASSERT_TRUE(id.has_value());
    auto first = log.Next();
    ASSERT_TRUE(first.has_value());
    ASSERT_EQ(first->Type, NetworkEventType::Connect);
    ASSERT_TRUE(client.CloseChannel(first->Info.HandleChannel));
    auto down = log.Next();
    ASSERT_TRUE(down.has_value());
    EXPECT_EQ(down->Type, NetworkEventType::Disconnect);
    auto second = log.Next();
    ASSERT_TRUE(second.has_value());
    ASSERT_EQ(second->Type, NetworkEventType::Connect);
    EXPECT_NE(second->Info.HandleChannel, first->Info.HandleChannel);
    EXPECT_EQ(second->Info.ConnecterID, *id);
    EXPECT_EQ(client.ChannelCount(), 1u);

    // Closing the connecter ends it for good: one last Disconnect, no reconnection.
    EXPECT_TRUE(client.CloseConnecter(*id));
    EXPECT_FALSE(client.CloseConnecter(*id));
    auto last = log.Next();
    ASSERT_TRUE(last.has_value());
    EXPECT_EQ(last->Type, NetworkEventType::Disconnect);
    EXPECT_EQ(last->Info.HandleChannel, second->Info.HandleChannel);
    EXPECT_EQ(client.ChannelCount(), 0u);
    // The server saw exactly two connections come and go.
    int connects = 0;
    int disconnects = 0;
    while (disconnects < 2) {
        auto evt = server.log.Next();
        ASSERT_TRUE(evt.has_value());
        connects += evt->Type == NetworkEventType::Connect;
        disconnects += evt->Type == NetworkEventType::Disconnect;
    }
    EXPECT_EQ(connects, 2);
}

// ---- against a raw server speaking bytes

struct RawServer : ::testing::Test {
    // Connects the client and reads its handshake.
    void SetUp() override {
        // CreateConnecter returns before the handshake is done, so one thread can start the client
        // and then play the server. The 28 bytes are a 20-byte header and two u32 fields; if they
        // do not come, hello stays empty and the handshake test fails on it.
        ASSERT_TRUE(client.CreateConnecter(ClientDesc(peer.Port()), false).has_value());
        ASSERT_TRUE(peer.Accept());
        hello = peer.Read(28).value_or(std::vector<uint8_t>{});
    }
    // Answers the handshake and takes the client's Connect event.
    void Establish() {
        peer.Write(HandshakeReply());
        auto up = log.Next();
        ASSERT_TRUE(up.has_value());
        ASSERT_EQ(up->Type, NetworkEventType::Connect);
        channel = up->Info.HandleChannel;
    }

    RawPeer peer;
    EventLog log;
    QvNetworkManager client{log.queue};
    std::vector<uint8_t> hello;
    int32_t channel = 0;
};

// The fields are little-endian: the length 0x1C = 28 at offset 0, message id 1 at offset 8, node
// type 0x49 = 73 at offset 20 and node id 0 at offset 24.
TEST_F(RawServer, ClientHandshakeIsTheFixedMessage) {
    EXPECT_EQ(hello, (std::vector<uint8_t>{0x1C, 0, 0, 0, 0, 0, 0,    0x01, 0x01, 0, 0, 0, 0, 0,
                                           0,    0, 0, 0, 0, 0, 0x49, 0,    0,    0, 0, 0, 0, 0}));
}

// Reply and message go out in one write, so one receive may hold both. What follows the reply must
// stay buffered and come out after the Connect event.
TEST_F(RawServer, FramesBehindTheHandshakeReplyAreKept) {
    auto bytes = HandshakeReply();
    const auto first = Message(100033, 1);
    bytes.insert(bytes.end(), first.begin(), first.end());
    peer.Write(bytes);
    auto up = log.Next();
    ASSERT_TRUE(up.has_value());
    EXPECT_EQ(up->Type, NetworkEventType::Connect);
    auto got = log.Next();
    ASSERT_TRUE(got.has_value());
    ASSERT_EQ(got->Type, NetworkEventType::PacketRecieve);
    EXPECT_EQ(got->Packet.GetPacketID(), 100033u);
}

// Message gives 24 bytes, cut here into 2, 11 and 11: the first piece ends inside the 4-byte
// length, the second inside the 20-byte header. TCP may still merge the pieces on the way, and the
// expected result is the same.
TEST_F(RawServer, SplitAndMergedFramesArriveWholeAndInOrder) {
    Establish();
    const auto a = Message(201, 1);
    const auto b = Message(202, 2);
    const auto c = Message(203, 3);
    // a in three writes, then b and c in one.
    peer.Write({a.begin(), a.begin() + 2});
    peer.Write({a.begin() + 2, a.begin() + 13});
    peer.Write({a.begin() + 13, a.end()});
    std::vector<uint8_t> merged = b;
    merged.insert(merged.end(), c.begin(), c.end());
    peer.Write(merged);
    for (uint32_t id : {201u, 202u, 203u}) {
        auto got = log.Next();
        ASSERT_TRUE(got.has_value());
        ASSERT_EQ(got->Type, NetworkEventType::PacketRecieve);
        EXPECT_EQ(got->Packet.GetPacketID(), id);
        EXPECT_EQ(got->Packet.ReadUInt32(), id - 200);
    }
}

// No request with token 999 was sent. The ordinary message behind the stray acknowledgement
// arrives as the first event, which shows that the acknowledgement was consumed without an event
// and without closing the channel.
TEST_F(RawServer, AcknowledgementWithoutRequestIsDropped) {
    Establish();
    QvNwkPacket stray(NPT_ACK);
    stray.SetPacketID(10000);
    stray.SetPacketToken(999);
    peer.Write(WireOf(stray));
    peer.Write(Message(100033, 0));
    auto got = log.Next();
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(got->Type, NetworkEventType::PacketRecieve);
    EXPECT_EQ(got->Packet.GetPacketID(), 100033u);
}

// A frame whose kind byte the protocol does not define, with an id a parser would take.
std::vector<uint8_t> FrameOfKind(uint8_t kind) {
    QvNwkPacket frame(NPT_MESSAGE);
    frame.SetPacketID(0x65000025);
    frame.Write(uint32_t{25});
    frame.SetPacketType(kind);
    return WireOf(frame);
}

// NPT_DEFAULT and NPT_MAX have names but are not kinds a frame may carry. 0xFF is -1 in a signed
// byte, so a check of the upper bound alone on a signed value would let it through.
constexpr uint8_t kUnknownKinds[] = {NPT_DEFAULT, NPT_MAX, 0x7F, 0xFF};

TEST_F(RawServer, FramesOfUnknownKindAreDroppedBeforeAnyHandler) {
    // One before the handshake reply too: it must not count as the wrong first frame.
    peer.Write(FrameOfKind(0x7F));
    Establish();
    for (const uint8_t kind : kUnknownKinds)
        peer.Write(FrameOfKind(kind));
    peer.Write(Message(100033, 0));
    auto got = log.Next();
    ASSERT_TRUE(got.has_value());
    ASSERT_EQ(got->Type, NetworkEventType::PacketRecieve);
    EXPECT_EQ(got->Packet.GetPacketID(), 100033u);
    EXPECT_EQ(log.Pending(), 0u);
    EXPECT_EQ(client.ChannelCount(), 1u);
}

// Ten of 24 bytes arrive, then the stream ends. The unfinished frame gives no packet event, and
// the reason is PeerClosed, not BadFrame, as the announced length was valid.
TEST_F(RawServer, PeerHangingUpMidFrameIsADisconnect) {
    Establish();
    const auto frame = Message(100033, 5);
    peer.Write({frame.begin(), frame.begin() + 10});
    peer.Close();
    auto down = log.Next();
    ASSERT_TRUE(down.has_value());
    EXPECT_EQ(down->Type, NetworkEventType::Disconnect);
    EXPECT_EQ(ReasonOf(*down), CloseReason::PeerClosed);
    EXPECT_EQ(client.ChannelCount(), 0u);
}

struct GarbageCase {
    const char* name;
    std::vector<uint8_t> bytes;
};

class RawServerGarbage : public RawServer, public ::testing::WithParamInterface<GarbageCase> {};

// The length alone decides: the channel closes without waiting for the bytes it announces.
TEST_P(RawServerGarbage, ImpossibleLengthClosesTheChannel) {
    Establish();
    peer.Write(GetParam().bytes);
    auto down = log.Next();
    ASSERT_TRUE(down.has_value());
    EXPECT_EQ(down->Type, NetworkEventType::Disconnect);
    EXPECT_EQ(ReasonOf(*down), CloseReason::BadFrame);
    EXPECT_TRUE(peer.SeesEndOfStream());
}

// As little-endian u32 the lengths are 0, 3 (less than the 4-byte length field itself) and
// 0x01000000, which is 16 MiB. The case names become part of the test names, so they must not
// contain spaces.
INSTANTIATE_TEST_SUITE_P(Lengths, RawServerGarbage,
                         ::testing::Values(GarbageCase{"zero", {0, 0, 0, 0, 0, 0, 0, 0}},
                                           GarbageCase{"three", {3, 0, 0, 0, 0xEE}},
                                           GarbageCase{"sixteen_MiB", {0, 0, 0, 1, 0, 0, 0, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

// This frame differs from the right reply only in its id, 2 instead of 1. Since no Connect was
// reported, the end is a ConnectFailed and not a Disconnect.
TEST_F(RawServer, WrongFirstFrameIsAFailedConnect) {
    peer.Write(Message(2, 0));
    auto failed = log.Next();
    ASSERT_TRUE(failed.has_value());
    EXPECT_EQ(failed->Type, NetworkEventType::ConnectFailed);
    EXPECT_EQ(ReasonOf(*failed), CloseReason::BadHandshake);
    EXPECT_EQ(client.ChannelCount(), 0u);
    EXPECT_TRUE(peer.SeesEndOfStream());
}

// The handshake time-out, 100 ms here, has to end a connection that was accepted but stays silent;
// otherwise the connecter would wait on it for ever.
TEST(QvNetworkManager, SilentServerIsAFailedConnectAfterTheHandshakeTimeOut) {
    RawPeer peer;
    EventLog log;
    QvNetworkManager client(log.queue, QvNetworkManagerOptions{2, std::chrono::milliseconds(100), 10});
    ASSERT_TRUE(client.CreateConnecter(ClientDesc(peer.Port()), true).has_value());
    ASSERT_TRUE(peer.Accept());
    ASSERT_TRUE(peer.Read(28).has_value());  // its handshake, left unanswered
    auto failed = log.Next();
    ASSERT_TRUE(failed.has_value());
    EXPECT_EQ(failed->Type, NetworkEventType::ConnectFailed);
    EXPECT_EQ(ReasonOf(*failed), CloseReason::HandshakeTimeout);
    EXPECT_TRUE(peer.SeesEndOfStream());
    EXPECT_EQ(client.ChannelCount(), 0u);
}

// ---- against a raw client

TEST(QvNetworkManagerListener, AnswersTheHandshakeAloneAndKeepsWhatFollowsIt) {
    EchoServer server;
    RawPeer peer;
    ASSERT_TRUE(peer.Connect(server.port));
    // One write carries both frames. The listener answers with the 24-byte reply, reports type 73
    // and id 4 out of the handshake payload, and then delivers the message that came behind it.
    peer.Write(Joined({ClientHandshake(73, 4), Message(100033, 8)}));
    EXPECT_EQ(peer.Read(24), HandshakeReply());
    auto up = server.log.Next();
    ASSERT_TRUE(up.has_value());
    ASSERT_EQ(up->Type, NetworkEventType::Connect);
    EXPECT_EQ(up->Info.RemoteType, 73u);
    EXPECT_EQ(up->Info.RemoteID, 4u);
    auto got = server.log.Next();
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(got->Packet.GetPacketID(), 100033u);
    EXPECT_EQ(got->Packet.ReadUInt32(), 8u);
}

// The accepting side follows the same rule: an unknown kind ahead of the handshake is skipped
// rather than taken for a wrong first frame, and the four behind it produce no event.
TEST(QvNetworkManagerListener, DropsFramesOfUnknownKind) {
    EchoServer server;
    RawPeer peer;
    ASSERT_TRUE(peer.Connect(server.port));
    std::vector<uint8_t> bytes = Joined({FrameOfKind(0x7F), ClientHandshake()});
    for (const uint8_t kind : kUnknownKinds) {
        const auto frame = FrameOfKind(kind);
        bytes.insert(bytes.end(), frame.begin(), frame.end());
    }
    const auto next = Message(100033, 8);
    bytes.insert(bytes.end(), next.begin(), next.end());
    peer.Write(bytes);
    EXPECT_EQ(peer.Read(24), HandshakeReply());
    auto up = server.log.Next();
    ASSERT_TRUE(up.has_value());
    ASSERT_EQ(up->Type, NetworkEventType::Connect);
    auto got = server.log.Next();
    ASSERT_TRUE(got.has_value());
    ASSERT_EQ(got->Type, NetworkEventType::PacketRecieve);
    EXPECT_EQ(got->Packet.GetPacketID(), 100033u);
    EXPECT_EQ(server.log.Pending(), 0u);
}

// EchoServer sets no port and keeps the one CreateListener returns, or 0 on failure, so a value
// above 0 also proves that listening began. Closing a listener works once; the second call returns
// false.
TEST(QvNetworkManagerListener, ListensOnAFreshPortWhenAskedForZero) {
    EchoServer a;
    EchoServer b;
    EXPECT_GT(a.port, 0);
    EXPECT_GT(b.port, 0);
    EXPECT_NE(a.port, b.port);
    EXPECT_TRUE(a.manager->CloseListener(a.port));
    EXPECT_FALSE(a.manager->CloseListener(a.port));
}

// ---- the listening side's limits

std::vector<uint8_t> MessageOfSize(uint32_t id, std::size_t size) {
    QvNwkPacket msg(NPT_MESSAGE);
    msg.SetPacketID(id);
    // The size counts the header as well and must not be below it, as the unsigned subtraction
    // would wrap. For 30720 the payload is 30700 bytes.
    msg.WriteData(std::vector<uint8_t>(size - QvNwkPacket::_HeadSizeForMsg, 0x5A));
    return WireOf(msg);
}

// A frame counts with its full size, not with the bytes received: 20 KiB of a 30 KiB frame count
// as 30. Two make 60 KiB of the 64 allowed and a third would need 90, so its connection is closed
// while the first two keep theirs.
TEST(QvNetworkManagerLimits, StalledFramesStayWithinTheBufferLimitAndAreGivenBackOnClose) {
    constexpr std::size_t kFrame = 30 * 1024;
    QvNetworkManagerOptions options;
    options.maxBufferedBytes = 64 * 1024;  // two stalled frames fit, a third does not
    EchoServer server(options);
    const auto frame = MessageOfSize(100033, kFrame);
    const std::vector<uint8_t> mostOfIt(frame.begin(), frame.begin() + 20 * 1024);
    std::vector<std::unique_ptr<RawPeer>> stalled;
    for (std::size_t i = 0; i < 2; ++i) {
        stalled.push_back(std::make_unique<RawPeer>());
        ASSERT_TRUE(stalled.back()->Connect(server.port));
        stalled.back()->Write(Joined({ClientHandshake(), mostOfIt}));
        // Each holds its whole frame's size from the moment its length is known.
        ASSERT_TRUE(WaitUntil([&] { return server.manager->BufferedBytes() == (i + 1) * kFrame; }))
            << server.manager->BufferedBytes();
    }
    RawPeer third;
    ASSERT_TRUE(third.Connect(server.port));
    third.Write(Joined({ClientHandshake(), mostOfIt}));
    EXPECT_TRUE(third.SeesEndOfStream());
    EXPECT_EQ(server.manager->BufferedBytes(), 2 * kFrame);

    for (auto& peer : stalled)
        peer->Close();
    EXPECT_TRUE(WaitUntil([&] { return server.manager->BufferedBytes() == 0; }))
        << server.manager->BufferedBytes();
    // The room is back: a whole frame of that size passes, and is given back once cut.
    RawPeer fresh;
    ASSERT_TRUE(fresh.Connect(server.port));
    fresh.Write(Joined({ClientHandshake(), frame}));
    // The log still holds Connect and Disconnect events of the earlier peers, so skip to the first
    // packet.
    for (;;) {
        auto evt = server.log.Next();
        ASSERT_TRUE(evt.has_value());
        if (evt->Type != NetworkEventType::PacketRecieve) continue;
        EXPECT_EQ(evt->Packet.GetRealSize(), static_cast<int32_t>(kFrame));
        break;
    }
    // Given back by the receive that delivered it, right after the delivery.
    EXPECT_TRUE(WaitUntil([&] { return server.manager->BufferedBytes() == 0; }))
        << server.manager->BufferedBytes();
}

TEST(QvNetworkManagerLimits, ConnectionsPastEitherLimitAreClosedAtOnce) {
    QvNetworkManagerOptions options;
    options.maxConnections = 3;
    options.maxConnectionsPerAddress = 2;
    EchoServer server(options);
    struct Case {
        const char* from;
        bool admitted;
    };
    const Case cases[] = {
        {"127.0.0.1", true}, {"127.0.0.1", true},  {"127.0.0.1", false},  // the third from one address
        {"127.0.0.2", true}, {"127.0.0.3", false},                        // the fourth in all
    };
    std::vector<std::unique_ptr<RawPeer>> peers;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        peers.push_back(std::make_unique<RawPeer>());
        RawPeer& peer = *peers.back();
        ASSERT_TRUE(peer.Connect(server.port, asio::ip::make_address_v4(c.from)));
        if (c.admitted) {
            peer.Write(ClientHandshake());
            EXPECT_EQ(peer.Read(24), HandshakeReply());
        } else {
            EXPECT_TRUE(peer.SeesEndOfStream());
        }
    }
    // A connection that goes frees its place once the listener has seen it go.
    peers.front()->Close();
    // Without this wait the new connection could arrive while the old one still counts, and be
    // refused.
    for (;;) {
        auto evt = server.log.Next();
        ASSERT_TRUE(evt.has_value());
        if (evt->Type == NetworkEventType::Disconnect) break;
    }
    RawPeer again;
    ASSERT_TRUE(again.Connect(server.port, asio::ip::make_address_v4("127.0.0.1")));
    again.Write(ClientHandshake());
    EXPECT_EQ(again.Read(24), HandshakeReply());
}

// The idle limit applies after a completed handshake: Connect is reported first, so the later
// close shows as a Disconnect with IdleTimeout. The peer sends nothing after its handshake, so the
// 50 ms run out.
TEST(QvNetworkManagerLimits, AcceptedChannelThatSendsNoFrameIsClosedAfterTheIdleTimeOut) {
    QvNetworkManagerOptions options;
    options.idleTimeout = std::chrono::milliseconds(50);
    EchoServer server(options);
    RawPeer peer;
    ASSERT_TRUE(peer.Connect(server.port));
    peer.Write(ClientHandshake());
    ASSERT_EQ(peer.Read(24), HandshakeReply());
    auto up = server.log.Next();
    ASSERT_TRUE(up.has_value());
    ASSERT_EQ(up->Type, NetworkEventType::Connect);
    EXPECT_TRUE(peer.SeesEndOfStream());
    auto down = server.log.Next();
    ASSERT_TRUE(down.has_value());
    EXPECT_EQ(down->Type, NetworkEventType::Disconnect);
    EXPECT_EQ(ReasonOf(*down), CloseReason::IdleTimeout);
}

}  // namespace
}  // namespace arpg::transport
