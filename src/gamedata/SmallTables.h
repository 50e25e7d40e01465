#pragma once
// Five small tables without derived data: help texts, banned words of the name filter,
// and the mission and VIP tables that start-up loads but nothing in the client reads.

#include <cstdint>
#include <string>
#include <tuple>

#include "gamedata/ColumnDBModel.h"
#include "gamedata/format/AbstractEntity.h"

namespace arpg::gamedata {

// One help topic shown by the help popup.
struct helpCfgEntity : format::AbstractEntity {
    std::string title;
    std::string content;  // rich text
    static constexpr auto Columns() {
        return std::make_tuple(&helpCfgEntity::Id, &helpCfgEntity::title, &helpCfgEntity::content);
    }
};
class helpCfgDBModel : public ColumnDBModel<helpCfgDBModel, helpCfgEntity> {
public:
    [[nodiscard]] std::string AddressableName() const override { return "helpCfg"; }
};

struct BadwordCfgEntity : format::AbstractEntity {
    std::string content;  // one banned word
    static constexpr auto Columns() {
        return std::make_tuple(&BadwordCfgEntity::Id, &BadwordCfgEntity::content);
    }
};
class BadwordCfgDBModel : public ColumnDBModel<BadwordCfgDBModel, BadwordCfgEntity> {
public:
    [[nodiscard]] std::string AddressableName() const override { return "BadwordCfg"; }
};

// A mission row; loaded and kept, nothing in the client reads it.
struct missionEntity : format::AbstractEntity {
    std::string icon;
    std::string name;
    std::string desc;
    int32_t type = 0;
    int32_t limit = 0;
    int32_t beforeId = 0;
    int32_t laterId = 0;
    std::string bonus;
    static constexpr auto Columns() {
        return std::make_tuple(&missionEntity::Id, &missionEntity::icon, &missionEntity::name,
                               &missionEntity::desc, &missionEntity::type, &missionEntity::limit,
                               &missionEntity::beforeId, &missionEntity::laterId, &missionEntity::bonus);
    }
};
class missionDBModel : public ColumnDBModel<missionDBModel, missionEntity> {
public:
    [[nodiscard]] std::string AddressableName() const override { return "mission"; }
};

// One row per VIP level.
struct vipPrivilegeCfgEntity : format::AbstractEntity {
    int32_t needRechargeGold = 0;
    int32_t shopItemCount = 0;
    int32_t buyCoinTimes = 0;
    int32_t buyFastFightTimes = 0;
    int32_t bossBattleTimes = 0;
    int32_t buyBossBattleTimes = 0;
    std::string killBossExtAward;
    int32_t mercenaryMaxFoster = 0;
    int32_t eliteMapTimes = 0;
    int32_t buyEliteMapTimes = 0;
    int32_t starStoneTimes = 0;
    static constexpr auto Columns() {
        using E = vipPrivilegeCfgEntity;
        return std::make_tuple(&E::Id, &E::needRechargeGold, &E::shopItemCount, &E::buyCoinTimes,
                               &E::buyFastFightTimes, &E::bossBattleTimes, &E::buyBossBattleTimes,
                               &E::killBossExtAward, &E::mercenaryMaxFoster, &E::eliteMapTimes,
                               &E::buyEliteMapTimes, &E::starStoneTimes);
    }
};
class vipPrivilegeCfgDBModel : public ColumnDBModel<vipPrivilegeCfgDBModel, vipPrivilegeCfgEntity> {
public:
    [[nodiscard]] std::string AddressableName() const override { return "vipPrivilegeCfg"; }
};

// VIP welfare per level; loaded and kept, nothing in the client reads it.
struct vipWelfareCfgEntity : format::AbstractEntity {
    std::string awardStr;
    float ratioExp = 0;
    float ratioCoin = 0;
    static constexpr auto Columns() {
        return std::make_tuple(&vipWelfareCfgEntity::Id, &vipWelfareCfgEntity::awardStr,
                               &vipWelfareCfgEntity::ratioExp, &vipWelfareCfgEntity::ratioCoin);
    }
};
class vipWelfareCfgDBModel : public ColumnDBModel<vipWelfareCfgDBModel, vipWelfareCfgEntity> {
public:
    [[nodiscard]] std::string AddressableName() const override { return "vipWelfareCfg"; }
};

}  // namespace arpg::gamedata
