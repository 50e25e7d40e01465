#pragma once
// A whole headless battle on the shipped tables and templates, for the replay test, the
// first-map test and the battle benchmarks: every start-up table loaded, the fighters' parts
// and templates registered, and the app's frame rate. By default a level-30 hunter who
// knows the summon on the first map, the spawn queue topped up to kMonsters monsters; a
// NewHero instead is a fresh character as the server creates one, fighting the map's own
// spawns. No network: the battle's requests find no dispatcher and go nowhere, so what is
// measured is the battle's own cost, and nothing pays or levels the hero.
// Each kill is logged as "<frame> <monster id> <uid>". One at a time; main thread only.

#include <fmt/format.h>

#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "battle/BattleTemplates.h"
#include "battle/FighterDeath.h"
#include "battle/FighterParts.h"
#include "battle/GameManage2d.h"
#include "battle/SkillHandlerManager.h"
#include "battle/Status.h"
#include "framework/ModelWiring.h"
#include "gamedata/StartupTables.h"
#include "gamedata/format/TableRegistry.h"
#include "gamedata/mapDBModel.h"
#include "model/BattleRole.h"
#include "model/GamePlayer.h"
#include "model/PlayerUtil.h"
#include "model/RoleInfo.h"
#include "model/SkillEntity.h"
#include "model/SysBasicCfg.h"
#include "model/UserData.h"
#include "platform/engine/App.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Loop.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Templates.h"
#include "platform/engine/World.h"
#include "platform/runtime/AssetFolder.h"
#include "platform/runtime/Random.h"
#include "server/StarterPlayer.h"
#include "support/BuildPaths.h"
#include "support/HeadlessApp.h"
#include "support/StateHash.h"

namespace arpg::battle::replay {

inline constexpr int kFrameRate = 30;  // the client's
inline constexpr int32_t kMonsters = 30;
inline constexpr int32_t kHeroId = 10001;
inline constexpr int32_t kHunter = 2;
inline constexpr int32_t kSummonSkill = 2004;

// Keeps the manager's spawn queue and the field at `kMonsters` monsters between them, across
// the hero's deaths too (a restart queues the map's own few again), in the map's rotation.
// Once a second: the manager places at most one monster per spawn interval.
class MonsterTopUp : public engine::Component {
public:
    std::vector<int32_t> rotation;
    void OnFrame() override {
        if (engine::Clock::FrameCount() % kFrameRate == 0) TopUp();
    }
    void TopUp() {
        auto* manager = GameManage2d::Instance();
        if (!manager || rotation.empty()) return;
        size_t have = manager->monsterIds.size();
        for (engine::GameObject* o : engine::World::FindAllByTag(GameManage2d::EnemyTag))
            have += o->IsDestroyPending() ? 0 : 1;
        for (; have < size_t(kMonsters); ++have)
            manager->AddSpawnMonster(rotation[next_++ % rotation.size()]);
    }

private:
    size_t next_ = 0;
};

// Who fights: a profession, a level, a name and the skills the player has learned.
struct HeroSetup {
    int32_t profession = kHunter;
    int32_t level = 30;
    std::string name = "无名猎手";
    std::vector<std::pair<int32_t, int32_t>> skills = {{kSummonSkill, 1}};  // skill id, level
    bool starter = false;  // the level and skills of the server's new character instead
    bool topUp = true;     // keep kMonsters on the field; else only the map's own spawns
    int32_t map = 0;       // the battle map; 0 is the lowest
};

// A character of the profession as the server creates it, fighting the map's own spawns.
inline HeroSetup NewHero(int32_t profession) {
    HeroSetup hero;
    hero.profession = profession;
    hero.skills.clear();
    hero.starter = true;
    hero.topUp = false;
    return hero;
}

// Every start-up table from the build's assets, the game constants and the client's display
// constants, as the start-up loads them; throws when a table fails to load or to check.
inline void LoadShippedTables() {
    const auto assets = support::AssetsDir();
    runtime::AssetFolder::SetCurrent(assets);
    engine::Resources::SetRoot(assets);
    // A fresh set of tables: another test of the process may have loaded its own.
    format::TableRegistry::ResetAllForTests();
    model::SysBasicCfg::ResetForTests();
    model::UserData::ResetForTests();
    model::SysBasicCfg::Init();
    (void)gamedata::LoadStartupTables();
    if (!gamedata::CheckStartupTables()) throw std::runtime_error("the shipped tables do not check");
    model::SysBasicCfg::ClientInit();
}

class HeadlessBattle {
public:
    // Builds the field; Error() says what failed, and then nothing runs.
    explicit HeadlessBattle(uint64_t seed, HeroSetup setup = {}) : setup_(std::move(setup)) {
        try {
            Build(seed);
        } catch (const std::exception& e) {
            error_ = e.what();
        }
    }
    ~HeadlessBattle() {
        if (subscription_) FighterDeath::Unsubscribe(subscription_);
        model::UserData::ResetForTests();
        engine::Templates::ClearRegistry();
        SkillHandlerManager::ResetForTests();
        framework::ModelWiring::Uninstall();
    }
    HeadlessBattle(const HeadlessBattle&) = delete;
    HeadlessBattle& operator=(const HeadlessBattle&) = delete;

    [[nodiscard]] const std::string& Error() const { return error_; }
    [[nodiscard]] bool Ok() const { return error_.empty(); }

