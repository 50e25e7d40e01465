/*
 * Hero and arena opponent share one set of overrides for the AI skeleton and differ in their
 * traits. ChooseSkill picks a skill and pays for it, and the Bind methods hand the role, the skill
 * row and the shooter's tag to each projectile. These overrides read the role through stat, so
 * stat and its battleRole must be set before they run.
 */
#include "battle/PlayerAi.h"

#include "battle/BulletStatus.h"
#include "battle/GameManage2d.h"
#include "gamedata/SkillTables.h"
#include "model/BattleRole.h"

namespace arpg::battle {

namespace {

constexpr float kHeroSearchPeriod = 0.3f;

}  // namespace

AiTraits PlayerAi::HeroTraits() {
    AiTraits t;
    t.ownTag = GameManage2d::PlayerTag;
    t.targetTags = {GameManage2d::EnemyTag, GameManage2d::PlayerPVPTag, GameManage2d::ZhaoHuanPVPTag};
    t.preference = TargetPreference::OutsideChallenge;
    t.searchPeriod = kHeroSearchPeriod;
    t.shooterTag = GameManage2d::PlayerTag;
    t.pointerName = "TargetPointer";
    t.patrols = false;
    t.wakesWhenHurt = false;
    t.meleeDash = false;
    t.haltsWithoutTarget = false;
    t.masterCheckDistance = true;
    t.readsFreezeAll = false;
    t.skillsFromStatus = true;
    t.marksGroundChild = false;
    t.readsDensity = false;
    return t;
}

AiTraits PlayerAiPVP::OpponentTraits() {
    // Starting from the hero's traits keeps the twin in step: a change to the search period or a
    // switch there applies here too, and only the sides and the preference are replaced.
    AiTraits t = PlayerAi::HeroTraits();
    t.ownTag = GameManage2d::PlayerPVPTag;
    t.targetTags = {GameManage2d::PlayerTag, GameManage2d::ZhaoHuanTag};
    t.preference = TargetPreference::Always;
    t.shooterTag = GameManage2d::PlayerPVPTag;
    return t;
}

PlayerAi::PlayerAi() : PlayerAi(HeroTraits()) {}

PlayerAi::PlayerAi(AiTraits traits) : AiSkeleton(std::move(traits)) {
    skillDelay = 1.0f;
}

PlayerAiPVP::PlayerAiPVP() : PlayerAi(OpponentTraits()) {}

std::string PlayerAi::AttackPrefabPath() {
    const gamedata::Skill_CfgEntity* row = stat->battleRole->GetNomarl_Skill_CfgEntity();
    // A role without a normal-attack row gives an empty path.
    return row ? row->GetPrefab() : std::string();
}

void PlayerAi::BindAttackShot(BulletStatus& bullet) {
    bullet.Setting(stat->battleRole, stat->battleRole->GetNomarl_Skill_CfgEntity(), Traits().shooterTag,
                   &Object(), 1);
}

void PlayerAi::BindSkillShot(BulletStatus& bullet, const AttackSkillSetting& entry, int32_t shot) {
    // Shots arrive counted from 0 but scripts count them from 1, so the first shot is passed as 1,
    // as for the normal attack.
    bullet.Setting(stat->battleRole, entry.Skill_Cfg, Traits().shooterTag, &Object(), shot + 1);
}

AttackSkillSetting* PlayerAi::PickSkill(std::vector<AttackSkillSetting>& skills, int64_t mp) {
    AttackSkillSetting* best = nullptr;
    for (AttackSkillSetting& entry : skills) {
        if (!entry.Skill_Cfg || entry.onCoolDown > 0.0f || entry.Skill_Cfg->manaCost > mp) continue;
        // The strict comparison keeps the earlier entry on a tie: with cool-downs 3, 8 and 8 all
        // ready and affordable, the first 8 wins. A cost equal to the mana left is still
        // affordable.
        if (!best || entry.Skill_Cfg->coolDown > best->Skill_Cfg->coolDown) best = &entry;
    }
    return best;
}

std::optional<AttackSkillSetting> PlayerAi::ChooseSkill() {
    model::BattleRole& role = *stat->battleRole;
    model::BattleBuff* copy = role.getBuff(model::Const::buff::技能复制);
    // The free cast needs buffArg4 at 0 or below and an entry whose row id equals buffArg3. If
    // none matches, the normal choice below still runs.
    if (copy && copy->buffArg4 <= 0) {
        for (AttackSkillSetting& entry : stat->Skills) {
            if (entry.Skill_Cfg && entry.Skill_Cfg->Id == copy->buffArg3) {
                entry.onCoolDown = -1.0f;  // the copy is free and leaves the skill ready
                return entry;
            }
        }
    }
    if (copy && copy->buffArg4 > 0) {
        copy->buffArg3 = 0;
        copy->buffArg4 = 0;
    }
    AttackSkillSetting* entry = PickSkill(stat->Skills, role.mp);
    if (!entry) return std::nullopt;
    // The cool-down is written to the list entry before the copy is returned, so both carry it and
    // the next PickSkill passes this skill over while it is above 0.
    entry->onCoolDown = static_cast<float>(entry->Skill_Cfg->coolDown);
    role.setMp(role.mp - entry->Skill_Cfg->manaCost);
    return *entry;
}

}  // namespace arpg::battle
