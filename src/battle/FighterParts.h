#pragma once
// Registers the fighter parts of the battle templates by name: the five AIs
// ("MonsterAi", "PlayerAi", "PlayerAiPVP", "ZhaoHuanAi", "ZhaoHuanPVPAi"). Each reads
// its own settings from its entry of the templates file:
//   { "approachDistance", "detectRange", "lostSight", "speed", "gravity",
//     "attackPrefab", "attackAnimationTrigger": [..], "attackCast", "attackDelay",
//     "attackVoice", "whileAttack" (0 melee dash, 1 immobile), "aimAtTarget",
//     "skillDistance", "skillDelay",
//     "patrol": { "enable", "patrolSpeed", "idleDuration", "moveDuration" },
//     "skills": [ { the AttackSkillSetting fields by name } ] }
// Every field is optional. Call once before BattleTemplates::Load; main thread only.

namespace arpg::battle {

void RegisterFighterParts();

}  // namespace arpg::battle
