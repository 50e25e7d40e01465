#include "kit/GlobalStatus.h"

#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "platform/engine/Scenes.h"
#include "platform/engine/World.h"
#include "support/HeadlessApp.h"

namespace arpg::kit {
namespace {

TEST(GlobalStatus, TheInventoryArraysAreSharedWithTheirHolderNotCopied) {
    support::HeadlessApp app;
    EXPECT_EQ(GlobalStatus::itemSlot->size(), 16u);
    EXPECT_EQ(GlobalStatus::itemQuantity->size(), 16u);
    EXPECT_EQ(GlobalStatus::equipment->size(), 8u);

    // The inventory takes the very arrays: a write through either side shows on the other.
    SharedInts inventoryItems = GlobalStatus::itemSlot;
    (*inventoryItems)[3] = 12;
    EXPECT_EQ((*GlobalStatus::itemSlot)[3], 12);
    (*GlobalStatus::itemSlot)[4] = 7;
    EXPECT_EQ((*inventoryItems)[4], 7);

    // Given a new array, the holder keeps the old one.
    GlobalStatus::itemSlot = GlobalStatus::Zeros(16);
    EXPECT_EQ((*inventoryItems)[3], 12);
    EXPECT_EQ((*GlobalStatus::itemSlot)[3], 0);
}

TEST(GlobalStatus, TheRespawnPointIsThePlayersPlaceInTheActiveScene) {
    support::HeadlessApp app;
    engine::RegisterScene("Camp", [] {});
    ASSERT_TRUE(engine::Scenes::Load("Camp"));
    support::HeadlessApp::FlushLoad();
    engine::GameObject& player = engine::World::Create("Player");
    player.GetTransform().SetPosition({3.0f, -2.0f, 1.0f});
    GlobalStatus::mainPlayer = &player;
    GlobalStatus::SavePlayerPosition(player);
    EXPECT_EQ(GlobalStatus::savePosition, (engine::Vec3{3.0f, -2.0f, 1.0f}));
    EXPECT_EQ(GlobalStatus::savePointMap, "Camp");
    player.Destroy();
    app.Step();
    EXPECT_FALSE(GlobalStatus::mainPlayer);  // a weak handle: gone with the object
}

}  // namespace
}  // namespace arpg::kit
