// The server's clock across restarts: it goes on from where the last run of the same
// database stopped (a pause counting at the time scale), never goes back before the local
// time, and starts at the local time when the database has no usable mark.

#include "server/ServerClock.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <thread>

#include "server/AccountStore.h"
#include "server/ClockStore.h"
#include "server/Protocol.h"
#include "server/Server.h"
#include "server/Sodium.h"
#include "support/LogLines.h"
#include "support/LoopbackPeer.h"

namespace arpg::server {
namespace {

namespace fs = std::filesystem;

constexpr double kDay = 86400.0;
// A second on the OLE scale, and the slack for the real time a test takes.
constexpr double kSecond = 1.0 / kDay;
constexpr double kSlack = 30 * kSecond;

TEST(ResumedStart, ThePauseCountsAtTheTimeScaleAndTheClockNeverGoesBackBeforeTheLocalTime) {
    const ClockMark mark{46000.0, 1'000'000.0};
    struct Case {
        const char* name;
        double wallNow;
        double scale;
        double localNow;
        double expected;
    };
    const Case cases[] = {
        {"a minute's pause at 50x is 50 minutes", 1'000'060.0, 50.0, 45000.0, 46000.0 + 3000 * kSecond},
        {"at 1x it is a minute", 1'000'060.0, 1.0, 45000.0, 46000.0 + 60 * kSecond},
        {"a scale that is no number counts as 1", 1'000'060.0, std::nan(""), 45000.0, 46000.0 + 60 * kSecond},
        {"the machine's clock went back: no pause", 999'000.0, 50.0, 45000.0, 46000.0},
        {"the local time is later: the local time", 1'000'060.0, 50.0, 46001.0, 46001.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(ResumedStartOle(mark, c.wallNow, c.scale, c.localNow), c.expected, 1e-9);
    }
}

class ServerRestart : public ::testing::Test {
protected:
    void SetUp() override {
        folder = fs::temp_directory_path() / ("arpg-server-clock-" + RandomHex(8));
        dbPath = (folder / "server.db").string();
    }
    void TearDown() override { fs::remove_all(folder); }

    // A server on this database; `startOle` below 0 lets it resume.
    std::unique_ptr<Server> Make(double timeScale, double startOle = -1) {
        ServerOptions options;
        options.dbPath = dbPath;
        options.passwordCost = PasswordCost::Fast();
        options.timeScale = timeScale;
        options.clockStartOle = startOle;
        options.timeSource = [this] { return steady.load(); };
        options.wallSource = [this] { return wall.load(); };
        return std::make_unique<Server>(std::move(options));
    }
    // Real time passing for both sources.
    void Pass(double seconds) {
        steady = steady.load() + seconds;
        wall = wall.load() + seconds;
    }

    fs::path folder;
    std::string dbPath;
    std::atomic<double> steady{0};
    std::atomic<double> wall{1'800'000'000.0};
};

TEST_F(ServerRestart, ARestartGoesOnFromTheStopWithThePauseAtTheTimeScale) {
    const double start = LocalNowOle() + 10;  // ahead of the local time, as after fast runs
    {
        auto first = Make(50.0, start);
        first->Start();
        Pass(12);  // 600 server seconds
        EXPECT_NEAR(first->Clock().NowOle(), start + 600 * kSecond, 1e-9);
        first->Stop();
    }
    Pass(60);  // stopped for a minute: 50 minutes on the server
    auto second = Make(50.0);
    EXPECT_NEAR(second->Clock().NowOle(), start + 3600 * kSecond, 1e-9);
    second->Start();
    Pass(2);
    EXPECT_NEAR(second->Clock().NowOle(), start + 3700 * kSecond, 1e-9);
}

TEST_F(ServerRestart, AnExplicitStartIsKept) {
    {
        auto first = Make(1.0, LocalNowOle() + 10);
        first->Start();
        first->Stop();
    }
    EXPECT_NEAR(Make(1.0, 36526.0)->Clock().NowOle(), 36526.0, 1e-9);
}

TEST_F(ServerRestart, APlayersLeaveKeepsTheTimeSoAKilledServerLosesLittle) {
    const double start = LocalNowOle() + 10;
    auto server = Make(50.0, start);
    server->Start();
    Pass(12);
    {
        support::LoopbackPeer player;
        ASSERT_TRUE(player.Connect(server->GamePort(), protocol::kNodeGameServer));
    }
    // The server is never stopped: what its next start reads is what the leave wrote.
    ClockStore marks(dbPath);
    std::optional<ClockMark> mark;
    for (int i = 0; i < 500 && !mark; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        mark = marks.Load();
    }
    ASSERT_TRUE(mark.has_value());
    EXPECT_NEAR(mark->serverOle, start + 600 * kSecond, 1e-9);
    EXPECT_EQ(mark->wallUnix, wall.load());
}

TEST_F(ServerRestart, ADatabaseFromBeforeTheClockTableStartsAtTheLocalTime) {
    {
        AccountStore accounts(dbPath, PasswordCost::Fast());  // the schema of an older server
        SQLite::Database db(dbPath, SQLite::OPEN_READWRITE);
        ASSERT_FALSE(db.tableExists("server_clock"));
    }
    const double local = LocalNowOle();
    EXPECT_NEAR(Make(50.0)->Clock().NowOle(), local, kSlack);
}

// The log lines written while `run` runs.
template <typename Run>
std::string LogOf(Run run) {
    const support::LogLines log;
    run();
    return log.Text();
}

TEST_F(ServerRestart, ACorruptMarkIsLoggedAndTheClockStartsAtTheLocalTime) {
    {
        auto first = Make(1.0, LocalNowOle() + 10);
        first->Start();
        first->Stop();
    }
    const char* corruptions[] = {
        "UPDATE server_clock SET server_ole = 'half past nine'",
        "UPDATE server_clock SET server_ole = -3",
        "UPDATE server_clock SET server_ole = 1e12",
        "UPDATE server_clock SET wall_unix = X'00ff'",
    };
    for (const char* corruption : corruptions) {
        SCOPED_TRACE(corruption);
        {
            ClockStore marks(dbPath);
            marks.Save({LocalNowOle() + 10, wall.load()});
            SQLite::Database db(dbPath, SQLite::OPEN_READWRITE);
            db.exec(corruption);
        }
        const double local = LocalNowOle();
        double now = 0;
        const std::string lines = LogOf([&] { now = Make(1.0)->Clock().NowOle(); });
        EXPECT_NEAR(now, local, kSlack);
        EXPECT_NE(lines.find("the stored server clock"), std::string::npos) << lines;
    }
}

}  // namespace
}  // namespace arpg::server
