// The game service over loopback: the token check on 10000, the session it
// opens, and the heartbeat clock with its time scale.

#include <gtest/gtest.h>

#include "TestClient.h"
#include "server/AccountStore.h"
#include "server/Protocol.h"
#include "server/Server.h"
#include "support/LoopbackServer.h"

namespace arpg::server {
namespace {

using test::TestClient;
using test::TextRequest;
using transport::QvNwkPacket;

// The heartbeat gives its time as a count of days, so a difference is multiplied by this to get
// seconds.
constexpr double kSecondsPerDay = 86400.0;

QvNwkPacket EnterRequest(const std::string& token) {
    return test::EnterRequest(token, 20261231, false);
}

QvNwkPacket EmptyRequest(uint32_t id) {
    QvNwkPacket request(transport::NPT_REQUEST);
    request.SetPacketID(id);
    return request;
}

// Uses a login connection of its own that closes on return; the token stays good without it. A
// second call for the same user replaces the token of the first. Without an acknowledgement the
// test fails and the result is an empty string.
std::string LogIn(support::LoopbackServer& loopback, const std::string& storeUser) {
    TestClient login;
    EXPECT_TRUE(login.Connect(loopback.LoginPort(), protocol::kNodeLoginServer));
    auto ack = login.Request(TextRequest(protocol::kStoreUserLogin, {storeUser, "device-1"}));
    EXPECT_TRUE(ack.has_value());
    return ack ? ack->ReadString() : std::string();
}

// The connection is open but no token has been proven on it, so each test decides whether to
// enter.
class GameServiceTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(game.Connect(loopback.GamePort(), protocol::kNodeGameServer)); }

    QvNwkPacket Ask(QvNwkPacket request) {
        auto ack = game.Request(std::move(request));
        EXPECT_TRUE(ack.has_value()) << "no acknowledgement";
        // The empty packet lets the test run on to its own checks instead of dereferencing an
        // empty optional.
        return ack ? std::move(*ack) : QvNwkPacket{};
    }

    // Declared before the client, so the server is built first and is destroyed only after the
    // client has gone.
    support::LoopbackServer loopback;
    TestClient game;
};

TEST_F(GameServiceTest, TokenFromTheLoginServiceIsAccepted) {
    const std::string token = LogIn(loopback, "store-user-1");
    QvNwkPacket reply = Ask(EnterRequest(token));
    ASSERT_EQ(reply.GetPacketResult(), protocol::kResultOk);
    EXPECT_TRUE(reply.ReadBoolean());    // ok
    EXPECT_EQ(reply.ReadInt32(), 0);     // no role yet
    EXPECT_EQ(reply.ReadDouble(), 0.0);  // advert-free until
    EXPECT_FALSE(reply.ReadBoolean());   // has role: the client opens character creation
    // The read position has reached the end, so the reply holds these four fields and nothing
    // more.
    EXPECT_EQ(reply.GetReadOffset(), reply.GetAllDataSize());

    // The account now names this server as its recent one.
    TestClient login;
    ASSERT_TRUE(login.Connect(loopback.LoginPort(), protocol::kNodeLoginServer));
    auto again = login.Request(TextRequest(protocol::kStoreUserLogin, {"store-user-1", "device-1"}));
    ASSERT_TRUE(again.has_value());
    (void)again->ReadString();
    // The login reply begins with the token, which had to be read and dropped to reach the server
    // list.
    EXPECT_EQ(test::ReadServerList(*again).recentId, Server::kGameServerId);
}

