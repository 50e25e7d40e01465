#pragma once
// Message ids of the login server and of the older game-server vocabulary. Where a
// number also has a GameProtocol name, that one is in force.

#include <cstdint>

namespace arpg::net {

enum class NetProtocol : uint32_t {
    // Login server (plus the store-user login, which is id 1).
    EVENT_MLS_VALIDATE_PHONEIDENTIFIER2 = 1,
    EVENT_MLS_SEND_GAMESERVER_SHUTDOWN = 0x64FFFFFF,
    EVENT_MLS_SEND_GAMESERVER_INFO = 0x65000000,
    EVENT_MLS_VALIDATE_NAME_AND_PASSWORD = 0x65000001,
    EVENT_MLS_VALIDATE_PHONEIDENTIFIER = 0x65000002,
    EVENT_MLS_UPDATE_NAME_AND_PASSWOR = 0x65000003,
    EVENT_MLS_VALIDATE_ISEXISTS_ACCOUNT = 0x65000004,
    EVENT_MLS_CREATE_ACCOUNT = 0x65000005,
    EVENT_MLS_VALIDATE_SDKNAME_AND_SDKUID = 0x65000006,
    EVENT_MLS_GET_CURRENT_VERSION = 0x65000007,
    GetVersionEntites = 0x65000008,
    EVENT_MLS_CREATE_RANDOM_ACCOUNT = 0x65000009,
    EVENT_MLS_BIND_DEVICE_WITH_UID = 0x6500000A,
    EVENT_MLS_CHECK_SDK_ACCOUNT = 0x6500000B,
    EVENT_MLS_CHANGE_SDK_ACCOUNT = 0x6500000C,
    EVENT_MLS_GET_SERVERLIST_BY_TOKEN = 0x65000022,
    EVENT_MLS_SEND_PAYPARAM_TOGAMESERVER = 0x65000023,
    EVENT_MLS_REMOVE_CLIENTTOKEN = 0x65000024,
    EVENT_MLS_GET_SERVERLIST = 0x65000025,
    EVENT_MLS_GET_BOARDCAST_MESSAGE_LIST = 0x65000036,

    // Connection control of the game server.
    EVENT_MGS_CREATE_TRIBE = 0x64000002,
    EVENT_MGS_SEND_CLIENTOFFLINE = 0x640000A7,
    EVENT_MGS_OFFLINE_CLIENTSEND_TO_GAMESERVEROFFLINE = 0x640000A8,
    EVENT_MGS_CLIENT_ON_PAUSE = 0x640000B4,
    EVENT_MGS_GET_COMBAT_RELAY_DATAS = 0x640000B5,
    EVENT_MGS_GET_MAIL_LIST = 0x640000B6,

    // Older game ids; the client neither sends nor parses them.
    EVENT_MGS_DEAD_LIST = 80002,
    EVENT_MGS_KILL_LIST = 80003,
    EVENT_MGS_PVP_LIST2 = 80006,
    ArenaBuyTimesRequest = 91004,
    GetPVPBattleListRequest2 = 91021,
    StartPVPBattleRequest2 = 91022,
    EndPVPBattleRequest2 = 91023,
    ArenaBuyTimesRequest2 = 91024,
    EVENT_MGS_VALIDATE_LOGIN_TOKEN3 = 100001,
    EVENT_MGS_deliverPveAward = 100003,
    EVENT_MGS_AD_END2 = 100004,
    setCurBattleMap = 100005,
    Gem4To1 = 100025,
    GemLvUp = 100026,
    GemPacket = 100027,
    openTreasure = 100029,
    EquipPunch = 100030,
    EquipStoneUndress = 100031,
    EquipStoneDress = 100032,
    GoToMap = 100036,
    GoToMap2 = 100039,
    GoToMapBoss = 100040,
    BuyBossFightTimes = 100041,
    GoToMapBoss2 = 100042,
    BuyBossFightTimes2 = 100043,
    VipWelfareGetInfo = 110004,
    VipWelfareGetAward = 110005,
    MissionGetInfo = 110006,
    MissionGetAward = 110007,
    addEliteMapPassInfo = 200001,
    getEliteMapPassInfo = 200002,
    onBuyEliteMapFightTimes = 200003,
    StartEliteMap = 200004,
    onBuyEliteMapFightTimes2 = 200005,
    onBuyChiBangMapFightTimes = 200007,
    EndChiBangMap = 200008,
    onBuyChiBangMapFightTimes2 = 200009,
};

// Server kinds that nothing reads; kept with the vocabulary.
struct ServerType {
    static constexpr uint32_t QV_ST_MOBILELOGIN = 200;
    static constexpr uint32_t QV_ST_MOBILEGAME = 300;
};

[[nodiscard]] constexpr uint32_t Id(NetProtocol p) {
    return static_cast<uint32_t>(p);
}

}  // namespace arpg::net
