/*
 * Moves the player's state record between packet and memory, and applies the rules that depend on
 * the local clock. ReadData and WriteData walk one shared field order, so a field added to one
 * belongs at the same place in the other. The daily resets run lazily: Flush and
 * getEquipSmeltRefesh each compare their own stored day with Today when called. The sell rate is
 * separate and runs out at a stored OLE time.
 */
#include "model/StateEntity.h"

#include <fmt/format.h>

#include "model/KelmRand.h"
#include "model/ModelClock.h"
#include "model/SysBasicCfg.h"
#include "platform/runtime/OleDate.h"
#include "protocol/MessageReader.h"

namespace arpg::model {

namespace {

// `what` only names the field in the error text. The dereference at the end relies on Fail not
// returning.
runtime::DateTime ReadDate(protocol::MessageReader& in, const char* what) {
    const double ole = in.ReadDouble();
    auto date = runtime::DateTimeFromOle(ole);
    if (!date) in.Fail(fmt::format("state {} date {} is out of range", what, ole));
    return *date;
}

struct LocalDay {
    int64_t date;       // days since 1970
    int32_t dayOfYear;  // 1..366
};

LocalDay Today() {
    // Both results come from this single clock reading, so they cannot fall on two sides of
    // midnight.
    const runtime::DateTime now = ModelClock::LocalNow();
    const runtime::DateTime newYear{now.year, 1, 1, 0, 0, 0, 0};
    const int64_t date = now.DaysSinceEpoch();
    // The + 1 makes 1 January day 1: on 1 February the difference is 31 and the result 32.
    return {date, static_cast<int32_t>(date - newYear.DaysSinceEpoch() + 1)};
}

// A reset made here knows its whole date; one read from a record knows only its day of the year.
bool IsSameDay(const std::optional<int64_t>& lastDate, int32_t lastDayOfYear, const LocalDay& today) {
    // With a whole date, a reset on day 19000 does not match day 19365. With only the day of the
    // year, a stored 60 matches day 60 of any year.
    return lastDate ? *lastDate == today.date : lastDayOfYear == today.dayOfYear;
}

}  // namespace

runtime::DateTime MinDate() {
    return runtime::DateTime{1, 1, 1, 0, 0, 0, 0};
}

StateEntity::StateEntity() : StateEntity(ModelClock::LocalNow()) {}  // the device's local time

// Both owned records start as default objects, not null, so a fresh state is written with both
// flags true.
StateEntity::StateEntity(runtime::DateTime now)
    : AdTime(now),
      expTime(MinDate()),
      equipSmeltCreateEntity(std::make_unique<EquipEntity>()),
      smeltItemInfo(std::make_unique<ItemInfo>()) {}

void StateEntity::ReadData(transport::QvBuffer& packet) {
    protocol::MessageReader in(packet);
    // Left in place, a date from an earlier reset would outrank the day of the year that this
    // record brings.
    ADFlushDate.reset();
    equipSmeltRefeshDate.reset();
    // 8 is the wire size of one pair, two i32 values.
    const int32_t pairs = in.ReadCount(8, "auto-sell");
    autoSellEquipDic.clear();
    for (int32_t i = 0; i < pairs; ++i) {
        const int32_t key = in.ReadInt32();
        const int32_t value = in.ReadInt32();
        if (!autoSellEquipDic.emplace(key, value).second) {
            in.Fail(fmt::format("auto-sell key {} appears twice", key));
        }
    }
    curBattleMap = in.ReadInt32();
    ADFlushDay = in.ReadInt32();
    AdCount = in.ReadInt32();
    equipBagExtendTimes = in.ReadInt32();
    equipStorageExtendTimes = in.ReadInt32();
    NextRefreshfEquipSellRateTime = in.ReadDouble();
    RefreshfEquipSellRate = in.ReadInt32();
    pvpDayTimes = in.ReadInt32();
    pvpDayBuyTimes = in.ReadInt32();
    TiaoZanMapId = in.ReadInt32();
    TiaoZhanDayTimes = in.ReadInt32();
    TiaoZhanDayBuyTimes = in.ReadInt32();
    AdTime = ReadDate(in, "AdTime");
    expTime = ReadDate(in, "expTime");
    PassMapId = in.ReadInt32();
    RefreshfEquipSellRateCount = in.ReadInt32();
    if (in.ReadBoolean()) {
        // An object already held is refilled in place, so pointers handed out by the getter stay
        // valid; a false flag leaves it as it was.
        if (!equipSmeltCreateEntity) equipSmeltCreateEntity = std::make_unique<EquipEntity>();
        equipSmeltCreateEntity->ReadData(packet);
    }
    if (in.ReadBoolean()) {
        // Checked up front, so a short packet fails with the state's own message before ItemInfo
        // reads a byte.
        if (in.Remaining() < int32_t(ItemInfo::kRecordSize)) {
            in.Fail("state smelt item record ends early");
        }
        if (!smeltItemInfo) smeltItemInfo = std::make_unique<ItemInfo>();
        smeltItemInfo->ReadData(packet);
    }
    equipSmeltRefeshDay = in.ReadInt32();
    equipSmeltRefesh = in.ReadInt32();
    curBattleMapNadu = in.ReadInt32();
}

void StateEntity::WriteData(transport::QvBuffer& packet, int32_t ver) {
    // The pairs go out in the map's own order, as they came in, not sorted by key.
    packet.Write(static_cast<int32_t>(autoSellEquipDic.size()));
    for (const auto& [key, value] : autoSellEquipDic) {
        packet.Write(key);
        packet.Write(value);
    }
    packet.Write(curBattleMap);
    packet.Write(ADFlushDay);
    packet.Write(AdCount);
    packet.Write(equipBagExtendTimes);
    packet.Write(equipStorageExtendTimes);
    packet.Write(NextRefreshfEquipSellRateTime);
    packet.Write(RefreshfEquipSellRate);
    packet.Write(pvpDayTimes);
    packet.Write(pvpDayBuyTimes);
    // This corrects the object as well as the wire value, so WriteData cannot be const.
    if (TiaoZanMapId < 0) TiaoZanMapId = 0;
    packet.Write(TiaoZanMapId);
    packet.Write(TiaoZhanDayTimes);
    packet.Write(TiaoZhanDayBuyTimes);
    packet.Write(runtime::OleFromDateTime(AdTime));
    packet.Write(runtime::OleFromDateTime(expTime));
    packet.Write(PassMapId);
    packet.Write(RefreshfEquipSellRateCount);
    packet.Write(equipSmeltCreateEntity != nullptr);
    if (equipSmeltCreateEntity) equipSmeltCreateEntity->WriteData(packet);
    packet.Write(smeltItemInfo != nullptr);
    if (smeltItemInfo) smeltItemInfo->WriteData(packet);
    packet.Write(equipSmeltRefeshDay);
    packet.Write(equipSmeltRefesh);
    // Strictly greater: for version 20240809 the record ends with equipSmeltRefesh, while 20240810
    // gets four more bytes.
    if (ver > kVersionWithMapDifficulty) packet.Write(curBattleMapNadu);
}

}  // namespace arpg::model

