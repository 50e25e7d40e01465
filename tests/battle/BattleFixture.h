#pragma once
// A headless field for the fighter, projectile and skill tests: an engine at 50 frames a
// second (one fixed step per frame), the combat tables small enough to follow by hand,
// fighters made in a line, stand-ins for the floating number and the attack controller,
// and the log lines written meanwhile.
//
// Fighters hit for exactly their damage: min = max damage (no draw), a hit rating that
// never misses, no critical chance, no armour or defence on the target.

#include <gtest/gtest.h>
#include <spdlog/sinks/ringbuffer_sink.h>
#include <spdlog/spdlog.h>

#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "battle/GameManage2d.h"
#include "battle/NumberPopup.h"
#include "battle/SkillHandlerManager.h"
#include "battle/Status.h"
#include "battle/SummonLinks.h"
#include "gamedata/MonsterCfgDBModel.h"
#include "gamedata/RoleTables.h"
#include "gamedata/SkillTables.h"
#include "gamedata/format/TableRegistry.h"
#include "model/BattleRole.h"
#include "model/RoleInfo.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Templates.h"
#include "platform/engine/World.h"
#include "platform/engine/physics/Body.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/physics/Physics.h"
#include "platform/runtime/Log.h"
#include "support/HeadlessApp.h"
#include "support/TableFixtures.h"

