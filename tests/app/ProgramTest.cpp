// Runs the built `arpg` program and reads its output.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>
#include "app/ProgramRun.h"
#include "support/BuildPaths.h"
#include "support/LoopbackServer.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

using Result = arpg::apptest::ProgramRun;

// Starts the built client as a separate process for each run and judges it by its exit code and
// printed text, with both streams merged. The fixture gives every test a fresh data folder, and
// WriteConfig puts a store kit configuration beside it for the runs that must get past the store
// login. The tests tell endings apart by code: 2 for refused input, 3 for a failed start-up, 4 for
// a stopped login, 6 for a bound reached before the game scene and 7 for a failed script command.
// Arguments go through the shell, so they must be written as shell words.
Result RunProgram(const std::string& args) {
    return arpg::apptest::RunCommand(arpg::apptest::Program("src/app/arpg") + " " + args);
}

class Program : public ::testing::Test {
protected:
    // Without the built program the tests are skipped, not failed.
    void SetUp() override {
        if (!std::filesystem::exists(arpg::support::BuildDir() / "src/app/arpg"))
            GTEST_SKIP() << "arpg not built in " << arpg::support::BuildDir();
        // The process id keeps test processes that run side by side out of each other's folders.
        // Tests within one process share the name, one after another, and TearDown empties it
        // between them.
        dataDir_ = std::filesystem::temp_directory_path() / ("arpg-program-" + std::to_string(getpid()));
        std::filesystem::create_directories(dataDir_);
    }
    void TearDown() override {
        // The error_code overloads do not throw on a file system error, so a failed clean-up does
        // not fail the test.
        std::error_code ec;
        std::filesystem::remove_all(dataDir_, ec);
        // WriteConfig's file lies beside the folder, not in it, so removing the folder leaves it
        // behind.
        std::filesystem::remove(dataDir_.string() + ".json", ec);
    }
    // Ends with a blank so callers can append their arguments directly. The fixed seed gives each
    // run the same random start.
    std::string Common() const { return "--data-dir " + dataDir_.string() + " --seed 1 "; }
    // A client configuration with a store kit, beside the data folder;
    // `storeKitLocal` adds members to storeKit.local. Returns its path.
    std::string WriteConfig(const std::string& storeKitLocal) const {
        // For a folder arpg-program-123 this is arpg-program-123.json next to it. Kept outside,
        // the file is not among those whose permissions the data folder test checks.
        const auto file = dataDir_.parent_path() / (dataDir_.filename().string() + ".json");
        // The extra members come after the default antiAddiction answer. A case that passes its
        // own antiAddiction repeats the key and relies on the later one being taken. The temporary
        // stream closes at the end of the statement, so the file is complete before the program
        // starts.
        std::ofstream(file) << R"({"storeKit": {"clientId": "program-client", "clientToken": "program-token",
            "local": {"antiAddiction": [{"code": 500, "message": "ok"}])"
                            << (storeKitLocal.empty() ? "" : ", " + storeKitLocal) << "}}}";
        return file.string();
    }
    // Where the program may write; set by SetUp once the program is known to exist.
    std::filesystem::path dataDir_;
};

