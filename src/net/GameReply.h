#pragma once
// What the senders and parsers of the game requests share: the one way to send a game
// packet, the logged-in player, the toast, the reward popup, the stack and attribute
// updates, the request a reply answers, and the way to keep a record's bytes until the
// whole reply has been read. Main thread only.

#include <cstdint>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "model/EquipEntity.h"
#include "model/GamePlayer.h"
#include "net/NetworkDispatcher.h"
#include "net/transport/QvNwkPacket.h"
#include "protocol/MessageReader.h"
#include "screens/UIRewardPanel.h"

namespace arpg::net {

// The logged-in player, or null (logged, naming the reply) when none is loaded yet.
[[nodiscard]] model::GamePlayer* ReplyPlayer(uint32_t id);

void Toast(std::string_view text);

// Recomputes the main role's totals and carries them into the hero's fighter.
void FlushAtt();

// Writes a new total over the stack of `itemId`, or adds the stack.
void SetStack(model::PlayerData& data, int32_t itemId, int64_t count);

// The worn part of a piece by its equipment row; 0 without a row.
[[nodiscard]] int32_t PartOf(const model::EquipEntity& piece);

// Redraws the bag after a change to `piece`: its part slot when the main role wears it,
// else the whole bag.
void RedrawBagFor(model::GamePlayer& player, const model::EquipEntity& piece);

// Sends a game request (or a message on the request path) of `id` whose payload `write`
// fills; false when there is no hub or no game connection (the reconnection starts).
template <typename Write>
bool SendGame(uint32_t id, transport::QvNwkPacketType kind, Write write);

// Opens the reward popup on (item id, count) pairs: a repeated id shows once, its counts
// added, in the order the reply first names it. `items` holds pairs or two-field records.
template <typename Items>
void ShowRewards(std::string_view title, const Items& items);

// Adds each (id, parser) to `hub`; an id that already has a parser keeps it.
void AddParsers(NetworkDispatcher& hub, std::span<const std::pair<uint32_t, DgtParsePacket>> parsers);

// A reader of the request a reply answers, at its payload; a reply without one fails.
[[nodiscard]] protocol::MessageReader RequestReader(transport::QvNwkPacket* pkt_rq, uint32_t id);

// The bytes of one record inside a reply: read it once into a scratch object to check it,
// keep its bytes, and read them into the live object once the whole reply has been read,
// so a record that is re-read in place (the day state) loses nothing when the reply fails.
class KeptRecord {
public:
    template <typename Record>
    void Take(protocol::MessageReader& in, Record& scratch) {
        const int32_t start = in.Offset();
        scratch.ReadData(in.Buffer());
        const auto all = in.Buffer().Bytes();
        bytes_.assign(all.begin() + start, all.begin() + in.Offset());
    }
    template <typename Record>
    void ReadInto(Record& live) const {
        transport::QvBuffer copy;
        copy.WriteData(bytes_);
        live.ReadData(copy);
    }

private:
    std::vector<uint8_t> bytes_;
};

namespace detail {
bool SubmitGame(transport::QvNwkPacket& packet);
void OpenRewards(std::string_view title, screens::UIRewardPanel::Rewards counts);
}  // namespace detail

template <typename Write>
bool SendGame(uint32_t id, transport::QvNwkPacketType kind, Write write) {
    transport::QvNwkPacket packet(kind);
    packet.SetPacketID(id);
    write(packet);
    return detail::SubmitGame(packet);
}

template <typename Items>
void ShowRewards(std::string_view title, const Items& items) {
    screens::UIRewardPanel::Rewards counts;
    for (const auto& [itemId, count] : items)
        counts[itemId] += count;
    detail::OpenRewards(title, std::move(counts));
}

}  // namespace arpg::net
