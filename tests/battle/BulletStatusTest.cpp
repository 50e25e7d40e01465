/*
 * Drives projectiles into fighters under a stepped clock and reads the result from life, floating
 * numbers and object lifetime. Most tests bind a projectile through Setting, step once with the
 * target out of reach, then move the target into the trigger circle and step again, so the hit
 * falls in a known frame. Damage comes either from a plain attacker of fixed strength or from a
 * scripted result that replaces the roll. Destroyed objects go at the end of a frame, so the
 * table-driven tests destroy what a case made and step once more before the next case.
 */
#include "battle/BulletStatus.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "battle/BattleFixture.h"
#include "battle/BulletChildGetDamage.h"
#include "battle/BulletMove.h"
#include "battle/GameManage2d.h"
#include "battle/SkillHandlerManager.h"
#include "gamedata/SkillTables.h"
#include "platform/engine/physics/Physics.h"

namespace arpg::battle {
namespace {

using fixture::BattleTest;
using fixture::TestPopup;
using model::BattleType;
using model::Const;

constexpr engine::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
// Colours are compared exactly, so the channels are written as byte fractions (235/255 is about
// 0.922, 4/255 about 0.016) and not as rounded decimals.
constexpr engine::Color kYellow{1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f};
constexpr engine::Color kRed{1.0f, 0.0f, 0.0f, 1.0f};
constexpr engine::Color kGreen{0.0f, 1.0f, 0.0f, 1.0f};

// Id 0 stands for a shot without a skill row and gives null, which Setting accepts; such a shot
// has no hit budget.
const gamedata::Skill_CfgEntity* Row(int32_t id) {
    return id ? gamedata::Skill_CfgDBModel::Instance().Get(id) : nullptr;
}

class BulletTest : public BattleTest {
protected:
    // A projectile at `at` with a trigger circle, bound to `shooter` (may be null).
    BulletStatus& Projectile(engine::Vec3 at, std::string_view tag, std::shared_ptr<model::BattleRole> role,
                             int32_t skill, engine::GameObject* shooter, float radius = 2.5f) {
        engine::GameObject& object = engine::World::Create("Bullet");
        object.GetTransform().SetPosition(at);
        object.Add<engine::Body>().SetGravityScale(0.0f);
        object.Add<engine::CircleShape>(radius).SetTrigger(true);
        BulletStatus& bullet = object.Add<BulletStatus>();
        bullet.Popup = fixture::kPopupPath;
        // Setting comes last here because it takes rules such as penetrate from the row and clears
        // a prepared child spawn. A test that wants its own values writes them after this function
        // returns.
        bullet.Setting(std::move(role), Row(skill), tag, shooter, 1);
        return bullet;
    }
    // The stand-in script 9001 (skill row 7101) gives `result`.
    static void ScriptGives(SkillResult result) {
        // The replacement serves whatever shot uses the script next, so a case calls this before
        // its target enters the circle.
        SkillHandlerManager::ReplaceForTests(9001, std::make_unique<fixture::FixedScript>(result));
    }
    static SkillResult Result(BattleType::attackResult roll, int64_t dmg = 10, std::string text = "10",
                              Const::buff buff = Const::buff::None) {
        // Damage and text are independent: nothing derives popDamage from dmg, so a test that
        // changes one has to pass the other as well.
        SkillResult r;
        r.result = roll;
        r.dmg = dmg;
        r.popDamage = std::move(text);
        r.buff = buff;
        return r;
    }
    // Holds only for fighters created with 1000 life, as the targets measured in these tests are.
    // Healing would make it negative.
    static int64_t HpLost(engine::GameObject& fighter) { return 1000 - StatusOf(fighter).battleRole->hp; }
};

// The relation is not symmetric: a monster's shot meets an Ally, but a shot tagged Ally does not
// meet a monster. Tags that are no fighter, such as Wall, meet nothing.
TEST_F(BulletTest, TheSidesThatAShotHits) {
    const struct {
        const char* shooter;
        const char* target;
        bool hits;
    } cases[] = {
        {"Player", "Enemy", true},   {"Player", "PlayerPVP", true},   {"Player", "AllyPVP", true},
        {"Player", "Ally", false},   {"Player", "Player", false},     {"Enemy", "Player", true},
        {"Enemy", "Ally", true},     {"Enemy", "Enemy", false},       {"PlayerPVP", "Player", true},
        {"PlayerPVP", "Ally", true}, {"PlayerPVP", "AllyPVP", false}, {"Ally", "Enemy", false},
        {"Player", "Wall", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BulletStatus::SidesMeet(c.shooter, c.target), c.hits) << c.shooter << " -> " << c.target;
}

TEST_F(BulletTest, HitRulesOfTheSkillRowAgainstRepeatedEntries) {
    // Four monsters 1.2 apart inside the projectile's circle; each step is one fixed step.
    // "i" enters fighter i (from far away), "o" takes it out again, "w" waits 2.1 s.
    const struct {
        const char* name;
        int32_t skill;
        const char* script;
        std::vector<int64_t> hits;
        size_t recorded;  // UIDs in alreadyDmg
    } cases[] = {
        {"one hit per target (column 0), budget 3", 7001, "0o0 1 2 3", {1, 1, 1, 0}, 3},
        {"repeat without a wait: every entry, never limited", 7002, "0o0o0 1", {3, 1, 0, 0}, 0},
        {"repeat after 2 s", 7003, "0o0o wo0", {2, 0, 0, 0}, 1},
        {"budget 0 counts as 1", 7004, "0 1", {1, 0, 0, 0}, 1},
    };
    // Traced for 7001: fighter 0 is hit and recorded, its second entry is ignored, fighters 1 and
    // 2 use up the budget of 3, and fighter 3 gets nothing. For 7003, fighter 0 is hit, its quick
    // return does nothing, and the entry after 2.1 s hits again while the record still holds one
    // UID. For 7002 no UID is recorded, so its three entries and fighter 1's all count.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<engine::GameObject*> monsters;
        for (int i = 0; i < 4; ++i)
            monsters.push_back(&Fighter("Enemy", {100.0f + 10.0f * float(i), 0.0f, 0.0f},
                                        Role({{Const::attr::HP, 1000}}), uint64_t(i + 1)));
        BulletStatus& bullet = Projectile({}, "Player", Attacker(10), c.skill, nullptr);
        app_.Step();
        // A script has to name a fighter before its first "o"; until then there is no valid index
        // to move.
        int current = -1;
        for (const char* p = c.script; *p; ++p) {
            if (*p >= '0' && *p <= '9') {
                current = *p - '0';
                // Gives x = -1.8, -0.6, 0.6 and 1.8 for fighters 0 to 3, all within the 2.5
                // radius, so they can be inside together.
                monsters[size_t(current)]->GetTransform().SetPosition(
                    {-1.8f + 1.2f * float(current), 0.0f, 0.0f});
            } else if (*p == 'o') {
                monsters[size_t(current)]->GetTransform().SetPosition({100.0f, 50.0f, 0.0f});
            } else if (*p == 'w') {
                app_.StepSeconds(2.1);
                continue;
            }
            // A space matches no branch above and still costs one step; "w" has done its own
            // stepping and skips this.
            app_.Step();
        }
        for (size_t i = 0; i < monsters.size(); ++i)
            EXPECT_EQ(HpLost(*monsters[i]), 10 * c.hits[i]) << "monster " << i;
        EXPECT_EQ(bullet.alreadyDmg.size(), c.recorded);
        bullet.Object().Destroy();
        for (auto* m : monsters)
            m->Destroy();
        app_.Step();
    }
}

TEST_F(BulletTest, AProjectileRemovedInAContactStillMeetsTheOtherContactsOfThatStep) {
    // Two targets enter in the same fixed step; the first hit removes the projectile.
    const struct {
        const char* name;
        const char* shooterTag;
        const char* targetTag;
        int32_t skill;
        int64_t secondHits;
    } cases[] = {
        {"a monster shot has no budget: both are hit", "Enemy", "Player", 0, 1},
        {"a one-hit shot with a budget of one: the first only", "Player", "Enemy", 7005, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::GameObject& first =
            Fighter(c.targetTag, {-0.6f, 0.0f, 0.0f}, Role({{Const::attr::HP, 1000}}), 1);
        engine::GameObject& second =
            Fighter(c.targetTag, {0.6f, 0.0f, 0.0f}, Role({{Const::attr::HP, 1000}}), 2);
        BulletStatus& bullet = Projectile({}, c.shooterTag, Attacker(10), c.skill, nullptr);
        // The shot is removed within the step below, so the bullet reference must not be used
        // after it; the Ref reports the removal.
        const engine::Ref<engine::GameObject> ref(bullet.Object());
        app_.Step();
        EXPECT_EQ(HpLost(first), 10);
        EXPECT_EQ(HpLost(second), 10 * c.secondHits);
        EXPECT_FALSE(ref);
        first.Destroy();
        second.Destroy();
        app_.Step();
    }
}

TEST_F(BulletTest, AProjectileRemovedInOneFixedStepMeetsNothingInTheNextStepsOfItsFrame) {
    // A monster shot has no budget; it is removed by its first hit and its object waits for
    // the end of the frame, while a second hero runs into it two fixed steps later.
    engine::GameObject& first = Fighter("Player", {0.6f, 0.0f, 0.0f}, Role({{Const::attr::HP, 1000}}), 1);
    engine::GameObject& runner = Fighter("Player", {60.0f, 0.0f, 0.0f}, Role({{Const::attr::HP, 1000}}), 2);
    BulletStatus& bullet = Projectile({}, "Enemy", Attacker(10), 0, nullptr, 1.0f);
    const engine::Ref<engine::GameObject> ref(bullet.Object());
    runner.GetTransform().SetPosition({-2.2f, 0.0f, 0.0f});
    // At 0.02 s a step the runner moves 0.5 each time: x = -1.7, -1.2, -0.7. The first hero at 0.6
    // is already inside the circle of radius 1, so the shot is spent in step one, before the
    // runner arrives.
    runner.Get<engine::Body>()->SetVelocity({25.0f, 0.0f});  // inside the circle from the second step
    app_.StepBy(0.06f);                                      // three fixed steps in one frame
    EXPECT_EQ(HpLost(first), 10);
    EXPECT_EQ(HpLost(runner), 0);
    EXPECT_FALSE(ref);
}

TEST_F(BulletTest, OnlyAPiercingProjectileOutlivesItsHit) {
    const struct {
        int32_t skill;  // 7001 pierces, 7005 does not
        bool survives;
    } cases[] = {{7001, true}, {7005, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.skill);
        engine::GameObject& monster =
            Fighter("Enemy", {50.0f, 0.0f, 0.0f}, Role({{Const::attr::HP, 1000}}), 1);
        BulletStatus& bullet = Projectile({}, "Player", Attacker(10), c.skill, nullptr);
        // Setting has already copied the flag from the row, before any contact.
        EXPECT_EQ(bullet.penetrate, c.survives);
        const engine::Ref<engine::GameObject> ref(bullet.Object());
        app_.Step();
        monster.GetTransform().SetPosition({0.6f, 0.0f, 0.0f});
        app_.Step();
        EXPECT_EQ(HpLost(monster), 10);
        EXPECT_EQ(static_cast<bool>(ref), c.survives);
        monster.Destroy();
        // A piercing shot left in place would also hit the next case's monster, which would then
        // lose 20 instead of 10.
        if (ref) ref->Destroy();
        app_.Step();
    }
}

TEST_F(BulletTest, MissingNumberAndEffectTemplatesAreLoggedAndTheHitStands) {
    engine::GameObject& monster = Fighter("Enemy", {50.0f, 0.0f, 0.0f}, Role({{Const::attr::HP, 1000}}), 1);
    BulletStatus& bullet = Projectile({}, "Player", Attacker(10), 0, nullptr);
    // Replaces the valid popup path set by Projectile, so both lookups fail during the hit itself,
    // while the 10 damage is still dealt.
    bullet.Popup = "UI/NoSuchPopup";
    bullet.hitEffect = "FX/NoSuchSpark";
    app_.Step();
    monster.GetTransform().SetPosition({0.6f, 0.0f, 0.0f});
    app_.Step();
    EXPECT_EQ(HpLost(monster), 10);
    EXPECT_NE(LogLines().find("floating number: no template UI/NoSuchPopup"), std::string::npos);
    EXPECT_NE(LogLines().find("projectile hit effect: no template FX/NoSuchSpark"), std::string::npos);
}

TEST_F(BulletTest, AShotWhoseShooterIsGoneStillHitsWithTheBoundState) {
    // A drain of 5000 is half the damage (500 is 5 % in the drain test below), so a shooter still
    // present would add a second number beside the 25. The shared role keeps the attack values
    // alive after the shooter's object is gone.
    auto attacker = Attacker(25, {{Const::attr::BUFF_SUCK_BLOOD, 5000}});
    engine::GameObject& shooter = Fighter("Player", {-20.0f, 0.0f, 0.0f}, attacker, 9);
    engine::GameObject& monster = Fighter("Enemy", {100.0f, 0.0f, 0.0f}, Role({{Const::attr::HP, 1000}}), 1);
    Projectile({}, "Player", attacker, 0, &shooter);
    shooter.Destroy();
    app_.Step();  // the shooter is gone at the end of this frame
    monster.GetTransform().SetPosition({0.6f, 0.0f, 0.0f});
    app_.Step();
    EXPECT_EQ(HpLost(monster), 25);
    const auto popups = Popups();
    ASSERT_EQ(popups.size(), 1u);  // the hit's number, no life drain without the shooter
    EXPECT_EQ(popups[0]->text, "25");
    EXPECT_EQ(attacker->hp, 1000);
}

TEST_F(BulletTest, NumberColoursAndPlaces) {
    const struct {
        const char* name;
        const char* shooterTag;
        const char* targetTag;
        BattleType::attackResult roll;
        bool effectAtTarget;
        engine::Color colour;
        bool atTarget;
    } cases[] = {
        {"critical on a monster: yellow at the target", "Player", "Enemy",
         BattleType::attackResult::RESULT_CRIT, false, kYellow, true},
        {"hit on a monster: white at the target", "Player", "Enemy", BattleType::attackResult::RESULT_HIT,
         false, kWhite, true},
        {"miss: white", "Player", "Enemy", BattleType::attackResult::RESULT_MISS, false, kWhite, true},
        {"critical on the hero: red at the projectile", "Enemy", "Player",
         BattleType::attackResult::RESULT_CRIT, false, kRed, false},
        {"on the hero with the effect at the target: red at the target", "Enemy", "Player",
         BattleType::attackResult::RESULT_HIT, true, kRed, true},
    };
    // Inside the 2.5 radius but away from the projectile's own position, so the popup's place
    // tells which of the two was used.
    const engine::Vec3 targetAt{1.0f, 0.5f, 0.0f};
    const engine::Vec3 bulletAt{0.0f, 0.0f, 0.0f};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptGives(Result(c.roll, 10, "暴击 10"));
        engine::GameObject& target =
            Fighter(c.targetTag, {50.0f, 0.0f, 0.0f}, Role({{Const::attr::HP, 1000}}), 1);
        BulletStatus& bullet = Projectile(bulletAt, c.shooterTag, Attacker(10), 7101, nullptr);
        // Matters only for a target on the hero's side: there the number appears at the projectile
        // unless this flag is set. A monster's number is at the monster even with the flag off.
        bullet.effectAtTarget = c.effectAtTarget;
        app_.Step();
        target.GetTransform().SetPosition(targetAt);
        app_.Step();
        const auto popups = Popups();
        ASSERT_EQ(popups.size(), 1u);
        EXPECT_EQ(popups[0]->text, "暴击 10");
        EXPECT_EQ(popups[0]->colour, c.colour);
        EXPECT_EQ(popups[0]->GetTransform().Position(), c.atTarget ? targetAt : bulletAt);
        target.Destroy();
        bullet.Object().Destroy();
        // Popups() collects the numbers that exist, so one left over would break the next case's
        // count of one.
        popups[0]->Object().Destroy();
        app_.Step();
    }
}

TEST_F(BulletTest, LifeDrainHealsTheShooterByTheGreenAmount) {
    // 5 % of 1234 in float is 61.7: 61 shown and healed. A miss drains nothing.
    const struct {
        BattleType::attackResult roll;
        int64_t healed;
    } cases[] = {{BattleType::attackResult::RESULT_HIT, 61}, {BattleType::attackResult::RESULT_MISS, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.roll));
        ScriptGives(Result(c.roll, 1234, "1234"));
        auto attacker = Attacker(10, {{Const::attr::BUFF_SUCK_BLOOD, 500}});
        // Half life leaves room for the 61 points, which a shooter at full life could not show.
        // The drain is taken from the rolled 1234 and not from the monster's 1000 life, which
        // would give 50.
        attacker->setHp(500);
        engine::GameObject& shooter = Fighter("Player", {-20.0f, 2.0f, 0.0f}, attacker, 9);
        engine::GameObject& monster =
            Fighter("Enemy", {50.0f, 0.0f, 0.0f}, Role({{Const::attr::HP, 1000}}), 1);
        BulletStatus& bullet = Projectile({}, "Player", attacker, 7101, &shooter);
        bullet.GetTransform().SetEulerAngles({0.0f, 0.0f, 90.0f});
        app_.Step();
        monster.GetTransform().SetPosition({0.6f, 0.0f, 0.0f});
        app_.Step();
        EXPECT_EQ(attacker->hp, 500 + c.healed);
        const auto popups = Popups();
        // The damage number is made first and the green one second, so index 1 is the heal. A miss
        // still shows its own number, hence one popup and not none.
        ASSERT_EQ(popups.size(), c.healed ? 2u : 1u);
        if (c.healed) {
            EXPECT_EQ(popups[1]->text, "61");
            EXPECT_EQ(popups[1]->colour, kGreen);
            // The heal number stands 0.75 above the shooter (2.0 + 0.75) but takes its rotation
            // from the projectile, which was turned by 90 degrees.
            EXPECT_EQ(popups[1]->GetTransform().Position(), (engine::Vec3{-20.0f, 2.75f, 0.0f}));
            EXPECT_EQ(popups[1]->GetTransform().EulerAngles(), (engine::Vec3{0.0f, 0.0f, 90.0f}));
        }
        for (auto* p : popups)
            p->Object().Destroy();
        shooter.Destroy();
        monster.Destroy();
        bullet.Object().Destroy();
        app_.Step();
    }
}

TEST_F(BulletTest, TheHerosKnockbackPushesOnlyInTheArena) {
    // One manager serves all cases and supplies the battle mode. The three hero shots use the same
    // tags and the same scripted result, so the mode alone explains their different outcomes.
    GameManage2d& manager = engine::World::Create("Manager").Add<GameManage2d>();
    const struct {
        const char* name;
        bool heroShot;
        BattleType::battleType mode;
        bool pushed;
    } cases[] = {
        {"hero shot on a map", true, BattleType::battleType::BATTLE_PVE_MONSTER, false},
        {"hero shot in a challenge", true, BattleType::battleType::BATTLE_PVE_ELITE_BOSS, false},
        {"hero shot in the arena", true, BattleType::battleType::BATTLE_PVP_ARENA, true},
        {"monster shot on the hero, on a map", false, BattleType::battleType::BATTLE_PVE_MONSTER, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        manager.SetBattleType(c.mode);
        ScriptGives(Result(BattleType::attackResult::RESULT_HIT, 10, "10", Const::buff::击退));
        auto attacker = Attacker(10);
        attacker->IsPlayer = c.heroShot;
        engine::GameObject& target =
            Fighter(c.heroShot ? "Enemy" : "Player", {50.0f, 0.0f, 0.0f}, Role({{Const::attr::HP, 1000}}), 1);
        BulletStatus& bullet = Projectile({}, c.heroShot ? "Player" : "Enemy", attacker, 7101, nullptr);
        app_.Step();
        // Straight above the projectile, so the expected push is (0, 1, 0): the offset of 0.9 is
        // normalised to length 1.
        target.GetTransform().SetPosition({0.0f, 0.9f, 0.0f});
        app_.Step();
        Status& status = StatusOf(target);
        EXPECT_EQ(status.flinch, c.pushed);
        // A push sets the force to 4; 700 is the value a Status holds when no push has touched it.
        EXPECT_FLOAT_EQ(status.knockForce, c.pushed ? 4.0f : 700.0f);
        EXPECT_EQ(status.knock, (c.pushed ? engine::Vec3{0.0f, 1.0f, 0.0f} : engine::Vec3{}));
        target.Destroy();
        bullet.Object().Destroy();
        app_.Step();
    }
}

// Explosions reach fewer sides than contacts do. By SidesMeet a Player shot meets PlayerPVP and a
// PlayerPVP shot meets Player, yet the blast hurts neither, so an arena opponent's explosion harms
// nobody here.
TEST_F(BulletTest, ExplosionsHurtOnlyTheOtherSidesFightersOffTheArena) {
    const struct {
        const char* shooterTag;
        std::vector<const char*> hurt;
        std::optional<engine::Color> colour;
    } cases[] = {
        {"Player", {"Enemy"}, kWhite},
        {"Enemy", {"Player", "Ally"}, kRed},
        {"PlayerPVP", {}, std::nullopt},
    };
    const char* tags[] = {"Enemy", "Player", "Ally", "PlayerPVP", "AllyPVP"};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shooterTag);
        std::vector<engine::GameObject*> fighters;
        uint64_t uid = 0;
        for (const char* tag : tags) {
            // The position uses uid before the increment: x = 0, 1.2, 2.4, 3.6 and 4.8 with UIDs 1
            // to 5. Seen from the projectile at (2.4, 12) the farthest is about 3.1 away, so all
            // five lie within the blast radius of 5 and only their tags decide.
            const engine::Vec3 at{float(uid) * 1.2f, 10.0f, 0.0f};
            fighters.push_back(&Fighter(tag, at, Role({{Const::attr::HP, 1000}}), ++uid));
        }
        BulletStatus& bullet = Projectile({2.4f, 12.0f, 0.0f}, c.shooterTag, Attacker(10), 0, nullptr, 0.1f);
        bullet.bombHitSetting.enable = true;
        bullet.bombHitSetting.bombRadius = 5.0f;
        bullet.ExplosionDamage();
        EXPECT_FALSE(bullet.bombHitSetting.enable);  // once
        for (engine::GameObject* f : fighters) {
            const bool expected = std::find_if(c.hurt.begin(), c.hurt.end(), [&](const char* t) {
                                      return f->CompareTag(t);
                                  }) != c.hurt.end();
            EXPECT_EQ(HpLost(*f), expected ? 10 : 0) << f->Tag();
        }
        const auto popups = Popups();
        ASSERT_EQ(popups.size(), c.hurt.size());
        for (auto* p : popups) {
            EXPECT_EQ(p->text, "10");
            // The PlayerPVP case has no colour, but it also has no popups, so the empty optional
            // is never read.
            EXPECT_EQ(p->colour, *c.colour);
            p->Object().Destroy();
        }
        EXPECT_FALSE(bullet.Object().IsDestroyPending());  // a plain hit leaves the projectile
        for (auto* f : fighters)
            f->Destroy();
        bullet.Object().Destroy();
        app_.Step();
    }
}

