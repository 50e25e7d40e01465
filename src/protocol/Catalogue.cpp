/*
 * Expands the message lists into one constant table at compile time and answers id lookups from
 * it. The table of ids in use is filtered from the full one, while the parser order is a separate
 * list kept by hand. Results are views of or pointers into these constants, so they stay valid for
 * the program's life and callers free nothing.
 */
#include "protocol/Catalogue.h"

#include <algorithm>
#include <array>

#include "protocol/MessageIds.h"
#include "protocol/MessageList.h"

namespace arpg::protocol {

namespace {

// The trailing comma lets the rows of both lists follow one another in a single initializer. #name
// turns the message name into a string literal, so the view stored in a row cannot dangle.
#define ARPG_ROW(name, id, kind, server, parser) \
    MessageInfo{id, #name, MessageKind::kind, MessageServer::server, ReplyParser::parser},

constexpr std::array kAll{ARPG_NET_MESSAGES(ARPG_ROW) ARPG_GAME_MESSAGES(ARPG_ROW)};

#undef ARPG_ROW

// Counted first because the size of kInUse must be a compile-time constant. Both use the same
// test, so the fill ends exactly at that size: kinds Request, Unused, Message count 2 and fill
// slots 0 and 1 in table order.
constexpr size_t kInUseCount = size_t(std::count_if(
    kAll.begin(), kAll.end(), [](const MessageInfo& m) { return m.kind != MessageKind::Unused; }));

constexpr std::array<MessageInfo, kInUseCount> kInUse = [] {
    std::array<MessageInfo, kInUseCount> out{};
    size_t n = 0;
    for (const MessageInfo& m : kAll) {
        if (m.kind != MessageKind::Unused) out[n++] = m;
    }
    return out;
}();

using G = GameProtocol;
using N = NetProtocol;

// The registration order of the client's network hub when it wakes.
constexpr std::array kParserOrder{
    Id(N::EVENT_MLS_CREATE_ACCOUNT),
    Id(N::EVENT_MLS_CREATE_RANDOM_ACCOUNT),
    Id(N::EVENT_MLS_VALIDATE_NAME_AND_PASSWORD),
    Id(N::EVENT_MLS_UPDATE_NAME_AND_PASSWOR),
    Id(N::EVENT_MLS_BIND_DEVICE_WITH_UID),
    Id(N::EVENT_MLS_CHANGE_SDK_ACCOUNT),
    Id(N::EVENT_MGS_SEND_CLIENTOFFLINE),
    Id(N::EVENT_MLS_GET_SERVERLIST),
    Id(N::EVENT_MLS_VALIDATE_PHONEIDENTIFIER2),
    Id(N::EVENT_MLS_GET_BOARDCAST_MESSAGE_LIST),
    Id(G::SyncDateTimeRequest),
    Id(G::EVENT_MGS_RANK_LIST),
    Id(G::EVENT_MGS_PVP_LIST),
    Id(G::GetPVPBattleListRequest),
    Id(G::StartPVPBattleRequest),
    Id(G::EndPVPBattleRequest),
    Id(G::GetMailList),
    Id(G::EVENT_MGS_READ_MAIL2),
    Id(G::EVENT_MGS_VALIDATE_LOGIN_TOKEN),
    Id(N::EVENT_MGS_CREATE_TRIBE),
    Id(G::EnterMap),
    Id(G::KillMonsterMsg),
    Id(G::TiaoZanStart),
    Id(G::TiaoZanEnd),
    Id(G::TiaoZanSaoDang),
    Id(G::ADEnd),
    Id(G::onEquipBagExtend),
    Id(G::onEquipStorageExtend),
    Id(G::onEquipSell),
    Id(G::OnEquipStorage),
    Id(G::OnEquipLock),
    Id(G::onEquipDressRole),
    Id(G::OnEquipBaptize),
    Id(G::onEquipEnhance),
    Id(G::BuyItem),
    Id(G::ChangeName),
    Id(G::UseGift),
    Id(G::GetShopBuyInfo),
    Id(G::LeaveTime2Reward),
    Id(G::UseItem),
    Id(G::AutoUseItem),
    Id(G::ChangeJob),
    Id(G::RefreshfEquipSellRate),
    Id(G::SkillUp),
    Id(G::onEquipXiLianStart),
    Id(G::onEquipXiLianSave),
    Id(G::RongLian),
    Id(G::RongLianCreate),
    Id(G::RongLianInfo),
    Id(G::RongLianRefresh),
};

}  // namespace

std::span<const MessageInfo> AllMessages() {
    return kAll;
}

std::span<const MessageInfo> MessagesInUse() {
    return kInUse;
}

// Linear scan over the net rows, then the game rows; were an id listed twice, the earlier row
// would win.
const MessageInfo* FindMessage(uint32_t id) {
    auto it = std::find_if(kAll.begin(), kAll.end(), [id](const MessageInfo& m) { return m.id == id; });
    return it == kAll.end() ? nullptr : &*it;
}

std::string_view MessageName(uint32_t id) {
    const MessageInfo* info = FindMessage(id);
    return info ? info->name : std::string_view("unknown");
}

// Not derived from the parser column of the rows, so a newly registered parser needs an entry in
// both places.
std::span<const uint32_t> ParserRegistrationOrder() {
    return kParserOrder;
}

}  // namespace arpg::protocol
