#include "server/GameService.h"

#include <algorithm>

#include "framework/IllegalWordsDetection.h"
#include "model/OfflineAward.h"
#include "model/SysBasicCfg.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/OleDate.h"
#include "platform/runtime/Text.h"
#include "protocol/GameReplies.h"
#include "protocol/GameRequests.h"
#include "protocol/MessageReader.h"
#include "server/LoginService.h"
#include "server/OfflineAwardRule.h"
#include "server/Protocol.h"
#include "server/Replies.h"
#include "server/StarterPlayer.h"

namespace arpg::server {

using arpg::protocol::MalformedMessage;
using arpg::protocol::MessageReader;
using transport::QvNwkPacket;

namespace {

bool IsBlank(char16_t unit) {
    return unit == u' ' || unit == u'\u3000';
}

}  // namespace

GameService::GameService(AccountStore& store, PlayerStore& players, const ServerClock& clock,
                         uint32_t serverId)
    : store_(store), players_(players), clock_(clock), serverId_(serverId) {}

int64_t GameService::AccountOf(int32_t channel) const {
    const auto found = sessions_.find(channel);
    return found == sessions_.end() ? 0 : found->second.accountId;
}

bool GameService::IsValidRoleName(std::string_view name) {
    if (name.empty() || runtime::SanitizeUtf8(name) != name) return false;
    const std::u16string units = runtime::Utf8ToUtf16(name);
    if (units.size() > kMaxRoleNameUnits) return false;
    for (const char16_t unit : units) {
        if (unit < 0x20 || unit == 0x7F) return false;
    }
    return !IsBlank(units.front()) && !IsBlank(units.back());
}

void GameService::EndSession(const Session& session) {
    if (session.playerId == 0) return;
    // Called outside any request: a database failure is logged here, never thrown into
    // the network loop. The next entry then counts from the previous mark.
    try {
        players_.MarkLeft(session.playerId, clock_.NowOle());
    } catch (const std::exception& e) {
        runtime::LogError("game: could not note that player {} left: {}", session.playerId, e.what());
    }
}

void GameService::OnChannelClosed(int32_t channel) {
    const auto found = sessions_.find(channel);
    if (found == sessions_.end()) return;
    EndSession(found->second);
    sessions_.erase(found);
}

void GameService::CloseAllSessions() {
    for (const auto& [channel, session] : sessions_)
        EndSession(session);
    sessions_.clear();
}

ServiceOutcome GameService::Handle(QvNwkPacket& packet) {
    ServiceOutcome outcome;
    const uint32_t id = packet.GetPacketID();
    const int32_t channel = packet.GetPacketChannelID();
    if (packet.GetPacketType() == transport::NPT_MESSAGE) {
        // One-way reports: the heartbeat's second half, leaving, pausing. Nothing to answer.
        if (id != Id(GameProtocol::SyncDateTimeMsg) &&
            id != Id(NetProtocol::EVENT_MGS_OFFLINE_CLIENTSEND_TO_GAMESERVEROFFLINE) &&
            id != Id(NetProtocol::EVENT_MGS_CLIENT_ON_PAUSE)) {
            runtime::LogWarn("game: ignored message {} from channel {}", id, channel);
        }
        return outcome;
    }
    if (packet.GetPacketType() != transport::NPT_REQUEST) {
        runtime::LogWarn("game: ignored packet {} of kind {} from channel {}", id, packet.GetPacketType(),
                         channel);
        return outcome;
    }
    std::optional<QvNwkPacket> reply;
    try {
        switch (id) {
            case Id(GameProtocol::EVENT_MGS_VALIDATE_LOGIN_TOKEN):
                reply = ValidateLoginToken(packet);
                break;
            case Id(NetProtocol::EVENT_MGS_CREATE_TRIBE):
                reply = CreateTribe(packet);
                break;
            case Id(GameProtocol::SyncDateTimeRequest):
                reply = SyncDateTime(packet);
                break;
            case Id(NetProtocol::EVENT_MLS_GET_BOARDCAST_MESSAGE_LIST):
                reply = AnswerNoticeList(store_, packet);
                break;
            default:
                if (AccountOf(channel) == 0) {
                    // Every other request acts on a player: only a proven token opens one.
                    reply = MakeAck(packet, protocol::kOnlineUserNotExists);
                } else {
                    runtime::LogWarn("game: no handler for request {} from channel {}", id, channel);
                    return outcome;
                }
        }
    } catch (const MalformedMessage& e) {
        // A request that does not read whole is not acted on, and its sender is not trusted further.
        runtime::LogWarn("game: malformed request from channel {}; dropping the client: {}", channel,
                         e.what());
        outcome.dropClient = true;
        return outcome;
    }
    outcome.replies.push_back(std::move(*reply));
    return outcome;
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
std::optional<QvNwkPacket> GameService::ValidateLoginToken(QvNwkPacket& request) {
    MessageReader in(request);
    const arpg::protocol::TokenCheckRequest asked = arpg::protocol::ReadTokenCheck(in);
    in.Finish();
    const std::string& token = asked.token;
    const int32_t version = asked.version;
    const bool reconnect = asked.reconnect;
    const int32_t channel = request.GetPacketChannelID();
    const auto account = store_.AccountOfToken(token);
    if (!account) {
        runtime::LogInfo("game: channel {} offered an unknown token; refused", channel);
        QvNwkPacket ack = MakeAck(request, protocol::kOnlineUserNotExists);
        arpg::protocol::WriteTokenCheckHead(ack, {});
        return ack;
    }
    // A second token check on the channel replaces its session: the earlier player left.
    if (const auto open = sessions_.find(channel); open != sessions_.end()) EndSession(open->second);
    sessions_[channel] = Session{account->id, 0};
    store_.SetLastServer(account->id, serverId_);
    runtime::LogInfo("game: account {} entered on channel {} (client version {}{})", account->id, channel,
                     version, reconnect ? ", reconnecting" : "");

    const auto stored = players_.PlayerOfAccount(account->id);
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

    // Time away adds up until it is claimed, to at most a day.
    const double now = clock_.NowOle();
    const int32_t longest = model::SysBasicCfg::getMaxOfflineTime();
    const int32_t carried = std::clamp(stored->offlineSeconds, 0, longest);
    const int32_t away = carried + std::min(OfflineSeconds(stored->lastSeenOle, now), longest - carried);
    const model::OfflineAward award = MakeOfflineAward(away, *data);
    players_.MarkEntered(stored->id, now, award.time);
    sessions_[channel].playerId = stored->id;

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
std::optional<QvNwkPacket> GameService::CreateTribe(QvNwkPacket& request) {
    MessageReader in(request);
    const arpg::protocol::CreateTribeRequest asked = arpg::protocol::ReadCreateTribe(in);
    in.Finish();
    const std::string& name = asked.name;
    const int32_t profession = asked.profession;
    const int32_t channel = request.GetPacketChannelID();
    const int64_t accountId = AccountOf(channel);
    if (accountId == 0) return MakeAck(request, protocol::kOnlineUserNotExists);
    const auto refuse = [&](uint32_t code, const char* why) {
        runtime::LogInfo("game: character creation for account {} refused: {}", accountId, why);
        return MakeAck(request, code);
    };
    if (players_.PlayerOfAccount(accountId)) return refuse(protocol::kUserTribeExists, "it has one");
    if (!IsValidRoleName(name))
        return refuse(protocol::kUserNotExists, "the name is empty, long or malformed");
    if (!IsPlayableProfession(profession)) return refuse(protocol::kNotExistsRoleID, "no such profession");
    if (framework::IllegalWordsDetection::IsExistIllegalWords(name)) {
        return refuse(protocol::kUserNotExists, "the name holds a banned word");
    }
    const double now = clock_.NowOle();
    const CreatePlayerResult made = players_.Create(accountId, name, profession, now, [&](int32_t id) {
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
    sessions_[channel].playerId = made.player.id;
    runtime::LogInfo("game: account {} made player {} (profession {})", accountId, made.player.id,
                     profession);
    QvNwkPacket ack = MakeAck(request, protocol::kResultOk);
    ack.Write(made.player.id);
    return ack;
}

// Reply: f64 server time (OLE automation date), i32 0.
QvNwkPacket GameService::SyncDateTime(const QvNwkPacket& request) const {
    QvNwkPacket ack = MakeAck(request, protocol::kResultOk);
    arpg::protocol::WriteSyncDateTime(ack, {.serverTime = clock_.NowOle(), .unused = 0});
    return ack;
}

}  // namespace arpg::server
