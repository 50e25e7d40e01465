/*
 * Turns each packet into a ServiceOutcome: Handle checks the packet's kind, finds its handler by
 * kind and id, and runs it only when the channel's session meets the handler's need. The handlers
 * share one game_, whose sessions are keyed by channel. The constructor fills the handler table;
 * OnChannelClosed and CloseAllSessions end sessions and remove them.
 */
#include "server/GameService.h"

#include <random>

#include "platform/runtime/Log.h"
#include "platform/runtime/Text.h"
#include "protocol/MessageReader.h"
#include "server/Protocol.h"
#include "server/Replies.h"
#include "server/game/EntryHandlers.h"
#include "server/game/EquipHandlers.h"
#include "server/game/MapHandlers.h"

namespace arpg::server {

using arpg::protocol::MalformedMessage;
using transport::QvNwkPacket;

namespace {

bool IsBlank(char16_t unit) {
    return unit == u' ' || unit == u'\u3000';
}

uint64_t FreshSeed() {
    std::random_device device;
    return uint64_t{device()} << 32 | device();
}

}  // namespace

// random_ is declared before game_ in the class, so it is seeded before game_ takes hold of it;
// swapping the two members would break that.
GameService::GameService(AccountStore& store, PlayerStore& players, const ServerClock& clock,
                         uint32_t serverId)
    : random_(FreshSeed()), game_{store, players, clock, serverId, random_, {}} {
    AddEntryHandlers(handlers_);
    AddMapHandlers(handlers_);
    AddEquipHandlers(handlers_);
}

int64_t GameService::AccountOf(int32_t channel) const {
    const auto found = game_.sessions.find(channel);
    return found == game_.sessions.end() ? 0 : found->second.accountId;
}

bool GameService::IsValidRoleName(std::string_view name) {
    // The empty check also guards front() and back() below, which need at least one unit.
    if (name.empty() || runtime::SanitizeUtf8(name) != name) return false;
    const std::u16string units = runtime::Utf8ToUtf16(name);
    // Units, not characters: a character outside the basic plane takes two, so six of them fill
    // the limit of 12.
    if (units.size() > kMaxRoleNameUnits) return false;
    for (const char16_t unit : units) {
        if (unit < 0x20 || unit == 0x7F) return false;
    }
    return !IsBlank(units.front()) && !IsBlank(units.back());
}

void GameService::OnChannelClosed(int32_t channel) {
    const auto found = game_.sessions.find(channel);
    if (found == game_.sessions.end()) return;
    // EndSession works on the stored session, so the erase, which destroys it, must come after.
    game_.EndSession(found->second);
    game_.sessions.erase(found);
}

void GameService::CloseAllSessions() {
    for (const auto& [channel, session] : game_.sessions)
        game_.EndSession(session);
    game_.sessions.clear();
}

ServiceOutcome GameService::Handle(QvNwkPacket& packet) {
    ServiceOutcome outcome;
    const uint32_t id = packet.GetPacketID();
    const uint8_t kind = packet.GetPacketType();
    const int32_t channel = packet.GetPacketChannelID();
    if (kind != transport::NPT_MESSAGE && kind != transport::NPT_REQUEST) {
        runtime::LogWarn("game: ignored packet {} of kind {} from channel {}", id, kind, channel);
        return outcome;
    }
    const bool proven = AccountOf(channel) != 0;
    const HandlerEntry* entry = handlers_.Find(kind, id);
    // A handler that needs an account counts as missing on an unproven channel. There a request
    // gets the error reply even when its id is unknown, while a message is only logged.
    if (!entry || (entry->need == SessionNeed::Account && !proven)) {
        if (kind == transport::NPT_REQUEST && !proven) {
            // Every other request acts on a player: only a proven token opens one.
            outcome.replies.push_back(MakeAck(packet, protocol::kOnlineUserNotExists));
        } else {
            runtime::LogWarn("game: no handler for {} {} from channel {}",
                             kind == transport::NPT_REQUEST ? "request" : "message", id, channel);
        }
        return outcome;
    }
    try {
        if (auto reply = entry->handle(game_, packet)) outcome.replies.push_back(std::move(*reply));
    } catch (const MalformedMessage& e) {
        // A packet that does not read whole is not acted on, and its sender is not trusted further.
        runtime::LogWarn("game: malformed packet {} from channel {}; dropping the client: {}", id, channel,
                         e.what());
        outcome.dropClient = true;
    }
    return outcome;
}

}  // namespace arpg::server
