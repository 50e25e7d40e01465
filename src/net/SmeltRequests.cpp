/*
 * Sends requests through SendGame and applies their replies, which arrive later at the parser that
 * RegisterSmeltParsers tied to the same message id. The parsers that change the player first read
 * the packet to its end, then show a toast, then look up the player and stop if there is none.
 * Model changes come before the redraws, so the panels draw the new values. A panel without an
 * instance is skipped, and the model is still updated.
 */
#include "net/SmeltRequests.h"

#include <map>
#include <string>
#include <utility>

#include "model/MapRewardNet.h"
#include "model/RankItem.h"
#include "model/StateEntity.h"
#include "net/GameProtocol.h"
#include "net/GameReply.h"
#include "net/NetworkDispatcher.h"
#include "platform/runtime/Log.h"
#include "protocol/SmeltMessages.h"
#include "screens/UIBag.h"
#include "screens/UIEquipSmeltCreatePanel.h"
#include "screens/UIRankListPanel.h"
#include "screens/UIRongLianPanel.h"
#include "screens/UIXiuXing.h"

namespace arpg::net {

namespace {

using transport::NPT_REQUEST;
using transport::QvNwkPacket;
using G = GameProtocol;

constexpr uint32_t kRongLian = Id(G::RongLian);
constexpr uint32_t kCreate = Id(G::RongLianCreate);
constexpr uint32_t kInfo = Id(G::RongLianInfo);
constexpr uint32_t kRefresh = Id(G::RongLianRefresh);
constexpr uint32_t kSkillUp = Id(G::SkillUp);
constexpr uint32_t kRank = Id(G::EVENT_MGS_RANK_LIST);

// Takes a plain function pointer, so a lambda passed here cannot capture anything.
void RedrawBagAnd(void (*redraw)()) {
    if (auto* bag = screens::UIBag::Instance()) bag->Flush();
    redraw();
}

void RedrawForge() {
    if (auto* forge = screens::UIEquipSmeltCreatePanel::Instance()) forge->Flush();
}

// The forge replies: text, MapRewardNet, StateEntity, and for the info and refresh
// replies an i64 gold balance after them.
void ParseForgeReply(QvNwkPacket& pkt, bool withGold) {
    // This reader and reward.ReadData consume the same packet, so the statements down to Finish
    // must stay in the order of the fields in the reply.
    protocol::MessageReader in(pkt);
    const std::string text = in.ReadString();
    model::MapRewardNet reward;
    reward.ReadData(pkt);
    // The record is taken with a scratch entity because the player is not known yet. ReadInto
    // fills the player's own entity further down, so a reply that finds no player leaves no
    // half-applied state.
    KeptRecord state;
    model::StateEntity scratch;
    state.Take(in, scratch);
    const int64_t gold = withGold ? in.ReadInt64() : 0;
    in.Finish();
    Toast(text);
    // The id comes from the packet because this function serves three messages: create, info and
    // refresh.
    model::GamePlayer* player = ReplyPlayer(pkt.GetPacketID());
    if (!player) return;
    reward.LoadClient(*player);
    state.ReadInto(player->getPlayerData().stateEntity);
    // Without the gold field the local is just 0, and storing it would wipe the player's balance.
    if (withGold) player->setGold(gold);
    RedrawBagAnd(&RedrawForge);
}

}  // namespace

bool SmeltRequests::SubmitRongLian(const std::vector<int64_t>& pieces) {
    return SendGame(kRongLian, NPT_REQUEST, [&](QvNwkPacket& p) { protocol::WriteIds(p, pieces); });
}

bool SmeltRequests::onEquipSmeltCreate(int32_t count) {
    return SendGame(kCreate, NPT_REQUEST, [&](QvNwkPacket& p) { protocol::WriteInt32Field(p, count); });
}

bool SmeltRequests::onEquipSmeltInfo() {
    // The empty writer adds no payload; the message id alone is the request.
    return SendGame(kInfo, NPT_REQUEST, [](QvNwkPacket&) {});
}

bool SmeltRequests::onEquipSmeltRefresh() {
    return SendGame(kRefresh, NPT_REQUEST, [](QvNwkPacket&) {});
}

bool SmeltRequests::OnSkillUp(int32_t skillId) {
    return SendGame(kSkillUp, NPT_REQUEST, [&](QvNwkPacket& p) { protocol::WriteInt32Field(p, skillId); });
}

bool SmeltRequests::GetRankList() {
    return SendGame(kRank, NPT_REQUEST, [](QvNwkPacket&) {});
}

// Reply: text, i64 coin, MapRewardNet, Ids consumed, IdValues gained.
void SmeltRequests::OnParseRongLian(QvNwkPacket& pkt, QvNwkPacket*) {
    // As in the forge replies, the reader and ReadData share the packet, so the reads follow the
    // field order: text, coin, rewards, consumed ids, gains.
    protocol::MessageReader in(pkt);
    const std::string text = in.ReadString();
    const int64_t coin = in.ReadInt64();
    model::MapRewardNet reward;
    reward.ReadData(pkt);
    const std::vector<int64_t> consumed = protocol::ReadIds(in, "smelted piece");
    const protocol::IdValues gained = protocol::ReadIdValues(in, "smelt gain");
    in.Finish();
    Toast(text);
    model::GamePlayer* player = ReplyPlayer(kRongLian);
    if (!player) return;
    player->setCoin(coin);
    reward.LoadClient(*player);
    // The result of consumeEquip is dropped on purpose, so one id's outcome does not keep the
    // remaining ids from being handled.
    for (int64_t id : consumed)
        (void)player->consumeEquip(id);
    // The gains are used here for display only; the player is changed by the coin, the reward
    // record and the consumed ids.
    ShowRewards(kSmeltRewardTitle, gained);
    RedrawBagAnd([] {
        if (auto* smelt = screens::UIRongLianPanel::Instance()) smelt->Flush();
    });
}

// Reply: text, MapRewardNet, StateEntity.
void SmeltRequests::OnParseSmeltCreate(QvNwkPacket& pkt, QvNwkPacket*) {
    ParseForgeReply(pkt, false);
}

// Reply: text, MapRewardNet, StateEntity, i64 gold.
void SmeltRequests::OnParseSmeltInfo(QvNwkPacket& pkt, QvNwkPacket*) {
    ParseForgeReply(pkt, true);
}

// Reply: bool ok; when true SkillUpHead, MapRewardNet.
void SmeltRequests::OnParseSkillUp(QvNwkPacket& pkt, QvNwkPacket*) {
    protocol::MessageReader in(pkt);
    // A false flag is the whole message, so Finish follows at once and neither the player nor a
    // panel is touched.
    if (!in.ReadBoolean()) {
        in.Finish();
        Toast(kSkillUpFailedText);
        return;
    }
    const protocol::SkillUpHead head = protocol::ReadSkillUpHead(in);
    model::MapRewardNet reward;
    reward.ReadData(pkt);
    in.Finish();
    Toast(kSkillUpText);
    model::GamePlayer* player = ReplyPlayer(kSkillUp);
    if (!player) return;
    // Looked up before the first change, because a miss must leave the coin and the rewards alone
    // as well as the level.
    model::SkillEntity* skill = player->getPlayerData().getSkillById(head.skillId);
    if (!skill) {
        // The server answers only for learned skills; nothing of this reply is applied.
        runtime::LogWarn("skill upgrade reply for skill {}, which the player has not learned", head.skillId);
        return;
    }
    skill->skillLevel = head.level;
    player->setCoin(head.coin);
    reward.LoadClient(*player);
    if (auto* screen = screens::UIXiuXing::Instance()) screen->FlushSkill();
    if (auto* bag = screens::UIBag::Instance()) bag->Flush();
    FlushAtt();
}

// Reply: i32 n, n RankItem.
void SmeltRequests::OnParseRankList(QvNwkPacket& pkt, QvNwkPacket*) {
    protocol::MessageReader in(pkt);
    // The count sizes the vector before a single row has been read, which is why it goes through
    // ReadCount with the smallest row size and not through a plain integer read.
    const int32_t n = in.ReadCount(protocol::kRankItemMinSize, "rank row");
    std::vector<model::RankItem> rows(static_cast<size_t>(n));
    for (auto& row : rows)
        row.ReadData(pkt);
    in.Finish();
    // The rows are kept only by the panel: without one the reply is read and dropped. A count of 0
    // replaces the old ranking with an empty one.
    if (auto* screen = screens::UIRankListPanel::Instance()) {
        screen->RankList = std::move(rows);
        screen->Flush();
    }
}

// A further request needs its id in this table for its reply to reach a parser here. Info and
// refresh share one entry point, since their replies have the same layout.
void RegisterSmeltParsers(NetworkDispatcher& hub) {
    const std::pair<uint32_t, DgtParsePacket> parsers[] = {
        {kRank, &SmeltRequests::OnParseRankList},     {kSkillUp, &SmeltRequests::OnParseSkillUp},
        {kRongLian, &SmeltRequests::OnParseRongLian}, {kCreate, &SmeltRequests::OnParseSmeltCreate},
        {kInfo, &SmeltRequests::OnParseSmeltInfo},    {kRefresh, &SmeltRequests::OnParseSmeltInfo},
    };
    AddParsers(hub, parsers);
}

}  // namespace arpg::net
