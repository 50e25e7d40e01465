// A challenge floor, an arena fight and a mail from the client to the bundled server's
// database: the client's own dispatcher, parsers, battle (shipped tables and templates,
// every fighter under its AI) and screens (shipped layouts) against the server in-process
// on loopback. The server stores the floor passed, the arena's honour, the mail's award and
// the map screen's map, attempts bought and sweeps; the client gets its replies.

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <sstream>
#include <string>

#include "battle/FighterDeath.h"
#include "battle/GameManage2d.h"
#include "battle/HeadlessBattle.h"
#include "framework/UIMessage.h"
#include "model/GamePlayer.h"
#include "model/ItemEntity.h"
#include "model/SysBasicCfg.h"
#include "model/UserData.h"
#include "net/ArenaRequests.h"
#include "net/MapRequests.h"
#include "platform/engine/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/List.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Stage.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextInput.h"
#include "screens/ClientOnServer.h"
#include "screens/GameScreens.h"
#include "screens/StageWidgets.h"
#include "screens/UIBuyPanel.h"
#include "screens/UIMailInfoPanel.h"
#include "screens/UIMailListPanel.h"
#include "screens/UIPVE.h"
#include "screens/UIPVPPanel.h"
#include "screens/UITiaoZhanSaoDangPanel.h"
#include "server/MailCommand.h"
#include "server/PlayerStore.h"
#include "support/BuildPaths.h"

namespace arpg {
namespace {

using Kind = model::BattleType::battleType;
using transport::QvNwkPacket;

constexpr const char* kAccount = "e2e-tower";
constexpr int32_t kFirstFloor = 5201;  // floor 1 of the hunters' tower
constexpr int32_t kHeroLevel = 55;
constexpr int32_t kHunterSkills[] = {2002, 2003, 2004, 2005, 2006};
constexpr double kFightLimitSeconds = 300.0;

// The hub's part in an arena fight: a round a second, the limit checked every frame.
class RoundTicker : public engine::Component {
public:
    void OnFrame() override {
        auto* manager = battle::GameManage2d::Instance();
        if (!manager) return;
        if (engine::Clock::FrameCount() % battle::replay::kFrameRate == 0) manager->AddBattleRound(1);
        if (manager->CheckPvpRound()) timedOut = true;
        for (engine::GameObject* o : engine::World::FindAllByTag(battle::GameManage2d::ZhaoHuanPVPTag))
            opponentSummoned = opponentSummoned || !o->IsDestroyPending();
    }
    bool timedOut = false;
    bool opponentSummoned = false;
};

class FloorArenaEndToEnd : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(battle.Ok()) << battle.Error();
        manager = battle.Manager();
        // The server's character replaces the headless hero; its map battle places no extras.
        if (auto* topUp = manager->Object().Get<battle::replay::MonsterTopUp>()) topUp->rotation.clear();
        session = std::make_unique<screens::ClientOnServer>(kAccount, "塔下猎手", 2);
        ASSERT_TRUE(session->Ok()) << session->error;
        MakeSeasonedHunter();
        arena = &engine::World::Create("arena screen").Add<screens::UIPVPPanel>();
        ticker = &engine::World::Create("hub").Add<RoundTicker>();
        EnterWithTheClient();
    }
    void TearDown() override {
        if (subscription_) battle::FighterDeath::Unsubscribe(subscription_);
        session.reset();
    }

    // Made on a connection of its own, then raised to a level the first floor and the arena
    // take, knowing the hunter's skills (the summon among them).
    void MakeSeasonedHunter() {
        playerId = session->playerId;
        ASSERT_NE(playerId, 0);
        // The pieces the hunter bot wears, worn on the same parts.
        std::unique_ptr<model::PlayerData> outfit;
        for (const server::StoredPlayer& row : session->server.Players().AllPlayers()) {
            auto data = row.accountId < 1 ? server::PlayerStore::Decode(row.record) : nullptr;
            if (data && data->MainRoleEntity.profession == 2 &&
                (!outfit || data->MainRoleEntity.level > outfit->MainRoleEntity.level))
                outfit = std::move(data);
        }
        ASSERT_TRUE(outfit) << "no hunter among the bots";
        ASSERT_TRUE(session->Change([&](model::GamePlayer& player) {
            model::PlayerData& data = player.getPlayerData();
            data.MainRoleEntity.level = kHeroLevel;
            for (const int32_t skill : kHunterSkills)
                (void)data.createSkill(data.MainRoleEntity, skill);
            Wear(*outfit, data);
        })) << session->error;
    }

