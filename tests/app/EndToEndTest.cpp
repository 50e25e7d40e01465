// The client's main job end to end, as two programs: `arpg-server` on free
// loopback ports and `arpg` against it, playing its bundled input script. A new
// store account creates a character (of the profession asked for)
// and enters; after both restart the same account enters without creating, and
// the player the client holds matches the server's database. At fifty times real
// time the hero fights on its map and the server counts every kill it reports.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <SQLiteCpp/SQLiteCpp.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/ProgramRun.h"
#include "model/EquipEntity.h"
#include "model/GamePlayer.h"
#include "model/SkillEntity.h"
#include "model/SysBasicCfg.h"
#include "net/GameReply.h"
#include "server/PlayerStore.h"
#include "support/BuildPaths.h"
#include "support/GameTables.h"

namespace {

namespace fs = std::filesystem;

constexpr int kSpeed = 8;
constexpr int kSeasonedLevel = 20;
// The shop slot the bundled script buys hp potions on, and what one costs in coin.
constexpr int kPotionSlot = 101;
// Past the challenge floors' unlock level (30; the arena's is kSeasonedLevel) and strong
// enough to beat the first floor's guard, a level-30 boss.
constexpr int kFloorLevel = 70;

// The bundled server as a child process; its first two lines name its ports. Its
// log goes to `log` when one is given.
class ServerProcess {
public:
    explicit ServerProcess(const fs::path& db, int speed = kSpeed, const fs::path& log = {}) {
        int out[2];
        if (pipe(out) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            dup2(out[1], STDOUT_FILENO);
            close(out[0]);
            if (!log.empty()) {
                if (FILE* file = std::fopen(log.c_str(), "w")) dup2(fileno(file), STDERR_FILENO);
            }
            const std::string dbArg = db.string();
            const std::string scale = std::to_string(speed);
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

ClientRun RunClient(const fs::path& dataDir, const fs::path& config, int loginPort,
                    const std::string& extra = "--speed " + std::to_string(kSpeed) + " --seconds 120") {
    const std::string port = std::to_string(loginPort);
    return arpg::apptest::RunCommand(arpg::apptest::Program("src/app/arpg") + " --assets '" +
                                     arpg::support::AssetsDir().string() + "' --seed 7 --data-dir " +
                                     dataDir.string() + " --config " + config.string() + " " + extra +
                                     " --set net.loginPort=" + port + " --set net.loginTestPort=" + port);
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

struct StatusShown {
    std::string name;
    int level = 0;
    double coin = 0;      // the top bar's coin text, read back ("1.25万" is 12500)
    double coinStep = 1;  // what its last digit counts
    double power = 0;     // the top bar's fight power, read back the same way
    double diamonds = 0;  // the top bar's diamonds, read back the same way
    long long exp = 0, kills = 0, expPerMinute = 0;
    int advertsLeft = -1, advertsPerDay = -1;
};

// A number as the top bar shows it: "1234", "1.25万", "3.10亿"; its last digit's worth in
// `step`.
std::optional<double> ShownNumber(const std::string& text, double& step) {
    std::size_t digits = 0;
    const double value = std::stod(text, &digits);
    const std::string unit = text.substr(digits);
    const double scale = unit.empty() ? 1.0 : unit == "万" ? 1e4 : unit == "亿" ? 1e8 : 0.0;
    if (scale == 0.0) return std::nullopt;
    step = unit.empty() ? 1.0 : scale / 100.0;
    return value * scale;
}

// The "status: <mm:ss> name <name> level Lv.<n> power <text> coin <text> diamonds <text>
// exp <n>/<n> kills <n> exp/min <n> ping <p> enhance <n> smelt <n> adverts left <n>/<n>"
// line that starts after the newline at `at`.
std::optional<StatusShown> StatusLineAt(const std::string& out, std::size_t at) {
    if (at == std::string::npos) return std::nullopt;
    auto line = LineAfter(out.substr(at + 1), "status: ");
    StatusShown shown;
    std::string time, name, level, levelText, power, powerText, coin, coinText, diamonds, diamondsText, exp,
        toNext, kills, perMinute, ping, pingText, enhance, smelt, adverts, left;
    long long enhanced = 0, smeltValue = 0;
    char slash = 0, advertSlash = 0;
    if (!(*line >> time >> name >> shown.name >> level >> levelText >> power >> powerText >> coin >>
          coinText >> diamonds >> diamondsText >> exp >> shown.exp >> slash >> toNext >> kills >>
          shown.kills >> perMinute >> shown.expPerMinute >> ping >> pingText >> enhance >> enhanced >>
          smelt >> smeltValue >> adverts >> left >> shown.advertsLeft >> advertSlash >>
          shown.advertsPerDay) ||
        name != "name" || level != "level" || power != "power" || coin != "coin" || diamonds != "diamonds" ||
        exp != "exp" || slash != '/' || kills != "kills" || perMinute != "exp/min" || ping != "ping" ||
        enhance != "enhance" || smelt != "smelt" || adverts != "adverts" || left != "left" ||
        advertSlash != '/' || levelText.rfind("Lv.", 0) != 0) {
        return std::nullopt;
    }
    shown.level = std::stoi(levelText.substr(3));
    const auto value = ShownNumber(coinText, shown.coinStep);
    if (!value) return std::nullopt;
    shown.coin = *value;
    double powerStep = 1;
    const auto shownPower = ShownNumber(powerText, powerStep);
    if (!shownPower) return std::nullopt;
    shown.power = *shownPower;
    double diamondStep = 1;
    const auto diamondValue = ShownNumber(diamondsText, diamondStep);
    if (!diamondValue) return std::nullopt;
    shown.diamonds = *diamondValue;
    return shown;
}

std::optional<StatusShown> FirstStatusLine(const std::string& out) {
    return StatusLineAt(out, out.find("\nstatus: "));
}

std::optional<StatusShown> LastStatusLine(const std::string& out) {
    return StatusLineAt(out, out.rfind("\nstatus: "));
}

// The figure after `<name> ` in a status line ("... smelt 160"), or nullopt.
std::optional<long long> StatusFigure(const std::string& out, const std::string& time,
                                      const std::string& name) {
    auto line = LineAfter(out, "\nstatus: " + time + " ");
    std::string word;
    long long figure = 0;
    while (line && *line >> word) {
        if (word == name) return *line >> figure ? std::optional<long long>(figure) : std::nullopt;
    }
    return std::nullopt;
}

// The one character of an account (the bots have none), or 0.
int AccountPlayerId(const fs::path& db) {
    arpg::server::PlayerStore players(db.string());
    int id = 0;
    for (const auto& p : players.AllPlayers())
        if (p.accountId > 0) id = p.id;
    return id;
}

// The hero at `level`, with the maps up to `passed` passed, on map `map` at difficulty `nandu`.
void PlaceHero(arpg::model::GamePlayer& player, int level, int passed, int map, int nandu) {
    auto& data = player.getPlayerData();
    data.MainRoleEntity.level = level;
    data.stateEntity.PassMapId = passed;
    data.stateEntity.curBattleMap = map;
    data.stateEntity.curBattleMapNadu = nandu;
}

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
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
    // A client configuration that stays in the game until the run's game time is up.
    // Its local rewarded adverts load in a game second and reward after two.
    fs::path FightConfig() const {
        const fs::path config = dir_ / "fight.json";
        std::ofstream(config) << R"({
          "storeKit": {"clientId": "e2e-client", "clientToken": "e2e-token", "serviceAddress": "http://127.0.0.1",
                       "antiAddictionGameId": "e2e-game", "local": {"antiAddiction": [{"code": 500, "message": "ok"}]}},
          "advert": {"appId": "0a1b2c3d4e5f60", "appKey": "00112233445566778899aabbccddeeff",
                     "placementId": "f0e1d2c3b4a596", "local": {"loadSeconds": 1.0, "playSeconds": 2.0}}
        })";
        return config;
    }
    // A character made by a first run of ten game seconds at fifty times real time, then
    // changed in the server's database, then a run of `seconds` game seconds with the
    // server's log in `log`. `id` is 0 when the character was not made or not changed.
    struct LaterRun {
        ClientRun created, run;
        int id = 0;
    };
    LaterRun CreateChangeAndPlay(const std::string& name,
                                 const arpg::server::PlayerStore::AwardChange& change, int seconds,
                                 const fs::path& log) {
        constexpr int kFightSpeed = 50;
        const fs::path db = dir_ / (name + ".db");
        const fs::path config = FightConfig();
        const std::string fight = "--speed " + std::to_string(kFightSpeed) + " --profession 剑客 --seconds ";
        LaterRun later;
        {
            ServerProcess server(db, kFightSpeed, dir_ / (name + "-create.log"));
            // A minute of game time is about a second at this speed: room for the
            // login, the creation round and the server's answers on a loaded machine.
            later.created = RunClient(dir_ / name, config, server.LoginPort(), fight + "60");
        }
        const int id = AccountPlayerId(db);
        if (later.created.exitCode != 0 || id == 0) return later;
        if (arpg::server::PlayerStore(db.string()).ChangeWithAwards(id, change) !=
            arpg::server::ChangeStatus::Saved)
            return later;
        later.id = id;
        ServerProcess server(db, kFightSpeed, log);
        later.run = RunClient(dir_ / name, config, server.LoginPort(), fight + std::to_string(seconds));
        return later;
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

    // What the client holds is what the server stored; the coin the script spends and
    // the kills earn after the line was printed show in the next run's line.
    long long storedCoin = -1;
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
        storedCoin = 0;
        for (const auto& item : record->itemEntities)
            if (item->itemId == 1002) storedCoin = item->itemCount;
    }

    const ClientRun second = RunWithServer(db);
    ASSERT_EQ(second.exitCode, 0) << second.out;
    EXPECT_EQ(second.out.find("create: "), std::string::npos) << second.out;
    const auto again = PlayerLine(second.out);
    ASSERT_TRUE(again) << second.out;
    EXPECT_EQ(again->name, shown->name);
    EXPECT_EQ(again->profession, shown->profession);
    EXPECT_EQ(again->coin, storedCoin) << second.out;
}

TEST_F(EndToEnd, AtFiftyTimesRealTimeTheServerCountsEveryKillTheHeroReports) {
    // A seasoned hero, so that the fight brings many kills and the map's boss.
    const fs::path log = dir_ / "fight.log";
    const auto later = CreateChangeAndPlay(
        "fight",
        [](arpg::model::GamePlayer& player, arpg::server::PlayerAwards&) {
            player.getPlayerData().MainRoleEntity.level = kSeasonedLevel;
            return true;
        },
        240, log);
    ASSERT_NE(later.created.out.find("create: 剑客 "), std::string::npos) << later.created.out;
    ASSERT_NE(later.id, 0);
    const ClientRun& run = later.run;
    ASSERT_EQ(run.exitCode, 0) << run.out;
    // One line a game minute, the last at the end of the fourth.
    EXPECT_NE(run.out.find("\nstatus: 01:00 name "), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("\nstatus: 05:00 "), std::string::npos) << run.out;
    const auto status = LastStatusLine(run.out);
    ASSERT_TRUE(status) << run.out;
    EXPECT_EQ(run.out.substr(run.out.rfind("\nstatus: ") + 9, 5), "04:00") << run.out;
    EXPECT_GE(status->kills, 20) << run.out;
    EXPECT_GT(status->expPerMinute, 0) << run.out;
    const std::string serverLog = ReadAll(log);
    EXPECT_EQ(serverLog.find("not counted"), std::string::npos) << serverLog;
    arpg::server::PlayerStore players((dir_ / "fight.db").string());
    const auto stored = players.PlayerById(later.id);
    ASSERT_TRUE(stored);
    const auto player = arpg::server::PlayerStore::DecodePlayer(stored->record);
    ASSERT_TRUE(player);
    // Kills after the last line only add.
    EXPECT_GE(double(player->getCoin()) + status->coinStep / 2, status->coin) << run.out;
    EXPECT_GE(player->getLevel(), status->level);
    // The line reads the top bar, which shows the player's name.
    const auto shown = PlayerLine(run.out);
    ASSERT_TRUE(shown) << run.out;
    EXPECT_EQ(status->name, shown->name) << run.out;
    // The boss of the first map fell and the server counted it.
    EXPECT_GE(player->getPlayerData().stateEntity.PassMapId, 1001) << run.out;
}

// A newcomer, as `scripts/play` makes one: the first boss comes at once and falls to the
// level-1 hero well inside the default ten game minutes, and the server records the map
// as passed.
TEST_F(EndToEnd, ANewHeroBeatsTheFirstMapsBossAtFiftyTimesRealTime) {
    constexpr int kFightSpeed = 50;
    const fs::path db = dir_ / "newcomer.db";
    const fs::path config = FightConfig();
    const fs::path log = dir_ / "newcomer.log";
    ClientRun run;
    {
        ServerProcess server(db, kFightSpeed, log);
        ASSERT_GT(server.LoginPort(), 0);
        run = RunClient(dir_ / "newcomer", config, server.LoginPort(),
                        "--speed " + std::to_string(kFightSpeed) + " --seconds 300");
    }
    ASSERT_EQ(run.exitCode, 0) << run.out;
    ASSERT_NE(run.out.find("create: 剑客 "), std::string::npos) << run.out;
    const auto shown = PlayerLine(run.out);
    ASSERT_TRUE(shown) << run.out;
    EXPECT_EQ(shown->level, 1) << run.out;
    EXPECT_NE(run.out.find("boss killed, map:1001, monster:19001"), std::string::npos) << run.out;
    EXPECT_EQ(ReadAll(log).find("not counted"), std::string::npos) << ReadAll(log);
    arpg::server::PlayerStore players(db.string());
    int newcomers = 0;
    for (const auto& stored : players.AllPlayers()) {
        if (stored.accountId <= 0) continue;  // the bots
        ++newcomers;
        const auto record = arpg::server::PlayerStore::Decode(stored.record);
        ASSERT_TRUE(record);
        EXPECT_EQ(record->stateEntity.PassMapId, 1001) << run.out;
    }
    EXPECT_EQ(newcomers, 1);
}

// A later run: the hero was away an hour, so the hub's first tick shows the offline popup
// and the script claims it doubled through a rewarded advert, which the server counts
// (one advert fewer today); on the third map's hard difficulty the seasoned hero falls,
// the death overlay counts down and the battle starts again.
TEST_F(EndToEnd, ALaterRunDoublesTheOfflineAwardThroughAnAdvertAndAFallenHeroFightsAgain) {
    const fs::path log = dir_ / "later.log";
    const auto later = CreateChangeAndPlay(
        "later",
        [](arpg::model::GamePlayer& player, arpg::server::PlayerAwards& awards) {
            awards.offlineSeconds = 3600;
            PlaceHero(player, kSeasonedLevel, 1002, 1003, 1);
            return true;
        },
        75, log);  // a status line, and no diamond advert yet
    // A new character has been away no time: no popup.
    EXPECT_EQ(later.created.out.find("script: every 1 tap UIOfflinePanel/"), std::string::npos)
        << later.created.out;
    ASSERT_NE(later.id, 0) << later.created.out;
    const ClientRun& run = later.run;
    ASSERT_EQ(run.exitCode, 0) << run.out;
    EXPECT_NE(run.out.find("\nscript: every 1 tap UIOfflinePanel/双倍领取按钮\n"), std::string::npos)
        << run.out;
    EXPECT_EQ(run.out.find("\nscript: every 1 tap UIOfflinePanel/领取按钮\n"), std::string::npos) << run.out;
    const std::string serverLog = ReadAll(log);
    // The advert is settled first, then the claim it allows.
    const std::size_t advert = serverLog.find(" settled advert 1 of the day");
    ASSERT_NE(advert, std::string::npos) << serverLog;
    EXPECT_NE(serverLog.find("claimed the offline award x2", advert), std::string::npos) << serverLog;
    EXPECT_EQ(serverLog.find("claimed the offline award x1"), std::string::npos) << serverLog;
    EXPECT_EQ(arpg::server::PlayerStore((dir_ / "later.db").string()).AwardsOf(later.id).offlineCoin, 0);
    // The status line reads one advert fewer today, and the top bar the diamonds it paid.
    const auto status = LastStatusLine(run.out);
    ASSERT_TRUE(status) << run.out;
    EXPECT_EQ(status->advertsPerDay, arpg::model::SysBasicCfg::ADCount) << run.out;
    EXPECT_EQ(status->advertsLeft, status->advertsPerDay - 1) << run.out;
    EXPECT_GE(status->diamonds, double(arpg::model::SysBasicCfg::ADGold)) << run.out;

    const std::size_t death = run.out.find("\ndeath: the overlay counts down 复活中:");
    ASSERT_NE(death, std::string::npos) << run.out;
    const std::size_t revive = run.out.find("\nrevive: the countdown went at 复活中:0.", death);
    ASSERT_NE(revive, std::string::npos) << run.out;
    EXPECT_NE(run.out.find("the battle restarts on map 1003\n", revive), std::string::npos) << run.out;
}

// From the unlock levels the bundled script fights the first challenge floor in its first
// minute and an arena bot a minute and a half later, and from the sixth game minute moves
// on to the map after the one whose boss has fallen; each result is printed and the
// server keeps it.
TEST_F(EndToEnd, AtTheUnlockLevelsTheScriptFightsAFloorAndAnArenaBotAndMovesToTheNextMap) {
    const fs::path log = dir_ / "unlocked.log";
    const auto later = CreateChangeAndPlay(
        "unlocked",
        [](arpg::model::GamePlayer& player, arpg::server::PlayerAwards&) {
            PlaceHero(player, kFloorLevel, 1001, 1001, 0);
            return true;
        },
        360, log);
    ASSERT_NE(later.id, 0) << later.created.out;
    const ClientRun& run = later.run;
    ASSERT_EQ(run.exitCode, 0) << run.out;
    const std::size_t floor = run.out.find("\nfloor: 5101 started\n");
    ASSERT_NE(floor, std::string::npos) << run.out;
    EXPECT_NE(run.out.find("\nfloor: 5101 won, the server records floor 1 beaten\n", floor),
              std::string::npos)
        << run.out;
    // "arena: fight against <name> started", then its result with the honour toast.
    const std::size_t arena = run.out.find("\narena: fight against ", floor);
    ASSERT_NE(arena, std::string::npos) << run.out;
    const std::size_t result = run.out.find("\narena: fight against ", arena + 1);
    ASSERT_NE(result, std::string::npos) << run.out;
    const std::string line = run.out.substr(result + 1, run.out.find('\n', result + 1) - result - 1);
    const bool won = line.find(" won, ") != std::string::npos;
    EXPECT_TRUE(line.ends_with(won ? " won, 获得 荣耀10" : ", 获得 荣耀2")) << line;
    EXPECT_NE(run.out.find("\nmap: moved to 1002 (normal)\n", arena), std::string::npos) << run.out;

    arpg::server::PlayerStore players((dir_ / "unlocked.db").string());
    const auto stored = players.PlayerById(later.id);
    ASSERT_TRUE(stored);
    const auto player = arpg::server::PlayerStore::DecodePlayer(stored->record);
    ASSERT_TRUE(player);
    const auto& state = player->getPlayerData().stateEntity;
    EXPECT_EQ(state.TiaoZanMapId, 1);
    EXPECT_EQ(state.curBattleMap, 1002);
    // The fight's honour is paid: 10 for a win, 2 for a loss.
    EXPECT_EQ(player->GetRongYu(), won ? 10 : 2) << line;
}

// The bundled script's road into the game, then the hub's gift-code button with one of
// the codes the bundled server holds: the reward popup shows the gift and the server pays it.
TEST_F(EndToEnd, TheGiftCodeScreenRedeemsACodeOfTheBundledServer) {
    std::string script = ReadAll(arpg::support::AssetsDir() / "play/main.txt");
    // Up to its first plain wait: the road into the game and the hub's background taps.
    const std::size_t waits = script.find("\nwait ");
    ASSERT_NE(waits, std::string::npos) << script;
    script = script.substr(0, waits + 1) +
             "wait-for UIMain/礼包码按钮\n"
             "tap UIMain/礼包码按钮\n"
             "type UICDKPanel/输入信息 WELCOME2027\n"
             "tap UICDKPanel/购买次数按钮\n"
             "wait-for UIRewardPanel/标题\n"
             "expect UIRewardPanel/标题 礼包码\n"
             "tap UIRewardPanel/确定按钮\n";
    const fs::path file = dir_ / "gift.txt";
    std::ofstream(file) << script;
    const fs::path db = dir_ / "gift.db";
    const fs::path log = dir_ / "gift.log";
    ClientRun run;
    {
        ServerProcess server(db, 50, log);
        ASSERT_GT(server.LoginPort(), 0);
        run = RunClient(dir_ / "gift", FightConfig(), server.LoginPort(),
                        "--speed 50 --seconds 30 --script " + file.string());
    }
    ASSERT_EQ(run.exitCode, 0) << run.out;
    EXPECT_NE(run.out.find("\nscript: tap UIRewardPanel/确定按钮\n"), std::string::npos) << run.out;
    EXPECT_NE(ReadAll(log).find("used a gift code for 10000_1002_5000"), std::string::npos) << ReadAll(log);
}

// The bundled script's bag and shop round, twenty game seconds after the role page's minute,
// on a hero given three plain helmets: one-key equip wears at most one of them, recycling
// sells the others with the lowest quality's row, and the shop's coin tab sells three hp
// potions. One-key equip of what the fights drop, and the levels, raise the fight power
// from the first status line to the last.
TEST_F(EndToEnd, TheBundledScriptRecyclesTheLowestQualityBuysPotionsAndPowerRises) {
    constexpr int32_t kPlainHelmet = 10101;  // quality 1, level 1
    constexpr int kHelmets = 3;
    const fs::path log = dir_ / "bag.log";
    // The pieces are numbered and checked against the equipment table, as the server does.
    arpg::support::LoadGameTables();
    const auto later = CreateChangeAndPlay(
        "bag",
        [](arpg::model::GamePlayer& player, arpg::server::PlayerAwards&) {
            for (int k = 0; k < kHelmets; ++k) {
                auto piece = std::make_unique<arpg::model::EquipEntity>();
                piece->equipId = kPlainHelmet;
                if (!player.getPlayerData().addEquipEntity(std::move(piece), false, player)) return false;
            }
            return true;
        },
        180, log);
    arpg::support::ResetGameTables();
    ASSERT_NE(later.id, 0) << later.created.out;
    const ClientRun& run = later.run;
    ASSERT_EQ(run.exitCode, 0) << run.out;
    EXPECT_NE(run.out.find("\nscript: every 120 tap UISellMorePanel/n7/0/回收按钮\n"), std::string::npos)
        << run.out;
    const std::string serverLog = ReadAll(log);
    const std::string player = "game: player " + std::to_string(later.id);
    // The first round's sale of quality 1: every helmet but the one worn, if any.
    const std::size_t sale = serverLog.find(player + " sold ");
    ASSERT_NE(sale, std::string::npos) << serverLog;
    std::istringstream sold(serverLog.substr(sale + player.size() + 6));
    int pieces = 0;
    std::string rest;
    ASSERT_TRUE(sold >> pieces && std::getline(sold, rest)) << serverLog;
    EXPECT_EQ(rest.rfind(" piece(s) (piece 0, selector 1) for ", 0), 0u) << serverLog;
    EXPECT_GE(pieces, kHelmets - 1) << serverLog;
    // Three potions, or fewer when the coin or the day's limit (the creation run bought
    // too) allows fewer.
    const std::size_t bought = serverLog.find(player + " bought ");
    ASSERT_NE(bought, std::string::npos) << serverLog;
    std::istringstream potions(serverLog.substr(bought + player.size() + 8));
    int count = 0;
    std::string of, shop, slotWord;
    int slot = 0;
    ASSERT_TRUE(potions >> count >> of >> shop >> slotWord >> slot) << serverLog;
    EXPECT_GE(count, 1) << serverLog;
    EXPECT_LE(count, 3) << serverLog;
    EXPECT_EQ(slot, kPotionSlot) << serverLog;
    const auto first = FirstStatusLine(run.out);
    const auto last = LastStatusLine(run.out);
    ASSERT_TRUE(first && last) << run.out;
    EXPECT_EQ(run.out.substr(run.out.rfind("\nstatus: ") + 9, 5), "03:00") << run.out;
    EXPECT_GT(last->power, first->power) << run.out;
}

// The bundled script's skills tab and smelting popup against the server: a hero who holds
// skill books and ten pieces too high to wear raises its basic attack a level and smelts
// the ten, and the first status line shows the smelt value they gave.
TEST_F(EndToEnd, TheBundledScriptUpgradesASkillAndSmeltsTheTenPiecesThatWait) {
    static constexpr int32_t kSkill = 1001;        // the warrior's basic attack
    static constexpr int32_t kSkillBook = 500003;  // what raising it costs, one book a level at first
    static constexpr int32_t kPiece = 20103;       // a level-25 helmet of quality 3, worth 18 smelt value
    static constexpr long long kSmeltBefore = 100;
    static constexpr int kPieces = 10;
    int32_t skillLevel = 0;
    const fs::path log = dir_ / "smelt.log";
    const auto later = CreateChangeAndPlay(
        "smelt",
        [&](arpg::model::GamePlayer& player, arpg::server::PlayerAwards&) {
            auto& data = player.getPlayerData();
            const arpg::model::SkillEntity* skill = data.getSkillById(kSkill);
            if (!skill) return false;
            skillLevel = skill->skillLevel;
            const std::pair<int32_t, int64_t> stacks[] = {{kSkillBook, 5}, {1006, kSmeltBefore}};
            for (const auto& [item, count] : stacks)
                arpg::net::SetStack(data, item, count);
            // First in the bag, so the smelting popup's add button picks these ten.
            for (int i = 0; i < kPieces; ++i) {
                auto piece = std::make_unique<arpg::model::EquipEntity>();
                piece->Id = data.GetNextFreeItemId();
                piece->equipId = kPiece;
                piece->primaryAttrType = {106, 0};
                piece->primaryAttrValue = {8, 0};
                data.equipEntities.insert(data.equipEntities.begin() + i, std::move(piece));
            }
            return true;
        },
        70, log);
    ASSERT_NE(later.id, 0) << later.created.out;
    const ClientRun& run = later.run;
    ASSERT_EQ(run.exitCode, 0) << run.out;
    EXPECT_NE(run.out.find("\nscript: every 60 tap UIXiuXing/技能列表/0/升级按钮\n"), std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("\nscript: every 60 tap UIRongLianPanel/熔炼按钮\n"), std::string::npos)
        << run.out;

    arpg::server::PlayerStore players((dir_ / "smelt.db").string());
    const auto stored = players.PlayerById(later.id);
    ASSERT_TRUE(stored);
    const auto player = arpg::server::PlayerStore::DecodePlayer(stored->record);
    ASSERT_TRUE(player);
    const auto& data = player->getPlayerData();
    ASSERT_TRUE(data.getSkillById(kSkill));
    EXPECT_EQ(data.getSkillById(kSkill)->skillLevel, skillLevel + 1) << run.out;
    // The ten are gone (new drops may take their ids again; none is of their kind).
    for (const auto& piece : data.equipEntities)
        EXPECT_NE(piece->equipId, kPiece) << piece->Id;
    // One smelt of the ten before the first line; the next round comes after the run.
    const auto shown = StatusFigure(run.out, "01:00", "smelt");
    ASSERT_TRUE(shown) << run.out;
    EXPECT_EQ(*shown, kSmeltBefore + 18 * kPieces) << run.out;
    EXPECT_EQ(player->getSmeltValue(), *shown);
}

TEST_F(EndToEnd, TheCreationScreenGivesTheProfessionAskedFor) {
    ServerProcess server(dir_ / "mage.db");
    ASSERT_GT(server.LoginPort(), 0);
    const ClientRun run = RunClient(dir_ / "mage", config_, server.LoginPort(),
                                    "--speed " + std::to_string(kSpeed) + " --seconds 30 --profession 法师");
    ASSERT_EQ(run.exitCode, 0) << run.out;
    EXPECT_NE(run.out.find("script: every 3.5 tap UICreateTribe/法师按钮\n"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("create: 法师 "), std::string::npos) << run.out;
    const auto shown = PlayerLine(run.out);
    ASSERT_TRUE(shown) << run.out;
    EXPECT_EQ(shown->profession, "法师");
}

TEST_F(EndToEnd, NoServerEndsTheRunWithAClearFailure) {
    // Nothing listens on the port: the login gives up instead of hanging.
    const ClientRun r = RunClient(dir_ / "client", config_, 1);
    EXPECT_EQ(r.exitCode, 4) << r.out;
    EXPECT_NE(r.out.find("login: the login server cannot be reached"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("player: "), std::string::npos) << r.out;
}

}  // namespace