TEST_F(BulletTest, ABoundProjectileSpawnsNoChildAndAChildColliderBindsToItsParent) {
    engine::Templates::Register("test/Child", [](engine::GameObject& o) { o.Add<BulletStatus>(); });
    auto attacker = Attacker(10);
    engine::GameObject& monster = Fighter("Enemy", {50.0f, 0.0f, 0.0f}, Role({{Const::attr::HP, 1000}}), 1);
    engine::GameObject& shooter = Fighter("Player", {-20.0f, 0.0f, 0.0f}, attacker, 9);

    engine::GameObject& parent = engine::World::Create("Compound");
    parent.Add<engine::Body>().SetGravityScale(0.0f);
    BulletStatus& parentBullet = parent.Add<BulletStatus>();
    // Filled in before Setting on purpose: the test shows that Setting clears it, so no child may
    // appear on the hit.
    parentBullet.spawnChildWhenHit = BulletStatus::BulletChildStat{true, "test/Child", 3};
    engine::GameObject& part = engine::World::Create("Part", &parent.GetTransform());
    part.Add<engine::CircleShape>(1.0f).SetTrigger(true);
    BulletStatus& partBullet = part.Add<BulletStatus>();
    part.Add<BulletChildGetDamage>();
    parentBullet.Setting(attacker, Row(2002), "Player", &shooter, 3);
    // Written after Setting, which would otherwise decide it from the row; it keeps the compound
    // alive through the hit.
    parentBullet.penetrate = true;

    app_.Step();  // the part starts and binds itself
    EXPECT_EQ(partBullet.battleRole, attacker);
    EXPECT_EQ(partBullet.skill_Cfg, Row(2002));
    EXPECT_EQ(partBullet.shooter.Get(), &shooter);
    // The part gets index 1 although its parent was bound with 3: role, row and shooter are passed
    // on, the index is not.
    EXPECT_EQ(partBullet.index, 1);
    EXPECT_EQ(partBullet.multipleHit, 2);

    monster.GetTransform().SetPosition({0.5f, 0.0f, 0.0f});
    app_.Step();
    EXPECT_GT(HpLost(monster), 0);
    EXPECT_EQ(engine::World::FindByName("Child"), nullptr);  // Setting cleared the child
    EXPECT_EQ(parentBullet.alreadySpawn, 0);
}