    // Moves the pieces `from` wears onto the same parts of `to`, with ids of `to`.
    static void Wear(model::PlayerData& from, model::PlayerData& to) {
        for (size_t part = 0; part < from.MainRoleEntity.equips.size(); ++part) {
            const int64_t worn = from.MainRoleEntity.equips[part];
            for (auto& piece : from.equipEntities) {
                if (worn == 0 || !piece || piece->Id != worn) continue;
                piece->Id = to.GetNextItemId();
                to.MainRoleEntity.equips[part] = piece->Id;
                to.equipEntities.push_back(std::move(piece));
            }
        }
    }

    // The client's dispatcher on the game port: the token check reads the player, and the
    // battle enters the player's map as after a reconnection.
    void EnterWithTheClient() {
        ASSERT_TRUE(session->Enter()) << session->error;
        ASSERT_EQ(model::UserData::Instance()->GamePlayer->getId(), playerId);
        const int32_t entered = manager->InitGameCount();
        manager->Login();
        ASSERT_TRUE(PumpUntil([&] { return manager->InitGameCount() > entered; }));
        subscription_ = battle::FighterDeath::Subscribe([this](battle::Status&, battle::FighterSide side) {
            if (side == battle::FighterSide::Opponent) opponentDied = true;
            if (side == battle::FighterSide::Hero) heroDied = true;
        });
    }

    // Frames, each followed by a short wait for the network, until `done` or the wall bound.
    bool PumpUntil(const std::function<bool()>& done) { return session->PumpUntil(done); }
    // Fights at full speed while `fighting` holds, up to the simulated limit.
    bool FightWhile(const std::function<bool()>& fighting) {
        for (double t = 0; t < kFightLimitSeconds && fighting(); t += 1.0)
            battle.Run(1.0);
        return !fighting();
    }
    static model::StateEntity& State() {
        return model::UserData::Instance()->GamePlayer->getPlayerData().getStateEntity();
    }
    std::unique_ptr<model::GamePlayer> Stored() { return session->Stored(); }

    battle::replay::HeadlessBattle battle{20261231};  // first: it loads the tables the server reads
    std::unique_ptr<screens::ClientOnServer> session;
    battle::GameManage2d* manager = nullptr;
    screens::UIPVPPanel* arena = nullptr;
    RoundTicker* ticker = nullptr;
    int32_t playerId = 0;
    bool opponentDied = false;
    bool heroDied = false;

private:
    uint64_t subscription_ = 0;
};

