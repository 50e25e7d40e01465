#include "battle/ZhaoHuanAi.h"

#include "battle/BulletStatus.h"
#include "battle/GameManage2d.h"
#include "gamedata/SkillTables.h"

namespace arpg::battle {

AiTraits ZhaoHuanAi::CompanionTraits() {
    AiTraits t;
    t.ownTag = GameManage2d::ZhaoHuanTag;
    t.targetTags = {GameManage2d::EnemyTag, GameManage2d::PlayerPVPTag, GameManage2d::ZhaoHuanPVPTag};
    t.preference = TargetPreference::OutsideChallenge;
    t.searchPeriod = 0.0f;
    t.shooterTag = GameManage2d::PlayerTag;
    t.pointerName = "TargetPointer";
    t.patrols = true;
    t.patrolTurnsSelf = true;
    t.wakesWhenHurt = false;
    t.meleeDash = true;
    // Without target and master the body keeps its velocity, as the hero's does.
    t.haltsWithoutTarget = false;
    t.masterCheckDistance = true;
    t.readsFreezeAll = true;
    t.skillsFromStatus = false;
    t.marksGroundChild = false;
    // The dash force scales with density 1 whatever the collider says.
    t.readsDensity = false;
    return t;
}

AiTraits ZhaoHuanPVPAi::OpponentCompanionTraits() {
    AiTraits t = CompanionTraits();
    t.ownTag = GameManage2d::ZhaoHuanPVPTag;
    t.targetTags = {GameManage2d::PlayerTag, GameManage2d::ZhaoHuanTag};
    t.preference = TargetPreference::None;
    t.shooterTag = GameManage2d::PlayerPVPTag;
    return t;
}

ZhaoHuanAi::ZhaoHuanAi() : ZhaoHuanAi(CompanionTraits()) {}

ZhaoHuanPVPAi::ZhaoHuanPVPAi() : ZhaoHuanAi(OpponentCompanionTraits()) {}

// The row is looked up at each shot: a reloaded table is seen at once.
void ZhaoHuanAi::BindAttackShot(BulletStatus& bullet) {
    bullet.Setting(stat->battleRole, gamedata::Skill_CfgDBModel::Instance().Get(kAttackSkillId),
                   Traits().shooterTag, &Object(), 1);
}

void ZhaoHuanAi::BindSkillShot(BulletStatus& bullet, const AttackSkillSetting& /*entry*/, int32_t /*shot*/) {
    BindAttackShot(bullet);
}

}  // namespace arpg::battle
