// One seed, one battle: the shipped hunter, its summon and thirty monsters on the first map
// give the same kill log and the same final state within a process and across processes,
// whether the loop runs as fast as it can or paced at real time.

#include <gtest/gtest.h>

#include <stdio.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "HeadlessBattle.h"

namespace arpg::battle::replay {
namespace {

constexpr uint64_t kSeed = 20261231;
constexpr double kSeconds = 90.0;

struct Outcome {
    std::vector<std::string> kills;
    std::string hash;
};

Outcome Play(uint64_t seed, double seconds, double speed) {
    HeadlessBattle battle(seed);
    EXPECT_TRUE(battle.Ok()) << battle.Error();
    battle.Run(seconds, speed);
    return {battle.Kills(), battle.Hash()};
}

TEST(Replay, OneSeedGivesTheSameKillsAndStateTwice) {
    const Outcome first = Play(kSeed, kSeconds, 0.0);
    const Outcome second = Play(kSeed, kSeconds, 0.0);
    EXPECT_GE(first.kills.size(), 3u) << "the hero should have fought";
    EXPECT_EQ(first.kills, second.kills);
    EXPECT_EQ(first.hash, second.hash);
    // Another seed plays another battle: the hash sees the draws.
    EXPECT_NE(Play(kSeed + 1, kSeconds, 0.0).hash, first.hash);
}

// Paced at real time the loop steps the same frames, so the battle is the same.
constexpr double kPaced = 4.0;  // seconds of wall time

TEST(Replay, RealTimePacingPlaysTheSameBattle) {
    const Outcome unpaced = Play(kSeed, kPaced, 0.0);
    const Outcome paced = Play(kSeed, kPaced, 1.0);
    EXPECT_FALSE(paced.kills.empty()) << "thirty monsters on the field: some die in the first seconds";
    EXPECT_EQ(paced.kills, unpaced.kills);
    EXPECT_EQ(paced.hash, unpaced.hash);
}

// "replay <kills> kills <hash>" from a fresh process of this program playing `seed` for
// `seconds` at `speed`.
std::string PlayInAnotherProcess(uint64_t seed, double seconds, double speed) {
    ::setenv("ARPG_REPLAY_SEED", std::to_string(seed).c_str(), 1);
    ::setenv("ARPG_REPLAY_RUN", (std::to_string(seconds) + " " + std::to_string(speed)).c_str(), 1);
    // Read here: in the shell that popen starts, /proc/self/exe is the shell.
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    const std::string command =
        "'" + self + "' --gtest_filter=Replay.DISABLED_Print --gtest_also_run_disabled_tests";
    FILE* child = ::popen(command.c_str(), "r");
    ::unsetenv("ARPG_REPLAY_SEED");
    ::unsetenv("ARPG_REPLAY_RUN");
    if (!child) return "popen failed";
    std::string line;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, child)) {
        const std::string text = buffer;
        if (text.starts_with("replay ")) line = text.substr(0, text.find('\n'));
    }
    const int status = ::pclose(child);
    if (status != 0) return "the child ended with status " + std::to_string(status);
    return line;
}

std::string Line(const Outcome& o) {
    return "replay " + std::to_string(o.kills.size()) + " kills " + o.hash;
}

TEST(Replay, OneSeedGivesTheSameStateInAnotherProcess) {
    const std::string expected = Line(Play(kSeed, kSeconds, 0.0));
    EXPECT_EQ(PlayInAnotherProcess(kSeed, kSeconds, 0.0), expected);
    EXPECT_EQ(PlayInAnotherProcess(kSeed, kSeconds, 0.0), expected);
    // Paced at real time over there, as fast as it can here.
    EXPECT_EQ(PlayInAnotherProcess(kSeed, kPaced, 1.0), Line(Play(kSeed, kPaced, 0.0)));
}

// The child's side of the test above.
TEST(Replay, DISABLED_Print) {
    const char* seed = std::getenv("ARPG_REPLAY_SEED");
    const char* run = std::getenv("ARPG_REPLAY_RUN");
    ASSERT_NE(seed, nullptr);
    ASSERT_NE(run, nullptr);
    double seconds = 0;
    double speed = 0;
    ASSERT_EQ(std::sscanf(run, "%lf %lf", &seconds, &speed), 2) << run;
    std::printf("%s\n", Line(Play(std::stoull(seed), seconds, speed)).c_str());
}

}  // namespace
}  // namespace arpg::battle::replay
