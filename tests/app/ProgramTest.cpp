// Runs the built `arpg` program and reads its output.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>
#include "app/ProgramRun.h"
#include "support/BuildPaths.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

using Result = arpg::apptest::ProgramRun;

Result RunProgram(const std::string& args) {
    return arpg::apptest::RunCommand(arpg::apptest::Program("src/app/arpg") + " " + args);
}

class Program : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::filesystem::exists(arpg::support::BuildDir() / "src/app/arpg"))
            GTEST_SKIP() << "arpg not built in " << arpg::support::BuildDir();
        dataDir_ = std::filesystem::temp_directory_path() / ("arpg-program-" + std::to_string(getpid()));
        std::filesystem::create_directories(dataDir_);
    }
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove_all(dataDir_, ec);
    }
    std::string Common() const { return "--data-dir " + dataDir_.string() + " --seed 1 "; }
    std::filesystem::path dataDir_;
};

TEST_F(Program, BootsIntoTheInitSceneListsTablesAndReportsWhatTheBootSet) {
    // No login server is listening: the run ends on its frame bound in the login scene.
    const Result r = RunProgram(Common() + "--frames 30");
    EXPECT_EQ(r.exitCode, 0) << r.out;
    EXPECT_NE(r.out.find("boot: scene 1.Scene-Init, frame rate 30, content scale 1.000"), std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("table RoleCfg"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("config tables loaded in"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("login: store account"), std::string::npos) << r.out;
    EXPECT_TRUE(std::filesystem::exists(dataDir_ / "prefs.sqlite"));
}

TEST_F(Program, FrameBoundStopsTheRunBeforeTheInitScene) {
    const Result r = RunProgram(Common() + "--frames 1");
    EXPECT_EQ(r.exitCode, 0) << r.out;
    EXPECT_NE(r.out.find("ran 1 frames"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("table "), std::string::npos) << r.out;
}

TEST_F(Program, FailedTableLoadEndsWithNonZeroExit) {
    const auto assets = dataDir_ / "assets";
    std::filesystem::create_directories(assets / "Data");
    std::ofstream(assets / "Data" / "RoleCfg", std::ios::binary) << "not a packed table";
    const Result r = RunProgram(Common() + "--assets " + assets.string());
    EXPECT_EQ(r.exitCode, 3) << r.out;
    EXPECT_NE(r.out.find("start-up failed, the login scene is not loaded: Data/RoleCfg"), std::string::npos)
        << r.out;
    EXPECT_EQ(r.out.find("login: store account"), std::string::npos) << r.out;
}

TEST_F(Program, MalformedConfigurationIsRefusedNamingTheFile) {
    const auto file = dataDir_ / "client.json";
    std::ofstream(file) << "{\"run\": ";
    const Result r = RunProgram(Common() + "--config " + file.string());
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.out.find(file.string()), std::string::npos) << r.out;
}

TEST_F(Program, ConfigurationFileBoundsTheRunAndTheCommandLineOverridesIt) {
    const auto file = dataDir_ / "client.json";
    std::ofstream(file) << R"({"run": {"frames": 1}})";
    Result r = RunProgram(Common() + "--config " + file.string());
    EXPECT_NE(r.out.find("ran 1 frames"), std::string::npos) << r.out;
    r = RunProgram(Common() + "--config " + file.string() + " --frames 2");
    EXPECT_NE(r.out.find("ran 2 frames"), std::string::npos) << r.out;
}

}  // namespace
