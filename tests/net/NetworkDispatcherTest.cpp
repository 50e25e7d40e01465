/*
 * Feeds hand-built events into a dispatcher's queue, with no socket involved, and checks what one
 * DispatchEvent call does with them. An event is built by PacketEvent, moved to its payload by
 * Ready, pushed, and then dispatched, after which the test looks at parsers, raised events or the
 * static ServerInfo and GameManage2d state. The first tests cover routing and the parser registry,
 * the later ones the replies whose parsers the dispatcher registers itself. NetWorld's reset runs
 * before each test, so every case starts from an empty server list.
 */
#include "net/NetworkDispatcher.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "NetTestSupport.h"
#include "battle/GameManage2d.h"
#include "net/MessageCatalogue.h"
#include "platform/engine/World.h"
#include "screens/Login.h"

namespace arpg::net {
namespace {

using transport::NetworkEvent;
using transport::NetworkEventType;
using transport::QvNwkPacket;

// The packet's read offset is not at the payload yet, so a test passes the event through Ready
// before pushing it. A result of 0 means success and lets the packet go to a parser.
NetworkEvent PacketEvent(transport::QvNwkPacketType kind, uint32_t id, uint32_t result = 0) {
    NetworkEvent evt;
    evt.Type = NetworkEventType::PacketRecieve;
    evt.Packet = QvNwkPacket(kind);
    evt.Packet.SetPacketID(id);
    evt.Packet.SetPacketResult(result);
    return evt;
}

// Ready as the channel hands it on: read offset at the payload.
NetworkEvent& Ready(NetworkEvent& evt) {
    // Where the payload begins depends on the packet kind, so the position is asked of the packet.
    // Without this step a parser would read header bytes as its first field.
    evt.Packet.SetReadOffset(evt.Packet.GetDataPos());
    return evt;
}

// Adds one dispatcher to the clean world. The base SetUp has to come first because it resets the
// engine context, and the hub is made after that. The world owns the hub; the pointer here is just
// a view of it.
class Dispatch : public nettest::NetWorld {
protected:
    void SetUp() override {
        NetWorld::SetUp();
        hub = &engine::World::Create("hub").Add<NetworkDispatcher>();
    }
    NetworkDispatcher* hub = nullptr;
};

TEST_F(Dispatch, EventsPushedWhileDispatchingWaitForTheNextFrame) {
    int calls = 0;
    ASSERT_TRUE(hub->AddParser(500, [&](QvNwkPacket&, QvNwkPacket*) {
        // Each call queues another event for the same parser. A dispatch that ran until the queue
        // was empty would never return, so the counts of 1 and then 2 show that a call handles
        // just the events present when it began.
        ++calls;
        auto again = PacketEvent(transport::NPT_MESSAGE, 500);
        hub->PushEvent(std::move(Ready(again)));
    }));
    auto first = PacketEvent(transport::NPT_MESSAGE, 500);
    hub->PushEvent(std::move(Ready(first)));
    hub->DispatchEvent();
    EXPECT_EQ(calls, 1);
    hub->DispatchEvent();
    EXPECT_EQ(calls, 2);
}

TEST_F(Dispatch, AcknowledgementReachesItsParserWithTheRequestAtItsPayload) {
    int32_t asked = 0;
    int32_t answered = 0;
    hub->AddParser(501, [&](QvNwkPacket& pkt, QvNwkPacket* rq) {
        ASSERT_NE(rq, nullptr);
        // 28 is where a request's payload starts. The parser can therefore read the request's
        // fields at once, without skipping the header itself.
        EXPECT_EQ(rq->GetReadOffset(), 28);
        asked = rq->ReadInt32();
        answered = pkt.ReadInt32();
    });
    auto evt = PacketEvent(transport::NPT_ACK, 501);
    evt.Packet.Write(int32_t{9});
    QvNwkPacket request(transport::NPT_REQUEST);
    request.SetPacketID(501);
    request.Write(int32_t{77});  // read offset left at 0: dispatch moves it to the payload
    evt.Request = std::move(request);
    hub->PushEvent(std::move(Ready(evt)));
    hub->DispatchEvent();
    EXPECT_EQ(asked, 77);
    EXPECT_EQ(answered, 9);
}

TEST_F(Dispatch, NonZeroResultGoesToTheErrorHandlersAndNoParser) {
    bool parsed = false;
    hub->AddParser(502, [&](QvNwkPacket&, QvNwkPacket*) { parsed = true; });
    std::vector<std::pair<int32_t, uint32_t>> errors;
    hub->OnError.Subscribe([&](int32_t code, uint32_t id) { errors.emplace_back(code, id); });
    // The event is complete apart from its non-zero result, and its request is attached, so the
    // result alone must be what keeps it from the parser.
    auto evt = PacketEvent(transport::NPT_ACK, 502, 0x65000002);
    evt.Request = QvNwkPacket(transport::NPT_REQUEST);
    hub->PushEvent(std::move(Ready(evt)));
    hub->DispatchEvent();
    EXPECT_FALSE(parsed);
    ASSERT_EQ(errors.size(), 1u);
    // The handler gets the result as a signed code first and the packet id second.
    EXPECT_EQ(errors[0], std::make_pair(int32_t{0x65000002}, uint32_t{502}));
}

TEST_F(Dispatch, ParserThatThrowsLosesOnlyItsOwnEvent) {
    std::vector<uint32_t> done;
    hub->AddParser(503, [&](QvNwkPacket& pkt, QvNwkPacket*) {
        (void)pkt.ReadString();  // a negative count throws
        done.push_back(503);
    });
    hub->AddParser(504, [&](QvNwkPacket&, QvNwkPacket*) { done.push_back(504); });
    auto bad = PacketEvent(transport::NPT_MESSAGE, 503);
    bad.Packet.Write(int32_t{-5});
    auto good = PacketEvent(transport::NPT_MESSAGE, 504);
    // The bad event is queued ahead of the good one in the same batch. That 504 is still recorded
    // shows the exception neither ends the loop nor discards the events behind it; 503 is missing
    // because its push_back comes after the throwing read.
    hub->PushEvent(std::move(Ready(bad)));
    hub->PushEvent(std::move(Ready(good)));
    hub->DispatchEvent();
    EXPECT_EQ(done, std::vector<uint32_t>{504});
}

TEST_F(Dispatch, AcknowledgementWithoutItsRequestIsDropped) {
    bool parsed = false;
    hub->AddParser(505, [&](QvNwkPacket&, QvNwkPacket*) { parsed = true; });
    // Request stays empty here. The kind matters: a message travels without a request and is still
    // parsed, whereas an acknowledgement needs the one it answers.
    auto evt = PacketEvent(transport::NPT_ACK, 505);
    hub->PushEvent(std::move(Ready(evt)));
    hub->DispatchEvent();
    EXPECT_FALSE(parsed);
}

TEST_F(Dispatch, UnknownIdsAndForeignNodeTypesChangeNothing) {
    int raised = 0;
    // Both confirmations share one counter, so a final value of 0 rules out either of them.
    hub->OnConnectLoginServerConfirm.Subscribe([&] { ++raised; });
    hub->OnConnectGameServerConfirm.Subscribe([&] { ++raised; });
    auto heartbeat = PacketEvent(transport::NPT_MESSAGE, 100033);
    hub->PushEvent(std::move(Ready(heartbeat)));
    NetworkEvent foreign;
    foreign.Type = NetworkEventType::Connect;
    // 73 is neither a login nor a game server to the dispatcher, so this connection must not be
    // taken for one of them.
    foreign.Info.RemoteType = 73;
    foreign.Info.HandleChannel = 4;
    hub->PushEvent(std::move(foreign));
    // A game connection nobody asked for is refused, not adopted.
    NetworkEvent stray;
    stray.Type = NetworkEventType::Connect;
    stray.Info.RemoteType = 100;
    stray.Info.HandleChannel = 5;
    hub->PushEvent(std::move(stray));
    hub->DispatchEvent();
    EXPECT_EQ(raised, 0);
    EXPECT_FALSE(hub->HasGameConnection());
    EXPECT_FALSE(hub->HasLoginConnection());
}

TEST_F(Dispatch, RegistryHoldsTheLoginAndClockParsersAndRefusesASecondParser) {
    for (uint32_t id : {0x65000005u, 0x65000009u, 0x65000001u, 0x65000003u, 0x6500000Au, 0x6500000Cu,
                        0x640000A7u, 0x65000025u, 1u, 0x65000036u, 100032u}) {
        EXPECT_TRUE(hub->HasParser(id)) << id;
    }
    EXPECT_FALSE(hub->HasParser(0x65000022));  // its reply is dropped: the list it carries never arrives
    // Exactly the ids the catalogue marks as registered, in the catalogue's order.
    std::set<uint32_t> registered;
    for (const auto& m : MessageCatalogue()) {
        if (m.parser == ReplyParser::Registered) registered.insert(m.id);
    }
    const std::vector<uint32_t> ids = hub->ParserIds();
    // Compared as sets first, so a missing or extra id shows up apart from any question of order.
    EXPECT_EQ(std::set<uint32_t>(ids.begin(), ids.end()), registered);
    const auto order = ParserRegistrationOrder();
    auto next = order.begin();
    for (uint32_t id : ids) {
        // Each search resumes at the previous hit, so an id that belongs earlier is not found.
        // With an order of A, B, C and parsers B, A, the search for A starts at B and runs to the
        // end. After one miss `next` stays at the end and later ids fail too, so the first failure
        // is the one to read.
        next = std::find(next, order.end(), id);
        EXPECT_NE(next, order.end()) << "parser of " << id << " registered out of the catalogue's order";
    }
    // 100032 already has its parser, as the loop above checked; a second one is turned down with
    // false instead of replacing it.
    EXPECT_FALSE(hub->AddParser(100032, [](QvNwkPacket&, QvNwkPacket*) {}));
}

TEST_F(Dispatch, SecondDispatcherRegistersNothingAndReplacesNothing) {
    auto& second = engine::World::Create("hub2").Add<NetworkDispatcher>();
    EXPECT_EQ(NetworkDispatcher::Instance(), hub);
    EXPECT_TRUE(second.ParserIds().empty());
    EXPECT_EQ(second.Sockets(), nullptr);
    // Gives the second component a frame to start and update in, since it could also take over the
    // instance there and not just on being added.
    Frame();
    EXPECT_EQ(NetworkDispatcher::Instance(), hub);
}

TEST_F(Dispatch, ServerListChoosesTheRecentServerElseTheLastInStateTwo) {
    auto& login = engine::World::Create("login").Add<screens::Login>();
    // Builds a list reply of three servers followed by the recent server's id. The type of each
    // argument selects how many bytes Write puts out, hence the explicit casts: the port is four
    // bytes, the state a single one.
    auto list = [](uint32_t recent) {
        auto evt = PacketEvent(transport::NPT_MESSAGE, 0x65000025);
        auto& b = evt.Packet;
        b.Write(int32_t{3});
        for (uint32_t id : {1u, 2u, 3u}) {
            b.Write(id);
            b.Write(fmt::format("服{}", id));
            b.Write("127.0.0.1");
            b.Write(int32_t(7000 + id));
            // Servers 1 and 2 are in state 2 and server 3 in state 1. With no recent server the
            // choice is thus 2: the last that qualifies, neither the first in the list nor the
            // last overall.
            b.Write(uint8_t(id == 3 ? 1 : 2));
            b.Write(uint32_t{1});
        }
        b.Write(recent);
        return evt;
    };
    std::vector<ServerInfo::ServerPtr> raised;
    hub->OnGetGameServerList.Subscribe([&](std::vector<ServerInfo::ServerPtr> s) { raised = std::move(s); });

    auto noRecent = list(0);
    hub->PushEvent(std::move(Ready(noRecent)));
    hub->DispatchEvent();
    ASSERT_NE(ServerInfo::GameServerCurrent(), nullptr);
    EXPECT_EQ(ServerInfo::GameServerCurrent()->ID, 2u);  // server 3 is not in state 2
    EXPECT_EQ(raised.size(), 3u);
    EXPECT_EQ(login.ShownServers(), (std::vector<std::string>{"服1", "服2", "服3"}));

    // Clears the first choice so that the second reply has to make its own. Server 3 then wins as
    // the recent one although it is in state 1.
    ServerInfo::SetGameServerCurrent(nullptr);
    auto recent = list(3);
    hub->PushEvent(std::move(Ready(recent)));
    hub->DispatchEvent();
    EXPECT_EQ(ServerInfo::GameServerCurrent()->ID, 3u);
    EXPECT_EQ(ServerInfo::RecentServers(), std::vector<uint32_t>{3});
}

TEST_F(Dispatch, ServerListWithoutRecentOrStateTwoLeavesNoCurrentServer) {
    auto evt = PacketEvent(transport::NPT_MESSAGE, 0x65000025);
    evt.Packet.Write(int32_t{1});
    evt.Packet.Write(uint32_t{1});
    evt.Packet.Write("维护");
    evt.Packet.Write("127.0.0.1");
    evt.Packet.Write(int32_t{7001});
    // State 1 together with a recent id of 0 leaves both ways of choosing without a candidate. The
    // server itself is still stored in the list.
    evt.Packet.Write(uint8_t{1});
    evt.Packet.Write(uint32_t{1});
    evt.Packet.Write(uint32_t{0});
    hub->PushEvent(std::move(Ready(evt)));
    hub->DispatchEvent();
    EXPECT_EQ(ServerInfo::Servers().size(), 1u);
    EXPECT_EQ(ServerInfo::GameServerCurrent(), nullptr);
}

// A list that does not read whole changes nothing: no server, no event, no half list.
TEST_F(Dispatch, ServerListThatDoesNotReadWholeIsDroppedAndChangesNothing) {
    // Always writes one server; `count` is merely the number the reply claims. That lets a case
    // announce more than it sends.
    auto one = [](int32_t count, bool withRecent, int extraBytes) {
        auto evt = PacketEvent(transport::NPT_MESSAGE, 0x65000025);
        auto& b = evt.Packet;
        b.Write(count);
        b.Write(uint32_t{1});
        b.Write("一服");
        b.Write("127.0.0.1");
        b.Write(int32_t{7001});
        b.Write(uint8_t{2});
        b.Write(uint32_t{1});
        if (withRecent) b.Write(uint32_t{1});
        for (int i = 0; i < extraBytes; ++i)
            b.Write(uint8_t{0});
        return evt;
    };
    struct Case {
        const char* name;
        int32_t count;
        bool withRecent;
        int extraBytes;
    };
    // In the second case the trailing recent id is taken for the id of server two, and the data
    // runs out at its name. The third case reads without running short, yet the spare byte is
    // enough to refuse it.
    const Case cases[] = {
        {"recent id missing", 1, false, 0},
        {"two servers announced, one sent", 2, true, 0},
        {"a byte left over", 1, true, 1},
    };
    int raised = 0;
    hub->OnGetGameServerList.Subscribe([&](std::vector<ServerInfo::ServerPtr>) { ++raised; });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto evt = one(c.count, c.withRecent, c.extraBytes);
        hub->PushEvent(std::move(Ready(evt)));
        hub->DispatchEvent();
        EXPECT_EQ(raised, 0);
        EXPECT_TRUE(ServerInfo::Servers().empty());
        EXPECT_EQ(ServerInfo::GameServerCurrent(), nullptr);
    }
    // The same builder with matching numbers is accepted, which shows that the cases above failed
    // because of their bytes and not for want of a working parser or subscriber.
    auto good = one(1, true, 0);
    hub->PushEvent(std::move(Ready(good)));
    hub->DispatchEvent();
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(ServerInfo::Servers().size(), 1u);
}

TEST_F(Dispatch, TimeSyncReplySetsTheServerClock) {
    int raised = 0;
    hub->OnSyncDateTimeData.Subscribe([&] { ++raised; });
    auto evt = PacketEvent(transport::NPT_ACK, 100032);
    // An OLE automation date: days since 1899-12-30, with the time as the fraction. 45000 is
    // 2023-03-15 and .5 is noon.
    evt.Packet.Write(45000.5);
    evt.Packet.Write(int32_t{0});
    // Nothing is filled in, but it must be present, or the acknowledgement would be dropped before
    // its parser.
    evt.Request = QvNwkPacket(transport::NPT_REQUEST);
    hub->PushEvent(std::move(Ready(evt)));
    hub->DispatchEvent();
    EXPECT_EQ(raised, 1);
    EXPECT_DOUBLE_EQ(battle::GameManage2d::CurDateTimeOA, 45000.5);
    EXPECT_EQ(battle::GameManage2d::CurDateTime(), (runtime::DateTime{2023, 3, 15, 12, 0, 0, 0}));
}

TEST_F(Dispatch, NoticeReplyRaisesTheListAndItsOnlyNotifyFlag) {
    // The optional tells an event that never came from one raised with an empty list, which is
    // what this reply of a single zero should produce.
    std::optional<std::pair<size_t, bool>> got;
    hub->OnGetBoardCastMsg.Subscribe([&](std::vector<BoardCastItemInfo> list, bool only) {
        got = {list.size(), only};
    });
    auto evt = PacketEvent(transport::NPT_ACK, 0x65000036);
    evt.Packet.Write(int32_t{0});
    evt.Request = QvNwkPacket(transport::NPT_REQUEST);
    hub->PushEvent(std::move(Ready(evt)));
    hub->DispatchEvent();
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(got->first, 0u);
    EXPECT_FALSE(got->second);
}

}  // namespace
}  // namespace arpg::net
