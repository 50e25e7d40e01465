// The reply parsers of the equipment, smelting, skill, rank, item, shop and advert requests
// over raw bytes: the bytes are the payload of an acknowledgement and also of the request it
// answers, applied to a logged-in player with the screens the replies redraw. A reply may be
// refused as malformed; anything else escaping a parser, or a crash, is a find.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

#include "battle/GameManage2d.h"
#include "model/UserData.h"
#include "net/EquipRequests.h"
#include "net/ItemRequests.h"
#include "net/NetworkDispatcher.h"
#include "net/SmeltRequests.h"
#include "platform/engine/World.h"
#include "platform/runtime/Log.h"
#include "screens/UIBag.h"
#include "screens/UIPVPPanel.h"
#include "screens/UIRankListPanel.h"
#include "screens/UIRewardPanel.h"
#include "screens/UITipPanel.h"
#include "screens/UIXiLianPoolPanel.h"
#include "screens/UIXiuXing.h"

namespace {

using arpg::transport::QvNwkPacket;
using Parser = void (*)(QvNwkPacket&, QvNwkPacket*);

// Builds the world on the first call and leaves it alone after that, because the initialiser of a
// function-local static runs once per process. The player and screens are therefore shared by
// later inputs, and whatever one input changes in them is still there for the next.
void SetUpOnce() {
    static const bool done = [] {
        arpg::runtime::SetLogLevel(arpg::runtime::LogLevel::Error);
        using arpg::engine::World;
        World::Create("hub").Add<arpg::net::NetworkDispatcher>();
        World::Create("bag").Add<arpg::screens::UIBag>();
        World::Create("tip").Add<arpg::screens::UITipPanel>();
        World::Create("xiuxing").Add<arpg::screens::UIXiuXing>();
        World::Create("battle").Add<arpg::battle::GameManage2d>();
        World::Create("rewards").Add<arpg::screens::UIRewardPanel>();
        World::Create("ranks").Add<arpg::screens::UIRankListPanel>();
        World::Create("arena").Add<arpg::screens::UIPVPPanel>();
        auto& pool = World::Create("pool").Add<arpg::screens::UIXiLianPoolPanel>();
        // Key 0 gets two selected rows with baptize ids 0 and 1, so a reply that walks this pool
        // finds entries instead of an empty list.
        pool.xiLianDic[0] = {{.equipBaptizeId = 0, .isSelected = true, .index = 0},
                             {.equipBaptizeId = 1, .isSelected = true, .index = 1}};
        auto& player = arpg::model::UserData::CreateInstance().NewGamePlayer();
        // The same piece is both owned and worn: it enters the player's equipment list with id 1,
        // and slot 0 of the main role refers to it by that id. Changing one number without the
        // other would leave the slot pointing at no owned piece. The id is set before the move,
        // since the pointer is null afterwards.
        auto piece = std::make_unique<arpg::model::EquipEntity>();
        piece->Id = 1;
        player.getPlayerData().equipEntities.push_back(std::move(piece));
        player.getPlayerData().MainRoleEntity.equips[0] = 1;
        return true;
    }();
    (void)done;
}

QvNwkPacket Packet(arpg::transport::QvNwkPacketType kind, std::span<const uint8_t> bytes) {
    QvNwkPacket packet(kind);
    packet.WriteData(bytes);
    // Puts reading at the data position whatever WriteData did to the offset, so a parser's first
    // read starts there.
    packet.SetReadOffset(packet.GetDataPos());
    return packet;
}

// Builds both packets anew for each parser, because reading moves a packet's offset and the next
// parser must start from the beginning. Catching MalformedPacket alone is what makes a find
// visible: another exception type leaves the fuzz target and ends the run.
void Run(Parser parser, std::span<const uint8_t> bytes) {
    QvNwkPacket reply = Packet(arpg::transport::NPT_ACK, bytes);
    QvNwkPacket request = Packet(arpg::transport::NPT_REQUEST, bytes);
    try {
        parser(reply, &request);
    } catch (const arpg::transport::MalformedPacket&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SetUpOnce();
    const std::span<const uint8_t> bytes(data, size);
    using arpg::net::EquipRequests;
    using arpg::net::ItemRequests;
    using arpg::net::SmeltRequests;
    // The parsers share one signature, so a plain table of function pointers is enough; a parser
    // added here is run with no other change.
    static constexpr Parser kParsers[] = {
        &EquipRequests::OnParseDressRole,   &EquipRequests::OnParseXiLianStart,
        &EquipRequests::OnParseXiLianSave,  &EquipRequests::OnParseLock,
        &EquipRequests::OnParseStorage,     &EquipRequests::OnParseSell,
        &EquipRequests::OnParseBaptize,     &EquipRequests::OnParseEnhance,
        &EquipRequests::OnParseExtend,      &EquipRequests::OnParseSellRate,
        &SmeltRequests::OnParseRongLian,    &SmeltRequests::OnParseSmeltCreate,
        &SmeltRequests::OnParseSmeltInfo,   &SmeltRequests::OnParseSkillUp,
        &SmeltRequests::OnParseRankList,    &ItemRequests::OnParseBuyItem,
        &ItemRequests::OnParseShopBuyInfo,  &ItemRequests::OnParseUseItem,
        &ItemRequests::OnParseAutoUseItem,  &ItemRequests::OnParseChangeJob,
        &ItemRequests::OnParseChangeName,   &ItemRequests::OnParseUseGift,
        &ItemRequests::OnParseOfflineAward, &ItemRequests::OnParseADEnd,
        &ItemRequests::OnParseReadMail,
    };
    // Parsers run in table order on the same player, so a later one sees what the earlier ones
    // changed. Reordering the table can change which input reaches a given state.
    for (Parser parser : kParsers)
        Run(parser, bytes);
    return 0;
}
