/*
 * Feeds enter-game replies to the hub and checks what they leave behind: the player in memory, the
 * account fields, the popup, the creation screen and a pending scene load. Replies are written
 * with the protocol's own writers in the order token-check head, role head, offline award, player
 * record, and are dispatched synchronously, so results can be checked right after Deliver. The
 * later tests go the other way and read the packets that the hub sends to a scripted game server.
 * The tables must be loaded before a reply is delivered, and the static state is put back after
 * each test.
 */
#include "net/EnterGame.h"

#include <gtest/gtest.h>

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "NetTestSupport.h"
#include "battle/GameManage2d.h"
#include "framework/IllegalWordsDetection.h"
#include "gamedata/StartupTables.h"
#include "gamedata/format/TableRegistry.h"
#include "gamedata/mapDBModel.h"
#include "model/PlayerData.h"
#include "model/SysBasicCfg.h"
#include "model/UserData.h"
#include "net/AccountInfo.h"
#include "net/NetworkDefine.h"
#include "net/NetworkDispatcher.h"
#include "platform/engine/Scenes.h"
#include "platform/engine/World.h"
#include "protocol/GameReplies.h"
#include "screens/UIBag.h"
#include "screens/UICreateTribe.h"
#include "screens/UIIErrorInfoPanel.h"

namespace arpg::net {
namespace {

using namespace std::chrono_literals;
using transport::QvBuffer;
using transport::QvNwkPacket;

// Used at both ends: the player records are written with it, and the creation test expects it as
// the version number in the enter request.
constexpr int32_t kVersion = 20261231;

// The player the server sends: two pieces in the bag (the first worn), a stack, a
// skill, an advert time and no current map.
model::PlayerData SamplePlayer() {
    model::PlayerData p;
    p.playerEntity.Id = 42;
    p.playerEntity.name = "无名剑客";
    p.MainRoleEntity.name = "无名剑客";
    p.MainRoleEntity.level = 3;
    p.MainRoleEntity.profession = 1;
    // A worn slot holds the Id of a piece, not its equipId. 30000001 is the first piece made
    // below, whose equipId is 10101.
    p.MainRoleEntity.equips[0] = 30000001;
    for (int i = 0; i < 2; ++i) {
        auto piece = std::make_unique<model::EquipEntity>();
        piece->Id = 30000001 + i;
        piece->equipId = 10101 + i;
        p.equipEntities.push_back(std::move(piece));
    }
    // This stack is the player's coin: after loading, getCoin returns its 500.
    p.itemEntities.push_back(std::make_unique<model::ItemEntity>(1002, 500));
    // Keep exactly one skill. The test that damages the skill count finds it by stepping back over
    // this single entry from the end of the reply.
    p.skillEntities.push_back(std::make_unique<model::SkillEntity>(1001, 1));
    p.stateEntity.AdTime = runtime::DateTime{2027, 1, 5, 6, 0, 0, 0};
    return p;
}

model::OfflineAward SampleAward() {
    model::OfflineAward a;
    a.time = 3600;
    a.cion = 1200;
    a.exp = 340;
    // The same item id as the coin stack, on purpose or not, shows that entering keeps the award
    // apart: the coin count stays 500 and does not become 505.
    a.Items[1002] = 5;
    return a;
}

// The defaults describe a successful entry with a role, so a test changes only the field it is
// about. The role id 77 differs from the player's Id 42, which lets a check tell the two apart.
struct ReplyHead {
    bool ok = true;
    int32_t roleId = 77;
    // Half a day past 46390, and so different from the advert time in the sample player's state
    // (46392.25). The first-entry test can therefore tell which of the two was kept.
    double adVipDate = 46390.5;
    bool hasRole = true;
    int32_t ban = 0;
    std::string message;
};

// Leaves ok and hasRole true, so the reply still carries a complete award and player record, and
// the test shows that these are not loaded.
ReplyHead Banned(int32_t ban, std::string message) {
    ReplyHead head;
    head.ban = ban;
    head.message = std::move(message);
    return head;
}

// Reply 10000 as the game server writes it, through the protocol's writers.
QvNwkPacket EnterReply(const ReplyHead& head, model::PlayerData player = SamplePlayer(),
                       const model::OfflineAward& award = SampleAward()) {
    QvNwkPacket reply(transport::NPT_ACK);
    reply.SetPacketID(EnterGame::kValidateLoginTokenId);
    protocol::WriteTokenCheckHead(reply, {head.ok, head.roleId, head.adVipDate, head.hasRole});
    // Without success or without a role the server's reply ends here, after a payload of 14 bytes:
    // 1 for ok, 4 for the role id, 8 for the date and 1 for the role flag.
    if (!head.ok || !head.hasRole) return reply;
    protocol::WriteRoleHead(reply, {"unused", head.ban, head.message});
    award.WriteData(reply);
    player.WriteData(reply, kVersion);
    return reply;
}

// The count n starts at the first byte of the packet, header included, so a cut inside the payload
// has to add _DataPos.
QvNwkPacket FirstBytes(const QvNwkPacket& whole, size_t n) {
    QvNwkPacket cut;
    cut.WriteData(whole.Bytes().first(n));
    return cut;
}

class EnterGameWorld : public nettest::NetWorld {
protected:
    void SetUp() override {
        NetWorld::SetUp();
        // The table registry is static, so it is emptied first to keep tables of an earlier test
        // out of this one.
        format::TableRegistry::ResetAllForTests();
        model::SysBasicCfg::Init();
        (void)gamedata::LoadStartupTables();
        model::SysBasicCfg::ClientInit();
        // The empty loader is enough, because the tests only look at whether a load of this scene
        // is pending.
        engine::Scenes::Register(EnterGame::kGameScene, [] {});
        popup = &engine::World::Create("popup").Add<screens::UIIErrorInfoPanel>();
        creation = &engine::World::Create("creation").Add<screens::UICreateTribe>();
        hub = &engine::World::Create("NetworkDispatcher").Add<NetworkDispatcher>();
        RegisterEnterGameParsers(*hub);
    }
    // The tables and the word list are static and would otherwise reach the next test; an empty
    // list means that no name is refused.
    void TearDown() override {
        format::TableRegistry::ResetAllForTests();
        framework::IllegalWordsDetection::Init(std::vector<std::string>{});
        NetWorld::TearDown();
    }

