#pragma once
// Message ids of the game server, by the names in force.

#include <cstdint>

namespace arpg::net {

enum class GameProtocol : uint32_t {
    EVENT_MGS_VALIDATE_LOGIN_TOKEN = 10000,
    onEquipDressRole = 20001,
    onEquipXiLianStart = 60007,
    onEquipXiLianSave = 60008,
    EVENT_MGS_RANK_LIST = 80001,
    EVENT_MGS_PVP_LIST = 80004,
    GetPVPBattleListRequest = 91001,
    StartPVPBattleRequest = 91002,
    EndPVPBattleRequest = 91003,
    EnterMap = 100001,
    SpawnMonster = 100002,
    KillMonster = 100003,
    TiaoZanStart = 100004,
    TiaoZanEnd = 100005,
    TiaoZanSaoDang = 100006,
    onEquipBagExtend = 100010,
    onEquipStorageExtend = 100011,
    EVENT_MGS_READ_MAIL2 = 100012,
    onEquipSell = 100013,
    OnEquipStorage = 100018,
    OnEquipLock = 100019,
    OnEquipBaptize = 100021,
    onEquipEnhance = 100022,
    BuyItem = 100023,
    ADEnd = 100024,
    UseGift = 100025,
    ChangeName = 100026,
    GetShopBuyInfo = 100027,
    LeaveTime2Reward = 100028,
    SystemSetting = 100029,
    UseItem = 100030,
    AutoUseItem = 100031,
    SyncDateTimeRequest = 100032,
    SyncDateTimeMsg = 100033,
    GetMailList = 100034,
    ChangeJob = 100035,
    RongLian = 100036,
    RongLianCreate = 100037,
    RongLianInfo = 100038,
    RongLianRefresh = 100039,
    KillMonsterMsg = 100040,
    RefreshfEquipSellRate = 3000001,
    SkillUp = 3000002,
    EVENT_MGS_GET_TRIBE_BY_TRIBEID = 0x64000003,
    EVENT_MGS_GET_MAIL_LIST = 0x640000B6,
};

[[nodiscard]] constexpr uint32_t Id(GameProtocol p) {
    return static_cast<uint32_t>(p);
}

}  // namespace arpg::net