TEST_F(Program, BootsIntoTheInitSceneListsTablesAndReportsWhatTheBootSet) {
    // The built-in defaults configure no store kit: the store login stops at
    // once and the run ends saying why, long before its frame bound.
    const Result r = RunProgram(Common() + "--frames 3000");
    // 4 is the code of a stopped login; reaching the frame bound before the game scene would give
    // 6.
    EXPECT_EQ(r.exitCode, 4) << r.out;
    EXPECT_NE(r.out.find("boot: scene 1.Scene-Init, frame rate 30, content scale 1.000"), std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("table RoleCfg"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("config tables loaded in"), std::string::npos) << r.out;
    // The bundled script taps the store login, which stops inside the tap.
    EXPECT_NE(r.out.find("script: tap Login/商店面板/n42\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("login: the store login stopped: the store login failed (code -1): not configured"),
              std::string::npos)
        << r.out;
    // The absence of this line shows that the login ended the run and not the bound.
    EXPECT_EQ(r.out.find("ran 3000 frames"), std::string::npos) << r.out;
    EXPECT_TRUE(std::filesystem::exists(dataDir_ / "prefs.sqlite"));
}

// A single frame ends while the init scene is still current, so the script is left at its first
// wait and no table has been reported.
TEST_F(Program, FrameBoundStopsTheRunBeforeTheInitScene) {
    const Result r = RunProgram(Common() + "--frames 1");
    EXPECT_EQ(r.exitCode, 6) << r.out;
    EXPECT_NE(r.out.find("ran 1 frames"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("stopped before the game scene: in scene 1.Scene-Init, the script waits at "),
              std::string::npos)
        << r.out;
    // Pins the line number within the bundled script: adding or removing lines above its first
    // wait-for means changing the 14 here.
    EXPECT_NE(r.out.find("play/main.txt:14: wait-for Login/商店面板/n42\n"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("table "), std::string::npos) << r.out;
}

TEST_F(Program, BoundsThatEndTheRunBeforeTheGameSceneFailSayingWhere) {
    struct Case {
        const char* args;
        const char* where;
    };
    // At 30 frames a second, 0.05 s is one and a half frames, enough to leave the init scene where
    // one frame is not. The last two cases use the same arguments and check two parts of the
    // output: the scene, and the script line that was waiting.
    const Case cases[] = {
        {"--seconds 0.05", "stopped before the game scene: in scene 2.Login, "},
        // A store kit that takes its time keeps the run in the login scene.
        {"--seconds 5 --set storeKit.local.answerSeconds=1000",
         "stopped before the game scene: in scene 2.Login, the script waits at "},
        {"--seconds 5 --set storeKit.local.answerSeconds=1000", ": wait-for Login/服务器面板/进入按钮\n"},
    };
    const std::string config = WriteConfig("");
    // The login screen connects to the login server as it starts: one that
    // answers keeps the run in the login scene until its bound.
    arpg::support::LoopbackServer server;
    // The port is only known once the server runs, so it is passed as a setting on each command
    // line and not written to the configuration file.
    const std::string port = std::to_string(server.LoginPort());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        const Result r = RunProgram(Common() + "--config " + config + " " + c.args +
                                    " --set net.loginPort=" + port + " --set net.loginTestPort=" + port);
        EXPECT_EQ(r.exitCode, 6) << r.out;
        EXPECT_NE(r.out.find(c.where), std::string::npos) << r.out;
    }
}

// A table file with the wrong bytes stops the start-up with code 3, and the script must not have
// begun.
TEST_F(Program, FailedTableLoadEndsWithNonZeroExit) {
    const auto assets = dataDir_ / "assets";
    std::filesystem::create_directories(assets / "Data");
    // The asset folder holds nothing but this file, and the message must name it.
    std::ofstream(assets / "Data" / "RoleCfg", std::ios::binary) << "not a packed table";
    const Result r = RunProgram(Common() + "--assets " + assets.string());
    EXPECT_EQ(r.exitCode, 3) << r.out;
    EXPECT_NE(r.out.find("start-up failed, the login scene is not loaded: Data/RoleCfg"), std::string::npos)
        << r.out;
    EXPECT_EQ(r.out.find("script: "), std::string::npos) << r.out;
}

TEST_F(Program, MalformedConfigurationIsRefusedNamingTheFile) {
    const auto file = dataDir_ / "client.json";
    // The JSON breaks off after a key, so it cannot be parsed whatever members the program knows.
    std::ofstream(file) << "{\"run\": ";
    const Result r = RunProgram(Common() + "--config " + file.string());
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.out.find(file.string()), std::string::npos) << r.out;
}

// The second run keeps the same file and adds --frames 2: two frames instead of one show that the
// command line wins over the file.
TEST_F(Program, ConfigurationFileBoundsTheRunAndTheCommandLineOverridesIt) {
    const auto file = dataDir_ / "client.json";
    std::ofstream(file) << R"({"run": {"frames": 1}})";
    Result r = RunProgram(Common() + "--config " + file.string());
    EXPECT_NE(r.out.find("ran 1 frames"), std::string::npos) << r.out;
    r = RunProgram(Common() + "--config " + file.string() + " --frames 2");
    EXPECT_NE(r.out.find("ran 2 frames"), std::string::npos) << r.out;
}

// The store login stops at once, and the run with it, naming the cause: nothing
// waits for the login's time-out or the run's bound.
struct StoppedLoginCase {
    // Becomes the end of the test's name, so it may hold only letters, digits and underscores.
    const char* name;
    const char* storeKitLocal;  // members added to storeKit.local
    const char* accountFile;    // store_account.json's bytes, or null for none
    bool dataFolderUnderAFile;  // the data folder cannot be made
    const char* cause;
};

// Program already derives from Test, so only the parameter interface is added; TestWithParam would
// bring in a second Test base.
class StoppedLogin : public Program, public ::testing::WithParamInterface<StoppedLoginCase> {};

TEST_P(StoppedLogin, EndsTheRunAtOnceWithTheCause) {
    const StoppedLoginCase& c = GetParam();
    // A folder below the fixture's own, left for the program to create unless the case needs an
    // account file waiting in it.
    std::filesystem::path dataDir = dataDir_ / "client";
    if (c.dataFolderUnderAFile) {
        // A path that runs through a regular file cannot be created even by root, whereas a folder
        // closed by its permissions would not stop root.
        std::ofstream(dataDir_ / "file") << "a file, not a folder";
        dataDir = dataDir_ / "file" / "client";
    } else if (c.accountFile) {
        std::filesystem::create_directories(dataDir);
        std::ofstream(dataDir / "store_account.json", std::ios::binary) << c.accountFile;
    }
    // A login server that answers: a refused connection would race the store
    // login's answer and could end the run first, with another cause.
    arpg::support::LoopbackServer server;
    const std::string port = std::to_string(server.LoginPort());
    // The 60 s bound is only a backstop: ending on it would give code 6, so the 4 expected below
    // shows that the login's failure ended the run.
    const Result r =
        RunProgram("--data-dir " + dataDir.string() + " --seed 1 --config " + WriteConfig(c.storeKitLocal) +
                   " --seconds 60 --set net.loginPort=" + port + " --set net.loginTestPort=" + port);
    EXPECT_EQ(r.exitCode, 4) << r.out;
    EXPECT_NE(r.out.find("login: the store login stopped: "), std::string::npos) << r.out;
    EXPECT_NE(r.out.find(c.cause), std::string::npos) << r.out;
    if (c.accountFile) {
        // The unreadable account is kept, and no new one took its place.
        std::ifstream kept(dataDir / "store_account.json.corrupt", std::ios::binary);
        // The extra parentheses around the first iterator keep this from being parsed as a
        // function declaration.
        const std::string bytes((std::istreambuf_iterator<char>(kept)), std::istreambuf_iterator<char>());
        // The old bytes must survive exactly under the .corrupt name, so a damaged account can
        // still be looked at.
        EXPECT_EQ(bytes, c.accountFile);
        EXPECT_FALSE(std::filesystem::exists(dataDir / "store_account.json"));
    }
}

// One case for each stage that can fail: making the data folder, reading the stored account, the
// login itself and the play-time check after it. Each cause is a fragment of the printed line; for
// the refused login, code 31 and its message must come through from the configuration unchanged.
INSTANTIATE_TEST_SUITE_P(
    Cases, StoppedLogin,
    ::testing::Values(StoppedLoginCase{"DataFolderCannotBeMade", "", nullptr, true, "Not a directory"},
                      StoppedLoginCase{"AccountFileUnreadable", "", "{\"objectId\": ", false,
                                       "store_account.json.corrupt holds an unreadable store account"},
                      StoppedLoginCase{"LoginRefused",
                                       R"("loginErrorCode": 31, "loginErrorMessage": "store is down")",
                                       nullptr, false, "the store login failed (code 31): store is down"},
                      StoppedLoginCase{"PlayTimeCheckSaysNotNow",
                                       R"("antiAddiction": [{"code": 1030, "message": "curfew"}])", nullptr,
                                       false, "does not let this user play now (code 1030): curfew"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Program, TheDataFolderAndEveryFileInItAreTheOwnersOnly) {
    namespace fs = std::filesystem;
    // Left open by an older version: the folder and the prefs readable by all.
    const fs::path dataDir = dataDir_ / "client";
    fs::create_directories(dataDir);
    // An empty file is a valid new SQLite database, so the program can open it as its own
    // preferences.
    std::ofstream(dataDir / "prefs.sqlite");
    // Set explicitly because the umask of the test's process would otherwise decide the starting
    // modes.
    fs::permissions(dataDir, fs::perms(0755));
    fs::permissions(dataDir / "prefs.sqlite", fs::perms(0644));
    // The store account is made in the first frames; the run then ends on its
    // bound while the login waits for a server (nothing listens on port 1).
    const Result r = RunProgram("--data-dir " + dataDir.string() + " --seed 1 --config " + WriteConfig("") +
                                " --set net.loginPort=1 --set net.loginTestPort=1 --seconds 2");
    // The mask keeps only the read, write and execute bits of owner, group and others, so a
    // set-group-id bit inherited from the parent folder does not matter.
    EXPECT_EQ(fs::status(dataDir).permissions() & fs::perms::all, fs::perms(0700));
    ASSERT_TRUE(fs::exists(dataDir / "store_account.json")) << r.out;
    int files = 0;
    for (const auto& entry : fs::directory_iterator(dataDir)) {
        SCOPED_TRACE(entry.path().string());
        EXPECT_EQ(entry.status().permissions() & fs::perms::all, fs::perms(0600));
        ++files;
    }
    // The preferences and the store account at least; without this count, a nearly empty folder
    // would pass the loop unnoticed.
    EXPECT_GE(files, 2);
}

// Scripts of the headless player: a bad line ends the run before its first frame,
// naming the file, the line and the reason; a command that fails while playing
// ends it with the reason and the script's exit code.
TEST_F(Program, AScriptThatCannotBePlayedEndsTheRun) {
    struct Case {
        const char* name;
        const char* text;  // null: no such file
        int exitCode;
        const char* message;
        // Tells a script refused while it is read from one that fails while it is played: only the
        // second kind prints the number of frames run.
        bool ranFrames;
    };
    const Case cases[] = {
        {"missing", nullptr, 2, "missing.txt: no such script", false},
        {"bad-verb", "# the login\nwait-for Login\nclick Login/商店面板/n42\n", 2,
         "bad-verb.txt:3: unknown command \"click\"", false},
        {"bad-wait", "wait soon\n", 2, "bad-wait.txt:1: \"soon\" is not a number of game seconds", false},
        {"absent-widget", "wait-for Login/商店面板/n42\ntap Login/商店面板/n43\n", 7,
         "absent-widget.txt:2: tap Login/商店面板/n43: no shown widget \"商店面板/n43\" on screen \"Login\"",
         true},
        {"wrong-text", "wait-for Login\nexpect Login/公告面板/n37/描述 欢迎\n", 7,
         "wrong-text.txt:2: expect Login/公告面板/n37/描述 欢迎: shows \"\"", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto file = dataDir_ / (std::string(c.name) + ".txt");
        // A null text writes nothing, so the program is handed a path that does not exist.
        if (c.text) std::ofstream(file) << c.text;
        const Result r = RunProgram(Common() + "--config " + WriteConfig("") + " --seconds 5 --script " +
                                    file.string() + " --set net.loginPort=1 --set net.loginTestPort=1");
        EXPECT_EQ(r.exitCode, c.exitCode) << r.out;
        EXPECT_NE(r.out.find(c.message), std::string::npos) << r.out;
        // Compares two truth values, so the frame count must be printed for the played scripts and
        // must be missing for the others.
        EXPECT_EQ(r.out.find("ran ") != std::string::npos, c.ranFrames) << r.out;
    }
}

// A number given as an option or through --set, and the start of the message that must name it.
struct RefusedNumberCase {
    const char* name;
    const char* args;
    const char* message;
};

class RefusedNumber : public Program, public ::testing::WithParamInterface<RefusedNumberCase> {};

// These values are refused while the arguments are read, so a run line in the output would mean
// that the program started anyway.
TEST_P(RefusedNumber, EndsTheRunBeforeAnyFrameNamingTheValue) {
    const Result r = RunProgram(Common() + GetParam().args);
    EXPECT_EQ(r.exitCode, 2) << r.out;
    EXPECT_NE(r.out.find(GetParam().message), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("ran "), std::string::npos) << r.out;
}

// The whole-number limits are passed by exactly one: 9223372036854775808 is 2^63 and
// 18446744073709551616 is 2^64. 1e999 and 1e400 are too large for a double. Options are named by
// their flag and settings by their key, and a setting that stayed text, such as "nan", is shown in
// quotes while a number such as -3 is not.
INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedNumber,
    ::testing::Values(
        RefusedNumberCase{"SecondsNotANumber", "--seconds nan", "--seconds: nan is not a finite number"},
        RefusedNumberCase{"SecondsInfinite", "--seconds inf", "--seconds: inf is not a finite number"},
        RefusedNumberCase{"SecondsOverflowing", "--seconds 1e999", "--seconds: 1e999 is not a finite number"},
        RefusedNumberCase{"SecondsNegative", "--seconds -0.5", "--seconds: -0.5 is not"},
        RefusedNumberCase{"SpeedNotANumber", "--speed nan", "--speed: nan is not a finite number"},
        RefusedNumberCase{"FramesNegative", "--frames -1", "--frames: -1 is not a whole number"},
        RefusedNumberCase{"FramesFractional", "--frames 1.5", "--frames: 1.5 is not a whole number"},
        RefusedNumberCase{"FramesBeyondInt64", "--frames 9223372036854775808",
                          "--frames: 9223372036854775808 is not a whole number"},
        RefusedNumberCase{"SeedNegative", "--seed -5", "--seed: -5 is not a whole number from 0 to"},
        RefusedNumberCase{"SeedBeyondUint64", "--seed 18446744073709551616",
                          "--seed: 18446744073709551616 is not"},
        RefusedNumberCase{"SetSecondsAsText", "--set run.seconds=nan", "setting run.seconds: \"nan\" is not"},
        RefusedNumberCase{"SetSecondsOverflowing", "--set run.seconds=1e400",
                          "setting run.seconds: \"1e400\" is not"},
        RefusedNumberCase{"SetFramesNegative", "--set run.frames=-3", "setting run.frames: -3 is not"},
        RefusedNumberCase{"SetFramesFractional", "--set run.frames=2.5", "setting run.frames: 2.5 is not"},
        RefusedNumberCase{"SetSeedNegative", "--set run.seed=-5", "setting run.seed: -5 is not"},
        RefusedNumberCase{"SetSpeedNegative", "--set run.speed=-2", "setting run.speed: -2 is not"},
        RefusedNumberCase{"SetStayNegative", "--set run.stayInGame=-1", "setting run.stayInGame: -1 is not"},
        RefusedNumberCase{"SetPortBeyondRange", "--set net.loginPort=70000",
                          "setting net.loginPort: 70000 is not a port number"},
        RefusedNumberCase{"SetPortZero", "--set net.loginTestPort=0", "setting net.loginTestPort: 0 is not"}),
    [](const auto& info) { return std::string(info.param.name); });

// 18446744073709551615 is 2^64 - 1, the largest seed, and must be printed back unrounded.
// --seconds 0 is a real bound and not a way of saying unlimited: it ends the run at 0 frames
// although --frames would allow 1.
TEST_F(Program, NumbersAtTheEdgeOfTheirRangeAreTakenAsGiven) {
    const Result r =
        RunProgram("--data-dir " + dataDir_.string() + " --seed 18446744073709551615 --frames 1 --seconds 0");
    EXPECT_NE(r.out.find("seed 18446744073709551615\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("ran 0 frames"), std::string::npos) << r.out;
}

}  // namespace
