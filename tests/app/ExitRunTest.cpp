// The end of a run while the network is still busy: the engine context's
// teardown closes the sockets and joins their threads before it returns, so
// nothing of the network outlives the run to log into a logger the process is
// tearing down. Short runs of the program against a running server, repeated,
// show it from the outside (and under ASan a late log line would be a report).

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/ProgramRun.h"
#include "net/NetworkDispatcher.h"
#include "platform/engine/Context.h"
#include "platform/engine/Ref.h"
#include "platform/engine/World.h"
#include "platform/runtime/Settings.h"
#include "support/LoopbackServer.h"

namespace {

namespace fs = std::filesystem;

// A login server that takes connections and never answers: a client's
// handshake stays under way for as long as the test likes.
class SilentListener {
public:
    SilentListener() {
        listener_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof addr;
        if (listener_ < 0 || bind(listener_, reinterpret_cast<sockaddr*>(&addr), size) != 0 ||
            listen(listener_, 4) != 0 ||
            getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &size) != 0)
            return;
        port_ = ntohs(addr.sin_port);
    }
    ~SilentListener() {
        if (peer_ >= 0) close(peer_);
        if (listener_ >= 0) close(listener_);
    }
    SilentListener(const SilentListener&) = delete;
    SilentListener& operator=(const SilentListener&) = delete;

    [[nodiscard]] int Port() const { return port_; }

    // Takes the client's connection and reads the first bytes of its
    // handshake; false when none came.
    bool TakeHandshake() {
        peer_ = accept(listener_, nullptr, nullptr);
        if (peer_ < 0) return false;
        // A bound on a broken client, not a timing check: the bytes are due at once.
        timeval limit{10, 0};
        setsockopt(peer_, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
        char bytes[64];
        return recv(peer_, bytes, sizeof bytes, 0) > 0;
    }

    // True once the client has closed its end: everything it still had to
    // send is read and the connection ends.
    bool PeerClosed() {
        char bytes[256];
        for (;;) {
            const ssize_t n = recv(peer_, bytes, sizeof bytes, 0);
            if (n == 0) return true;
            if (n < 0) return false;
        }
    }

private:
    int listener_ = -1;
    int peer_ = -1;
    int port_ = 0;
};

TEST(ExitTeardown, ContextClosesAndJoinsTheNetworkOfAHandshakeInProgress) {
    SilentListener server;
    ASSERT_GT(server.Port(), 0);
    arpg::runtime::Settings::Set("net.loginPort", std::to_string(server.Port()));
    arpg::engine::Ref<arpg::net::NetworkDispatcher> hub;
    {
        arpg::engine::Context context;
        auto& dispatcher =
            arpg::engine::World::Create("NetworkDispatcher").Add<arpg::net::NetworkDispatcher>();
        hub = &dispatcher;
        dispatcher.ConnectLoginServer();
        ASSERT_TRUE(server.TakeHandshake());
        ASSERT_TRUE(dispatcher.IsConnectingLogin());
    }
    EXPECT_EQ(hub.Get(), nullptr) << "the dispatcher outlived its context";
    EXPECT_TRUE(server.PeerClosed()) << "the socket stayed open after the teardown";
    arpg::runtime::Settings::Clear();
}

class ExitRun : public ::testing::Test {
protected:
    void SetUp() override {
        if (!fs::exists("src/app/arpg")) GTEST_SKIP() << "arpg not built in " << fs::current_path();
        dataDir_ = fs::temp_directory_path() / ("arpg-exit-run-" + std::to_string(getpid()));
        fs::create_directories(dataDir_);
        // The local store kit set up so the store login goes on to the login server.
        std::ofstream(dataDir_ / "client.json") << R"({
          "storeKit": {"clientId": "exit-client", "clientToken": "exit-token", "serviceAddress": "http://127.0.0.1",
                       "antiAddictionGameId": "exit-game",
                       "local": {"antiAddiction": [{"code": 500, "message": "ok"}]}}
        })";
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dataDir_, ec);
    }
    fs::path dataDir_;
};

TEST_F(ExitRun, ShortRunsAgainstARunningServerEndCleanlyEveryTime) {
    arpg::support::LoopbackServer server;
    const std::string port = std::to_string(server.LoginPort());
    const std::string command = "./src/app/arpg --assets assets --seed 1 --speed 0 --seconds 2 --data-dir " +
                                (dataDir_ / "client").string() + " --config " +
                                (dataDir_ / "client.json").string() + " --set net.loginPort=" + port +
                                " --set net.loginTestPort=" + port;
    // Two seconds of stepped time as fast as it can go end while the login is
    // under way; the fault this guards against showed in about one run of 20.
    constexpr int kRuns = 40;
    for (int run = 0; run < kRuns; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        const arpg::apptest::ProgramRun r = arpg::apptest::RunCommand(command);
        ASSERT_NE(r.exitCode, -1) << "killed by a signal:\n" << r.out;
        ASSERT_EQ(r.out.find("Sanitizer"), std::string::npos) << r.out;
        ASSERT_EQ(r.out.find("runtime error:"), std::string::npos) << r.out;
        ASSERT_NE(r.out.find("ran "), std::string::npos) << "the run did not reach its end:\n" << r.out;
    }
}

}  // namespace
