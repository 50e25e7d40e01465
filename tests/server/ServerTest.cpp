// The server around its services: password hashes run off the service thread (a
// game reply is not held up by them and each client's replies keep their order),
// repeated failures are slowed down and refused, and the log names the account.

#include "server/Server.h"

#include <gtest/gtest.h>
#include <spdlog/sinks/ringbuffer_sink.h>
#include <spdlog/spdlog.h>

#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <mutex>

#include "net/transport/Loopback.h"
#include "platform/runtime/Log.h"
#include "server/AccountStore.h"
#include "server/LoginThrottle.h"
#include "server/Protocol.h"
#include "server/Sodium.h"
#include "support/LoopbackPeer.h"

namespace arpg::server {
namespace {

namespace fs = std::filesystem;
using support::LoopbackPeer;
using support::TextRequest;
using transport::NetworkEventType;
using transport::QvNwkPacket;

// Holds every hash at its start until opened; counts the hashes that started.
class HashGate {
public:
    void Close() {
        std::lock_guard lock(mutex_);
        open_ = false;
    }
    void Open() {
        {
            std::lock_guard lock(mutex_);
            open_ = true;
        }
        changed_.notify_all();
    }
    void Pass() {
        std::unique_lock lock(mutex_);
        ++started_;
        changed_.notify_all();
        changed_.wait(lock, [this] { return open_; });
    }
    // True once `count` hashes have started (held or not), within the test's wait.
    bool WaitForStarted(int count) {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, support::kWait, [&] { return started_ >= count; });
    }
    int Started() {
        std::lock_guard lock(mutex_);
        return started_;
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool open_ = true;
    int started_ = 0;
};

// A login client that reads its acknowledgements in arrival order.
class OrderedClient {
public:
    explicit OrderedClient(int32_t port) {
        transport::QvNwkConnecterDesc desc = transport::testing::ClientDesc(port);
        desc.m_RemoteType = protocol::kNodeLoginServer;
        if (!manager_.CreateConnecter(desc, false)) return;
        if (auto up = log_.Next(); up && up->Type == NetworkEventType::Connect)
            channel_ = up->Info.HandleChannel;
    }
    [[nodiscard]] bool Connected() const { return channel_ != 0; }
    void Send(QvNwkPacket request) { (void)manager_.SendRequest(channel_, request); }
    // The id and result of the next acknowledgement; id 0 when none came.
    std::pair<uint32_t, uint32_t> NextAck() {
        auto got = log_.Next();
        if (!got || got->Type != NetworkEventType::PacketRecieve) return {0, 0};
        return {got->Packet.GetPacketID(), got->Packet.GetPacketResult()};
    }

private:
    transport::testing::EventLog log_;
    transport::QvNetworkManager manager_{log_.queue};
    int32_t channel_ = 0;
};

QvNwkPacket NameLogin(const std::string& name, const std::string& password) {
    QvNwkPacket request =
        TextRequest(Id(NetProtocol::EVENT_MLS_VALIDATE_NAME_AND_PASSWORD), {name, password});
    request.Write(uint32_t{1});
    return request;
}

QvNwkPacket NoticeRequest() {
    QvNwkPacket request(transport::NPT_REQUEST);
    request.SetPacketID(Id(NetProtocol::EVENT_MLS_GET_BOARDCAST_MESSAGE_LIST));
    request.Write(int32_t{0});
    return request;
}

class ServerHashing : public ::testing::Test {
protected:
    void SetUp() override {
        folder = fs::temp_directory_path() / ("arpg-server-hashing-" + RandomHex(8));
        ServerOptions options;
        options.dbPath = (folder / "server.db").string();
        options.passwordCost = PasswordCost::Fast();
        options.clockStartOle = 36526.0;
        options.timeSource = [this] { return seconds.load(); };
        options.beforeHash = [this] { gate.Pass(); };
        server = std::make_unique<Server>(std::move(options));
        server->Start();
        ASSERT_EQ(server->Accounts().Register("archer", "right-pass", "device-1").status, RegisterStatus::Ok);
    }
    void TearDown() override {
        gate.Open();  // a held hash would keep the pool from joining
        server.reset();
        fs::remove_all(folder);
    }
    void AdvanceClock(double realSeconds) { seconds = seconds.load() + realSeconds; }