namespace arpg::model {

void StateEntity::Flush() {
    const LocalDay today = Today();
    // Any differing day resets, even after the clock was set back. A match after a read leaves
    // ADFlushDate empty, so the day of the year keeps deciding until a reset is made here.
    if (IsSameDay(ADFlushDate, ADFlushDay, today)) return;
    ADFlushDay = today.dayOfYear;
    ADFlushDate = today.date;
    AdCount = 0;
    RefreshfEquipSellRateCount = 0;
    // Set, not added to: attempts left from the day before are lost.
    pvpDayTimes = SysBasicCfg::pvpFreeCount;
    pvpDayBuyTimes = 0;
    TiaoZhanDayTimes = SysBasicCfg::TiaoZhanFreeCount;
    TiaoZhanDayBuyTimes = 0;
}

// A getter that may write. The setter does not touch the stored day, so on a new day call this
// first; a value set before it would be replaced by the allowance of 2.
int32_t StateEntity::getEquipSmeltRefesh() {
    const LocalDay today = Today();
    if (!IsSameDay(equipSmeltRefeshDate, equipSmeltRefeshDay, today)) {
        equipSmeltRefeshDay = today.dayOfYear;
        equipSmeltRefeshDate = today.date;
        equipSmeltRefesh = SysBasicCfg::INIT_EQUIP_SMELT_REFRESH;
    }
    return equipSmeltRefesh;
}

// Replaces the rate even if the current one is still valid, and leaves RefreshfEquipSellRateCount
// alone.
void StateEntity::OnRefreshfEquipSellRate() {
    NextRefreshfEquipSellRateTime = runtime::OleFromDateTime(ModelClock::LocalNow()) + 1.0;  // OLE days
    RefreshfEquipSellRate = KelmRand::randInt(50, 150);
}

void StateEntity::CheckRefreshfEquipSellRate() {
    // The expiry time starts at 0, which is 30 December 1899 in OLE terms, so the first check on a
    // fresh state draws a rate.
    if (runtime::OleFromDateTime(ModelClock::LocalNow()) > NextRefreshfEquipSellRateTime) {
        OnRefreshfEquipSellRate();
    }
}

int32_t StateEntity::getEquipBagSize() const {
    // With all 21 extensions this gives 48 + 21 × 12 = 300.
    return SysBasicCfg::equipBagSize + equipBagExtendTimes * SysBasicCfg::equipExtendSize;
}

int32_t StateEntity::getEquipStorageSize() const {
    return SysBasicCfg::equipStorageSize + equipStorageExtendTimes * SysBasicCfg::equipExtendSize;
}

// 4 bought leave 17. Nothing clamps the result, so a stored count above 21 makes it negative.
int32_t StateEntity::getLeftEquipBagExtendTimes() const {
    return SysBasicCfg::equipExtendTimes - equipBagExtendTimes;
}

int32_t StateEntity::getLeftEquipStorageExtendTimes() const {
    return SysBasicCfg::equipStorageExtendTimes - equipStorageExtendTimes;
}

// The pointer leads into the map: adding other roles keeps it valid, and setting the same role
// again changes the values behind it.
const RoleAttribute* StateEntity::getRoleBaptizeAttr(int32_t roleId) const {
    auto it = roleBaptizeAttrMap.find(roleId);
    return it == roleBaptizeAttrMap.end() ? nullptr : &it->second;
}

}  // namespace arpg::model
