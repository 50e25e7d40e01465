/*
 * Takes a player from a checked login token into the game. The token reply either opens character
 * creation or carries the role head and the two long records; creating a character sends the token
 * request again, so both routes end in the same role-reading step. MessageReader and the record
 * readers work on the same packet, which makes the order of reads part of the protocol. The
 * account fields are written as soon as the head is read, while the player model changes only
 * after the whole reply has been read.
 */
#include "net/EnterGame.h"

#include <exception>
#include <memory>

#include "battle/GameManage2d.h"
#include "model/EquipUtil.h"
#include "model/GamePlayer.h"
#include "model/OfflineAward.h"
#include "model/PlayerUtil.h"
#include "model/UserData.h"
#include "net/AccountInfo.h"
#include "net/NetworkDispatcher.h"
#include "platform/engine/Scenes.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/OleDate.h"
#include "protocol/GameReplies.h"
#include "protocol/GameRequests.h"
#include "protocol/MessageReader.h"
#include "screens/UIBag.h"
#include "screens/UICreateTribe.h"
#include "screens/UIIErrorInfoPanel.h"

namespace arpg::net {

namespace {

void Fatal(std::string_view text) {
    if (auto* popup = screens::UIIErrorInfoPanel::Instance()) popup->OpenPanel(text);
}

// Reads the rest of a token-check reply once the account is known to have a role.
// Throws on a record that cannot be read whole; nothing is written to the player
// model before both records have been read and the reply has ended with them.
void ReadRoleAndEnter(protocol::MessageReader& in, transport::QvNwkPacket& pkt) {
    const protocol::RoleHead role = protocol::ReadRoleHead(in);
    // The ban is tested before the message, so a reply with ban 1 and a message shows kBannedText
    // and drops the message. Both refusals return before the records, which are then neither read
    // nor checked for an end.
    if (role.ban > 0) {
        Fatal(EnterGame::kBannedText);
        return;
    }
    if (!role.message.empty()) {
        Fatal(role.message);
        return;
    }

    model::OfflineAward award;
    award.ReadData(pkt);
    auto player = std::make_unique<model::GamePlayer>();
    player->getPlayerData().ReadData(pkt);
    // This must stay ahead of the first write to UserData. The award and the player are still
    // locals here, so an exception drops them and the old player remains.
    in.Finish();

    model::UserData& user = model::UserData::CreateInstance();
    user.offlineAward = std::move(award);
    model::GamePlayer& gp = user.SetGamePlayer(std::move(player));
    model::PlayerData& data = gp.getPlayerData();
    for (auto& piece : data.getStoryEntities())
        model::EquipUtil::refreshAttribute(piece.get());
    for (auto& piece : data.getEquipEntities())
        model::EquipUtil::refreshAttribute(piece.get());
    model::PlayerUtil::refreshAttribute(&gp, data.getMainRole());
    user.isLoadPlayer = true;

    // Replaces the value taken from the reply's head a moment earlier; from here on the date
    // inside the player record counts.
    AccountInfo::ADVipDate = runtime::OleFromDateTime(data.stateEntity.AdTime);

    // The bag screen stands for the game scene. With a bag but no battle object, neither branch
    // runs and only the model has changed.
    if (!screens::UIBag::Instance()) {
        engine::Scenes::Load(EnterGame::kGameScene);
    } else if (auto* battle = battle::GameManage2d::Instance()) {
        // A reconnection inside the game scene: the scene stays, the battle restarts.
        battle->Login();
    }
}

}  // namespace

bool EnterGame::SubmitCreateTribe(int32_t prof, const std::string& name) {
    auto* hub = NetworkDispatcher::Instance();
    if (!hub) return false;
    transport::QvNwkPacket packet(transport::NPT_REQUEST);
    packet.SetPacketID(kCreateTribeId);
    protocol::WriteCreateTribe(packet, {AccountInfo::TribeInstID, name, prof});
    return hub->SubmitRequestToGameServer(packet);
}

void EnterGame::OnParseValidateLoginToken(transport::QvNwkPacket& pkt, transport::QvNwkPacket*) {
    protocol::MessageReader in(pkt);
    try {
        const protocol::TokenCheckHead head = protocol::ReadTokenCheckHead(in);
        if (!head.ok) return;
        AccountInfo::TribeInstID = head.roleId;
        AccountInfo::AccountID = head.roleId;
        AccountInfo::ADVipDate = head.adVipDate;
        if (!head.hasRole) {
            if (auto* creation = screens::UICreateTribe::Instance()) creation->OpenPanel();
            return;
        }
        ReadRoleAndEnter(in, pkt);
    } catch (const std::exception& e) {
        runtime::LogError("enter-game reply cannot be read: {}", e.what());
        Fatal(kLoadRoleFailedText);
    }
}

void EnterGame::OnParseCreateTribe(transport::QvNwkPacket& pkt, transport::QvNwkPacket*) {
    protocol::MessageReader in(pkt);
    (void)in.ReadInt32();
    // The integer above has to be consumed first, or the reply would not end here.
    in.Finish();
    if (auto* hub = NetworkDispatcher::Instance())
        (void)hub->SubmitValidateLoginToken(AccountInfo::Token, false, true);
}

void RegisterEnterGameParsers(NetworkDispatcher& hub) {
    // The two ids are tested separately, so a parser set beforehand for one does not keep the
    // other from being added.
    if (!hub.HasParser(EnterGame::kValidateLoginTokenId))
        hub.AddParser(EnterGame::kValidateLoginTokenId, &EnterGame::OnParseValidateLoginToken);
    if (!hub.HasParser(EnterGame::kCreateTribeId))
        hub.AddParser(EnterGame::kCreateTribeId, &EnterGame::OnParseCreateTribe);
}

}  // namespace arpg::net
