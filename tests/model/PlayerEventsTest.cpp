// The model's player events reach the client's screens and toasts only from the logged-in
// player, which UserData wires as the client's start-up asks; any other player (the arena
// copy, one the server builds) raises them to nobody.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/GamePlayer.h"
#include "model/PlayerModelFixture.h"
#include "model/UserData.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "screens/UIMain.h"

namespace arpg::model {
namespace {

using PlayerEventsTest = fixture::PlayerModelTest;

TEST_F(PlayerEventsTest, OnlyTheLoggedInPlayersLevelUpRefreshesTheHub) {
    UserData& user = *UserData::Instance();
    GamePlayer outsider;
    const struct {
        const char* name;
        GamePlayer* (*player)(UserData&, GamePlayer&);
        bool refreshes;
    } cases[] = {
        {"the arena opponent's copy", [](UserData& u, GamePlayer&) { return u.PVPGamePlayer.get(); }, false},
        {"a player made outside UserData", [](UserData&, GamePlayer& o) { return &o; }, false},
        {"the player of the login reply", [](UserData& u, GamePlayer&) { return &u.NewGamePlayer(); }, true},
        {"the player of the enter-game reply",
         [](UserData& u, GamePlayer&) { return &u.SetGamePlayer(std::make_unique<GamePlayer>()); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::GameObject& hubObject = engine::World::Create("hub");
        const auto& hub = hubObject.Add<screens::UIMain>();
        GamePlayer& player = *c.player(user, outsider);
        player.getPlayerData().MainRoleEntity.level = 1;
        player.increaseLevel(1);
        EXPECT_EQ(player.getLevel(), 2);
        // A refresh below level 20 labels the arena's entry with the level it opens at.
        EXPECT_EQ(hub.ArenaUnlock().label, c.refreshes ? "20级解锁" : "");
        hubObject.Destroy();
        engine::World::FlushDestroys();
    }
}

struct Toast {
    std::string text;
    std::optional<RgbaColor> colour;
};

TEST_F(PlayerEventsTest, AShownPieceToastsItsNameInItsQualityColour) {
    std::vector<Toast> toasts;
    Player().events.OnToast([&](std::string_view text, const std::optional<RgbaColor>& colour) {
        toasts.push_back({std::string(text), colour});
    });
    SysBasicCfg::PingZhiColorDic.erase(5);  // quality 5 without a colour: shown in white
    const struct {
        int32_t equipId;
        bool shown;
        const char* text;
        RgbaColor colour;  // from the quality colours "CCCCCC", "33CC66", "3399FF" (1 to 3)
    } cases[] = {
        {501, true, "获得铁剑", {0.8f, 0.8f, 0.8f, 1.0f}},
        {510, true, "获得玉坠", {0.2f, 0.8f, 0.4f, 1.0f}},
        {530, false, "", {}},
        {540, true, "获得神器", {1.0f, 1.0f, 1.0f, 1.0f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.equipId);
        toasts.clear();
        auto piece = std::make_unique<EquipEntity>();
        piece->equipId = c.equipId;
        ASSERT_NE(Data().addEquipEntity(std::move(piece), c.shown), nullptr);
        if (!c.shown) {
            EXPECT_TRUE(toasts.empty());
            continue;
        }
        ASSERT_EQ(toasts.size(), 1u);
        EXPECT_EQ(toasts[0].text, c.text);
        ASSERT_TRUE(toasts[0].colour.has_value());
        EXPECT_FLOAT_EQ(toasts[0].colour->r, c.colour.r);
        EXPECT_FLOAT_EQ(toasts[0].colour->g, c.colour.g);
        EXPECT_FLOAT_EQ(toasts[0].colour->b, c.colour.b);
        EXPECT_FLOAT_EQ(toasts[0].colour->a, c.colour.a);
    }
}

}  // namespace
}  // namespace arpg::model