TEST_F(BulletTest, AFlyingProjectileEndsAtAWallOrAfterItsLifetime) {
    engine::Templates::Register("test/Spark", [](engine::GameObject&) {});
    const struct {
        const char* name;
        bool passthroughWall;
        bool goneAtWall;
    } cases[] = {{"stopped by the wall", false, true}, {"through the wall", true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::GameObject& wall = engine::World::Create("Wall");
        wall.SetTag("Wall");
        wall.GetTransform().SetPosition({3.0f, 0.0f, 0.0f});
        wall.Add<engine::BoxShape>(engine::Vec2{0.5f, 4.0f});
        BulletStatus& bullet = Projectile({}, "Player", Attacker(10), 0, nullptr, 0.2f);
        bullet.hitEffect = "test/Spark";
        BulletMove& move = bullet.Object().Add<BulletMove>();
        move.passthroughWall = c.passthroughWall;
        const engine::Ref<engine::GameObject> ref(bullet.Object());
        // The wall's near face is at 2.75 and the shot's radius is 0.2, so contact comes after
        // 2.55 units, or 0.1275 s, which is the seventh step. At 0.3 s a shot that passes through
        // is already beyond the wall.
        app_.StepSeconds(0.3);  // 20 units a second: the wall is met near 0.14 s
        EXPECT_EQ(!ref, c.goneAtWall);
        EXPECT_EQ(engine::World::FindByName("Spark") != nullptr, c.goneAtWall);
        // Together with the first 0.3 s this makes 1.1 s, just over the lifetime.
        app_.StepSeconds(0.8);  // past the 1 s lifetime
        EXPECT_FALSE(ref);
        wall.Destroy();
        // The spark is found by name, so one left from this case would be taken for the next
        // case's.
        if (auto* spark = engine::World::FindByName("Spark")) spark->Destroy();
        app_.Step();
    }
}

TEST_F(BulletTest, AShieldEffectEndsWithItsShootersShield) {
    auto caster = Attacker(10);
    engine::GameObject& shooter = Fighter("Player", {-20.0f, 0.0f, 0.0f}, caster, 9);
    // The shield lasts 300 ms and has to be on the caster before the first step, because the
    // effect lives only as long as its buff does. No BulletMove is added, so the 1 s flight
    // lifetime plays no part: the effect stands at 0.2 s and is gone by 0.5 s.
    caster->attachBuff(Const::buff::魔法盾, 300, false);
    BulletStatus& shield = Projectile({}, "Player", caster, 0, &shooter, 0.1f);
    shield.Buff = Const::buff::魔法盾;
    const engine::Ref<engine::GameObject> ref(shield.Object());
    app_.StepSeconds(0.2);
    EXPECT_TRUE(ref);
    app_.StepSeconds(0.3);  // the shield ran out at 0.3 s (the shooter's buff step counts it down)
    EXPECT_FALSE(ref);
}

}  // namespace
}  // namespace arpg::battle
