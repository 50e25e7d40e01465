#include "model/StateEntity.h"

#include <fmt/format.h>

#include "model/RecordReader.h"
#include "model/TimeHelper.h"
#include "platform/runtime/OleDate.h"

namespace arpg::model {

namespace {

runtime::DateTime ReadDate(RecordReader& in, const char* what) {
    const double ole = in.ReadDouble();
    auto date = runtime::DateTimeFromOle(ole);
    if (!date) throw transport::MalformedPacket(fmt::format("state {} date {} is out of range", what, ole));
    return *date;
}

}  // namespace

runtime::DateTime MinDate() { return runtime::DateTime{1, 1, 1, 0, 0, 0, 0}; }

StateEntity::StateEntity()
    : AdTime(runtime::DateTimeFromMillis(TimeHelper::ClientNow())),
      expTime(MinDate()),
      equipSmeltCreateEntity(std::make_unique<EquipEntity>()),
      smeltItemInfo(std::make_unique<ItemInfo>()) {}

void StateEntity::ReadData(transport::QvBuffer& packet) {
    RecordReader in(packet);
    const int32_t pairs = in.ReadCount(8, "auto-sell");
    autoSellEquipDic.clear();
    for (int32_t i = 0; i < pairs; ++i) {
        const int32_t key = in.ReadInt32();
        const int32_t value = in.ReadInt32();
        if (!autoSellEquipDic.emplace(key, value).second) {
            throw transport::MalformedPacket(fmt::format("auto-sell key {} appears twice", key));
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
        if (!equipSmeltCreateEntity) equipSmeltCreateEntity = std::make_unique<EquipEntity>();
        equipSmeltCreateEntity->ReadData(packet);
    }
    if (in.ReadBoolean()) {
        if (in.Remaining() < int32_t(ItemInfo::kRecordSize)) {
            throw transport::MalformedPacket("state smelt item record ends early");
        }
        if (!smeltItemInfo) smeltItemInfo = std::make_unique<ItemInfo>();
        smeltItemInfo->ReadData(packet);
    }
    equipSmeltRefeshDay = in.ReadInt32();
    equipSmeltRefesh = in.ReadInt32();
    curBattleMapNadu = in.ReadInt32();
}

void StateEntity::WriteData(transport::QvBuffer& packet, int32_t ver) {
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
    if (ver > kVersionWithMapDifficulty) packet.Write(curBattleMapNadu);
}

}  // namespace arpg::model