namespace arpg::battle::fixture {

// Level 1 rating constants (hit, dodge, resilience 100; critical 300; armour and defences 10).
inline constexpr const char* kBattleParameter =
    "Id\tarmor\tphyDef\tmagDef\tcritical\tresilience\thit\tdodge\tavoidArmor\tphyDefPenetrate\tmagDefPenetrat"
    "e\n"
    "1\t10\t10\t10\t300\t100\t100\t100\t100\t100\t100\n"
    "102\t10\t10\t10\t300\t100\t100\t100\t100\t100\t100\n";
inline constexpr const char* kBuff =
    "Id\tname\ticon\ttype\tgain\tdesc\teffectType\tactionTime\tvisible\n"
    "1\t眩晕\tb\t1\t0\td\t1\t2000\t1\n"
    "3\t流血\tb\t3\t0\td\t3\t5000\t1\n"
    "4\t魔法盾\tb\t4\t1\td\t4\t10000\t1\n"
    "10\t法力值\tb\t10\t1\td\t10\t10000\t1\n"
    "101\t击退\tb\t101\t0\td\t101\t500\t0\n";
// 200 the hunter's basic attack. 2002 a castable skill; 2009 one whose script and projectile
// template are missing. 70xx: the hit rules of projectiles (script 0: plain hits).
// 7101: a stand-in script (9001) whose result the test chooses.
inline constexpr const char* kSkillCfg =
    "Id\tScriptId\tname\tJob\tLimitLevel\ticon\tskillPrefab\tskillAnimationTrigger\tspawnAtPlayer\tisChildren"
    "\tpenetrate\toneHitPerEnemy\toneHitPerEnemyTime\tmultipleHit\trepeatBullet\tSkillDistance\tmanaCost"
    "\tcastTime\tskillDelay\tcoolDown\n"
    "200\t0\t普通射击\t2\t1\ti\tAttack_2\tAttack\t0\t0\t0\t0\t0\t1\t1\t8\t0\t300\t200\t999999\n"
    "2001\t2001\t灵兽爪击\t2\t1\ti\tSkill_2001\tSkill1\t0\t0\t0\t0\t0\t1\t1\t8\t0\t400\t300\t1000\n"
    "2002\t2002\t穿云箭\t2\t5\ti\tSkill_2002\tSkill2\t1\t0\t0\t0\t0\t2\t3\t9\t18\t500\t300\t5000\n"
    "2004\t2004\t召唤灵兽\t2\t20\ti\tSkill_2004\tSkill4\t0\t0\t0\t0\t0\t1\t1\t11\t34\t700\t300\t9000\n"
    "2009\t2009\t失传\t2\t1\ti\tMissing\tSkill9\t0\t0\t0\t0\t0\t1\t1\t9\t0\t250\t125\t1000\n"
    "7001\t0\t单次\t2\t1\ti\tp\tt\t0\t0\t1\t0\t0\t3\t1\t0\t0\t0\t0\t0\n"
    "7002\t0\t反复\t2\t1\ti\tp\tt\t0\t0\t1\t1\t0\t1\t1\t0\t0\t0\t0\t0\n"
    "7003\t0\t间隔\t2\t1\ti\tp\tt\t0\t0\t1\t1\t2\t3\t1\t0\t0\t0\t0\t0\n"
    "7004\t0\t无数\t2\t1\ti\tp\tt\t0\t0\t1\t0\t0\t0\t1\t0\t0\t0\t0\t0\n"
    "7005\t0\t一箭\t2\t1\ti\tp\tt\t0\t0\t0\t0\t0\t1\t1\t0\t0\t0\t0\t0\n"
    "7101\t9001\t替身\t2\t1\ti\tp\tt\t0\t0\t1\t1\t0\t1\t1\t0\t0\t0\t0\t0\n";
inline constexpr const char* kRoleCfg =
    "Id\tprofession\tlevel\texp\tname\tdesc\tNSkillId\tskills\tApproachDistance\ticon\n"
    "2\t2\t1\t0\t猎手\td\t200\t2002,2004\t6\trole_2\n";
inline constexpr const char* kMonsterCfg =
    "Id\tprofession\tlevel\tname\ticon\tdropExp\tdropCoin\tskills\tstrenght\tagility\tintellect\tstamina\thp"
    "\tmp\tminDmg\tmaxDmg\tarmor\tphyDef\tmagDef\tcritical\thit\tdodge\tresilience\trecoverMp\tisBoss\n"
    "30\t2001\t1\t山魈\tguai_1\t1\t1\t\t0\t0\t0\t0\t500\t0\t5\t10\t0\t0\t0\t0\t0\t0\t0\t0\t0\n";

inline constexpr const char* kPopupPath = "test/Popup";
inline constexpr const char* kHeroCompanionPath = "test/Companion";

// The floating number's stand-in: what the battle wrote into it.
class TestPopup : public engine::Component, public NumberPopup {
public:
    void SetDamage(std::string t) override { text = std::move(t); }
    void SetFontColor(engine::Color c) override { colour = c; }
    std::string text;
    engine::Color colour;  // the template's own: white
};

// The attack controller's stand-in: the companion as a weak handle.
class TestController : public engine::Component, public MinionOwner {
public:
    [[nodiscard]] engine::GameObject* MinionObject() const override { return minion.Get(); }
    void SetMinion(engine::GameObject& companion) override { minion = &companion; }
    engine::Ref<engine::GameObject> minion;
};

// A skill script that gives the result the test sets, or none.
class FixedScript : public SkillHandler {
public:
    explicit FixedScript(std::optional<SkillResult> result) : result_(std::move(result)) {}
    std::optional<SkillResult> doSkillAction(model::BattleRole* caster, model::BattleRole* target,
                                             int32_t shot, model::BattleRole* zh) override {
        ++calls;
        lastCaster = caster;
        lastTarget = target;
        lastIndex = shot;
        lastSummon = zh;
        return result_;
    }
    int calls = 0;
    model::BattleRole* lastCaster = nullptr;
    model::BattleRole* lastTarget = nullptr;
    int32_t lastIndex = 0;
    model::BattleRole* lastSummon = nullptr;

private:
    std::optional<SkillResult> result_;
};

using Attrs = std::initializer_list<std::pair<model::Const::attr, int64_t>>;

class BattleTest : public ::testing::Test {
protected:
    void SetUp() override {
        format::TableRegistry::ResetAllForTests();
        assets_.WriteTable("battleParameter", kBattleParameter);
        assets_.WriteTable("buff", kBuff);
        assets_.WriteTable("Skill_Cfg", kSkillCfg);
        assets_.WriteTable("RoleCfg", kRoleCfg);
        assets_.WriteTable("MonsterCfg", kMonsterCfg);
        LoadTables();
        SkillHandlerManager::ResetForTests();
        (void)SkillHandlerManager::getInstance().init();
        engine::Templates::ClearRegistry();
        engine::Templates::Register(kPopupPath, [](engine::GameObject& o) { o.Add<TestPopup>(); });
        engine::Physics::SetGravity({0.0f, 0.0f});
        runtime::LogDebug("battle test");  // the logger exists from here on
        logger_ = spdlog::get("arpg");
        if (logger_) logger_->sinks().push_back(sink_);
    }
    void TearDown() override {
        if (logger_) std::erase(logger_->sinks(), sink_);
        engine::Templates::ClearRegistry();
        SkillHandlerManager::ResetForTests();
        format::TableRegistry::ResetAllForTests();
    }

