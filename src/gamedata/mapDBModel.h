#pragma once
// Every battle map: the chapter maps fought endlessly and the challenge floors (mapGroup
// above 0), with their monsters, boss, drop lists, entry limits and floor numbers. Rows
// read AwardGroupCfg and equipCfg while they load (the equipment level range of the drops).

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "gamedata/ColumnDBModel.h"
#include "gamedata/format/AbstractEntity.h"
#include "model/DropItems.h"

namespace arpg::gamedata {

// One chapter map or challenge floor, with its derived monster and drop lists.
struct mapEntity : format::AbstractEntity {
    std::string name;
    std::string icon;
    int32_t nextMapId = 0;
    int32_t bossShuaXinCount = 0;  // kills after which the boss comes
    int32_t bossId = 0;            // MonsterCfg id
    std::string monsterIds;        // "monsterId_weight", "," between them
    std::string countWeight;       // "count_weight", "," between them
    std::string dropItems;
    std::string dropItems2;
    std::string bossDropItems;
    std::string bossDropItems2;
    std::string firstDropItems;
    std::string secondDropItems;
    int32_t maxBattleLevel = 0;
    std::string LevelRange;
    int32_t dropRate = 0;
    int32_t maxFightTimes = 0;
    int32_t coinDrop = 0;
    int32_t expDrop = 0;
    int32_t recommendLevel = 0;
    int32_t mapGroup = 0;  // 0: a chapter map; above 0: the challenge group of a floor
    int32_t limitPower = 0;
    int32_t limitLevel = 0;  // level tier of a floor within its group
    int32_t dependMap = 0;
    int32_t TiaoZanChenshu = 0;  // floor number within its group

    int32_t expRatio = 0;  // nothing sets the three ratios
    int32_t coinRatio = 0;
    int32_t equipRatio = 0;
    std::vector<int32_t> monsterIdList;
    std::vector<int32_t> monsterIdWeight;
    std::vector<int32_t> monsterCount;
    std::vector<int32_t> monsterCountWeight;
    int32_t DropEquipLvMin = 0;  // equipment level range of the normal drops, 0 when none
    int32_t DropEquipLvMax = 0;
    model::DropItems normalDrop;
    model::DropItems normalDrop2;
    // Absent when their text does not parse ("0", "none", a short entry).
    std::optional<model::DropItems> firstDrop;
    std::optional<model::DropItems> secondDrop;
    std::optional<model::DropItems> bossDrop;
    std::optional<model::DropItems> bossDrop2;

    static constexpr auto Columns() {
        using E = mapEntity;
        return std::make_tuple(&E::Id, &E::name, &E::icon, &E::nextMapId, &E::bossShuaXinCount, &E::bossId,
                               &E::monsterIds, &E::countWeight, &E::dropItems, &E::dropItems2,
                               &E::bossDropItems, &E::bossDropItems2, &E::firstDropItems, &E::secondDropItems,
                               &E::maxBattleLevel, &E::LevelRange, &E::dropRate, &E::maxFightTimes,
                               &E::coinDrop, &E::expDrop, &E::recommendLevel, &E::mapGroup, &E::limitPower,
                               &E::limitLevel, &E::dependMap, &E::TiaoZanChenshu);
    }
    // Derives the lists and the drop level range; a number that does not parse, or a normal
    // drop group entry of equipment kind without an equipCfg row, fails the load.
    void Init() override;
    // Every monster and drop entry names an existing row.
    [[nodiscard]] bool checkValid() const;
    void Check() const;

    [[nodiscard]] int32_t getId() const { return Id; }
    [[nodiscard]] int32_t getBossId() const { return bossId; }
    [[nodiscard]] int32_t getNextMapId() const { return nextMapId; }
    [[nodiscard]] const std::string& getMonsterIds() const { return monsterIds; }
    [[nodiscard]] int32_t getMaxBattleLevel() const { return maxBattleLevel; }
    [[nodiscard]] int32_t getRecommendLevel() const { return recommendLevel; }
    [[nodiscard]] int32_t getDropRate() const { return dropRate; }
    [[nodiscard]] int32_t getMaxFightTimes() const { return maxFightTimes; }
    [[nodiscard]] const std::vector<int32_t>& getMonsterIdList() const { return monsterIdList; }
    [[nodiscard]] const std::vector<int32_t>& getMonsterIdWeight() const { return monsterIdWeight; }
    [[nodiscard]] const std::vector<int32_t>& getMonsterCount() const { return monsterCount; }
    [[nodiscard]] const std::vector<int32_t>& getMonsterCountWeight() const { return monsterCountWeight; }
    [[nodiscard]] const model::DropItems& getNormalDrop() const { return normalDrop; }
    [[nodiscard]] const model::DropItems& getNormalDrop2() const { return normalDrop2; }
    [[nodiscard]] const model::DropItems* getFirstDrop() const { return firstDrop ? &*firstDrop : nullptr; }
    [[nodiscard]] const model::DropItems* getSecondDrop() const {
        return secondDrop ? &*secondDrop : nullptr;
    }
    [[nodiscard]] const model::DropItems* getBossDrop() const { return bossDrop ? &*bossDrop : nullptr; }
    [[nodiscard]] const model::DropItems* getBossDrop2() const { return bossDrop2 ? &*bossDrop2 : nullptr; }
    [[nodiscard]] int32_t getCoinDrop() const { return coinDrop; }
    [[nodiscard]] int32_t getExpDrop() const { return expDrop; }
    [[nodiscard]] int32_t getExpRatio() const { return expRatio; }
    [[nodiscard]] int32_t getCoinRatio() const { return coinRatio; }
    [[nodiscard]] int32_t getEquipRatio() const { return equipRatio; }
    [[nodiscard]] int32_t getMapGroup() const { return mapGroup; }
    [[nodiscard]] int32_t getLimitLevel() const { return limitLevel; }
    [[nodiscard]] int32_t getDependMap() const { return dependMap; }
    // Lowest id of every loaded row, floors included; highest id of the chapter maps.
    [[nodiscard]] static int32_t getMinMapId();
    [[nodiscard]] static int32_t getMaxMapId();
};

class mapDBModel : public ColumnDBModel<mapDBModel, mapEntity> {
public:
    [[nodiscard]] std::string AddressableName() const override { return "map"; }
    // Floor `index` of the group; null when the group or the floor is not there.
    [[nodiscard]] const mapEntity* GetTiaoZhanByIndex(int32_t mapGroup, int32_t index) const;
    // The group's level tiers in ascending order; empty for an unknown group.
    [[nodiscard]] std::vector<int32_t> GetLevels(int32_t mapGroup) const;
    // The group's floors of that tier in file order; null when either key is missing.
    [[nodiscard]] const std::vector<const mapEntity*>* getEliteMaps(int32_t mapGroup, int32_t level) const;
    void Check() const;

    // group → tier → floors, and group → floor number → floor (a later floor replaces an earlier).
    std::map<int32_t, std::map<int32_t, std::vector<const mapEntity*>>> eliteMaps;
    std::map<int32_t, std::map<int32_t, const mapEntity*>> eliteMaps2;
    // Kept by the table rather than the row class so that a fresh table starts again at 0.
    int32_t minMapId = 0;
    int32_t maxMapId = 0;

protected:
    void Init() override;
};

}  // namespace arpg::gamedata
