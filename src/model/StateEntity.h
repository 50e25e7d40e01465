#pragma once
// The player's day counters and settings as the server sends them; later replies
// re-read it in place. Owned by PlayerData; main thread.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>

#include "model/EquipEntity.h"
#include "model/InsertionMap.h"
#include "model/ItemInfo.h"
#include "model/RoleAttribute.h"
#include "net/transport/QvBuffer.h"
#include "platform/runtime/DateTime.h"

namespace arpg::model {

class StateEntity {
public:
    // Field 22 (curBattleMapNadu) is written only for client versions above this one.
    static constexpr int32_t kVersionWithMapDifficulty = 20240809;

    // The advert-free period ends at `now`, the local time of whoever builds the state: the
    // server passes its own clock. The default reads the model clock (the client's).
    explicit StateEntity(runtime::DateTime now);
    StateEntity();

    // Wire, in order: auto-sell map (i32 n, n × (i32 key, i32 value)), curBattleMap,
    // ADFlushDay, AdCount, equipBagExtendTimes, equipStorageExtendTimes (i32),
    // NextRefreshfEquipSellRateTime (f64), RefreshfEquipSellRate, pvpDayTimes,
    // pvpDayBuyTimes, TiaoZanMapId, TiaoZhanDayTimes, TiaoZhanDayBuyTimes (i32),
    // AdTime, expTime (f64 OLE dates), PassMapId, RefreshfEquipSellRateCount (i32),
    // bool + EquipEntity smelt piece, bool + ItemInfo smelt item,
    // equipSmeltRefeshDay, equipSmeltRefesh (i32), curBattleMapNadu (i32, see above).
    // A duplicate auto-sell key or a date out of range is malformed.
    void ReadData(transport::QvBuffer& packet);
    void WriteData(transport::QvBuffer& packet, int32_t ver);

    // Daily reset on the device's local date: the ad count, the sell-rate refreshes and the
    // arena and challenge counters start again on a new day. A day is the whole date, so the
    // same day of the year in a later year is a new day too.
    void Flush();
    // The smelt refreshes left today; a new local day starts again from the daily allowance.
    [[nodiscard]] int32_t getEquipSmeltRefesh();
    void setEquipSmeltRefesh(int32_t value) { equipSmeltRefesh = value; }
    // A new sell rate (50 to 149) valid for 24 hours from now; CheckRefreshfEquipSellRate
    // draws one once the current one has run out. The client only shows the server's.
    void OnRefreshfEquipSellRate();
    void CheckRefreshfEquipSellRate();

    // 48 places plus 12 per extension bought; not clamped.
    [[nodiscard]] int32_t getEquipBagSize() const;
    [[nodiscard]] int32_t getEquipStorageSize() const;
    [[nodiscard]] int32_t getLeftEquipBagExtendTimes() const;
    [[nodiscard]] int32_t getLeftEquipStorageExtendTimes() const;

    [[nodiscard]] InsertionMap<int32_t, int32_t>& getAutoSellEquip() { return autoSellEquipDic; }
    [[nodiscard]] int32_t getCurBattleMap() const { return curBattleMap; }
    void setCurBattleMap(int32_t mapId) { curBattleMap = mapId; }
    [[nodiscard]] int32_t getEquipBagExtendTimes() const { return equipBagExtendTimes; }
    void setEquipBagExtendTimes(int32_t times) { equipBagExtendTimes = times; }
    [[nodiscard]] int32_t getEquiStorageExtendTimes() const { return equipStorageExtendTimes; }
    void setEquipStorageExtendTimes(int32_t times) { equipStorageExtendTimes = times; }
    [[nodiscard]] EquipEntity* getEquipSmeltCreateEntity() { return equipSmeltCreateEntity.get(); }
    void setEquipSmeltCreateEntity(std::unique_ptr<EquipEntity> piece) {
        equipSmeltCreateEntity = std::move(piece);
    }
    [[nodiscard]] ItemInfo* getSmeltItemInfo() { return smeltItemInfo.get(); }
    void setSmeltItemInfo(std::unique_ptr<ItemInfo> info) { smeltItemInfo = std::move(info); }
    // Null for a role without refine attributes.
    [[nodiscard]] const RoleAttribute* getRoleBaptizeAttr(int32_t roleId) const;
    void setRoleBaptizeAttr(int32_t id, RoleAttribute attribute) {
        roleBaptizeAttrMap[id] = std::move(attribute);
    }

    InsertionMap<int32_t, int32_t> autoSellEquipDic;  // in the order the settings arrived
    int32_t curBattleMap = 0;
    int32_t ADFlushDay = 0;
    int32_t AdCount = 0;
    int32_t equipBagExtendTimes = 0;
    int32_t equipStorageExtendTimes = 0;
    double NextRefreshfEquipSellRateTime = 0;  // kept as the OLE double it arrives as
    int32_t RefreshfEquipSellRate = 0;
    int32_t pvpDayTimes = 0;
    int32_t pvpDayBuyTimes = 0;
    int32_t TiaoZanMapId = 0;
    int32_t TiaoZhanDayTimes = 0;
    int32_t TiaoZhanDayBuyTimes = 0;
    runtime::DateTime AdTime;
    runtime::DateTime expTime;
    int32_t PassMapId = 0;
    int32_t RefreshfEquipSellRateCount = 0;
    std::unique_ptr<EquipEntity> equipSmeltCreateEntity;
    std::unique_ptr<ItemInfo> smeltItemInfo;
    int32_t equipSmeltRefeshDay = 0;
    int32_t equipSmeltRefesh = 0;
    int32_t curBattleMapNadu = 0;

    // Not on the wire.
    int32_t fastFightTimes = 0, fastFightBuyTimes = 0, bossFightTimes = 0, bossFightBuyTimes = 0;
    int32_t eliteMapTimes = 0, eliteMapBuyTimes = 0;
    int64_t nextBattleTime = 0;
    std::map<int32_t, RoleAttribute> roleBaptizeAttrMap;
    // The whole local dates (days since 1970) of the last resets made here. The record carries
    // only the day of the year, so after a read they are unknown and the day of the year is all
    // there is to compare; each read clears them.
    std::optional<int64_t> ADFlushDate;
    std::optional<int64_t> equipSmeltRefeshDate;
};

// The smallest date the model uses for "never" (0001-01-01 00:00).
[[nodiscard]] runtime::DateTime MinDate();

}  // namespace arpg::model
