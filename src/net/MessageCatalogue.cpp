#include "net/MessageCatalogue.h"

#include <algorithm>
#include <array>

namespace arpg::net {

namespace {

using K = MessageKind;
using S = MessageServer;

constexpr std::array<MessageInfo, 58> kCatalogue{{
    {1, "EVENT_MLS_VALIDATE_PHONEIDENTIFIER2", K::Request, S::Login, true},
    {0x65000001, "EVENT_MLS_VALIDATE_NAME_AND_PASSWORD", K::Request, S::Login, true},
    {0x65000003, "EVENT_MLS_UPDATE_NAME_AND_PASSWOR", K::Request, S::Login, true},
    {0x65000005, "EVENT_MLS_CREATE_ACCOUNT", K::Request, S::Login, true},
    {0x65000006, "EVENT_MLS_VALIDATE_SDKNAME_AND_SDKUID", K::Request, S::Login, false},
    {0x65000008, "GetVersionEntites", K::Request, S::Login, false},
    {0x65000009, "EVENT_MLS_CREATE_RANDOM_ACCOUNT", K::Request, S::Login, true},
    {0x6500000A, "EVENT_MLS_BIND_DEVICE_WITH_UID", K::Request, S::Login, true},
    {0x6500000C, "EVENT_MLS_CHANGE_SDK_ACCOUNT", K::Request, S::Login, true},
    {0x65000022, "EVENT_MLS_GET_SERVERLIST_BY_TOKEN", K::Request, S::Login, false},
    {0x65000025, "EVENT_MLS_GET_SERVERLIST", K::ServerMessage, S::Login, true},
    {0x65000036, "EVENT_MLS_GET_BOARDCAST_MESSAGE_LIST", K::Request, S::LoginOrGame, true},
    {10000, "EVENT_MGS_VALIDATE_LOGIN_TOKEN", K::Request, S::Game, true},
    {0x64000002, "EVENT_MGS_CREATE_TRIBE", K::Request, S::Game, true},
    {0x640000A7, "EVENT_MGS_SEND_CLIENTOFFLINE", K::ServerMessage, S::Game, true},
    {0x640000A8, "EVENT_MGS_OFFLINE_CLIENTSEND_TO_GAMESERVEROFFLINE", K::Message, S::Game, false},
    {0x640000B4, "EVENT_MGS_CLIENT_ON_PAUSE", K::Message, S::Game, false},
    {20001, "onEquipDressRole", K::Request, S::Game, true},
    {60007, "onEquipXiLianStart", K::Request, S::Game, true},
    {60008, "onEquipXiLianSave", K::Request, S::Game, true},
    {80001, "EVENT_MGS_RANK_LIST", K::Request, S::Game, true},
    {80004, "EVENT_MGS_PVP_LIST", K::Request, S::Game, true},
    {91001, "GetPVPBattleListRequest", K::Request, S::Game, true},
    {91002, "StartPVPBattleRequest", K::Request, S::Game, true},
    {91003, "EndPVPBattleRequest", K::Request, S::Game, true},
    {100001, "EnterMap", K::Request, S::Game, true},
    {100002, "SpawnMonster", K::Message, S::Game, false},
    {100004, "TiaoZanStart", K::Request, S::Game, true},
    {100005, "TiaoZanEnd", K::Request, S::Game, true},
    {100006, "TiaoZanSaoDang", K::Request, S::Game, true},
    {100010, "onEquipBagExtend", K::Request, S::Game, true},
    {100011, "onEquipStorageExtend", K::Request, S::Game, true},
    {100012, "EVENT_MGS_READ_MAIL2", K::Request, S::Game, true},
    {100013, "onEquipSell", K::Request, S::Game, true},
    {100018, "OnEquipStorage", K::Request, S::Game, true},
    {100019, "OnEquipLock", K::Request, S::Game, true},
    {100021, "OnEquipBaptize", K::Request, S::Game, true},
    {100022, "onEquipEnhance", K::Request, S::Game, true},
    {100023, "BuyItem", K::Request, S::Game, true},
    {100024, "ADEnd", K::Request, S::Game, true},
    {100025, "UseGift", K::Request, S::Game, true},
    {100026, "ChangeName", K::Request, S::Game, true},
    {100027, "GetShopBuyInfo", K::Request, S::Game, true},
    {100028, "LeaveTime2Reward", K::Request, S::Game, true},
    {100029, "SystemSetting", K::Message, S::Game, false},
    {100030, "UseItem", K::Request, S::Game, true},
    {100031, "AutoUseItem", K::Request, S::Game, true},
    {100032, "SyncDateTimeRequest", K::Request, S::Game, true},
    {100033, "SyncDateTimeMsg", K::Message, S::Game, false},
    {100034, "GetMailList", K::Message, S::Game, true},  // answered by a message of the same id
    {100035, "ChangeJob", K::Request, S::Game, true},
    {100036, "RongLian", K::Request, S::Game, true},
    {100037, "RongLianCreate", K::Request, S::Game, true},
    {100038, "RongLianInfo", K::Request, S::Game, true},
    {100039, "RongLianRefresh", K::Request, S::Game, true},
    {100040, "KillMonsterMsg", K::Message, S::Game, true},  // answered by a message of the same id
    {3000001, "RefreshfEquipSellRate", K::Request, S::Game, true},
    {3000002, "SkillUp", K::Request, S::Game, true},
}};

constexpr std::array<uint32_t, 50> kParserOrder{
    0x65000005, 0x65000009, 0x65000001, 0x65000003, 0x6500000A, 0x6500000C, 0x640000A7, 0x65000025, 1,
    0x65000036, 100032,     80001,      80004,      91001,      91002,      91003,      100034,     100012,
    10000,      0x64000002, 100001,     100040,     100004,     100005,     100006,     100024,     100010,
    100011,     100013,     100018,     100019,     20001,      100021,     100022,     100023,     100026,
    100025,     100027,     100028,     100030,     100031,     100035,     3000001,    3000002,    60007,
    60008,      100036,     100037,     100038,     100039,
};

}  // namespace

std::span<const MessageInfo> MessageCatalogue() {
    return kCatalogue;
}

const MessageInfo* FindMessage(uint32_t id) {
    auto it =
        std::find_if(kCatalogue.begin(), kCatalogue.end(), [id](const MessageInfo& m) { return m.id == id; });
    return it == kCatalogue.end() ? nullptr : &*it;
}

std::span<const uint32_t> ParserRegistrationOrder() {
    return kParserOrder;
}

}  // namespace arpg::net
