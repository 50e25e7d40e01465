#pragma once
// The battle manager's field: an engine at 50 frames a second on a stepped wall clock,
// maps and monsters small enough to follow by hand, a logged-in hunter, fighter templates
// without AIs (tests move and kill fighters directly) under the manager's own paths, and
// the network hub connected to a scripted game server that records what the battle sends.

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "battle/BattleFixture.h"
#include "battle/GameManage2d.h"
#include "battle/SkillHandlerManager.h"
#include "battle/Status.h"
#include "gamedata/MonsterCfgDBModel.h"
#include "gamedata/RoleTables.h"
#include "gamedata/SkillTables.h"
#include "gamedata/format/TableRegistry.h"
#include "gamedata/mapDBModel.h"
#include "model/BattleRole.h"
#include "model/GamePlayer.h"
#include "model/UserData.h"
#include "net/NetworkDispatcher.h"
#include "net/ServerInfo.h"
#include "platform/engine/Clock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Templates.h"
#include "platform/engine/World.h"
#include "platform/engine/physics/Body.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/physics/Physics.h"
#include "platform/runtime/Log.h"
#include "protocol/ArenaRequests.h"
#include "protocol/MapRequests.h"
#include "protocol/MessageReader.h"
#include "support/HeadlessApp.h"
#include "support/LoopbackPeer.h"
#include "support/TableFixtures.h"

namespace arpg::battle::flow {

inline constexpr int32_t kPlayerId = 42;
inline constexpr int32_t kOpponentId = 77;
// Map 2001: monsters 30, 31, 32, boss 40 after every 3 kills. 2002: the same with boss 40
// after every 8. 2003: monster 30 and 99, which has no row. 3001: a floor of bosses 40, 41.
inline constexpr int32_t kMap = 2001;
inline constexpr int32_t kSlowBossMap = 2002;
inline constexpr int32_t kBrokenMap = 2003;
inline constexpr int32_t kFloor = 3001;
inline constexpr int32_t kBoss = 40;
// The manager's shipped template paths.
inline constexpr const char* kMonsterPath = "qelt/juese/guaiwu/Guai/Monster";
inline constexpr const char* kBossPath = "qelt/juese/guaiwu/Guai/Boss";
inline constexpr const char* kHeroPath = "qelt/juese/role/renwu/Hero";
inline constexpr const char* kOpponentPath = "qelt/juese/role/renwu/HeroPvp";

inline constexpr const char* kMonsterCfg =
    "Id\tprofession\tlevel\tname\ticon\tdropExp\tdropCoin\tskills\tstrenght\tagility\tintellect\tstamina\thp"
    "\tmp\tminDmg\tmaxDmg\tarmor\tphyDef\tmagDef\tcritical\thit\tdodge\tresilience\trecoverMp\tisBoss\n"
    "30\t2001\t1\t山魈\tg\t1\t1\t\t0\t0\t0\t0\t500\t0\t5\t10\t0\t0\t0\t0\t0\t0\t0\t0\t0\n"
    "31\t2001\t1\t树妖\tg\t1\t1\t\t0\t0\t0\t0\t500\t0\t5\t10\t0\t0\t0\t0\t0\t0\t0\t0\t0\n"
    "32\t2001\t1\t狼妖\tg\t1\t1\t\t0\t0\t0\t0\t500\t0\t5\t10\t0\t0\t0\t0\t0\t0\t0\t0\t0\n"
    "40\t2001\t1\t山君\tg\t1\t1\t\t0\t0\t0\t0\t5000\t0\t5\t10\t0\t0\t0\t0\t0\t0\t0\t0\t1\n"
    "41\t2001\t1\t树王\tg\t1\t1\t\t0\t0\t0\t0\t5000\t0\t5\t10\t0\t0\t0\t0\t0\t0\t0\t0\t1\n";
inline constexpr const char* kMapHeader =
    "Id\tname\ticon\tnextMapId\tbossShuaXinCount\tbossId\tmonsterIds\tcountWeight\tdropItems\tdropItems2"
    "\tbossDropItems\tbossDropItems2\tfirstDropItems\tsecondDropItems\tmaxBattleLevel\tLevelRange\tdropRate"
    "\tmaxFightTimes\tcoinDrop\texpDrop\trecommendLevel\tmapGroup\tlimitPower\tlimitLevel\tdependMap"
    "\tTiaoZanChenshu\n";
inline std::string MapRow(int32_t id, int32_t bossAfter, const char* monsters, int32_t group) {
    return std::to_string(id) + "\tm\ti\t0\t" + std::to_string(bossAfter) + "\t40\t" + monsters +
           "\t1_1\t\t\t0\t0\t0\t0\t10\t1-7\t0\t0\t0\t0\t1\t" + std::to_string(group) + "\t0\t0\t0\t1\n";
}
inline constexpr const char* kRoleCfg =
    "Id\tprofession\tlevel\texp\tname\tdesc\tNSkillId\tskills\tApproachDistance\ticon\n"
    "2\t2\t1\t0\t猎手\td\t200\t\t6\trole_2\n";
inline constexpr const char* kSkillCfg =
    "Id\tScriptId\tname\tJob\tLimitLevel\ticon\tskillPrefab\tskillAnimationTrigger\tspawnAtPlayer\tisChildren"
    "\tpenetrate\toneHitPerEnemy\toneHitPerEnemyTime\tmultipleHit\trepeatBullet\tSkillDistance\tmanaCost"
    "\tcastTime\tskillDelay\tcoolDown\n"
    "200\t0\t普通射击\t2\t1\ti\tAttack_2\tAttack\t0\t0\t0\t0\t0\t1\t1\t8\t0\t300\t200\t999999\n";
inline constexpr const char* kBattleParameter = "Id\tarmor\tphyDef\tmagDef\tcritical\n1\t10\t10\t10\t100\n";

// What a fighter template's AI would take from the manager: its approach distance.
class ApproachProbe : public engine::Component {
public:
    void OnCreate() override { Handle(std::string(GameManage2d::kApproachMessage), &ApproachProbe::Set); }
    void Set(float distance) { approach = distance; }
    float approach = -1.0f;
};

class BattleFlowTest : public fixture::BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        // This field's own tables in place of the fighter tests'.
        format::TableRegistry::ResetAllForTests();
        model::UserData::ResetForTests();
        assets_.WriteTable("battleParameter", kBattleParameter);
        assets_.WriteTable("Skill_Cfg", kSkillCfg);
        assets_.WriteTable("RoleCfg", kRoleCfg);
        assets_.WriteTable("MonsterCfg", kMonsterCfg);
        assets_.WriteTable("map", std::string(kMapHeader) + MapRow(kMap, 3, "30_1,31_1,32_1", 0) +
                                      MapRow(kSlowBossMap, 8, "30_1,31_1,32_1", 0) +
                                      MapRow(kBrokenMap, 3, "30_1,99_1", 0) +
                                      MapRow(kFloor, 3, "40_1,41_1", 1));
        gamedata::battleParameterDBModel::Instance().LoadData();
        gamedata::Skill_CfgDBModel::Instance().LoadData();
        gamedata::RoleCfgDBModel::Instance().LoadData();
        gamedata::MonsterCfgDBModel::Instance().LoadData();
        gamedata::mapDBModel::Instance().LoadData();

