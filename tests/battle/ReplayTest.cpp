// One seed, one battle: the shipped hunter, its summon and thirty monsters on the first map
// give the same kill log and the same final state within a process and across processes,
// whether the loop runs as fast as it can or paced at real time.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdio.h>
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
TEST(Replay, RealTimePacingPlaysTheSameBattle) {
    constexpr double kPaced = 4.0;  // seconds of wall time
    const Outcome unpaced = Play(kSeed, kPaced, 0.0);
    const Outcome paced = Play(kSeed, kPaced, 1.0);
    EXPECT_FALSE(paced.kills.empty()) << "thirty monsters on the field: some die in the first seconds";
    EXPECT_EQ(paced.kills, unpaced.kills);
    EXPECT_EQ(paced.hash, unpaced.hash);
}

// "replay <kills> kills <hash>" from a fresh process of this program playing `seed`.
std::string PlayInAnotherProcess(uint64_t seed) {
    ::setenv("ARPG_REPLAY_SEED", std::to_string(seed).c_str(), 1);
    // Read here: in the shell that popen starts, /proc/self/exe is the shell.
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    const std::string command =
        "'" + self + "' --gtest_filter=Replay.DISABLED_Print --gtest_also_run_disabled_tests";
    FILE* child = ::popen(command.c_str(), "r");
    ::unsetenv("ARPG_REPLAY_SEED");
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

TEST(Replay, OneSeedGivesTheSameStateInAnotherProcess) {
    const Outcome here = Play(kSeed, kSeconds, 0.0);
    const std::string expected = "replay " + std::to_string(here.kills.size()) + " kills " + here.hash;
    EXPECT_EQ(PlayInAnotherProcess(kSeed), expected);
    EXPECT_EQ(PlayInAnotherProcess(kSeed), expected);
}

// The child's side of the test above.
TEST(Replay, DISABLED_Print) {
    const char* seed = std::getenv("ARPG_REPLAY_SEED");
    ASSERT_NE(seed, nullptr);
    const Outcome o = Play(std::stoull(seed), kSeconds, 0.0);
    std::printf("replay %zu kills %s\n", o.kills.size(), o.hash.c_str());
}

}  // namespace
}  // namespace arpg::battle::replay