TEST_F(FloorArenaEndToEnd, AFloorWonAndAnArenaFightAgainstABotAreStoredByTheServer) {
    const int32_t playerMap =
        model::UserData::Instance()->GamePlayer->getPlayerData().getStateEntity().curBattleMap;
    EXPECT_TRUE(manager->IsPve());

    // The floor: started by the server's reply, fought by the AIs, reported won.
    ASSERT_TRUE(net::MapRequests::SubmitTiaoZanStart(kFirstFloor));
    ASSERT_TRUE(PumpUntil([&] { return manager->IsTiaoZhan(); }));
    EXPECT_EQ(manager->MapId, kFirstFloor);
    EXPECT_FALSE(manager->TiaoZanEnemys.empty());
    ASSERT_TRUE(FightWhile([&] { return manager->IsTiaoZhan(); })) << "the floor lasted past the limit";
    ASSERT_FALSE(heroDied) << "the hero lost the floor";
    EXPECT_EQ(manager->MapId, playerMap);
    // The end's reply stores the floor on the client too.
    ASSERT_TRUE(PumpUntil([] { return State().TiaoZanMapId == 1; }));
    {
        const auto stored = Stored();
        ASSERT_TRUE(stored);
        EXPECT_EQ(stored->getPlayerData().stateEntity.TiaoZanMapId, 1);  // the floor passed
    }

    // The arena: a bot on offer, its copy placed from the record the server sent, with the
    // skills and pieces the server's bot record carries.
    const int64_t honourBefore = Stored()->GetRongYu();
    ASSERT_TRUE(net::ArenaRequests::GetPVPBattleListRequest());
    ASSERT_TRUE(PumpUntil([&] { return !arena->PVPList.empty(); }));
    // A hunter bot: its copy summons as well.
    int64_t bot = 0;
    for (const model::RankItem& row : arena->PVPList)
        if (row.id != playerId && row.job == 2) bot = row.id;
    ASSERT_NE(bot, 0);
    ASSERT_TRUE(net::ArenaRequests::StartPVPBattleRequest(bot));
    ASSERT_TRUE(PumpUntil([&] { return manager->IsPvp(); }));
    ASSERT_NE(manager->PVP_BattleRole, nullptr);
    EXPECT_TRUE(manager->isInitPvp);
    EXPECT_FALSE(manager->PVP_BattleRole->roleInfo->getSkilsList().empty())
        << "the bot's copy knows no skills";
    ASSERT_TRUE(FightWhile([&] { return manager->IsPvp(); })) << "the arena outlasted its round limit";
    EXPECT_TRUE(ticker->opponentSummoned) << "the bot's copy fought without its summon";
    const bool won = opponentDied && !ticker->timedOut;
    ASSERT_TRUE(
        PumpUntil([&] { return model::UserData::Instance()->GamePlayer->GetRongYu() != honourBefore; }));
    const auto stored = Stored();
    ASSERT_TRUE(stored);
    // The server's honour for a win and for a loss.
    EXPECT_EQ(stored->GetRongYu() - honourBefore, won ? 10 : 2)
        << "opponent died " << opponentDied << ", hero died " << heroDied << ", timed out "
        << ticker->timedOut;
    EXPECT_EQ(model::UserData::Instance()->GamePlayer->GetRongYu(), stored->GetRongYu());
    EXPECT_FALSE(manager->isInitPvp);
    EXPECT_TRUE(manager->IsPve());
}

// The same fight through the arena screen: its opening asks the server for the opponents,
// their rows show what the server sent, and a tap on a bot's row starts the fight.
TEST_F(FloorArenaEndToEnd, TheArenaScreenListsTheServersOpponentsAndARowFightsABot) {
    ASSERT_TRUE(arena->IsBound());
    arena->OpenPanel();
    ASSERT_TRUE(arena->IsShown());
    ASSERT_TRUE(PumpUntil([&] { return !arena->PVPList.empty(); }));
    ASSERT_EQ(arena->_listObj.Count(), static_cast<int32_t>(arena->PVPList.size()));
    int32_t row = -1;
    for (size_t i = 0; i < arena->PVPList.size(); ++i)
        if (arena->PVPList[i].id != playerId && row < 0) row = static_cast<int32_t>(i);
    ASSERT_GE(row, 0) << "no bot on offer";
    const model::RankItem bot = arena->PVPList[size_t(row)];
    ui::Widget* rowObject = arena->_list->RowAt(row);
    ASSERT_NE(rowObject, nullptr);
    EXPECT_EQ(*rowObject->Find("用户名")->TextOrNull(), bot.name);
    EXPECT_EQ(*rowObject->Find("等级")->TextOrNull(), fmt::format("lV.{0}", bot.lv));
    EXPECT_EQ(*arena->CountTxt->TextOrNull(), fmt::format("次数:{0}/10", State().pvpDayTimes));

    const int32_t fightsBefore = State().pvpDayTimes;
    const int64_t honourBefore = model::UserData::Instance()->GamePlayer->GetRongYu();
    ASSERT_TRUE(rowObject->Find("n7")->Tap());
    EXPECT_FALSE(arena->IsShown());
    ASSERT_TRUE(PumpUntil([&] { return manager->IsPvp(); }));
    ASSERT_NE(manager->PVP_BattleRole, nullptr);
    ASSERT_TRUE(model::UserData::Instance()->PVPGamePlayer);
    EXPECT_EQ(model::UserData::Instance()->PVPGamePlayer->getId(), bot.id);
    EXPECT_EQ(State().pvpDayTimes, fightsBefore - 1);
    ASSERT_TRUE(FightWhile([&] { return manager->IsPvp(); })) << "the arena outlasted its round limit";
    ASSERT_TRUE(
        PumpUntil([&] { return model::UserData::Instance()->GamePlayer->GetRongYu() != honourBefore; }));
    EXPECT_EQ(model::UserData::Instance()->GamePlayer->GetRongYu(), Stored()->GetRongYu());
}

