#pragma once
// The fixture of the game-request tests: the start-up tables, a logged-in player, the
// network hub with its parsers, the battle manager and the screens the replies call
// (each records what it was asked), and a way to hand the hub a reply as the socket
// layer would. A scripted game server (LoopbackPeer) receives what the senders send.

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "NetTestSupport.h"
#include "net/transport/QvNwkPacket.h"

namespace arpg {
namespace battle {
class GameManage2d;
}
namespace framework {
class UIMessage;
}
namespace model {
class GamePlayer;
}
namespace net {
class NetworkDispatcher;
}
namespace screens {
class UIMain;
class UIPVE;
class UIPVPPanel;
class UIRankListPanel;
class UIRewardPanel;
}  // namespace screens
}  // namespace arpg

namespace arpg::nettest {

class BattleReplyWorld : public NetWorld {
public:
    // The payload of a reply or a message, as the server writes it.
    using Fill = std::function<void(transport::QvBuffer&)>;
    [[nodiscard]] static std::vector<uint8_t> Payload(const Fill& fill);

protected:
    // The version the player records are written with (every field present).
    static constexpr int32_t kVersion = 20261231;

    void SetUp() override;
    void TearDown() override;

    model::GamePlayer& Player();
    // Hands the hub a packet of `kind` and `id` carrying `payload` (read offset at the
    // payload; an acknowledgement comes with the request it answers) and dispatches it.
    void Deliver(transport::QvNwkPacketType kind, uint32_t id, std::span<const uint8_t> payload);
    [[nodiscard]] std::string ToastText() const;
    // Empties the toast, so the next text shown can be told.
    void ClearToast();

    // Everything a reply may change: the player's whole record, the arena opponent, the
    // battle manager and what each screen was asked. Equal snapshots: nothing changed.
    [[nodiscard]] std::string Snapshot();

    // One sender's golden packet: what `send` must put on the game channel.
    struct SentCase {
        const char* name;
        std::function<void()> send;
        uint32_t id;
        transport::QvNwkPacketType kind;
        std::vector<uint8_t> payload;  // laid by hand from the message's field list
    };
    // Connects the hub to a scripted game server, runs each case's sender and checks the
    // kind and payload of the packet that arrives.
    void ExpectSent(std::span<const SentCase> cases);

    net::NetworkDispatcher* hub = nullptr;
    battle::GameManage2d* battle = nullptr;
    screens::UIMain* hubScreen = nullptr;
    screens::UIPVE* maps = nullptr;
    screens::UIPVPPanel* arena = nullptr;
    screens::UIRankListPanel* ranks = nullptr;
    screens::UIRewardPanel* rewards = nullptr;
    framework::UIMessage* toast = nullptr;
};

// Little-endian bytes of hand-laid fields, for golden vectors.
class Bytes {
public:
    Bytes& I32(int32_t v);
    Bytes& I64(int64_t v);
    Bytes& F64(double v);
    Bytes& U8(uint8_t v);
    // A text of ASCII characters: i32 units + 1, UTF-16LE units, 00 00.
    Bytes& Ascii(std::string_view text);
    [[nodiscard]] const std::vector<uint8_t>& Get() const { return bytes_; }

private:
    std::vector<uint8_t> bytes_;
};

}  // namespace arpg::nettest