    // The combat tables from the assets folder, afresh: a test that rewrote one reloads them all.
    static void LoadTables() {
        format::TableRegistry::ResetAllForTests();
        gamedata::battleParameterDBModel::Instance().LoadData();
        gamedata::buffDBModel::Instance().LoadData();
        gamedata::Skill_CfgDBModel::Instance().LoadData();
        gamedata::RoleCfgDBModel::Instance().LoadData();
        gamedata::MonsterCfgDBModel::Instance().LoadData();
    }

    // A level-1 combat state of profession 2 with the given stored attributes.
    static std::shared_ptr<model::BattleRole> Role(Attrs attrs, std::vector<model::RoleSkill> skills = {}) {
        auto info = std::make_shared<model::RoleInfo>();
        info->Level = 1;
        info->roleId = info->prof = info->itemId = 2;
        for (const auto& [id, value] : attrs)
            info->attribute.add(id, value);
        for (const auto& skill : skills)
            info->addSkills(skill);
        return std::make_shared<model::BattleRole>(std::move(info));
    }
    // Hits for exactly `damage`, never misses, never crits.
    static std::shared_ptr<model::BattleRole> Attacker(int64_t damage, Attrs more = {}) {
        auto role = Role({{model::Const::attr::HP, 1000},
                          {model::Const::attr::MINDMG, damage},
                          {model::Const::attr::MAXDMG, damage},
                          {model::Const::attr::HIT, 100000}});
        for (const auto& [id, value] : more)
            role->attribute.add(id, value);
        return role;
    }

    // A fighter object with a solid circle of radius 0.5 on a body that gravity leaves alone.
    engine::GameObject& Fighter(std::string tag, engine::Vec3 at, std::shared_ptr<model::BattleRole> role,
                                uint64_t uid) {
        engine::GameObject& object = engine::World::Create(tag + std::to_string(uid));
        object.SetTag(std::move(tag));
        object.GetTransform().SetPosition(at);
        object.Add<engine::Body>().SetGravityScale(0.0f);
        object.Add<engine::CircleShape>(0.5f);
        Status& status = object.Add<Status>();
        status.UID = uid;
        status.battleRole = std::move(role);
        return object;
    }
    static Status& StatusOf(engine::GameObject& object) { return *object.Get<Status>(); }

    // Every popup alive, in creation order.
    static std::vector<TestPopup*> Popups() { return engine::World::FindAll<TestPopup>(); }

    [[nodiscard]] std::string LogLines() const {
        std::string all;
        for (const std::string& line : sink_->last_formatted())
            all += line;
        return all;
    }

    support::TempAssets assets_;
    support::HeadlessApp app_{50};

private:
    std::shared_ptr<spdlog::logger> logger_;
    std::shared_ptr<spdlog::sinks::ringbuffer_sink_mt> sink_ =
        std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(128);
};

}  // namespace arpg::battle::fixture