// A mail queued by the server's mail command, read in the mailbox and claimed from its
// detail: the server pays the items, the equipment row stays empty, the mail leaves the list.
TEST_F(FloorArenaEndToEnd, AQueuedMailIsReadAndClaimedThroughTheMailbox) {
    constexpr int32_t kStone = 60001;   // an item
    constexpr int32_t kHelmet = 10101;  // an equipment piece
    auto* mailbox = &engine::World::Create("mailbox").Add<screens::UIMailListPanel>();
    auto* detail = &engine::World::Create("mail detail").Add<screens::UIMailInfoPanel>();
    ASSERT_TRUE(mailbox->IsBound() && detail->IsBound());
    server::MailCommand command{.dbPath = session->server.DbPath().string(),
                                .playerId = playerId,
                                .title = "补偿",
                                .content = "维护补偿",
                                .awards = "30000_60001_3,40000_10101_1",
                                .assetsDir = support::AssetsDir().string()};
    std::ostringstream out;
    std::ostringstream err;
    ASSERT_EQ(server::RunMailCommand(command, out, err), server::kMailQueued) << err.str();
    std::string word;
    int32_t mailId = 0;
    std::istringstream(out.str()) >> word >> mailId;  // "mail {id} queued for player …"
    ASSERT_GT(mailId, 0) << out.str();

    auto listed = [&]() -> int32_t {
        const auto& mails = screens::UIMailListPanel::mails;
        for (size_t i = 0; i < mails.size(); ++i)
            if (mails[i]->ID == mailId) return static_cast<int32_t>(i);
        return -1;
    };
    mailbox->OpenPanel();
    ASSERT_TRUE(PumpUntil([&] { return listed() >= 0; }));
    const int32_t row = listed();
    ui::Widget* rowObject = mailbox->_list->RowAt(row);
    ASSERT_NE(rowObject, nullptr);
    EXPECT_EQ(*rowObject->Find("邮件标题")->TextOrNull(), "补偿");
    ASSERT_TRUE(rowObject->Find("阅读按钮")->Tap());
    ASSERT_TRUE(detail->IsShown());
    ASSERT_EQ(detail->_list->RowCount(), 2);
    EXPECT_EQ(*detail->_list->RowAt(0)->Find("数量")->TextOrNull(), "X3");
    EXPECT_TRUE(detail->_list->RowAt(0)->Find("物件名字")->Visible());
    EXPECT_FALSE(detail->_list->RowAt(1)->Find("物件名字")->Visible());  // the equipment id

    model::PlayerData& data = model::UserData::Instance()->GamePlayer->getPlayerData();
    auto held = [&] {
        const model::ItemEntity* item = data.getItemByItemId(kStone);
        return item ? item->itemCount : 0;
    };
    auto helmets = [&] {
        return std::ranges::count_if(data.equipEntities,
                                     [&](const auto& e) { return e && e->equipId == kHelmet; });
    };
    const int64_t stonesBefore = held();
    const auto helmetsBefore = helmets();
    ASSERT_TRUE(detail->panel->Root().Find("确定按钮")->Tap());
    EXPECT_FALSE(detail->IsShown());
    ASSERT_TRUE(PumpUntil([&] { return held() == stonesBefore + 3; }));
    EXPECT_EQ(helmets(), helmetsBefore + 1);
    // The reply asks for the list again: the claimed mail is gone from it and from its rows.
    ASSERT_TRUE(PumpUntil([&] { return listed() < 0; }));
    EXPECT_EQ(mailbox->_list->RowCount(), static_cast<int32_t>(screens::UIMailListPanel::mails.size()));
    const auto stored = Stored();
    ASSERT_TRUE(stored);
    const model::ItemEntity* storedStones = stored->getPlayerData().getItemByItemId(kStone);
    ASSERT_NE(storedStones, nullptr);
    EXPECT_EQ(storedStones->itemCount, held());
}

