/*
 * Reaches the screens, the battle, the user data and the network hub through their Instance()
 * calls and does without the ones that return null, so a reply can still update the model while a
 * screen is closed. Model writes such as SetStack and redraws such as RedrawBagFor are separate
 * calls, and the caller makes the write first so that the redraw shows the new value.
 */
#include "net/GameReply.h"

#include "battle/GameManage2d.h"
#include "framework/MessageExtension.h"
#include "gamedata/EquipTables.h"
#include "model/PlayerUtil.h"
#include "model/UserData.h"
#include "net/NetworkDispatcher.h"
#include "platform/runtime/Log.h"
#include "protocol/Catalogue.h"
#include "screens/UIBag.h"
#include "screens/UIRewardPanel.h"

namespace arpg::net {

model::GamePlayer* ReplyPlayer(uint32_t id) {
    auto* user = model::UserData::Instance();
    if (user && user->GamePlayer) return user->GamePlayer.get();
    runtime::LogWarn("reply {} ({}) arrived before the player was loaded; nothing applied", id,
                     protocol::MessageName(id));
    return nullptr;
}

void Toast(std::string_view text) {
    framework::MessageExtension::DisplayMessage(text);
}

// The totals are recomputed before the battle is told, so UpDatePlayer runs on a refreshed main
// role. The two steps are checked separately: without a running battle only the totals change.
void FlushAtt() {
    if (auto* user = model::UserData::Instance(); user && user->GamePlayer) {
        model::GamePlayer& player = *user->GamePlayer;
        model::PlayerUtil::refreshAttribute(&player, player.getPlayerData().getMainRole());
    }
    if (auto* battle = battle::GameManage2d::Instance()) battle->UpDatePlayer();
}

// The count is a total and not a difference: a stack of 5 given 3 becomes 3, not 8. A count of 0
// leaves the entry in the list with nothing in it.
void SetStack(model::PlayerData& data, int32_t itemId, int64_t count) {
    if (model::ItemEntity* stack = data.getItemByItemId(itemId)) {
        stack->itemCount = count;
        return;
    }
    data.addItemEntity(std::make_unique<model::ItemEntity>(itemId, count));
}

int32_t PartOf(const model::EquipEntity& piece) {
    const auto* row = gamedata::equipCfgDBModel::Instance().Get(piece.equipId);
    return row ? row->part : 0;
}

void RedrawBagFor(model::GamePlayer& player, const model::EquipEntity& piece) {
    auto* bag = screens::UIBag::Instance();
    if (!bag) return;
    if (piece.IsEquip(player)) {
        (void)bag->FlushEquip(PartOf(piece));
    } else {
        bag->Flush();
    }
}

namespace detail {

bool SubmitGame(transport::QvNwkPacket& packet) {
    auto* hub = NetworkDispatcher::Instance();
    return hub && hub->SubmitRequestToGameServer(packet);
}

void OpenRewards(std::string_view title, screens::UIRewardPanel::Rewards counts) {
    if (auto* popup = screens::UIRewardPanel::Instance()) popup->OpenPanel(title, std::move(counts));
}

}  // namespace detail

void AddParsers(NetworkDispatcher& hub, std::span<const std::pair<uint32_t, DgtParsePacket>> parsers) {
    for (const auto& [id, parser] : parsers) {
        // Checking each id first makes a second registration on the same hub harmless to the
        // parsers already there.
        if (!hub.HasParser(id)) hub.AddParser(id, parser);
    }
}

protocol::MessageReader RequestReader(transport::QvNwkPacket* pkt_rq, uint32_t id) {
    if (!pkt_rq) throw protocol::MalformedMessage(id, 0, "the reply answers no request");
    return protocol::MessageReader(*pkt_rq, id);
}

}  // namespace arpg::net
