// One request's change to a stored player (PlayerStore::Change): stored whole when it is
// made, and not at all when it is refused or fails half way.

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "model/GamePlayer.h"
#include "server/AccountStore.h"
#include "server/PlayerStore.h"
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

}  // namespace
}  // namespace arpg::server
