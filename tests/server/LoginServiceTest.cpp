// The login service over loopback: store-user and name logins, registration,
// random accounts, the server list, the notices, and what a bad request costs.

#include <gtest/gtest.h>

#include <SQLiteCpp/SQLiteCpp.h>

#include <fstream>
#include <iterator>

#include "server/AccountStore.h"
#include "server/Protocol.h"
#include "server/Server.h"
#include "support/LoopbackPeer.h"
#include "support/LoopbackServer.h"

namespace arpg::server {
namespace {

using support::TextRequest;
using transport::QvNwkPacket;

// Drives the login port of an in-process server with one connected client, one request and one
// acknowledgement at a time. Replies are read field by field in wire order, and every read moves
// the packet on, so a skipped or swapped read spoils all that follow. Where an acknowledgement
// alone proves too little, the tests look behind it: in the server's account store, or in the
// bytes of its database file. The malformed-request test at the end stands outside the fixture,
// since its connections are meant to be dropped.
class LoginServiceTest : public ::testing::Test {
protected:
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs on a client
    // that never connected.
    void SetUp() override { ASSERT_TRUE(client.Connect(loopback.LoginPort(), protocol::kNodeLoginServer)); }

    // Returns a value, so it can't use ASSERT_ macros. Without an acknowledgement it records a
    // failure and hands back a default packet; the caller carries on, and its later failures only
    // follow from this one.
    QvNwkPacket Ask(QvNwkPacket request) {
        auto ack = client.Request(std::move(request));
        EXPECT_TRUE(ack.has_value()) << "no acknowledgement";
        return ack ? std::move(*ack) : QvNwkPacket{};
    }
    // The number goes behind the two texts: TextRequest lays the texts first, and Write appends to
    // them.
    QvNwkPacket NameLogin(const std::string& name, const std::string& password) {
        QvNwkPacket request =
            TextRequest(Id(NetProtocol::EVENT_MLS_VALIDATE_NAME_AND_PASSWORD), {name, password});
        request.Write(uint32_t{1});
        return Ask(std::move(request));
    }
    // The device text is the same for every registration here, so accounts made through this
    // helper differ by name and password alone.
    QvNwkPacket Register(const std::string& name, const std::string& password) {
        return Ask(TextRequest(Id(NetProtocol::EVENT_MLS_CREATE_ACCOUNT), {name, password, "device-1"}));
    }

