/*
 * A monster's behaviour is given as data: the trait record built here goes to the AiSkeleton
 * constructor, and the class overrides no method of the skeleton.
 */
#include "battle/MonsterAi.h"

#include "battle/GameManage2d.h"

namespace arpg::battle {

AiTraits MonsterAi::MonsterTraits() {
    AiTraits t;
    t.ownTag = GameManage2d::EnemyTag;
    t.targetTags = {GameManage2d::PlayerTag, GameManage2d::ZhaoHuanTag};
    t.preference = TargetPreference::None;
    t.searchPeriod = 0.0f;
    t.shooterTag = GameManage2d::EnemyTag;
    t.pointerName = "PlayerPointer";
    // Each switch from here down has the opposite value in PlayerAi::HeroTraits.
    t.patrols = true;
    t.wakesWhenHurt = true;
    t.meleeDash = true;
    t.haltsWithoutTarget = true;
    t.masterCheckDistance = false;
    t.readsFreezeAll = true;
    t.skillsFromStatus = false;
    t.marksGroundChild = true;
    t.readsDensity = true;
    return t;
}

MonsterAi::MonsterAi() : AiSkeleton(MonsterTraits()) {
    skillDelay = 5.5f;
}

}  // namespace arpg::battle
