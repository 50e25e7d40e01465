#pragma once
// The fixture of the game-request tests: the start-up tables, a logged-in player with a few
// pieces and stacks, the network hub with its parsers, the battle manager and every screen
// the replies call (each records what it was asked), a way to hand the hub a reply as the
// socket layer would, and a scripted game server (LoopbackPeer) that receives what the
// senders send.

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "NetTestSupport.h"
#include "battle/GameManage2d.h"
#include "framework/UIMessage.h"
#include "model/GamePlayer.h"
#include "net/NetworkDispatcher.h"
#include "net/transport/QvNwkPacket.h"
#include "screens/UIBag.h"
#include "screens/UIEquipBaptize.h"
#include "screens/UIEquipInfo.h"
#include "screens/UIEquipSmeltCreatePanel.h"
#include "screens/UIMailListPanel.h"
#include "screens/UIMain.h"
#include "screens/UIPVE.h"
#include "screens/UIPVPPanel.h"
#include "screens/UIPlayerInfo.h"
#include "screens/UIRankListPanel.h"
#include "screens/UIRewardPanel.h"
#include "screens/UIRongLianPanel.h"
#include "screens/UISellMorePanel.h"
#include "screens/UIShopPanel.h"
#include "screens/UITipPanel.h"
#include "screens/UIXiLianPoolPanel.h"
#include "screens/UIXiuXing.h"

namespace arpg::nettest {

// The payload of a reply, a request or a message, as its writer lays it.
using Fill = std::function<void(transport::QvBuffer&)>;

// The bytes `fill` writes.
[[nodiscard]] std::vector<uint8_t> Payload(const Fill& fill);

// One mail laid by hand: id 8, proto 3, owner 42, personal, read, created OLE 46000.5,
// from role 7 "gm", title "hi", content "", object type 4 with object id 10101 (a piece
// of equipment), rewards ids [1002, 10102] (a piece) and counts [50].
[[nodiscard]] std::vector<uint8_t> HandLaidMail();

// One successful reply of an id, with the request it answers.
struct ReplyCase {
    const char* name;
    uint32_t id;
    Fill reply;
    Fill request = {};
    bool changesPlayer = true;
};

// One sender's golden packet: `send` must put `payload` on the game channel under `id`,
// as a message when the catalogue makes the id one-way, else as a request.
struct SentCase {
    const char* name;
    std::function<bool()> send;
    uint32_t id;
    std::vector<uint8_t> payload;  // laid by hand from the message's field list
};

class GameReplyWorld : public NetWorld {
protected:
    // The version the player records are written with (every field present).
    static constexpr int32_t kVersion = 20261231;
    // The player: level 10 warrior; bag pieces 501 (equipment 10101, part 1, worn) and
    // 502 (10201, part 2); storage piece 601 (10102); coin 1000, gold 50, 7 enhance stones.
    static constexpr int64_t kWorn = 501;
    static constexpr int64_t kLoose = 502;
    static constexpr int64_t kStored = 601;

    void SetUp() override;
    void TearDown() override;

    [[nodiscard]] model::GamePlayer& Player() const;
    [[nodiscard]] model::PlayerData& Data() const { return Player().getPlayerData(); }
    // The player's whole record as the server would send it: equal records, equal models.
    [[nodiscard]] std::vector<uint8_t> PlayerRecord() const;
    // Everything a reply may change: the player's record, the arena opponent, the battle
    // manager, what each screen was asked and the toast. Equal snapshots: nothing changed.
    [[nodiscard]] std::string Snapshot() const;

    // Hands the hub a packet of `kind` and `id` carrying `payload` (read offset at the
    // payload; an acknowledgement comes with the request `request` writes) and dispatches it.
    void Deliver(transport::QvNwkPacketType kind, uint32_t id, std::span<const uint8_t> payload,
                 const Fill& request = {});
    // The same for an acknowledgement whose payload `reply` writes.
    void Deliver(uint32_t id, const Fill& reply, const Fill& request = {});
    // Delivers the reply cut at every length short of whole, then with one byte too many:
    // none of them may change the player or redraw the bag.
    void ExpectBrokenRepliesChangeNothing(uint32_t id, const Fill& reply, const Fill& request = {});
    // Delivers `payload` cut at every length from `from` short of whole, then with one byte
    // too many: none of them may change the snapshot.
    void ExpectCutPayloadsChangeNothing(transport::QvNwkPacketType kind, uint32_t id,
                                        std::vector<uint8_t> payload, size_t from = 0);

    [[nodiscard]] std::string ToastText() const;
    // Empties the toast, so the next text shown can be told.
    void ClearToast();

    // Connects the hub to the scripted game server, then sends each case and compares the
    // packet it received with the case.
    void ExpectSent(std::span<const SentCase> cases);
    void ExpectSent(std::initializer_list<SentCase> cases) {
        ExpectSent(std::span(cases.begin(), cases.size()));
    }
    // Connects the hub to the scripted game server (once).
    void ConnectPeer();

    support::LoopbackPeer peer{100};
    net::NetworkDispatcher* hub = nullptr;
    battle::GameManage2d* battle = nullptr;
    framework::UIMessage* toast = nullptr;
    screens::UIBag* bag = nullptr;
    screens::UITipPanel* tip = nullptr;
    screens::UIMain* hubScreen = nullptr;
    screens::UIPVE* maps = nullptr;
    screens::UIPVPPanel* arena = nullptr;
    screens::UIRankListPanel* ranks = nullptr;
    screens::UIRewardPanel* rewards = nullptr;
    screens::UIShopPanel* shop = nullptr;
    screens::UIPlayerInfo* profile = nullptr;
    screens::UIXiuXing* xiuXing = nullptr;
    screens::UIEquipInfo* info = nullptr;
    screens::UIEquipBaptize* baptize = nullptr;
    screens::UISellMorePanel* sale = nullptr;
    screens::UIXiLianPoolPanel* pool = nullptr;
    screens::UIRongLianPanel* smelt = nullptr;
    screens::UIEquipSmeltCreatePanel* forge = nullptr;
    screens::UIMailListPanel* mailbox = nullptr;

private:
    bool connected_ = false;
};

// Little-endian bytes of hand-laid fields, for golden vectors.
class Bytes {
public:
    Bytes& I32(int32_t v);
    Bytes& I64(int64_t v);
    Bytes& F64(double v);
    Bytes& U8(uint8_t v);
    Bytes& Bool(bool v) { return U8(v ? 1 : 0); }
    // A text as QvBuffer writes it: i32 (UTF-16 units + 1), UTF-16LE units, two zero bytes.
    Bytes& Text(std::u16string_view text);
    Bytes& Raw(std::span<const uint8_t> bytes);
    [[nodiscard]] const std::vector<uint8_t>& Get() const { return bytes_; }

private:
    std::vector<uint8_t> bytes_;
};

}  // namespace arpg::nettest
