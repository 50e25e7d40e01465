#pragma once
// The equipment screens over the shipped layouts and the sample tables: a logged-in
// hunter of level 10 with an empty bag, the backdrop and the screens a test adds.
// A piece's first primary slot is defence (106), its score, and its second the wear-level
// bonus (attribute 2016); its totals are ready-made from them, and rebuilding them from the
// slots gives the same (a score past 32 bits lives in the totals alone).

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ScreenTest.h"
#include "model/EquipEntity.h"
#include "model/GamePlayer.h"
#include "model/PlayerData.h"
#include "model/UserData.h"
#include "platform/engine/World.h"
#include "screens/UITanChuangPanel.h"
#include "support/GameTables.h"
#include "support/LogLines.h"

namespace arpg::screens {

// Sample rows: quality-1 helmets of level 1 (10101) and 25 (20101), the warrior's and the
// hunter's quality-1 weapons (10511, 10521), a quality-3 ring (10203), a quality-2 helmet
// with one refine slot (10102), a quality-1 belt (10301).
constexpr int32_t kHelmet = 10101, kHighHelmet = 20101, kSword = 10511, kBow = 10521, kRing = 10203,
                  kSlotHelmet = 10102, kBelt = 10301;
constexpr int32_t kHunter = 2;
constexpr int32_t kLevel = 10;

class EquipScreenTest : public ScreenTest {
protected:
    void SetUp() override {
        support::LoadGameTables();
        model::UserData::ResetForTests();
        player = &model::UserData::CreateInstance().NewGamePlayer();
        Role().profession = kHunter;
        Role().level = kLevel;
        engine::World::Create("UITanChuangPanel").Add<UITanChuangPanel>();
    }
    void TearDown() override {
        model::UserData::ResetForTests();
        support::ResetGameTables();
    }

    [[nodiscard]] model::PlayerData& Data() { return player->getPlayerData(); }
    [[nodiscard]] model::RoleEntity& Role() { return Data().getMainRole(); }

    static std::unique_ptr<model::EquipEntity> MakePiece(int64_t id, int32_t equipId, int64_t score,
                                                         int64_t wearBonus = 0) {
        auto piece = std::make_unique<model::EquipEntity>();
        piece->Id = id;
        piece->equipId = equipId;
        piece->primaryAttrType = {106, wearBonus != 0 ? 2016 : 0};
        piece->primaryAttrValue = {int32_t(score), int32_t(wearBonus)};
        piece->attribute.setAttr(106, score);
        if (wearBonus != 0) piece->attribute.setAttr(2016, wearBonus);
        return piece;
    }
    // A piece appended to the bag.
    model::EquipEntity& AddPiece(int64_t id, int32_t equipId, int64_t score, int64_t wearBonus = 0) {
        Data().equipEntities.push_back(MakePiece(id, equipId, score, wearBonus));
        return *Data().equipEntities.back();
    }
    model::EquipEntity& AddStored(int64_t id, int32_t equipId, int64_t score) {
        Data().StoryEntities.push_back(MakePiece(id, equipId, score));
        Data().StoryEntities.back()->IsInStorage = true;
        return *Data().StoryEntities.back();
    }
    // A bag piece worn on its part.
    model::EquipEntity& Wear(int64_t id, int32_t equipId, int64_t score, int32_t part) {
        model::EquipEntity& piece = AddPiece(id, equipId, score);
        Role().setPartEquipId(part, id);
        return piece;
    }

    model::GamePlayer* player = nullptr;
};

}  // namespace arpg::screens