    // Steps frames of the app's delta until `seconds` more of unscaled time have passed,
    // paced at `speed` times real time (0: as fast as it can), through the frame loop.
    void Run(double seconds, double speed = 0.0) {
        if (!Ok()) return;
        engine::RunLimits limits = engine::RunLimits::Seconds(seconds);
        limits.speed = speed;
        (void)engine::Loop::Run(limits);
    }

    [[nodiscard]] const std::vector<std::string>& Kills() const { return kills_; }
    [[nodiscard]] GameManage2d* Manager() const { return manager_; }

    // The world, the clock, every living fighter's uid and life, the kill log and the
    // generator's next draw (drawn: call last).
    [[nodiscard]] std::string Hash() const {
        support::StateHash hash;
        hash.AddWorld().AddClock();
        for (const Status* s : engine::World::FindAll<Status>()) {
            hash.AddInt(int64_t(s->UID));
            if (s->battleRole) hash.AddInt(s->battleRole->hp).AddInt(s->battleRole->mp);
        }
        for (const std::string& kill : kills_)
            hash.AddText(kill);
        hash.AddNextRandom();
        return hash.Hex();
    }

    // Fighters alive by tag.
    [[nodiscard]] static size_t Count(std::string_view tag) {
        size_t n = 0;
        for (engine::GameObject* o : engine::World::FindAllByTag(tag))
            n += o->IsDestroyPending() ? 0 : 1;
        return n;
    }

private:
    void Build(uint64_t seed) {
        LoadShippedTables();
        SkillHandlerManager::ResetForTests();
        if (!SkillHandlerManager::getInstance().init()) throw std::runtime_error("the skill registry failed");
        engine::Templates::ClearRegistry();
        RegisterFighterParts();
        BattleTemplates::Load();

        runtime::Random::Seed(seed);
        engine::App::SetTargetFrameRate(kFrameRate);
        // The model reads the engine's clocks, as in the client.
        framework::ModelWiring::Install();
        const int32_t map = setup_.map != 0 ? setup_.map : gamedata::mapEntity::getMinMapId();
        model::GamePlayer& hero = model::UserData::CreateInstance().NewGamePlayer();
        model::PlayerData& data = hero.getPlayerData();
        data.playerEntity.Id = kHeroId;
        hero.setName(setup_.name);
        data.MainRoleEntity.level = setup_.level;
        data.MainRoleEntity.profession = setup_.profession;
        if (setup_.starter) {
            const auto created = server::MakeStarterPlayer(kHeroId, hero.getName(), setup_.profession, 0.0);
            data.MainRoleEntity.level = created->MainRoleEntity.level;
            for (const auto& skill : created->skillEntities)
                data.skillEntities.push_back(std::make_unique<model::SkillEntity>(*skill));
        }
        for (const auto& [skill, level] : setup_.skills)
            data.skillEntities.push_back(std::make_unique<model::SkillEntity>(skill, level));
        // The level's attributes, as the server sends them; no equipment.
        (void)model::PlayerUtil::refreshAttribute(&hero, data.MainRoleEntity);
        if (data.MainRoleEntity.attribute.getValue(model::Const::attr::HP) <= 0)
            throw std::runtime_error(
                fmt::format("profession {} has no life at level {}", setup_.profession, setup_.level));
        data.getStateEntity().setCurBattleMap(map);

        kills_.clear();
        subscription_ = FighterDeath::Subscribe([this](Status& fighter, FighterSide side) {
            if (side != FighterSide::Monster || !fighter.battleRole || !fighter.battleRole->roleInfo) return;
            kills_.push_back(fmt::format("{} {} {}", engine::Clock::FrameCount(),
                                         fighter.battleRole->roleInfo->itemId, fighter.UID));
        });
        manager_ = &engine::World::Create("GameManage2d").Add<GameManage2d>();
        manager_->MapId = map;
        engine::Loop::Frame();
        manager_->InitGame();
        if (manager_->monsterIds.empty())
            throw std::runtime_error(fmt::format("map {} has no monsters", map));
        if (!manager_->spawnPlayer) throw std::runtime_error("the hero was not placed");
        if (!setup_.topUp) return;
        // The map's own rotation, repeated until the field and the queue hold kMonsters; all of
        // them are placed now, one spawn interval of the wall clock apart (the manager places
        // one per interval), so the battle starts with the whole field.
        auto& topUp = manager_->Object().Add<MonsterTopUp>();
        topUp.rotation.assign(manager_->monsterIds.begin(), manager_->monsterIds.end());
        topUp.TopUp();
        for (int32_t i = 0; i < 2 * kMonsters && !manager_->monsterIds.empty(); ++i) {
            engine::Clock::SetWallClock(engine::Clock::NowMillis() + model::SysBasicCfg::MonsterFlushTime);
            manager_->SpawnMonster();
        }
        if (Count(GameManage2d::EnemyTag) != size_t(kMonsters))
            throw std::runtime_error(fmt::format("{} monsters placed", Count(GameManage2d::EnemyTag)));
    }

    HeroSetup setup_;
    support::HeadlessApp app_{kFrameRate};
    GameManage2d* manager_ = nullptr;
    std::vector<std::string> kills_;
    uint64_t subscription_ = 0;
    std::string error_;
};

}  // namespace arpg::battle::replay