    // Declared before the client, so the server is up first and is destroyed last: the client's
    // connection never outlives it.
    support::LoopbackServer loopback;
    support::LoopbackPeer client;
};

// Three logins tell the account from the token: the same store user twice gives one account id and
// two tokens, and a second store user gives another id.
TEST_F(LoginServiceTest, StoreLoginCreatesTheAccountThenReusesIt) {
    QvNwkPacket first =
        Ask(TextRequest(Id(NetProtocol::EVENT_MLS_VALIDATE_PHONEIDENTIFIER2), {"store-user-42", "device-1"}));
    ASSERT_EQ(first.GetPacketResult(), protocol::kResultOk);
    // The token comes before the server list in the reply, so it has to be read first even where
    // only the list matters.
    const std::string firstToken = first.ReadString();
    const arpg::protocol::ServerListRecord list = support::ReadServerList(first);
    // Fatal, because the next lines index the first entry.
    ASSERT_EQ(list.servers.size(), 1u);
    EXPECT_EQ(list.servers[0].IP, "127.0.0.1");
    EXPECT_EQ(list.servers[0].Port, loopback.GamePort());
    EXPECT_EQ(list.servers[0].State, 2);
    EXPECT_EQ(list.servers[0].Version, 20261231u);
    EXPECT_EQ(list.recentId, 0u);  // never entered a game server yet

    // Looks the token up in the server's own store, which shows that the token sent to the client
    // is one the server really recognises.
    const auto account = loopback.Accounts().AccountOfToken(firstToken);
    ASSERT_TRUE(account.has_value());
    EXPECT_EQ(account->storeUserId, "store-user-42");

    QvNwkPacket second =
        Ask(TextRequest(Id(NetProtocol::EVENT_MLS_VALIDATE_PHONEIDENTIFIER2), {"store-user-42", "device-1"}));
    ASSERT_EQ(second.GetPacketResult(), protocol::kResultOk);
    const std::string secondToken = second.ReadString();
    EXPECT_NE(secondToken, firstToken);
    const auto again = loopback.Accounts().AccountOfToken(secondToken);
    ASSERT_TRUE(again.has_value());
    EXPECT_EQ(again->id, account->id);
    // The newer token replaces the older one.
    EXPECT_FALSE(loopback.Accounts().AccountOfToken(firstToken).has_value());

    // The counterpart of the check above: without it, a server that put every store user on one
    // account would pass.
    QvNwkPacket other =
        Ask(TextRequest(Id(NetProtocol::EVENT_MLS_VALIDATE_PHONEIDENTIFIER2), {"store-user-43", "device-1"}));
    const auto otherAccount = loopback.Accounts().AccountOfToken(other.ReadString());
    ASSERT_TRUE(otherAccount.has_value());
    EXPECT_NE(otherAccount->id, account->id);
}

// An empty text is still a well-formed field, so it is answered with a result code. A text count
// of zero, among the malformed cases below, costs the connection instead.
TEST_F(LoginServiceTest, EmptyStoreUserIdIsRefused) {
    EXPECT_EQ(Ask(TextRequest(Id(NetProtocol::EVENT_MLS_VALIDATE_PHONEIDENTIFIER2), {"", "device-1"}))
                  .GetPacketResult(),
              protocol::kUserNotExists);
}

// The name is not ASCII on purpose of coverage: it has to come through the packet, the store and
// the SQL query unchanged.
TEST_F(LoginServiceTest, RegistrationThenLoginByNameAndPassword) {
    QvNwkPacket created = Register("剑客小明", "s3cret-pass");
    ASSERT_EQ(created.GetPacketResult(), protocol::kResultOk);
    EXPECT_EQ(created.ReadString(), "剑客小明");
    EXPECT_EQ(created.ReadString(), "s3cret-pass");

    QvNwkPacket login = NameLogin("剑客小明", "s3cret-pass");
    ASSERT_EQ(login.GetPacketResult(), protocol::kResultOk);
    const std::string token = login.ReadString();
    const auto account = loopback.Accounts().AccountOfToken(token);
    ASSERT_TRUE(account.has_value());
    EXPECT_EQ(account->name, "剑客小明");
    EXPECT_EQ(support::ReadServerList(login).servers.size(), 1u);

    // What the running server committed, as another connection reads it: only the hash.
    SQLite::Database raw(loopback.DbPath().string(), SQLite::OPEN_READONLY);
    SQLite::Statement query(raw, "SELECT password_hash FROM accounts WHERE name = ?");
    query.bind(1, "剑客小明");
    ASSERT_TRUE(query.executeStep());
    // rfind with position 0 can match only at the very start, so this reads as "begins with".
    EXPECT_EQ(query.getColumn(0).getString().rfind("$argon2id$", 0), 0u);
    // Neither the password nor the token is in any byte of the file or of its log beside it.
    std::string bytes;
    // The first entry is the database itself, the others SQLite's side files. One that does not
    // exist fails to open and adds no bytes, so the loop holds for either journal mode.
    for (const char* suffix : {"", "-wal", "-journal"}) {
        std::ifstream file(loopback.DbPath().string() + suffix, std::ios::binary);
        bytes.append(std::istreambuf_iterator<char>(file), {});
    }
    // Shows that the search really covers the account's row. On empty or wrong bytes the two
    // absence checks below would pass without proving anything.
    ASSERT_NE(bytes.find("$argon2id$"), std::string::npos);
    EXPECT_EQ(bytes.find("s3cret-pass"), std::string::npos);
    // The store resolved this same token above, so it must keep it in some form other than the
    // plain text.
    EXPECT_EQ(bytes.find(token), std::string::npos);
}

TEST_F(LoginServiceTest, RefusedLoginsAndRegistrationsCarryTheirResultCode) {
    // Must come first: the wrong-password cases and the duplicate-name case all need this account
    // to exist.
    ASSERT_EQ(Register("hunter", "right-password").GetPacketResult(), protocol::kResultOk);
    struct Case {
        const char* name;
        bool registration;
        std::string user;
        std::string password;
        uint32_t result;
    };
    // An empty password gets a different code on each path: kPasswordNotRight for a login to an
    // existing name, kUserNotExists for a registration.
    const Case cases[] = {
        {"wrong password", false, "hunter", "wrong-password", protocol::kPasswordNotRight},
        {"password differs in case", false, "hunter", "RIGHT-PASSWORD", protocol::kPasswordNotRight},
        {"empty password", false, "hunter", "", protocol::kPasswordNotRight},
        {"unknown name", false, "nobody", "right-password", protocol::kUserNameNotExists},
        {"duplicate name", true, "hunter", "another-password", protocol::kNameTakenShown},
        {"empty name", true, "", "a-password", protocol::kUserNotExists},
        {"empty password on registration", true, "mage", "", protocol::kUserNotExists},
        {"control character in name", true, "ma\nge", "a-password", protocol::kUserNotExists},
        {"name of 33 units", true, std::string(33, 'x'), "a-password", protocol::kUserNotExists},
    };
    // All cases go over the fixture's one connection, so this also shows that a refusal leaves the
    // client connected and able to ask again.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QvNwkPacket ack = c.registration ? Register(c.user, c.password) : NameLogin(c.user, c.password);
        EXPECT_EQ(ack.GetPacketResult(), c.result);
        EXPECT_EQ(ack.GetRealDataSize(), 0);  // a refusal carries no token
    }
    // The refused duplicate left the first password in force.
    EXPECT_EQ(NameLogin("hunter", "right-password").GetPacketResult(), protocol::kResultOk);
}

// Both requests name the same device and still get different accounts, so the device text does not
// select an existing one.
TEST_F(LoginServiceTest, RandomAccountsAreDistinctAndCanLogIn) {
    QvNwkPacket first = Ask(TextRequest(Id(NetProtocol::EVENT_MLS_CREATE_RANDOM_ACCOUNT), {"device-1"}));
    QvNwkPacket second = Ask(TextRequest(Id(NetProtocol::EVENT_MLS_CREATE_RANDOM_ACCOUNT), {"device-1"}));
    ASSERT_EQ(first.GetPacketResult(), protocol::kResultOk);
    ASSERT_EQ(second.GetPacketResult(), protocol::kResultOk);
    const std::string name = first.ReadString();
    const std::string password = first.ReadString();
    EXPECT_NE(second.ReadString(), name);
    EXPECT_FALSE(password.empty());
    // The generated name is held to the store's own name rule and then used with its password, as
    // a typed one would be.
    EXPECT_TRUE(AccountStore::IsValidName(name));
    EXPECT_EQ(NameLogin(name, password).GetPacketResult(), protocol::kResultOk);
}

TEST_F(LoginServiceTest, ServerListByTokenNeedsAKnownToken) {
    QvNwkPacket login =
        Ask(TextRequest(Id(NetProtocol::EVENT_MLS_VALIDATE_PHONEIDENTIFIER2), {"store-user-7", "device-1"}));
    const std::string token = login.ReadString();

    QvNwkPacket list = Ask(TextRequest(Id(NetProtocol::EVENT_MLS_GET_SERVERLIST_BY_TOKEN), {token}));
    ASSERT_EQ(list.GetPacketResult(), protocol::kResultOk);
    // A flag and a number stand before the list in this reply, unlike in the login reply; both
    // have to be read to reach it.
    EXPECT_TRUE(list.ReadBoolean());
    EXPECT_EQ(list.ReadInt32(), 0);
    EXPECT_EQ(support::ReadServerList(list).servers.at(0).Port, loopback.GamePort());

    std::string forged = token;
    // Changes one character and is sure to differ: a leading 'a' becomes 'b', anything else
    // becomes 'a'. The length stays the same, so only the lookup can refuse it.
    forged[0] = forged[0] == 'a' ? 'b' : 'a';
    EXPECT_EQ(
        Ask(TextRequest(Id(NetProtocol::EVENT_MLS_GET_SERVERLIST_BY_TOKEN), {forged})).GetPacketResult(),
        protocol::kUserNotExists);
}

// The number in the request picks the notices: 0 asks for every type, 9 for that type alone.
TEST_F(LoginServiceTest, NoticesOfEveryTypeOrOfOneType) {
    QvNwkPacket all(transport::NPT_REQUEST);
    all.SetPacketID(Id(NetProtocol::EVENT_MLS_GET_BOARDCAST_MESSAGE_LIST));
    all.Write(int32_t{0});
    QvNwkPacket reply = Ask(std::move(all));
    ASSERT_EQ(reply.GetPacketResult(), protocol::kResultOk);
    const int32_t count = reply.ReadInt32();
    ASSERT_GE(count, 2);
    EXPECT_EQ(reply.ReadInt32(), 1);  // id
    EXPECT_EQ(reply.ReadInt32(), 1);  // type Normal
    EXPECT_EQ(reply.ReadString(), "欢迎");
    EXPECT_FALSE(reply.ReadString().empty());

    QvNwkPacket old(transport::NPT_REQUEST);
    old.SetPacketID(Id(NetProtocol::EVENT_MLS_GET_BOARDCAST_MESSAGE_LIST));
    old.Write(int32_t{9});
    QvNwkPacket oldReply = Ask(std::move(old));
    const int32_t oldCount = oldReply.ReadInt32();
    EXPECT_GE(oldCount, 1);
    // Strictly fewer than the full list, so a server that ignored the requested type would fail
    // here.
    EXPECT_LT(oldCount, count);
    for (int32_t i = 0; i < oldCount; ++i) {
        (void)oldReply.ReadInt32();
        // A notice is an id, its type and three texts. The unused fields are read as well, or the
        // next round would start in the middle of this notice.
        EXPECT_EQ(oldReply.ReadInt32(), 9);
        (void)oldReply.ReadString();
        (void)oldReply.ReadString();
        (void)oldReply.ReadString();
    }
}

TEST_F(LoginServiceTest, RenameWithoutProofIsRefused) {
    QvNwkPacket update = TextRequest(Id(NetProtocol::EVENT_MLS_UPDATE_NAME_AND_PASSWOR),
                                     {"hunter", "new-password", "device-1"});
    EXPECT_EQ(Ask(std::move(update)).GetPacketResult(), protocol::kPhoneIdentifierNotExists);
}

// A request whose payload does not hold its fields drops that client only.
TEST(LoginServiceMalformed, ClientIsDroppedAndOthersAreStillServed) {
    // One server serves all the cases, so each later case also shows that it outlived the earlier
    // drops; the two peers are new for every case.
    support::LoopbackServer loopback;
    struct Case {
        const char* name;
        std::vector<uint8_t> payload;
    };
    // Each payload breaks off or lies at a different point. In "second text missing" the first
    // text is whole, so the failure comes only with the next field.
    const Case cases[] = {
        {"negative text count", {0xFB, 0xFF, 0xFF, 0xFF}},
        {"zero text count", {0x00, 0x00, 0x00, 0x00}},
        {"text longer than the packet", {0x64, 0x00, 0x00, 0x00, 0x41, 0x00}},
        {"second text missing", {0x02, 0x00, 0x00, 0x00, 0x41, 0x00, 0x00, 0x00}},
        {"count cut short", {0x02, 0x00}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        support::LoopbackPeer bad;
        ASSERT_TRUE(bad.Connect(loopback.LoginPort(), protocol::kNodeLoginServer));
        QvNwkPacket request(transport::NPT_REQUEST);
        request.SetPacketID(Id(NetProtocol::EVENT_MLS_VALIDATE_PHONEIDENTIFIER2));
        // Raw bytes instead of TextRequest, which would lay the texts correctly.
        request.WriteData(c.payload);
        ASSERT_TRUE(bad.Send(std::move(request)));
        EXPECT_TRUE(bad.WaitForDisconnect());

        // The same request, well formed and from a new connection, made after the bad client was
        // dropped.
        support::LoopbackPeer good;
        ASSERT_TRUE(good.Connect(loopback.LoginPort(), protocol::kNodeLoginServer));
        auto ack = good.Request(
            TextRequest(Id(NetProtocol::EVENT_MLS_VALIDATE_PHONEIDENTIFIER2), {"store-user-1", "device-1"}));
        ASSERT_TRUE(ack.has_value());
        EXPECT_EQ(ack->GetPacketResult(), protocol::kResultOk);
    }
}

}  // namespace
}  // namespace arpg::server