    // Hands a reply to the hub as the socket layer would: read offset at the payload,
    // with the request it answers.
    void Deliver(QvNwkPacket reply) {
        reply.SetReadOffset(QvNwkPacket::_DataPos);
        transport::NetworkEvent evt;
        evt.Type = transport::NetworkEventType::PacketRecieve;
        evt.Packet = std::move(reply);
        evt.Request = QvNwkPacket(transport::NPT_REQUEST);
        evt.Request->SetPacketID(EnterGame::kValidateLoginTokenId);
        // Pushing only queues the event. The parser runs inside DispatchEvent, so its effects are
        // complete when Deliver returns.
        hub->PushEvent(std::move(evt));
        hub->DispatchEvent();
    }

    // Puts the popup back to an empty message, so the next text it shows can be told.
    void ClearPopup() { popup->OpenPanel(""); }

    // Connects the hub to `peer` playing the game server.
    void ConnectGame(support::LoopbackPeer& peer) {
        ServerInfo::SetGameServerCurrent(ServerAt(peer.Port()));
        ASSERT_TRUE(hub->ConnectGameServer(ServerInfo::GameServerCurrent(), false));
        ASSERT_TRUE(PumpUntil([this] { return hub->HasGameConnection(); }));
    }

    screens::UIIErrorInfoPanel* popup = nullptr;
    screens::UICreateTribe* creation = nullptr;
    NetworkDispatcher* hub = nullptr;
};

// Registering a second time must leave the number of ids as it was, so setup code may run twice.
TEST_F(EnterGameWorld, ParsersAreRegisteredOnceForBothIds) {
    EXPECT_TRUE(hub->HasParser(EnterGame::kValidateLoginTokenId));
    EXPECT_TRUE(hub->HasParser(EnterGame::kCreateTribeId));
    const size_t count = hub->ParserIds().size();
    RegisterEnterGameParsers(*hub);
    EXPECT_EQ(hub->ParserIds().size(), count);
}

TEST_F(EnterGameWorld, NotOkEndsTheParseWithNothingShown) {
    ReplyHead head;
    head.ok = false;
    Deliver(EnterReply(head));
    // The head carries role id 77 even here, so 0 shows that nothing after the ok flag was stored.
    EXPECT_EQ(AccountInfo::TribeInstID, 0);
    EXPECT_FALSE(popup->IsShowing());
    EXPECT_FALSE(creation->IsShowing());
    EXPECT_FALSE(engine::Scenes::LoadPending());
}

// The one role id in the head is stored both as TribeInstID and as AccountID. With no player
// record to read an advert time from, the date in the head is the one kept.
TEST_F(EnterGameWorld, AccountWithoutRoleOpensCharacterCreation) {
    ReplyHead head;
    head.roleId = 91;
    head.adVipDate = 46001.25;
    head.hasRole = false;
    Deliver(EnterReply(head));
    EXPECT_TRUE(creation->IsShowing());
    EXPECT_EQ(AccountInfo::TribeInstID, 91);
    EXPECT_EQ(AccountInfo::AccountID, 91);
    EXPECT_DOUBLE_EQ(AccountInfo::ADVipDate, 46001.25);
    EXPECT_FALSE(popup->IsShowing());
    EXPECT_EQ(model::UserData::Instance(), nullptr);
    EXPECT_FALSE(engine::Scenes::LoadPending());
}

TEST_F(EnterGameWorld, BanOrServerMessageOpensTheFatalPopupAndLoadsNoPlayer) {
    struct Case {
        const char* name;
        ReplyHead head;
        std::string shown;
    };
    const Case cases[] = {
        {"ban", Banned(1, ""), EnterGame::kBannedText},
        {"ban wins over message", Banned(3, "维护中"), EnterGame::kBannedText},
        {"message", Banned(0, "服务器维护中"), "服务器维护中"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The first two cases show the same text, so without clearing it the second could pass on
        // what the first left behind.
        ClearPopup();
        Deliver(EnterReply(c.head));
        EXPECT_EQ(popup->Message(), c.shown);
        EXPECT_EQ(model::UserData::Instance(), nullptr);
        EXPECT_FALSE(engine::Scenes::LoadPending());
    }
}

TEST_F(EnterGameWorld, FirstEntryFillsThePlayerAndLoadsTheGameScene) {
    Deliver(EnterReply({}));
    EXPECT_FALSE(popup->IsShowing()) << popup->Message();
    auto* user = model::UserData::Instance();
    ASSERT_NE(user, nullptr);
    ASSERT_NE(user->GamePlayer, nullptr);
    EXPECT_TRUE(user->isLoadPlayer);
    model::GamePlayer& gp = *user->GamePlayer;
    EXPECT_EQ(gp.getId(), 42);
    EXPECT_EQ(gp.getName(), "无名剑客");
    EXPECT_EQ(gp.getLevel(), 3);
    // Comes from the stack of item 1002 in the sample player, not from the award's cion of 1200.
    EXPECT_EQ(gp.getCoin(), 500);
    model::PlayerData& data = gp.getPlayerData();
    ASSERT_EQ(data.getEquipEntities().size(), 2u);
    // Pieces and the main role carry their recomputed totals.
    for (const auto& piece : data.getEquipEntities())
        EXPECT_FALSE(piece->attribute.isEmpty()) << piece->equipId;
    EXPECT_FALSE(data.getMainRole().getAttribute().isEmpty());
    EXPECT_EQ(user->offlineAward.time, 3600);
    EXPECT_EQ(user->offlineAward.cion, 1200);
    EXPECT_EQ(user->offlineAward.Items.at(1002), 5);
    EXPECT_EQ(AccountInfo::TribeInstID, 77);
    // The advert-free end is the state's advert time, not the reply's field:
    // 2027-01-05 06:00 is OLE day 46392.25.
    EXPECT_DOUBLE_EQ(AccountInfo::ADVipDate, 46392.25);
    EXPECT_TRUE(engine::Scenes::LoadPending());
    EXPECT_EQ(engine::Scenes::PendingName(), EnterGame::kGameScene);
}

// The first reply builds the player and asks for the game scene. The second arrives with a bag
// screen and a battle manager in the world, and must swap in the new player without asking for the
// scene again.
TEST_F(EnterGameWorld, ReconnectionInTheGameReplacesThePlayerAndRestartsTheBattleWithoutReload) {
    Deliver(EnterReply({}));
    engine::Scenes::CancelLoad();  // the game scene is up; its load is not carried out here
    engine::World::Create("bag").Add<screens::UIBag>();
    engine::World::Create("battle").Add<battle::GameManage2d>();
    model::GamePlayer* before = model::UserData::Instance()->GamePlayer.get();

    model::PlayerData second = SamplePlayer();
    // Level 9 instead of the sample's 3 makes the second record recognisable after the swap.
    second.MainRoleEntity.level = 9;
    Deliver(EnterReply({}, std::move(second)));
    EXPECT_FALSE(engine::Scenes::LoadPending());
    auto* user = model::UserData::Instance();
    ASSERT_NE(user->GamePlayer.get(), nullptr);
    EXPECT_NE(user->GamePlayer.get(), before);
    EXPECT_EQ(user->GamePlayer->getLevel(), 9);
    // The battle manager's re-entry put the player on the lowest map, as the sample
    // player has none.
    EXPECT_EQ(user->GamePlayer->getPlayerData().stateEntity.getCurBattleMap(),
              gamedata::mapEntity::getMinMapId());
}

TEST_F(EnterGameWorld, UnreadableRecordShowsTheLoadFailureAndKeepsThePlayerAsItWas) {
    const QvNwkPacket whole = EnterReply({});
    // Header plus 1 + 4 + 8 + 1 bytes, the first place where a reply with a role differs from one
    // without. Cutting exactly here leaves a head that promises a role and nothing after it.
    const size_t headEnd = size_t(QvNwkPacket::_DataPos) + 1 + 4 + 8 + 1;
    // Cuts inside the head, the texts, the offline award and the player record.
    const size_t cuts[] = {
        size_t(QvNwkPacket::_DataPos) + 3, headEnd, headEnd + 9, headEnd + 30, headEnd + 60,
        size_t(whole.GetAllDataSize()) - 1};
    for (size_t cut : cuts) {
        SCOPED_TRACE(cut);
        ClearPopup();
        Deliver(FirstBytes(whole, cut));
        EXPECT_EQ(popup->Message(), EnterGame::kLoadRoleFailedText);
        // No player object may exist after a failed read, not even a partly filled one.
        EXPECT_EQ(model::UserData::Instance(), nullptr);
        EXPECT_FALSE(engine::Scenes::LoadPending());
    }

    // Bytes after the player record: the reply is not the layout it claims to be.
    QvNwkPacket extra = EnterReply({});
    // Moves the write position to the end, so that the extra byte is appended and overwrites
    // nothing.
    extra.SetWriteOffsetEnd();
    extra.Write(uint8_t{0});
    ClearPopup();
    Deliver(std::move(extra));
    EXPECT_EQ(popup->Message(), EnterGame::kLoadRoleFailedText);
    EXPECT_EQ(model::UserData::Instance(), nullptr);

    // A player already in memory stays whole when the next record cannot be read.
    Deliver(EnterReply({}));
    engine::Scenes::CancelLoad();  // the game scene is up; its load is not carried out here
    model::GamePlayer* loaded = model::UserData::Instance()->GamePlayer.get();
    model::PlayerData negative = SamplePlayer();
    QvNwkPacket bad = EnterReply({}, std::move(negative));
    // 12 is the 4-byte count plus the single 8-byte entry. This holds only while the skill list is
    // the last thing in the record and SamplePlayer has one skill.
    bad.SetWriteOffset(bad.GetAllDataSize() - 12);  // the skill list's count, before its one 8-byte entry
    bad.Write(int32_t(-1));
    ClearPopup();
    Deliver(std::move(bad));
    EXPECT_EQ(popup->Message(), EnterGame::kLoadRoleFailedText);
    // The same object with the same level: a record that fails to parse must not replace or touch
    // the loaded player.
    EXPECT_EQ(model::UserData::Instance()->GamePlayer.get(), loaded);
    EXPECT_EQ(loaded->getLevel(), 3);
    EXPECT_FALSE(engine::Scenes::LoadPending());
}

TEST_F(EnterGameWorld, EnterRequestCarriesTheVersionAsANumberAndRefusesOneThatIsNot) {
    support::LoopbackPeer peer(NetworkDefine::Node::GameServer);
    ConnectGame(peer);
    struct Case {
        const char* text;
        std::optional<int32_t> sent;
    };
    // The dots are dropped and the digits joined, so 1.2.3 becomes 123. Letters or a text with no
    // digits are refused, and so is 99999.99999, since 9999999999 is above the 32-bit limit of
    // 2147483647.
    const Case cases[] = {
        {"2026.12.31", 20261231}, {"1.2.3", 123},        {"1.2.beta", std::nullopt},
        {"", std::nullopt},       {"...", std::nullopt}, {"99999.99999", std::nullopt},
    };
    size_t sentSoFar = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        ClearPopup();
        hub->SetVersionText(c.text);
        // The return value tells whether the request was sent, which must agree with the popup: a
        // refusal shows a text, a success leaves it empty.
        EXPECT_EQ(hub->SubmitValidateLoginToken("tok", true, false), c.sent.has_value());
        if (!c.sent) {
            EXPECT_FALSE(popup->Message().empty());
            continue;
        }
        EXPECT_EQ(popup->Message(), "");
        ++sentSoFar;
        ASSERT_TRUE(PumpUntil([&] { return peer.CountOf(EnterGame::kValidateLoginTokenId) == sentSoFar; }));
        // A reference, not a copy: these reads move the offset of the stored packet, which works
        // because each packet is read once.
        auto& got = peer.Received().back().Packet;
        EXPECT_EQ(got.ReadString(), "tok");
        EXPECT_EQ(got.ReadInt32(), *c.sent);
        EXPECT_TRUE(got.ReadBoolean());
        EXPECT_FALSE(got.ReadBoolean());
    }
    (void)peer.WaitFor(0xFFFFFFFF, 150ms);  // nothing else arrives late
    // Still the number of accepted versions, 2, so none of the refused ones sent a request late.
    EXPECT_EQ(peer.CountOf(EnterGame::kValidateLoginTokenId), sentSoFar);
}

TEST_F(EnterGameWorld, CreationRequestThenItsReplySendsTheEnterRequestAgain) {
    support::LoopbackPeer peer(NetworkDefine::Node::GameServer);
    ConnectGame(peer);
    AccountInfo::TribeInstID = 77;
    AccountInfo::Token = "stored-token";
    ASSERT_TRUE(EnterGame::SubmitCreateTribe(2, "无名猎手"));
    const transport::NetworkEvent* request = peer.WaitFor(EnterGame::kCreateTribeId);
    ASSERT_NE(request, nullptr);
    QvNwkPacket create = request->Packet;
    create.SetReadOffset(QvNwkPacket::_DataPos);
    EXPECT_EQ(create.GetPacketType(), transport::NPT_REQUEST);
    // The payload order differs from the argument order: role id first, then the name, then the
    // profession that was passed first.
    EXPECT_EQ(create.ReadInt32(), 77);
    EXPECT_EQ(create.ReadString(), "无名猎手");
    EXPECT_EQ(create.ReadInt32(), 2);

    // The answer alone triggers the next step: its parser sends the enter request with the stored
    // token, without any call from the test.
    peer.Answer(request->Packet, [](QvNwkPacket& ack) { ack.Write(int32_t(0)); });
    ASSERT_TRUE(PumpUntil([&] { return peer.CountOf(EnterGame::kValidateLoginTokenId) == 1; }));
    QvNwkPacket& enter = peer.Received().back().Packet;
    EXPECT_EQ(enter.ReadString(), "stored-token");
    EXPECT_EQ(enter.ReadInt32(), kVersion);
    // A fresh entry and not a reconnection, but with the role flag set, as the role now exists.
    EXPECT_FALSE(enter.ReadBoolean());  // reconnect
    EXPECT_TRUE(enter.ReadBoolean());   // data
}

TEST_F(EnterGameWorld, CreationConfirmChecksTheNameAndActsOnceEveryThreeSeconds) {
    support::LoopbackPeer peer(NetworkDefine::Node::GameServer);
    ConnectGame(peer);
    // The forbidden word is only a part of the name tried below, so the check has to look inside
    // names and not just compare whole ones.
    framework::IllegalWordsDetection::Init(std::vector<std::string>{"管理员"});
    Advance(screens::UICreateTribe::kConfirmInterval + 0.1);
    EXPECT_FALSE(creation->OnClickConfirm(1, "大管理员"));  // refused with a toast
    // The name is acceptable, so this refusal can only come from the interval: a refused confirm
    // starts the wait just as a successful one does.
    EXPECT_FALSE(creation->OnClickConfirm(1, "无名剑客"));  // too soon after the last confirm
    Advance(screens::UICreateTribe::kConfirmInterval + 0.1);
    EXPECT_FALSE(creation->OnClickConfirm(1, ""));
    Advance(screens::UICreateTribe::kConfirmInterval + 0.1);
    EXPECT_TRUE(creation->OnClickConfirm(1, "无名剑客"));
    ASSERT_NE(peer.WaitFor(EnterGame::kCreateTribeId), nullptr);
    // Four clicks, one request: the forbidden name, the early click and the empty name sent
    // nothing.
    EXPECT_EQ(peer.CountOf(EnterGame::kCreateTribeId), 1u);
}

}  // namespace
}  // namespace arpg::net
