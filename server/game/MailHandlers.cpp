#include "server/game/MailHandlers.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <limits>
#include <map>
#include <vector>

#include "gamedata/EquipTables.h"
#include "model/AwardDelivery.h"
#include "model/GamePlayer.h"
#include "model/MapRewardNet.h"
#include "platform/runtime/Log.h"
#include "protocol/ItemMessages.h"
#include "protocol/MailRecords.h"
#include "protocol/MessageReader.h"
#include "protocol/ReplyParts.h"
#include "server/MailAwards.h"
#include "server/MailStore.h"
#include "server/PlayerStore.h"
#include "server/Protocol.h"
#include "server/Replies.h"

namespace arpg::server {
namespace {

using arpg::protocol::MessageReader;
using transport::QvNwkPacket;

constexpr uint32_t kNotExistsMail = protocol::Code(protocol::DBRetType::NotExistsMail);

// A stored award list as the delivery takes it; an empty list (logged) when it no longer
// checks out, so a damaged row pays nothing instead of something nobody queued.
model::AwardItems StoredAwards(int32_t mailId, const std::string& text) {
    MailAwardsCheck check = CheckMailAwards(text);
    if (check.awards) return std::move(*check.awards);
    runtime::LogError("game: mail {} holds an award list that does not check: {}", mailId, check.problem);
    return {};
}

// The record of the mailbox. The reward arrays list what the mail still holds, one id per
// entry with the counts of equal ids added (the client pairs ids with counts into a map).
arpg::protocol::MailRecord RecordOf(const StoredMail& mail) {
    arpg::protocol::MailRecord record;
    record.id = mail.id;
    record.protoId = mail.protoId;
    record.ownerId = mail.playerId;
    record.type = static_cast<int32_t>(mail.type);
    record.state = static_cast<int32_t>(mail.state);
    record.createdOle = mail.createdOle;
    record.fromId = mail.fromId;
    record.fromName = mail.fromName;
    record.title = mail.title;
    record.content = mail.content;
    if (mail.claimed) return record;
    std::map<int32_t, int64_t> counts;
    const model::AwardItems awards = StoredAwards(mail.id, mail.awards);
    for (const model::AwardItems::Item& item : awards.getAwardItems()) {
        if (!counts.contains(item.id)) record.rewardIds.push_back(item.id);
        counts[item.id] += item.count;
    }
    for (const int32_t id : record.rewardIds)
        record.rewardNums.push_back(
            static_cast<int32_t>(std::min<int64_t>(counts[id], std::numeric_limits<int32_t>::max())));
    return record;
}

// Message, no payload. Answered by message 100034: i32 n, then n mail records, the newest
// first (MailStore::kListed at most); an empty list before a character entered.
std::optional<QvNwkPacket> MailList(GameContext& game, QvNwkPacket& message) {
    MessageReader in(message);
    in.Finish();
    const Session& session = *game.SessionOf(message.GetPacketChannelID());
    std::vector<arpg::protocol::MailRecord> records;
    if (session.playerId != 0) {
        for (const StoredMail& mail : game.mails.Listed(session.playerId))
            records.push_back(RecordOf(mail));
    }
    QvNwkPacket answer(transport::NPT_MESSAGE);
    answer.SetPacketID(message.GetPacketID());
    arpg::protocol::WriteMailList(answer, records);
    return answer;
}

// Request: i32 mail id (0: every listed mail), bool delete.
// Reply: i64 coin, i64 gold (the balances after), the change record (MapRewardNet), i32 n +
// n × (i32 item id, i32 count) of what arrived. The awards of a mail are paid once: a second
// read replies with the balances and pays nothing. A mail id that is not one of the player's
// mails (or is deleted) is refused NotExistsMail; no character, or a record that does not
// read, UserNotExists. A refusal changes nothing.
//
// The mails are marked read and their awards taken in the player's change that pays them,
// one transaction: both are kept, or neither.
std::optional<QvNwkPacket> ReadMail(GameContext& game, QvNwkPacket& request) {
    MessageReader in(request);
    const arpg::protocol::ReadMailRequest asked = arpg::protocol::ReadReadMail(in);
    in.Finish();
    const int32_t playerId = game.SessionOf(request.GetPacketChannelID())->playerId;
    const auto refuse = [&](uint32_t code, const char* why) {
        runtime::LogInfo("game: player {} may not read mail {}: {}", playerId, asked.mailId, why);
        return MakeAck(request, code);
    };
    if (playerId == 0) return refuse(protocol::kUserNotExists, "no character entered");

    bool notTheirs = false;
    int32_t mailsRead = 0;
    model::MapRewardNet reward;
    arpg::protocol::IdValues arrived;
    arpg::protocol::CoinGold balances;
    const ChangeStatus status =
        game.players.ChangeWithTables(playerId, [&](model::GamePlayer& player, SQLite::Database& db) {
            const std::optional<MailClaim> claim = MailStore::Claim(db, playerId, asked.mailId, asked.remove);
            if (!claim) {
                notTheirs = true;
                return false;
            }
            mailsRead = claim->mails;
            const model::AwardDelivery delivery(gamedata::equipCfgDBModel::Instance(), game.random);
            // One delivery per mail: merged into one list, the counts of many mails could
            // pass 32 bits, which each mail's own list was checked not to.
            for (const MailClaim::Taken& taken : claim->awards) {
                const model::RewardInfo report =
                    delivery.Deliver(StoredAwards(taken.id, taken.awards), player, reward, nullptr);
                for (const model::RewardItem& item : report.rewardItems)
                    arrived.emplace_back(item.itemId, item.itemCount);
            }
            balances = {.coin = player.getCoin(), .gold = player.getGold()};
            return true;
        });
    if (notTheirs) return refuse(kNotExistsMail, "not a mail of the player");
    if (status != ChangeStatus::Saved)
        return refuse(protocol::kUserNotExists, "the player record does not read");
    runtime::LogInfo("game: player {} read {} mail(s){}, {} award(s) arrived", playerId, mailsRead,
                     asked.remove ? " and deleted them" : "", arrived.size());
    QvNwkPacket ack = MakeAck(request, protocol::kResultOk);
    arpg::protocol::WriteCoinGold(ack, balances);
    reward.WriteDate(ack, 0);
    arpg::protocol::WriteIdValues(ack, arrived);
    return ack;
}

}  // namespace

void QueueWelcomeMail(GameContext& game, int32_t playerId) {
    NewMail mail{.playerId = playerId,
                 .type = MailType::Sys,
                 .protoId = 0,
                 .fromId = 0,
                 .fromName = kWelcomeSender,
                 .title = kWelcomeTitle,
                 .content = kWelcomeContent,
                 .awards = kWelcomeAwards};
    try {
        const int32_t id = game.mails.Queue(mail, game.clock.NowOle());
        runtime::LogInfo("game: welcome mail {} queued for player {}", id, playerId);
    } catch (const std::exception& e) {
        runtime::LogError("game: the welcome mail for player {} was not queued: {}", playerId, e.what());
    }
}

void AddMailHandlers(HandlerTable& table) {
    using transport::NPT_MESSAGE;
    using transport::NPT_REQUEST;
    const HandlerEntry entries[] = {
        {NPT_MESSAGE, Id(GameProtocol::GetMailList), SessionNeed::Account, &MailList},
        {NPT_REQUEST, Id(GameProtocol::EVENT_MGS_READ_MAIL2), SessionNeed::Account, &ReadMail},
    };
    table.Add(entries);
}

}  // namespace arpg::server
