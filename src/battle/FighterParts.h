#pragma once
// Registers the battle's parts of the templates by name: the five AIs ("MonsterAi",
// "PlayerAi", "PlayerAiPVP", "ZhaoHuanAi", "ZhaoHuanPVPAi"), the hero's attack controller
// "AttackTrigger" { "mainCameraPrefab", "aimAtMouse", "ignoreMonsterCollision" }, the
// follow camera "CameraFollowPlayer2D" { "offset": [x, y, z] } and the floating number
// "DamagePopup" { "normalFloat", "duration", "fontSize" }. Each reads its own settings
// from its entry of the templates file; an AI's settings:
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
