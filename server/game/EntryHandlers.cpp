#include "server/game/EntryHandlers.h"

#include <algorithm>

#include "framework/IllegalWordsDetection.h"
#include "model/OfflineAward.h"
#include "model/SysBasicCfg.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/OleDate.h"
#include "protocol/GameReplies.h"
#include "protocol/GameRequests.h"
#include "protocol/MessageReader.h"
#include "server/GameService.h"
#include "server/LoginService.h"
#include "server/OfflineAwardRule.h"
#include "server/Protocol.h"
#include "server/Replies.h"
#include "server/StarterPlayer.h"
#include "server/game/MailHandlers.h"

namespace arpg::server {
namespace {

using arpg::protocol::MessageReader;
using transport::QvNwkPacket;

// Whether the player is in the game on a channel other than `channel`.
bool InGameElsewhere(const GameContext& game, int32_t playerId, int32_t channel) {
    for (const auto& [open, session] : game.sessions) {
        if (open != channel && session.playerId == playerId) return true;
    }
    return false;
}

// The award for the time away, reckoned again at every entry and kept beside the record
// until it is claimed (100028): time away adds up, to at most maxOfflineTime, and the award
// is the estimate over all of it on the player as it is now. Time the player spent in the
// game on another connection is not time away. An advert settled for an award still
// pending keeps counting for it. A failure is logged and the entry goes on without an award.
model::OfflineAward ReckonOfflineAward(GameContext& game, int32_t playerId, int32_t channel, double now) {
    const bool inGame = InGameElsewhere(game, playerId, channel);
    model::OfflineAward award;
    const ChangeStatus status =
        game.players.ChangeWithAwards(playerId, [&](model::GamePlayer& player, PlayerAwards& awards) {
            const int32_t longest = model::SysBasicCfg::getMaxOfflineTime();
            const int32_t carried = std::clamp(awards.offlineSeconds, 0, longest);
            const int32_t fresh = inGame ? 0 : OfflineSeconds(awards.lastSeenOle, now);
            const bool wasPending = awards.offlineExp > 0 || awards.offlineCoin > 0;
            award = MakeOfflineAward(carried + std::min(fresh, longest - carried), player, now);
            awards.offlineSeconds = award.time;
            awards.lastSeenOle = now;
            awards.offlineExp = award.exp;
            awards.offlineCoin = award.cion;
            if (!wasPending) awards.advertSinceAward = false;
            return true;
        });
    if (status != ChangeStatus::Saved) {
        runtime::LogError("game: could not reckon the offline award of player {}", playerId);
        return {};
    }
    return award;
}

// Request: text token, i32 app version (dots removed), bool reconnect, bool data.
// Reply when the token is known:
//   bool ok, i32 role id, f64 advert-free end (OLE date), bool has role;
//   with a role: text role name (the client skips it), i32 ban (0), text message (""),
//   the OfflineAward record, the PlayerData record written for the request's version
//   (the state record's last field only above 20240809).
// Without a role the reply ends at "has role" = false and the client opens character
// creation. An unknown token is refused with OnlineUserNotExists and ok = false; a stored
// record that no longer reads is refused with UserNotExists and ok = false, and kept.
std::optional<QvNwkPacket> ValidateLoginToken(GameContext& game, QvNwkPacket& request) {
    MessageReader in(request);
    const arpg::protocol::TokenCheckRequest asked = arpg::protocol::ReadTokenCheck(in);
    in.Finish();
    const std::string& token = asked.token;
    const int32_t version = asked.version;
    const bool reconnect = asked.reconnect;
    const int32_t channel = request.GetPacketChannelID();
    const auto account = game.store.AccountOfToken(token);
    if (!account) {
        runtime::LogInfo("game: channel {} offered an unknown token; refused", channel);
        QvNwkPacket ack = MakeAck(request, protocol::kOnlineUserNotExists);
        arpg::protocol::WriteTokenCheckHead(ack, {});
        return ack;
    }
    // A second token check on the channel replaces its session: the earlier player left.
    if (const Session* open = game.SessionOf(channel)) game.EndSession(*open);
    game.sessions[channel] = Session{.accountId = account->id, .playerId = 0, .visit = {}};
    game.sessions[channel].clientVersion = version;
    game.store.SetLastServer(account->id, game.serverId);
    runtime::LogInfo("game: account {} entered on channel {} (client version {}{})", account->id, channel,
                     version, reconnect ? ", reconnecting" : "");

    const auto stored = game.players.PlayerOfAccount(account->id);
    if (!stored) {
        QvNwkPacket ack = MakeAck(request, protocol::kResultOk);
        // No role id yet, advert-free until never, no role.
        arpg::protocol::WriteTokenCheckHead(ack,
                                            {.ok = true, .roleId = 0, .adVipDate = 0.0, .hasRole = false});
        return ack;
    }
    const auto data = PlayerStore::Decode(stored->record);
    if (!data) {
        runtime::LogError("game: player {} of account {} has a record that does not read; entry refused",
                          stored->id, account->id);
        QvNwkPacket ack = MakeAck(request, protocol::kUserNotExists);
        arpg::protocol::WriteTokenCheckHead(ack, {});
        return ack;
    }

    const double now = game.clock.NowOle();
    const model::OfflineAward award = ReckonOfflineAward(game, stored->id, channel, now);
    game.sessions[channel].playerId = stored->id;

    QvNwkPacket ack = MakeAck(request, protocol::kResultOk);
    arpg::protocol::WriteTokenCheckHead(ack, {.ok = true,
                                              .roleId = stored->id,
                                              .adVipDate = runtime::OleFromDateTime(data->stateEntity.AdTime),
                                              .hasRole = true});
    arpg::protocol::WriteRoleHead(ack,
                                  {.name = stored->name, .ban = 0, .message = ""});  // no ban, no message
    award.WriteData(ack);
    data->WriteData(ack, version);
    runtime::LogInfo("game: player {} entered (away {} s, offline award {} coin, {} exp)", stored->id,
                     award.time, award.cion, award.exp);
    return ack;
}

// Request: i32 the account's role id (0 before creation; not trusted, the session says
// whose account it is), text name, i32 profession.
// Reply: i32 the new role id. Refusals carry no payload: OnlineUserNotExists without a
// proven token, UserTribeExists when the account has a character, NotExistsRoleID for a
// profession other than 1..3, UserNotExists for a name that is empty, too long, badly
// formed or holds a banned word, and the code shown as "用户名已存在" for a taken name.
// Reads the request before it checks the session: a malformed one drops even an
// unproven client.
std::optional<QvNwkPacket> CreateTribe(GameContext& game, QvNwkPacket& request) {
    MessageReader in(request);
    const arpg::protocol::CreateTribeRequest asked = arpg::protocol::ReadCreateTribe(in);
    in.Finish();
    const std::string& name = asked.name;
    const int32_t profession = asked.profession;
    const int32_t channel = request.GetPacketChannelID();
    const Session* session = game.SessionOf(channel);
    if (!session) return MakeAck(request, protocol::kOnlineUserNotExists);
    const int64_t accountId = session->accountId;
    const auto refuse = [&](uint32_t code, const char* why) {
        runtime::LogInfo("game: character creation for account {} refused: {}", accountId, why);
        return MakeAck(request, code);
    };
    if (game.players.PlayerOfAccount(accountId)) return refuse(protocol::kUserTribeExists, "it has one");
    if (!GameService::IsValidRoleName(name))
        return refuse(protocol::kUserNotExists, "the name is empty, long or malformed");
    if (!IsPlayableProfession(profession)) return refuse(protocol::kNotExistsRoleID, "no such profession");
    if (framework::IllegalWordsDetection::IsExistIllegalWords(name)) {
        return refuse(protocol::kUserNotExists, "the name holds a banned word");
    }
    const double now = game.clock.NowOle();
    const CreatePlayerResult made = game.players.Create(accountId, name, profession, now, [&](int32_t id) {
        return MakeStarterPlayer(id, name, profession, now);
    });
    switch (made.status) {
        case CreatePlayerStatus::AccountHasPlayer:
            return refuse(protocol::kUserTribeExists, "it has one");
        case CreatePlayerStatus::NameTaken:
            return refuse(protocol::kNameTakenShown, "the name is taken");
        case CreatePlayerStatus::Ok:
            break;
    }
    // The session is the new player's from now on: its time here is not time away.
    game.sessions[channel].playerId = made.player.id;
    runtime::LogInfo("game: account {} made player {} (profession {})", accountId, made.player.id,
                     profession);
    QueueWelcomeMail(game, made.player.id);
    QvNwkPacket ack = MakeAck(request, protocol::kResultOk);
    ack.Write(made.player.id);
    return ack;
}

// Reply: f64 server time (OLE automation date), i32 0.
std::optional<QvNwkPacket> SyncDateTime(GameContext& game, QvNwkPacket& request) {
    QvNwkPacket ack = MakeAck(request, protocol::kResultOk);
    arpg::protocol::WriteSyncDateTime(ack, {.serverTime = game.clock.NowOle(), .unused = 0});
    return ack;
}

std::optional<QvNwkPacket> Notices(GameContext& game, QvNwkPacket& request) {
    return AnswerNoticeList(game.store, request);
}

// One-way reports (the heartbeat's second half, leaving, pausing): nothing to answer, and
// their payload is not read.
std::optional<QvNwkPacket> NoAnswer(GameContext& /*game*/, QvNwkPacket& /*message*/) {
    return std::nullopt;
}

}  // namespace

void AddEntryHandlers(HandlerTable& table) {
    using transport::NPT_MESSAGE;
    using transport::NPT_REQUEST;
    const HandlerEntry entries[] = {
        {NPT_REQUEST, Id(GameProtocol::EVENT_MGS_VALIDATE_LOGIN_TOKEN), SessionNeed::None,
         &ValidateLoginToken},
        {NPT_REQUEST, Id(NetProtocol::EVENT_MGS_CREATE_TRIBE), SessionNeed::None, &CreateTribe},
        {NPT_REQUEST, Id(GameProtocol::SyncDateTimeRequest), SessionNeed::None, &SyncDateTime},
        {NPT_REQUEST, Id(NetProtocol::EVENT_MLS_GET_BOARDCAST_MESSAGE_LIST), SessionNeed::None, &Notices},
        {NPT_MESSAGE, Id(GameProtocol::SyncDateTimeMsg), SessionNeed::None, &NoAnswer},
        {NPT_MESSAGE, Id(NetProtocol::EVENT_MGS_OFFLINE_CLIENTSEND_TO_GAMESERVEROFFLINE), SessionNeed::None,
         &NoAnswer},
        {NPT_MESSAGE, Id(NetProtocol::EVENT_MGS_CLIENT_ON_PAUSE), SessionNeed::None, &NoAnswer},
    };
    table.Add(entries);
}

}  // namespace arpg::server