TEST_F(GameServiceTest, ForgedAndReplacedTokensAreRefused) {
    const std::string replaced = LogIn(loopback, "store-user-2");
    const std::string current = LogIn(loopback, "store-user-2");
    std::string flipped = current;
    // The result differs from the real token whatever its last character is: '0' becomes '1', and
    // anything else, such as 'f', becomes '0'.
    flipped.back() = flipped.back() == '0' ? '1' : '0';
    struct Case {
        const char* name;
        std::string token;
    };
    const Case cases[] = {
        {"never issued", std::string(64, 'a')},
        {"one character changed", flipped},
        {"replaced by a later login", replaced},
        {"empty", ""},
        {"prefix of the real one", current.substr(0, 32)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QvNwkPacket reply = Ask(EnterRequest(c.token));
        EXPECT_EQ(reply.GetPacketResult(), protocol::kOnlineUserNotExists);
        EXPECT_FALSE(reply.ReadBoolean());
    }
    // The same connection now enters with the real token, so the refusals neither closed it nor
    // used the token up.
    EXPECT_EQ(Ask(EnterRequest(current)).GetPacketResult(), protocol::kResultOk);
}

// Does without the fixture, whose client would already be connected before the restart. The port
// is asked for again afterwards, and the token must have outlived the first run of the server.
TEST(GameServiceRestart, TokenStillOpensTheGameAfterARestart) {
    support::LoopbackServer loopback;
    const std::string token = LogIn(loopback, "store-user-3");
    loopback.Restart();
    TestClient game;
    ASSERT_TRUE(game.Connect(loopback.GamePort(), protocol::kNodeGameServer));
    auto reply = game.Request(EnterRequest(token));
    ASSERT_TRUE(reply.has_value());
    EXPECT_EQ(reply->GetPacketResult(), protocol::kResultOk);
    EXPECT_TRUE(reply->ReadBoolean());
}

TEST_F(GameServiceTest, PlayerRequestsWaitForAProvenToken) {
    // 100001 (enter map) acts on a player: refused before the token check.
    EXPECT_EQ(Ask(EmptyRequest(100001)).GetPacketResult(), protocol::kOnlineUserNotExists);
}

// No token is proven here, so notices are open to a client that has only connected.
TEST_F(GameServiceTest, NoticesAreAnsweredInTheGameToo) {
    QvNwkPacket request = EmptyRequest(protocol::kNoticeList);
    request.Write(int32_t{0});
    QvNwkPacket reply = Ask(std::move(request));
    ASSERT_EQ(reply.GetPacketResult(), protocol::kResultOk);
    EXPECT_GE(reply.ReadInt32(), 1);
}

TEST_F(GameServiceTest, MalformedTokenCheckDropsOnlyThatClient) {
    TestClient bad;
    ASSERT_TRUE(bad.Connect(loopback.GamePort(), protocol::kNodeGameServer));
    QvNwkPacket request = TextRequest(protocol::kValidateLoginToken, {"abc"});  // version and flags missing
    ASSERT_TRUE(bad.Send(std::move(request)));
    EXPECT_TRUE(bad.WaitForDisconnect());
    // The heartbeat needs no token either, which makes it a simple way to show that the other
    // connection is still served.
    EXPECT_EQ(Ask(EmptyRequest(protocol::kSyncDateTimeRequest)).GetPacketResult(), protocol::kResultOk);
}

struct ClockCase {
    double timeScale;
    double realSeconds;
    double serverSeconds;  // worked out by hand: realSeconds × timeScale
};

class HeartbeatClock : public ::testing::TestWithParam<ClockCase> {};

TEST_P(HeartbeatClock, AdvancesWithTheTimeScale) {
    support::LoopbackServer::Options options;
    // The scale has to be in the options before the server is built from them.
    options.timeScale = GetParam().timeScale;
    support::LoopbackServer loopback(options);
    TestClient game;
    ASSERT_TRUE(game.Connect(loopback.GamePort(), protocol::kNodeGameServer));

    auto first = game.Request(EmptyRequest(protocol::kSyncDateTimeRequest));
    ASSERT_TRUE(first.has_value());
    ASSERT_EQ(first->GetPacketResult(), protocol::kResultOk);
    const double start = first->ReadDouble();
    EXPECT_EQ(first->ReadInt32(), 0);
    // Exact equality of doubles is right here: the value is passed on without arithmetic.
    EXPECT_EQ(start, options.clockStartOle);  // the stepped clock has not moved yet

    loopback.AdvanceClock(GetParam().realSeconds);
    auto second = game.Request(EmptyRequest(protocol::kSyncDateTimeRequest));
    ASSERT_TRUE(second.has_value());
    const double elapsedSeconds = (second->ReadDouble() - start) * kSecondsPerDay;
    // A present-day date is about 46,000 days, where neighbouring doubles lie some 7e-12 of a day
    // apart, or under a microsecond. The tolerance of a millisecond is far above that rounding.
    EXPECT_NEAR(elapsedSeconds, GetParam().serverSeconds, 1e-3);
}

// Covers the real pace, a faster one, one that crosses a whole day (60 × 1440 = 86400 seconds) and
// a slower one (0.5 × 8 = 4).
INSTANTIATE_TEST_SUITE_P(Scales, HeartbeatClock,
                         ::testing::Values(ClockCase{1.0, 15.0, 15.0}, ClockCase{10.0, 3.0, 30.0},
                                           ClockCase{60.0, 1440.0, 86400.0}, ClockCase{0.5, 8.0, 4.0}));

}  // namespace
}  // namespace arpg::server