// The map screen over the same field: the first map entered from its entry, the first floor
// started from the challenge tab and won, an attempt bought and two sweeps of the floor
// from the pickers, each stored by the server and sent back to the client.
TEST_F(FloorArenaEndToEnd, TheMapScreenEntersAMapAndStartsBuysAndSweepsAFloor) {
    engine::World::Create("UIMessage").Add<framework::UIMessage>();
    screens::AddGameScreens();
    screens::UIPVE& maps = *screens::UIPVE::Instance();
    ASSERT_TRUE(maps.IsBound());

    // The first chapter map, from its entry: the server moves the battle there.
    maps.OpenPanel();
    ASSERT_TRUE(maps.IsShown());
    screens::UIMapItem& first = *maps.MapListObj.At(0)->get()->mapItems[0];
    const int32_t firstMap = first.mapId;
    ASSERT_NE(firstMap, 0);
    EXPECT_FALSE(first.Locked());
    const int32_t entered = manager->InitGameCount();
    ASSERT_TRUE(first.进入->Tap());
    EXPECT_FALSE(maps.IsOpen());
    ASSERT_TRUE(PumpUntil([&] { return manager->InitGameCount() > entered; }));
    EXPECT_EQ(manager->MapId, firstMap);
    EXPECT_EQ(Stored()->getPlayerData().stateEntity.curBattleMap, firstMap);

    // The first floor, from the challenge tab.
    maps.OpenPanel();
    ASSERT_TRUE(screens::Tap("UIPVE", "挑战按钮"));
    ASSERT_EQ(maps.Tiaozhan_mapSelectMapId, kFirstFloor);
    ASSERT_TRUE(screens::Tap("UIPVE", "领取按钮1"));
    ASSERT_TRUE(PumpUntil([&] { return manager->IsTiaoZhan(); }));
    EXPECT_FALSE(maps.IsOpen());
    ASSERT_TRUE(FightWhile([&] { return manager->IsTiaoZhan(); })) << "the floor lasted past the limit";
    ASSERT_FALSE(heroDied) << "the hero lost the floor";
    ASSERT_TRUE(PumpUntil([] { return State().TiaoZanMapId == 1; }));

    // One more attempt, paid in gold at the first price step.
    maps.OpenPanel();
    ASSERT_TRUE(screens::Tap("UIPVE", "挑战按钮"));
    EXPECT_TRUE(maps.Tiaozhan_Btn2->Enabled());
    // The attempts the server holds (the fight spent one there).
    const int32_t timesBefore = Stored()->getPlayerData().stateEntity.TiaoZhanDayTimes;
    ASSERT_GT(timesBefore, 0);
    const int64_t goldBefore = model::UserData::Instance()->GamePlayer->getGold();
    ASSERT_GE(goldBefore, model::SysBasicCfg::TiaoZhanBuyPrice) << "the first clear paid too little gold";
    ASSERT_TRUE(screens::Tap("UIPVE", "购买扫荡次数"));
    ASSERT_TRUE(screens::UIBuyPanel::Instance()->IsShown());
    ASSERT_TRUE(screens::Tap("UIBuyPanel", "确定按钮"));
    ASSERT_TRUE(PumpUntil([] { return State().TiaoZhanDayBuyTimes == 1; }));
    EXPECT_EQ(State().TiaoZhanDayTimes, timesBefore + 1);
    EXPECT_EQ(model::UserData::Instance()->GamePlayer->getGold(),
              goldBefore - model::SysBasicCfg::TiaoZhanBuyPrice);

    // Two sweeps of the floor beaten.
    const int32_t flushes = maps.ChallengeFlushes();
    ASSERT_TRUE(screens::Tap("UIPVE", "领取按钮"));
    ASSERT_TRUE(screens::UITiaoZhanSaoDangPanel::Instance()->IsShown());
    ui::Stage::Main().FindIn("UITiaoZhanSaoDangPanel", "n14/n3")->As<ui::TextInput>()->Type("2");
    ASSERT_TRUE(screens::Tap("UITiaoZhanSaoDangPanel", "确定按钮"));
    ASSERT_TRUE(PumpUntil([&] { return State().TiaoZhanDayTimes == timesBefore - 1; }));
    EXPECT_GT(maps.ChallengeFlushes(), flushes);
    const auto stored = Stored();
    ASSERT_TRUE(stored);
    const model::StateEntity& kept = stored->getPlayerData().stateEntity;
    EXPECT_EQ(kept.TiaoZanMapId, 1);
    EXPECT_EQ(kept.TiaoZhanDayBuyTimes, 1);
    EXPECT_EQ(kept.TiaoZhanDayTimes, timesBefore - 1);
    EXPECT_EQ(stored->getGold(), model::UserData::Instance()->GamePlayer->getGold());
}

}  // namespace
}  // namespace arpg
