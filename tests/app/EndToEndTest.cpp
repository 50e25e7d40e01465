// The client's main job end to end, as two programs: `arpg-server` on free
// loopback ports and `arpg` against it. A new store account creates a character
// and enters; after both restart the same account enters without creating, and
// the player the client holds matches the server's database.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <SQLiteCpp/SQLiteCpp.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "app/ProgramRun.h"
#include "server/PlayerStore.h"
#include "support/BuildPaths.h"

namespace {

namespace fs = std::filesystem;

constexpr int kSpeed = 8;

// The bundled server as a child process; its first two lines name its ports.
class ServerProcess {
public:
    explicit ServerProcess(const fs::path& db) {
        int out[2];
        if (pipe(out) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            dup2(out[1], STDOUT_FILENO);
            close(out[0]);
            const std::string dbArg = db.string();
            const std::string scale = std::to_string(kSpeed);
            const std::string program = (arpg::support::BuildDir() / "server/arpg-server").string();
            const std::string assets = arpg::support::AssetsDir().string();
            execl(program.c_str(), "arpg-server", "--db", dbArg.c_str(), "--time-scale", scale.c_str(),
                  "--assets", assets.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        close(out[1]);
        FILE* lines = fdopen(out[0], "r");
        char buf[256];
        // Bounded: the server prints both lines right after it binds, or exits.
        for (int i = 0; i < 2 && lines && std::fgets(buf, sizeof buf, lines); ++i) {
            const std::string line = buf;  // "login 127.0.0.1:<port>"
            if (line.rfind("login ", 0) == 0 && line.rfind(':') != std::string::npos) {
                loginPort_ = std::atoi(line.c_str() + line.rfind(':') + 1);
            }
        }
        if (lines) std::fclose(lines);
    }
    ~ServerProcess() { Stop(); }
    void Stop() {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = -1;
    }
    [[nodiscard]] int LoginPort() const { return loginPort_; }

private:
    pid_t pid_ = -1;
    int loginPort_ = 0;
};

using ClientRun = arpg::apptest::ProgramRun;

ClientRun RunClient(const fs::path& dataDir, const fs::path& config, int loginPort) {
    const std::string port = std::to_string(loginPort);
    return arpg::apptest::RunCommand(arpg::apptest::Program("src/app/arpg") + " --assets '" +
                                     arpg::support::AssetsDir().string() + "' --seed 7 --data-dir " +
                                     dataDir.string() + " --config " + config.string() + " --speed " +
                                     std::to_string(kSpeed) + " --seconds 120 --set net.loginPort=" + port +
                                     " --set net.loginTestPort=" + port);
}

struct Shown {
    std::string name, profession;
    int level = 0;
    long long coin = -1;
};

// The rest of the first printed line that starts with `prefix`, or nullopt.
std::optional<std::istringstream> LineAfter(const std::string& out, const std::string& prefix) {
    const std::size_t at = out.find(prefix);
    if (at == std::string::npos) return std::nullopt;
    const std::size_t from = at + prefix.size();
    return std::istringstream(out.substr(from, out.find('\n', from) - from));
}

// "player: <name> <profession> level <n> fight power <n> coin <n>"
std::optional<Shown> PlayerLine(const std::string& out) {
    auto line = LineAfter(out, "player: ");
    if (!line) return std::nullopt;
    Shown shown;
    std::string level, fight, power, coin;
    long long fightPower = 0;
    if (!(*line >> shown.name >> shown.profession >> level >> shown.level >> fight >> power >> fightPower >>
          coin >> shown.coin) ||
        level != "level" || coin != "coin") {
        return std::nullopt;
    }
    return shown;
}

struct OfflineShown {
    long long expPerMinute = -1;
    double secondsPerKill = 0;
};

// "offline: <n> exp/min, <seconds> s a kill"
std::optional<OfflineShown> OfflineLine(const std::string& out) {
    auto line = LineAfter(out, "offline: ");
    if (!line) return std::nullopt;
    OfflineShown shown;
    std::string perMinute, s, a, kill;
    if (!(*line >> shown.expPerMinute >> perMinute >> shown.secondsPerKill >> s >> a >> kill) ||
        perMinute != "exp/min," || s != "s" || a != "a" || kill != "kill") {
        return std::nullopt;
    }
    return shown;
}

class EndToEnd : public ::testing::Test {
protected:
    void SetUp() override {
        const fs::path build = arpg::support::BuildDir();
        if (!fs::exists(build / "src/app/arpg") || !fs::exists(build / "server/arpg-server"))
            GTEST_SKIP() << "programs not built in " << build;
        dir_ = fs::temp_directory_path() / ("arpg-e2e-" + std::to_string(getpid()));
        fs::create_directories(dir_);
        config_ = dir_ / "client.json";
        std::ofstream(config_) << R"({
          "run": {"stayInGame": 20},
          "storeKit": {"clientId": "e2e-client", "clientToken": "e2e-token", "serviceAddress": "http://127.0.0.1",
                       "antiAddictionGameId": "e2e-game",
                       "local": {"antiAddiction": [{"code": 500, "message": "ok"}]}}
        })";
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    // One run of the client against a server started for it on the database.
    ClientRun RunWithServer(const fs::path& db) {
        ServerProcess server(db);
        if (server.LoginPort() <= 0) return {};
        return RunClient(dir_ / "client", config_, server.LoginPort());
    }
    fs::path dir_, config_;
};

TEST_F(EndToEnd, NewAccountCreatesEntersAndComesBackWithoutCreating) {
    const fs::path db = dir_ / "server.db";
    const ClientRun first = RunWithServer(db);
    ASSERT_EQ(first.exitCode, 0) << first.out;
    EXPECT_NE(first.out.find("server 1 "), std::string::npos) << first.out;
    EXPECT_NE(first.out.find("notice: "), std::string::npos) << first.out;
    EXPECT_NE(first.out.find("create: "), std::string::npos) << first.out;
    EXPECT_NE(first.out.find("heartbeat: ping "), std::string::npos) << first.out;
    const auto shown = PlayerLine(first.out);
    ASSERT_TRUE(shown) << first.out;
    // A new character can fight on the first map, so the estimate has figures.
    const auto offline = OfflineLine(first.out);
    ASSERT_TRUE(offline) << first.out;
    EXPECT_GT(offline->expPerMinute, 0) << first.out;
    EXPECT_GE(offline->secondsPerKill, 2.0) << first.out;
    EXPECT_NE(first.out.find("offline award: "), std::string::npos) << first.out;
    // A new character stands on the first map, which it may always enter.
    EXPECT_NE(first.out.find("\nmap: entered "), std::string::npos) << first.out;

    // What the client holds is what the server stored.
    {
        SQLite::Database file(db.string(), SQLite::OPEN_READONLY);
        SQLite::Statement q(file, "SELECT id FROM players WHERE account_id > 0");  // not the bots
        ASSERT_TRUE(q.executeStep());
        const int id = q.getColumn(0).getInt();
        EXPECT_FALSE(q.executeStep()) << "one character only";
        arpg::server::PlayerStore players(db.string());
        auto stored = players.PlayerById(id);
        ASSERT_TRUE(stored);
        auto record = arpg::server::PlayerStore::Decode(stored->record);
        ASSERT_TRUE(record);
        EXPECT_EQ(record->playerEntity.name, shown->name);
        EXPECT_EQ(record->MainRoleEntity.level, shown->level);
        const char* professions[] = {"?", "剑客", "猎手", "法师"};
        ASSERT_GE(record->MainRoleEntity.profession, 1);
        EXPECT_EQ(professions[record->MainRoleEntity.profession], shown->profession);
        long long coin = 0;
        for (const auto& item : record->itemEntities)
            if (item->itemId == 1002) coin = item->itemCount;
        // The hero fights on its map after the line was printed: kills only add coin.
        EXPECT_GE(coin, shown->coin);
    }

    const ClientRun second = RunWithServer(db);
    ASSERT_EQ(second.exitCode, 0) << second.out;
    EXPECT_EQ(second.out.find("create: "), std::string::npos) << second.out;
    const auto again = PlayerLine(second.out);
    ASSERT_TRUE(again) << second.out;
    EXPECT_EQ(again->name, shown->name);
    EXPECT_EQ(again->profession, shown->profession);
}

TEST_F(EndToEnd, NoServerEndsTheRunWithAClearFailure) {
    // Nothing listens on the port: the login gives up instead of hanging.
    const ClientRun r = RunClient(dir_ / "client", config_, 1);
    EXPECT_EQ(r.exitCode, 4) << r.out;
    EXPECT_NE(r.out.find("login: the login server cannot be reached"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("player: "), std::string::npos) << r.out;
}

}  // namespace