        model::GamePlayer& self = model::UserData::CreateInstance().NewGamePlayer();
        Hunter(self, kPlayerId, "无名猎手", 1000);
        State().setCurBattleMap(kMap);

        RegisterFighters();

        hub_ = &engine::World::Create("NetworkDispatcher").Add<net::NetworkDispatcher>();
        ConnectPeer();
        manager = &engine::World::Create("GameManage2d").Add<GameManage2d>();
        manager->MapId = kMap;
    }
    void TearDown() override {
        model::UserData::ResetForTests();
        BattleTest::TearDown();
    }

    static void Hunter(model::GamePlayer& player, int32_t id, const char* name, int64_t hp) {
        model::PlayerData& data = player.getPlayerData();
        data.playerEntity.Id = id;
        player.setName(name);
        data.MainRoleEntity.level = 1;
        data.MainRoleEntity.profession = 2;
        data.MainRoleEntity.attribute.add(model::Const::attr::HP, hp);
        data.MainRoleEntity.attribute.add(model::Const::attr::MP, int64_t{400});
    }
    static model::StateEntity& State() {
        return model::UserData::Instance()->GamePlayer->getPlayerData().getStateEntity();
    }
    // An opponent record as the arena-start reply leaves it.
    static void SetOpponent(int32_t profession, int32_t level) {
        auto& users = *model::UserData::Instance();
        users.PVPGamePlayer = std::make_unique<model::GamePlayer>();
        Hunter(*users.PVPGamePlayer, kOpponentId, "对手", 800);
        users.PVPGamePlayer->getPlayerData().MainRoleEntity.profession = profession;
        users.PVPGamePlayer->getPlayerData().MainRoleEntity.level = level;
    }

    // Fighter templates under the manager's paths: a body, a circle, the fighter component,
    // and a note of the wall-clock millisecond each monster or boss was made at.
    void RegisterFighters() {
        auto fighter = [this](std::string tag) {
            return [this, tag](engine::GameObject& root) {
                root.SetTag(tag);
                root.Add<engine::Body>().SetGravityScale(0.0f);
                root.Add<engine::CircleShape>(0.4f);
                root.Add<Status>();
                root.Add<ApproachProbe>();
                if (tag == "Enemy") made.push_back(engine::Clock::NowMillis());
            };
        };
        engine::Templates::Register(kMonsterPath, fighter("Enemy"));
        engine::Templates::Register(kBossPath, fighter("Enemy"));
        engine::Templates::Register(kHeroPath, fighter("Player"));
        engine::Templates::Register(kOpponentPath, fighter("PlayerPVP"));
    }

    // --- the field ---
    static std::vector<Status*> Alive(std::string_view tag) {
        std::vector<Status*> out;
        for (engine::GameObject* object : engine::World::FindAllByTag(tag))
            if (!object->IsDestroyPending()) out.push_back(object->Get<Status>());
        return out;
    }
    static std::vector<Status*> Monsters() { return Alive(GameManage2d::EnemyTag); }
    static std::vector<Status*> Bosses() {
        std::vector<Status*> out;
        for (Status* s : Monsters())
            if (s->battleRole && s->battleRole->IsBoss) out.push_back(s);
        return out;
    }
    static Status* Hero() {
        auto heroes = Alive(GameManage2d::PlayerTag);
        return heroes.empty() ? nullptr : heroes.front();
    }
    // Empties the fighter's life; its component handles the death in the next frame.
    void Kill(Status& fighter) {
        fighter.battleRole->setHp(0);
        app_.Step();
    }
    // Kills the first living non-boss monster; false when there is none.
    bool KillAMonster() {
        for (Status* s : Monsters()) {
            if (!s->battleRole->IsBoss) {
                Kill(*s);
                return true;
            }
        }
        return false;
    }

    // --- what reached the server, in order, as "spawn <map> <monster> <boss>",
    // "kill <map> <monster> <mode>", "arena <opponent> <won>", "floor <map>" or "id <id>" ---
    std::vector<std::string> Sent() {
        // A time-sync message behind everything sent so far: once it is in, all is. (The
        // battle never sends it; the hub sends the sync request every second.)
        hub_->SubmitSyncDateTimeMsg();
        ++syncs_;
        EXPECT_EQ(peer_.WaitForCount(kSyncMsgId, syncs_), syncs_);
        std::vector<std::string> out;
        for (auto& evt : peer_.Received()) {
            transport::QvNwkPacket packet = evt.Packet;
            packet.SetReadOffset(packet.GetDataPos());
            protocol::MessageReader in(packet);
            switch (packet.GetPacketID()) {
                case kSpawnId: {
                    const auto r = protocol::ReadSpawnMonster(in);
                    out.push_back(fmt::format("spawn {} {} {}", r.map, r.monster, r.boss));
                    break;
                }
                case kKillId: {
                    const auto r = protocol::ReadKillMonster(in);
                    out.push_back(fmt::format("kill {} {} {}", r.map, r.monster, r.battleType));
                    break;
                }
                case kArenaEndId: {
                    const auto r = protocol::ReadEndPvp(in);
                    out.push_back(fmt::format("arena {} {}", r.opponentId, r.won));
                    break;
                }
                case kFloorEndId:
                    out.push_back(fmt::format("floor {}", protocol::ReadChallenge(in).map));
                    break;
                case kSyncId:
                case kSyncMsgId:
                    break;
                default:
                    out.push_back(fmt::format("id {}", packet.GetPacketID()));
                    break;
            }
        }
        return out;
    }
    // The packets of one id that reached the server, in order, read offset at their payload.
    std::vector<transport::QvNwkPacket> Received(uint32_t id) {
        (void)Sent();
        std::vector<transport::QvNwkPacket> out;
        for (auto& evt : peer_.Received()) {
            if (evt.Packet.GetPacketID() != id) continue;
            out.push_back(evt.Packet);
            out.back().SetReadOffset(out.back().GetDataPos());
        }
        return out;
    }
    static size_t Count(const std::vector<std::string>& sent, std::string_view prefix) {
        return size_t(
            std::ranges::count_if(sent, [&](const std::string& s) { return s.starts_with(prefix); }));
    }

    GameManage2d* manager = nullptr;
    std::vector<int64_t> made;  // wall-clock ms of each monster and boss made

private:
    enum : uint32_t {
        kSyncId = 100032,
        kSyncMsgId = 100033,
        kSpawnId = 100002,
        kKillId = 100040,
        kArenaEndId = 91003,
        kFloorEndId = 100005
    };

    void ConnectPeer() {
        auto server = std::make_shared<net::GameServerInfo>();
        server->ID = 7;
        server->Name = "本地服";
        server->IP = "127.0.0.1";
        server->Port = peer_.Port();
        server->State = 2;
        net::ServerInfo::SetGameServerCurrent(server);
        ASSERT_TRUE(hub_->ConnectGameServer(server, false));
        const auto end = std::chrono::steady_clock::now() + support::kWait;
        while (!hub_->HasGameConnection() && std::chrono::steady_clock::now() < end) {
            app_.StepBy(0.001f);
            hub_->EventQueue().WaitForEvents(std::chrono::milliseconds(5));
        }
        ASSERT_TRUE(hub_->HasGameConnection());
    }

    support::LoopbackPeer peer_{100};
    net::NetworkDispatcher* hub_ = nullptr;
    size_t syncs_ = 0;
};

}  // namespace arpg::battle::flow
