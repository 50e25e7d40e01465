/*
 * Sends the battle's map messages and applies their replies to the player, the battle and the open
 * screens. Each sender packs its arguments through a protocol writer; the answer, where there is
 * one, comes back later through the dispatcher to the parser registered for the same id. The
 * parsers share one shape: read the payload to its end, stop if the server refused, then apply.
 * The battle, the map panel and the hub screen may each be absent, and then just their part is
 * skipped.
 */
#include "net/MapRequests.h"

#include "battle/GameManage2d.h"
#include "gamedata/mapDBModel.h"
#include "model/GamePlayer.h"
#include "model/MapRewardNet.h"
#include "model/PlayerBattleModule.h"
#include "model/UserData.h"
#include "net/GameReply.h"
#include "net/NetworkDispatcher.h"
#include "protocol/MapRequests.h"
#include "protocol/MessageReader.h"
#include "screens/UIMain.h"
#include "screens/UIPVE.h"

namespace arpg::net {

namespace {

using BattleKind = model::BattleType::battleType;

// The change record and the end of a challenge reply, read whole before anything applies.
struct ChallengeRewards {
    model::MapRewardNet reward;
    // The end reply fills tail.items alone; the sweep reply fills timesLeft too.
    protocol::SweepTail tail;
};

}  // namespace

// Goes through SubmitRequestToGameServer, so a missing game connection starts the reconnection.
// The caller learns nothing of a failed send; the map changes when OnParseEnterMap handles the
// reply.
void NetworkDispatcher::EnterMap(int32_t map, int32_t difficulty) {
    transport::QvNwkPacket packet(transport::NPT_REQUEST);
    packet.SetPacketID(MapRequests::kEnterMapId);
    protocol::WriteEnterMap(packet, {map, difficulty});
    (void)SubmitRequestToGameServer(packet);
}

bool MapRequests::SubmitSpawnMonster(int32_t map, int32_t monster, bool boss) {
    return SendGame(kSpawnMonsterId, transport::NPT_MESSAGE, [&](transport::QvBuffer& out) {
        protocol::WriteSpawnMonster(out, {map, monster, boss});
    });
}

// Sent as a message, not a request, so the dispatcher hands the answering message to
// OnParseKillMonster without a stored request.
bool MapRequests::SubmitKillMonster(int32_t map, int32_t monster, int32_t battleType) {
    return SendGame(kKillMonsterId, transport::NPT_MESSAGE, [&](transport::QvBuffer& out) {
        protocol::WriteKillMonster(out, {map, monster, battleType});
    });
}

bool MapRequests::SubmitTiaoZanStart(int32_t map) {
    return SendGame(kTiaoZanStartId, transport::NPT_REQUEST,
                    [&](transport::QvBuffer& out) { protocol::WriteChallenge(out, {map}); });
}

bool MapRequests::SubmitTiaoZanEnd(int32_t map) {
    return SendGame(kTiaoZanEndId, transport::NPT_REQUEST,
                    [&](transport::QvBuffer& out) { protocol::WriteChallenge(out, {map}); });
}

bool MapRequests::SubmitTiaoZanSaoDang(int32_t map, int32_t count) {
    return SendGame(kTiaoZanSaoDangId, transport::NPT_REQUEST, [&](transport::QvBuffer& out) {
        protocol::WriteSweep(out, {map, count});
    });
}

void MapRequests::OnParseEnterMap(transport::QvNwkPacket& pkt, transport::QvNwkPacket*) {
    protocol::MessageReader in(pkt);
    const protocol::EnterMapReply reply = protocol::ReadEnterMapReply(in);
    in.Finish();
    if (!reply.ok) {
        Toast(kEnterMapFailedText);
        return;
    }
    model::GamePlayer* player = ReplyPlayer(kEnterMapId);
    if (!player) return;
    auto* battle = battle::GameManage2d::Instance();
    // The map and difficulty go into the battle manager and the player state before InitGame()
    // restarts the battle, so the restart finds the new values in both.
    if (battle) {
        battle->MapId = reply.map;
        battle->NanDu = reply.difficulty;
    }
    model::StateEntity& state = player->getPlayerData().getStateEntity();
    state.setCurBattleMap(reply.map);
    state.curBattleMapNadu = reply.difficulty;
    if (battle) {
        battle->SetBattleType(BattleKind::BATTLE_PVE_MONSTER);
        battle->InitGame();
    }
    if (auto* maps = screens::UIPVE::Instance()) maps->mapSelectId = reply.map;
    if (auto* hub = screens::UIMain::Instance()) {
        model::OfflineBattleOptions options;
        // The hub's offline figure is worked out for the map just entered.
        options.battleMapId = reply.map;
        hub->SetOffLine(model::PlayerBattleModule::calcOfflineBattle(*player, options));
        hub->SetMaoStartTime();
    }
}

void MapRequests::OnParseKillMonster(transport::QvNwkPacket& pkt, transport::QvNwkPacket*) {
    protocol::MessageReader in(pkt);
    if (!in.ReadBoolean()) {
        in.Finish();
        return;
    }
    model::MapRewardNet reward;
    // The record is read from the packet itself between two reads through `in`; the three calls
    // follow the payload's order and cannot be swapped.
    reward.ReadData(pkt);
    const int32_t passMapId = in.ReadInt32();
    in.Finish();

    model::GamePlayer* player = ReplyPlayer(kKillMonsterId);
    if (!player) return;
    // The two numbers differ in kind: coin is the new balance, addExp a gain. With 500 coins held
    // and coin = 520 the player ends at 520, not 1020.
    player->setCoin(reward.coin);
    player->increaseExp(reward.addExp);
    reward.LoadClient(*player);
    player->getPlayerData().getStateEntity().PassMapId = passMapId;
    if (auto* hub = screens::UIMain::Instance()) hub->SetOnLine(reward.addExp);
}

void MapRequests::OnParseTiaoZanStart(transport::QvNwkPacket& pkt, transport::QvNwkPacket*) {
    protocol::MessageReader in(pkt);
    const protocol::ChallengeHead head = protocol::ReadChallengeHead(in);
    in.Finish();
    if (!head.ok) {
        Toast(kChallengeRefusedText);
        return;
    }
    // Works without a player: the reply carries just a map and no reward.
    if (auto* battle = battle::GameManage2d::Instance()) {
        battle->MapId = head.map;
        battle->SetBattleType(BattleKind::BATTLE_PVE_ELITE_BOSS);
        battle->ClearMonsterRoleInfos();
        battle->InitGame();
    }
    if (auto* maps = screens::UIPVE::Instance()) maps->ClosePanel();
}

void MapRequests::OnParseTiaoZanEnd(transport::QvNwkPacket& pkt, transport::QvNwkPacket*) {
    protocol::MessageReader in(pkt);
    const protocol::ChallengeHead head = protocol::ReadChallengeHead(in);
    if (!head.ok) {
        in.Finish();
        Toast(kChallengeEndFailedText);
        return;
    }
    ChallengeRewards got;
    got.reward.ReadData(pkt);
    got.tail.items = protocol::ReadItemCounts(in);
    in.Finish();

    model::GamePlayer* player = ReplyPlayer(kTiaoZanEndId);
    if (!player) return;
    // A map the table lacks leaves TiaoZanMapId unchanged, while the rewards below are still
    // applied.
    if (const auto* map = gamedata::mapDBModel::Instance().Get(head.map))
        player->getPlayerData().getStateEntity().TiaoZanMapId = map->TiaoZanChenshu;
    got.reward.LoadClient(*player);
    ShowRewards(kChallengeRewardTitle, got.tail.items);
    if (auto* maps = screens::UIPVE::Instance()) maps->FlushTiaoZhanMap();
}

void MapRequests::OnParseTiaoZanSaoDang(transport::QvNwkPacket& pkt, transport::QvNwkPacket*) {
    protocol::MessageReader in(pkt);
    const protocol::SweepHead head = protocol::ReadSweepHead(in);
    if (!head.ok) {
        in.Finish();
        Toast(kSweepFailedText);
        return;
    }
    ChallengeRewards got;
    got.reward.ReadData(pkt);
    got.tail = protocol::ReadSweepTail(in);
    in.Finish();

    model::GamePlayer* player = ReplyPlayer(kTiaoZanSaoDangId);
    if (!player) return;
    got.reward.LoadClient(*player);
    // Stored before FlushTiaoZhanMap() below, so the panel refreshes with the new number of
    // challenges left.
    player->getPlayerData().getStateEntity().TiaoZhanDayTimes = got.tail.timesLeft;
    ShowRewards(kSweepRewardTitle, got.tail.items);
    if (auto* maps = screens::UIPVE::Instance()) maps->FlushTiaoZhanMap();
}

// Called from the dispatcher's RegisterParsers. The spawn report has no entry because nothing
// answers it.
void RegisterMapParsers(NetworkDispatcher& hub) {
    const std::pair<uint32_t, DgtParsePacket> parsers[] = {
        {MapRequests::kEnterMapId, &MapRequests::OnParseEnterMap},
        {MapRequests::kKillMonsterId, &MapRequests::OnParseKillMonster},
        {MapRequests::kTiaoZanStartId, &MapRequests::OnParseTiaoZanStart},
        {MapRequests::kTiaoZanEndId, &MapRequests::OnParseTiaoZanEnd},
        {MapRequests::kTiaoZanSaoDangId, &MapRequests::OnParseTiaoZanSaoDang},
    };
    AddParsers(hub, parsers);
}

}  // namespace arpg::net
