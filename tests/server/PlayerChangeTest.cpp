// One request's change to a stored player (PlayerStore::Change): stored whole when it is
// made, and not at all when it is refused or fails half way.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>
#include <vector>

#include "model/GamePlayer.h"
#include "server/AccountStore.h"
#include "server/PlayerStore.h"
#include "server/Sodium.h"
#include "server/StarterPlayer.h"
#include "support/LoopbackServer.h"

namespace arpg::server {
namespace {

constexpr double kNow = 36526.0;

class PlayerChangeTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto account = loopback.Accounts().LoginByStoreUser("change-user", "device-1");
        ASSERT_TRUE(account.has_value());
        const CreatePlayerResult made = loopback.Players().Create(
            account->id, "改变", 1, kNow, [](int32_t id) { return MakeStarterPlayer(id, "改变", 1, kNow); });
        ASSERT_EQ(made.status, CreatePlayerStatus::Ok);
        playerId = made.player.id;
    }

    std::vector<uint8_t> RecordBytes() { return loopback.Players().PlayerById(playerId)->record; }

    support::LoopbackServer loopback;
    int32_t playerId = 0;
};

TEST_F(PlayerChangeTest, OnlyAMadeChangeIsStored) {
    struct Case {
        const char* name;
        bool keep;
        bool fail;
        ChangeStatus status;
    };
    const Case cases[] = {
        {"refused after editing", false, false, ChangeStatus::Refused},
        {"throwing after editing", true, true, ChangeStatus::Refused},
        {"made", true, false, ChangeStatus::Saved},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<uint8_t> before = RecordBytes();
        const auto change = [&](model::GamePlayer& player) {
            player.increaseCoin(500);
            player.getPlayerData().stateEntity.PassMapId += 1;
            if (c.fail) throw std::runtime_error("the disk is full");
            return c.keep;
        };
        if (c.fail) {
            EXPECT_THROW((void)loopback.Players().Change(playerId, change), std::runtime_error);
            EXPECT_EQ(RecordBytes(), before);
            continue;
        }
        EXPECT_EQ(loopback.Players().Change(playerId, change), c.status);
        const auto after = PlayerStore::Decode(RecordBytes());
        ASSERT_NE(after, nullptr);
        const auto earlier = PlayerStore::Decode(before);
        if (c.status == ChangeStatus::Saved) {
            EXPECT_EQ(after->stateEntity.PassMapId, earlier->stateEntity.PassMapId + 1);
        } else {
            EXPECT_EQ(RecordBytes(), before);
        }
    }
}

TEST_F(PlayerChangeTest, MissingPlayerIsNotChanged) {
    bool ran = false;
    EXPECT_EQ(loopback.Players().Change(playerId + 1,
                                        [&](model::GamePlayer&) {
                                            ran = true;
                                            return true;
                                        }),
              ChangeStatus::NoPlayer);
    EXPECT_FALSE(ran);
}

// A change is saved once Change returns: a process killed right after it (kill -9, the
// connection still open) loses nothing, and the file it leaves opens as sound.
TEST(PlayerChangeDurability, ASavedChangeOutlivesAKilledProcess) {
    namespace fs = std::filesystem;
    const fs::path folder = fs::temp_directory_path() / ("arpg-durable-" + RandomHex(8));
    fs::create_directories(folder);
    const std::string db = (folder / "server.db").string();
    constexpr int32_t kPassed = 1042;
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    // The child opens its own file: no connection of this process is copied into it.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(ready[0]);
        int32_t id = 0;
        try {
            AccountStore accounts(db, PasswordCost::Fast());
            PlayerStore players(db);
            const auto account = accounts.LoginByStoreUser("durable-user", "device-1");
            const CreatePlayerResult made =
                players.Create(account.value().id, "不灭", 1, kNow,
                               [](int32_t made) { return MakeStarterPlayer(made, "不灭", 1, kNow); });
            id = made.player.id;
            const ChangeStatus status = players.Change(id, [](model::GamePlayer& player) {
                player.getPlayerData().stateEntity.PassMapId = kPassed;
                return true;
            });
            if (status != ChangeStatus::Saved) _exit(3);
            if (write(ready[1], &id, sizeof id) != sizeof id) _exit(2);
            for (;;)
                pause();  // killed here, with both connections open
        } catch (...) {
            _exit(4);
        }
    }
    close(ready[1]);  // a child that exits early ends the read below
    int32_t id = 0;
    const bool told = read(ready[0], &id, sizeof id) == sizeof id;
    close(ready[0]);
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(told) << "the child exited with " << WEXITSTATUS(status);
    ASSERT_TRUE(WIFSIGNALED(status));
    // The kill left the write-ahead log beside the file; the next open recovers from it.
    ASSERT_TRUE(fs::exists(db + "-wal"));
    EXPECT_GT(fs::file_size(db + "-wal"), 0u);

    {
        AccountStore accounts(db, PasswordCost::Fast());  // refuses a damaged file
        PlayerStore players(db);
        const auto stored = players.PlayerById(id);
        ASSERT_TRUE(stored.has_value());
        const auto data = PlayerStore::Decode(stored->record);
        ASSERT_NE(data, nullptr);
        EXPECT_EQ(data->stateEntity.PassMapId, kPassed);
    }
    fs::remove_all(folder);
}

}  // namespace
}  // namespace arpg::server
