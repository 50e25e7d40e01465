/*
 * Checks the template loader from two sides: the shipped template file against the shipped tables,
 * and short hand-written texts against the loader's error handling. The first two tests build a
 * bare HeadlessApp and load tables and templates themselves; both registries are shared across
 * tests, so they are emptied before and after. The other two run on the BattleTest fixture and
 * feed LoadText directly. Data goes from JSON text to a registered path, then through
 * Templates::Spawn to an object whose components are inspected or stepped.
 */
#include "battle/BattleTemplates.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "battle/BattleFixture.h"
#include "battle/BuffSkill.h"
#include "battle/BulletMove.h"
#include "battle/BulletStatus.h"
#include "battle/FighterDeath.h"
#include "battle/HPBar.h"
#include "battle/SummonSkill.h"
#include "gamedata/RoleTables.h"
#include "gamedata/SkillTables.h"
#include "gamedata/format/TableRegistry.h"
#include "platform/engine/Resources.h"
#include "platform/engine/physics/Physics.h"
#include "support/HeadlessApp.h"

namespace arpg::battle {
namespace {

// The shipped data against the shipped tables: every skill's projectile exists and every
// path a template names is a template too.
TEST(BattleTemplates, TheShippedTemplatesCoverTheSkillTable) {
    support::HeadlessApp app{50};
    format::TableRegistry::ResetAllForTests();
    gamedata::Skill_CfgDBModel::Instance().LoadData();
    engine::Templates::ClearRegistry();
    BattleTemplates::Load();

    const auto text = engine::Resources::ReadText(BattleTemplates::kFile);
    ASSERT_TRUE(text);
    const auto doc = nlohmann::json::parse(*text);
    std::set<std::string> named;
    for (const auto& [path, entry] : doc.at("projectiles").items()) {
        for (const char* field : {"popup", "hitEffect"})
            if (entry.contains(field)) named.insert(entry.at(field).get<std::string>());
        // A bomb is optional, but an entry that has one must name its effect: at() throws on a
        // missing key, which fails the test.
        if (entry.contains("bomb")) named.insert(entry.at("bomb").at("effect").get<std::string>());
    }
    // The companion paths come from SummonSkill's constants, not from the popup, hitEffect or bomb
    // fields gathered above, so they are added by hand.
    named.insert(SummonSkill::kHeroCompanion);
    named.insert(SummonSkill::kOpponentCompanion);
    for (const std::string& path : named)
        EXPECT_TRUE(engine::Templates::Exists(path)) << path;

    // Rows whose projectile has to carry a BuffSkill. The comparison below works both ways: a
    // listed row without the component fails, and so does an unlisted row with it.
    const std::set<int32_t> selfBuffs = {1005, 2006, 3004, 3005};
    // With an empty table the loop would run zero times and the test would pass without looking at
    // one projectile.
    ASSERT_FALSE(gamedata::Skill_CfgDBModel::Instance().GetList().empty());
    for (const auto& row : gamedata::Skill_CfgDBModel::Instance().GetList()) {
        SCOPED_TRACE(row->Id);
        const std::string path = row->GetPrefab();
        ASSERT_TRUE(engine::Templates::Exists(path)) << path;
        engine::GameObject& object = engine::Templates::Spawn(path);
        ASSERT_NE(object.Get<BulletStatus>(), nullptr);
        EXPECT_NE(object.Get<BulletMove>(), nullptr);  // every projectile ends by itself
        EXPECT_EQ(object.Get<SummonSkill>() != nullptr, row->Id == 2004);
        EXPECT_EQ(object.Get<BuffSkill>() != nullptr, selfBuffs.contains(row->Id));
        if (row->Id == 3004) {
            EXPECT_EQ(object.Get<BulletStatus>()->Buff, model::Const::buff::魔法盾);
        }
        object.Destroy();
    }
    engine::GameObject& monster = engine::Templates::Spawn("qelt/juese/guaiwu/Guai/Monster");
    EXPECT_TRUE(monster.CompareTag("Enemy"));
    EXPECT_EQ(monster.Layer(), 8);
    ASSERT_NE(monster.Get<Status>(), nullptr);
    EXPECT_NE(monster.GetInChildren<HPBar>(), nullptr);
    engine::Templates::ClearRegistry();
    format::TableRegistry::ResetAllForTests();
}

// The shipped hero arrow from the shipped templates kills a monster made from the shipped
// monster template: flight, contact, hit, death report and the clean-up of every object.
TEST(BattleTemplates, AShippedArrowKillsAShippedMonster) {
    support::HeadlessApp app{50};
    format::TableRegistry::ResetAllForTests();
    gamedata::battleParameterDBModel::Instance().LoadData();
    gamedata::buffDBModel::Instance().LoadData();
    gamedata::Skill_CfgDBModel::Instance().LoadData();
    engine::Templates::ClearRegistry();
    BattleTemplates::Load();
    engine::Physics::SetGravity({0.0f, 0.0f});
    std::vector<FighterSide> deaths;
    // Only the side is kept, and the vector is later compared as a whole, so a second report of
    // the same death would fail the test too.
    FighterDeath::Subscribe([&deaths](Status&, FighterSide side) { deaths.push_back(side); });

    auto role = [](std::initializer_list<std::pair<model::Const::attr, int64_t>> attrs) {
        auto info = std::make_shared<model::RoleInfo>();
        info->Level = 1;
        for (const auto& [id, value] : attrs)
            info->attribute.add(id, value);
        return std::make_shared<model::BattleRole>(std::move(info));
    };
    engine::GameObject& hero = engine::Templates::Spawn("qelt/juese/role/renwu/Hero", {0.0f, 0.0f, 0.0f});
    // Equal minimum and maximum damage take the spread out of the roll, and 50 against the
    // monster's 30 life makes one arrow enough. The very high HIT keeps the shot from missing.
    hero.Get<Status>()->InitPlayerData(role({{model::Const::attr::HP, 100},
                                             {model::Const::attr::MINDMG, 50},
                                             {model::Const::attr::MAXDMG, 50},
                                             {model::Const::attr::HIT, 100000}}));
    engine::GameObject& monster =
        engine::Templates::Spawn("qelt/juese/guaiwu/Guai/Monster", {3.0f, 0.0f, 0.0f});
    monster.Get<Status>()->InitMonsterData(role({{model::Const::attr::HP, 30}}));
    // The monster and the arrow disappear during the steps below, so their end is read through a
    // Ref, which tests false once its object is gone.
    const engine::Ref<engine::GameObject> monsterRef(monster);

    engine::GameObject& arrow = engine::Templates::Spawn("FX_new/FX_Prefab/Attack_2", {0.5f, 0.0f, 0.0f});
    arrow.Get<BulletStatus>()->Setting(hero.Get<Status>()->battleRole,
                                       gamedata::Skill_CfgDBModel::Instance().Get(200), "Player", &hero, 1);
    const engine::Ref<engine::GameObject> arrowRef(arrow);
    app.StepSeconds(0.3);  // 20 units a second: the monster is met near 0.1 s
    EXPECT_FALSE(arrowRef);
    EXPECT_FALSE(monsterRef);
    EXPECT_EQ(deaths, std::vector<FighterSide>{FighterSide::Monster});
    // The number still exists at 0.3 s, so the null result a second later means it was removed and
    // not that it was never made.
    EXPECT_NE(engine::World::FindByName("DamagePopup"), nullptr);
    app.StepSeconds(1.0);  // numbers and effects remove themselves
    EXPECT_EQ(engine::World::FindByName("DamagePopup"), nullptr);
    EXPECT_EQ(engine::World::FindByName("Hit_Normal"), nullptr);
    engine::Templates::ClearRegistry();
    format::TableRegistry::ResetAllForTests();
}

class TemplateFileTest : public fixture::BattleTest {};

// Each message must start with the file name and, for a bad entry, its kind and path. FX/ok is
// valid and shares its text with a bad entry, so its absence shows that nothing is registered
// unless all entries parse.
TEST_F(TemplateFileTest, AFaultyEntryIsRefusedByNameAndNothingOfTheFileIsRegistered) {
    const struct {
        const char* name;
        const char* text;
        const char* message;
    } cases[] = {
        {"not JSON", "{ projectiles", "t.json: not a JSON object"},
        {"a kind that is no object", R"({"projectiles": []})", "t.json: projectiles is not an object"},
        {"a number given as text", R"({"projectiles": {"FX/ok": {}, "FX/bad": {"radius": "big"}}})",
         "t.json: projectiles FX/bad:"},
        {"a box of three sides", R"({"fighters": {"F/box": {"size": [1, 2, 3]}}})",
         "t.json: fighters F/box:"},
        {"parts as a list", R"({"effects": {"E/list": {"parts": ["DamagePopup"]}}})",
         "t.json: effects E/list:"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string failure =
            support::LoadFailure([&] { BattleTemplates::LoadText("t.json", c.text); });
        EXPECT_EQ(failure.rfind(c.message, 0), 0u) << failure;
        EXPECT_FALSE(engine::Templates::Exists("FX/ok"));
    }
}

TEST_F(TemplateFileTest, PartsReadTheirOwnSettingsAndAnUnknownPartIsLeftOutAndLogged) {
    float seen = 0.0f;
    // Registered before LoadText because part names are looked up while the text is loaded. The
    // function itself runs at Spawn and gets the JSON object stored under its part name.
    BattleTemplates::RegisterPart("TestAi", [&seen](engine::GameObject& root, const nlohmann::json& s) {
        seen = s.value("approachDistance", 0.0f);
        root.SetName("with ai");
    });
    BattleTemplates::LoadText("t.json", R"({"fighters": {"F/one": {"tag": "Ally", "bars": false,
        "parts": {"TestAi": {"approachDistance": 1.5}, "NoSuchAi": {}}}}})");
    // Read before anything is spawned: the unknown part is reported at load time, and the template
    // stays usable without it.
    EXPECT_NE(LogLines().find("template F/one: no part named NoSuchAi; it is left out"), std::string::npos);
    engine::GameObject& fighter = engine::Templates::Spawn("F/one");
    EXPECT_FLOAT_EQ(seen, 1.5f);
    EXPECT_EQ(fighter.Name(), "with ai");
    EXPECT_TRUE(fighter.CompareTag("Ally"));
    EXPECT_EQ(fighter.GetInChildren<HPBar>(), nullptr);
}

}  // namespace
}  // namespace arpg::battle
