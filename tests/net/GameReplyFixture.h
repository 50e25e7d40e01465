#pragma once
// The fixture of the game-request tests: the sample tables, a logged-in player with a few
// pieces and stacks, the screens the replies redraw, the network hub with its parsers, and
// a scripted game server to catch what the senders write.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "NetTestSupport.h"
#include "battle/GameManage2d.h"
#include "framework/UIMessage.h"
#include "model/GamePlayer.h"
#include "net/NetworkDispatcher.h"
#include "net/transport/QvNwkPacket.h"
#include "screens/UIBag.h"
#include "screens/UITipPanel.h"

namespace arpg::nettest {

using Fill = std::function<void(transport::QvBuffer&)>;

// A request as a sender writes it, and what a scripted game server received.
struct SentCase {
    const char* name;
    std::function<bool()> send;
    uint32_t id;
    std::vector<uint8_t> payload;  // written by hand from the layout
};

class GameReplyWorld : public NetWorld {
protected:
    // The player: level 10 warrior; bag pieces 501 (equipment 10101, part 1, worn) and
    // 502 (10201, part 2); storage piece 601 (10102); coin 1000, gold 50, 7 enhance stones.
    static constexpr int64_t kWorn = 501;
    static constexpr int64_t kLoose = 502;
    static constexpr int64_t kStored = 601;

    void SetUp() override;
    void TearDown() override;

    [[nodiscard]] model::GamePlayer& Player() const;
    [[nodiscard]] model::PlayerData& Data() const { return Player().getPlayerData(); }
    // The player's whole record as the server would send it: equal snapshots, equal models.
    [[nodiscard]] std::vector<uint8_t> Snapshot() const;

    // Hands the hub a reply of `id` written by `reply`, answering a request written by
    // `request`, as the socket layer would, and dispatches it.
    void Deliver(uint32_t id, const Fill& reply, const Fill& request = {});
    // The same with the reply's bytes cut to its first `payloadBytes` payload bytes.
    void DeliverCut(uint32_t id, const Fill& reply, const Fill& request, size_t payloadBytes);
    // Delivers the reply cut at every length short of whole, then with one byte too many:
    // none of them may change the player or redraw the bag.
    void ExpectBrokenRepliesChangeNothing(uint32_t id, const Fill& reply, const Fill& request = {});
    // The payload size of a reply written by `reply`.
    [[nodiscard]] static size_t PayloadSize(const Fill& reply);

    [[nodiscard]] std::string ToastText() const;

    // Connects the hub to the scripted game server, then sends each case and compares the
    // payload it received with the case's bytes.
    void ExpectSent(const std::vector<SentCase>& cases);
    // Connects the hub to the scripted game server (once).
    void ConnectPeer();

    support::LoopbackPeer peer{100};
    net::NetworkDispatcher* hub = nullptr;
    framework::UIMessage* toast = nullptr;
    screens::UIBag* bag = nullptr;
    screens::UITipPanel* tip = nullptr;
    battle::GameManage2d* battle = nullptr;
    bool connected_ = false;
};

// Little-endian bytes of a value, for the hand-written vectors.
std::vector<uint8_t> I32(int32_t v);
std::vector<uint8_t> I64(int64_t v);
std::vector<uint8_t> Bool(bool v);
// A text as QvBuffer writes it: i32 (UTF-16 units + 1), UTF-16LE units, two zero bytes.
std::vector<uint8_t> Text(std::u16string_view v);
std::vector<uint8_t> Cat(std::initializer_list<std::vector<uint8_t>> parts);

}  // namespace arpg::nettest