    fs::path folder;
    std::atomic<double> seconds{0};
    HashGate gate;
    std::unique_ptr<Server> server;
};

TEST_F(ServerHashing, GameRepliesWhileLoginsAreHashedAndEachClientKeepsItsOrder) {
    LoopbackPeer game;
    ASSERT_TRUE(game.Connect(server->GamePort(), protocol::kNodeGameServer));
    gate.Close();
    std::vector<std::unique_ptr<OrderedClient>> logins;
    for (int i = 0; i < 3; ++i) {
        logins.push_back(std::make_unique<OrderedClient>(server->LoginPort()));
        ASSERT_TRUE(logins.back()->Connected());
        logins.back()->Send(NameLogin("archer", "wrong-pass-" + std::to_string(i)));
        // Answered without a hash, but only after the login this client sent first.
        logins.back()->Send(NoticeRequest());
    }
    ASSERT_TRUE(gate.WaitForStarted(1));

    QvNwkPacket heartbeat(transport::NPT_REQUEST);
    heartbeat.SetPacketID(Id(GameProtocol::SyncDateTimeRequest));
    const auto reply = game.Request(heartbeat);
    ASSERT_TRUE(reply.has_value()) << "the game reply waited for the hashes";
    EXPECT_EQ(reply->GetPacketResult(), protocol::kResultOk);

    gate.Open();
    for (auto& login : logins) {
        EXPECT_EQ(login->NextAck(), std::make_pair(Id(NetProtocol::EVENT_MLS_VALIDATE_NAME_AND_PASSWORD),
                                                   protocol::kPasswordNotRight));
        EXPECT_EQ(login->NextAck(),
                  std::make_pair(Id(NetProtocol::EVENT_MLS_GET_BOARDCAST_MESSAGE_LIST), protocol::kResultOk));
    }
}

TEST_F(ServerHashing, RepeatedFailuresWaitThenAreRefusedWithoutAHashUntilForgiven) {
    LoopbackPeer login;
    ASSERT_TRUE(login.Connect(server->LoginPort(), protocol::kNodeLoginServer));
    const auto attempt = [&](const std::string& password) {
        auto ack = login.Request(NameLogin("archer", password));
        return ack ? ack->GetPacketResult() : 0xDEADu;
    };
    // The wait after each failure (the name's rule): each attempt comes when it is due.
    const double kWaitBefore[] = {0, 0, 0, 0, 1, 2, 4, 8, 16, 32};
    for (const double wait : kWaitBefore) {
        AdvanceClock(wait);
        ASSERT_EQ(attempt("wrong-pass"), protocol::kPasswordNotRight);
    }
    const int hashed = gate.Started();
    // Refused even with the right password, and no hash is spent on it.
    EXPECT_EQ(attempt("right-pass"), protocol::kUserNotExists);
    EXPECT_EQ(gate.Started(), hashed);
    // The owner gets in once the server clock has run on.
    AdvanceClock(LoginThrottle::kNameRule.forgiveSeconds);
    EXPECT_EQ(attempt("right-pass"), protocol::kResultOk);
}

TEST_F(ServerHashing, HeldAttemptStartsWhenTheServerClockReachesItsTime) {
    LoopbackPeer login;
    ASSERT_TRUE(login.Connect(server->LoginPort(), protocol::kNodeLoginServer));
    for (int i = 0; i < 4; ++i) {
        auto ack = login.Request(NameLogin("archer", "wrong-pass"));
        ASSERT_TRUE(ack.has_value());
    }
    ASSERT_EQ(gate.Started(), 4);
    // Due one second after the fourth failure: sent now, it waits for the clock.
    ASSERT_TRUE(login.Send(NameLogin("archer", "right-pass")));
    // A request of another client passes the held one: the service thread is free.
    LoopbackPeer other;
    ASSERT_TRUE(other.Connect(server->LoginPort(), protocol::kNodeLoginServer));
    ASSERT_TRUE(other.Request(NoticeRequest()).has_value());
    EXPECT_EQ(gate.Started(), 4);
    AdvanceClock(1);
    EXPECT_TRUE(gate.WaitForStarted(5));
}

TEST(ServerLimits, ConnectionPastThePerAddressLimitIsRefused) {
    const fs::path folder = fs::temp_directory_path() / ("arpg-server-limits-" + RandomHex(8));
    ServerOptions options;
    options.dbPath = (folder / "server.db").string();
    options.passwordCost = PasswordCost::Fast();
    options.maxConnectionsPerAddress = 1;
    {
        Server server(std::move(options));
        server.Start();
        LoopbackPeer first;
        ASSERT_TRUE(first.Connect(server.LoginPort(), protocol::kNodeLoginServer));
        LoopbackPeer second;
        EXPECT_FALSE(second.Connect(server.GamePort(), protocol::kNodeGameServer));
    }
    fs::remove_all(folder);
}

// Log lines while the server runs; the sink is added before its threads start.
class ServerLog : public ServerHashing {
protected:
    void SetUp() override {
        runtime::LogInfo("server log test starts");  // makes the logger
        logger = spdlog::get("arpg");
        ASSERT_NE(logger, nullptr);
        logger->sinks().push_back(sink);
        ServerHashing::SetUp();
    }
    void TearDown() override {
        ServerHashing::TearDown();
        auto& sinks = logger->sinks();
        sinks.erase(std::remove(sinks.begin(), sinks.end(), sink), sinks.end());
    }
    [[nodiscard]] std::string Lines() {
        std::string all;
        for (const std::string& line : sink->last_formatted())
            all += line;
        return all;
    }

    std::shared_ptr<spdlog::logger> logger;
    std::shared_ptr<spdlog::sinks::ringbuffer_sink_mt> sink =
        std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(256);
};

TEST_F(ServerLog, FailedLoginNamesTheAccountOrTheNamesDigestNeverThePassword) {
    const int64_t id = server->Accounts().LoginByName("archer", "right-pass").account.id;
    LoopbackPeer login;
    ASSERT_TRUE(login.Connect(server->LoginPort(), protocol::kNodeLoginServer));
    ASSERT_TRUE(login.Request(NameLogin("archer", "Secret-Guess-1")).has_value());
    ASSERT_TRUE(login.Request(NameLogin("nobody-here", "Secret-Guess-2")).has_value());
    server->Stop();  // every line written
    const std::string lines = Lines();
    EXPECT_NE(lines.find("wrong password for account " + std::to_string(id)), std::string::npos) << lines;
    EXPECT_NE(lines.find("no account named #" + AccountStore::NameDigest("nobody-here")), std::string::npos)
        << lines;
    EXPECT_EQ(lines.find("account 0"), std::string::npos) << lines;
    EXPECT_EQ(lines.find("Secret-Guess"), std::string::npos) << lines;
    EXPECT_EQ(lines.find("nobody-here"), std::string::npos) << lines;
}

}  // namespace
}  // namespace arpg::server
