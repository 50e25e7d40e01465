/*
 * Turns template entries into configured components: each part name gets a factory that adds its
 * component to the root object and then overwrites fields from the JSON entry. The AI factories
 * share one settings reader, which works on the AIs' common base and calls the skill reader for
 * each listed skill. Absent keys keep the value the component was built with, so those defaults
 * live with the components; the number's font size is the exception and gets its default here.
 */
#include "battle/FighterParts.h"

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "battle/AttackTrigger.h"
#include "battle/BattleTemplates.h"
#include "battle/DamagePopup.h"
#include "battle/FollowCamera.h"
#include "battle/MonsterAi.h"
#include "battle/PlayerAi.h"
#include "battle/ZhaoHuanAi.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"

namespace arpg::battle {

namespace {

using nlohmann::json;

// A wrong type throws json::type_error, which the template loader reports with the entry.
AttackSkillSetting ReadSkill(const json& s) {
    // Starts from the struct's own defaults and passes each back as the fallback, so an entry
    // naming just skillPrefab and castTime changes those two fields and no others.
    AttackSkillSetting k;
    k.skillName = s.value("skillName", k.skillName);
    k.skillPrefab = s.value("skillPrefab", k.skillPrefab);
    k.skillAnimationTrigger = s.value("skillAnimationTrigger", k.skillAnimationTrigger);
    k.castEffect = s.value("castEffect", k.castEffect);
    k.castEffectTime = s.value("castEffectTime", k.castEffectTime);
    k.castAnimationTrigger = s.value("castAnimationTrigger", k.castAnimationTrigger);
    k.castTime = s.value("castTime", k.castTime);
    k.delayTime = s.value("delayTime", k.delayTime);
    k.allSkillDelay = s.value("allSkillDelay", k.allSkillDelay);
    k.spawnAtPlayer = s.value("spawnAtPlayer", k.spawnAtPlayer);
    k.repeatBullet = s.value("repeatBullet", k.repeatBullet);
    k.repeatDelay = s.value("repeatDelay", k.repeatDelay);
    // JSON carries the enum as its integer; the default is cast to int and back, so a missing key
    // changes nothing.
    k.moveDirection =
        static_cast<DirectionSet>(s.value("moveDirection", static_cast<int32_t>(k.moveDirection)));
    k.moveSpeed = s.value("moveSpeed", k.moveSpeed);
    k.moveAnimTrigger = s.value("moveAnimTrigger", k.moveAnimTrigger);
    k.moveDuration = s.value("moveDuration", k.moveDuration);
    return k;
}

// The fallbacks are the fields' present values, so a key in the entry replaces what the
// constructor left and a missing one keeps it.
void ReadSettings(AiSkeleton& ai, const json& s) {
    ai.approachDistance = s.value("approachDistance", ai.approachDistance);
    ai.detectRange = s.value("detectRange", ai.detectRange);
    ai.lostSight = s.value("lostSight", ai.lostSight);
    ai.speed = s.value("speed", ai.speed);
    ai.gravity = s.value("gravity", ai.gravity);
    ai.attackPrefab = s.value("attackPrefab", ai.attackPrefab);
    ai.attackAnimationTrigger = s.value("attackAnimationTrigger", ai.attackAnimationTrigger);
    ai.attackCast = s.value("attackCast", ai.attackCast);
    ai.attackDelay = s.value("attackDelay", ai.attackDelay);
    ai.attackVoice = s.value("attackVoice", ai.attackVoice);
    ai.whileAttack = static_cast<WhileAtkMon>(s.value("whileAttack", static_cast<int32_t>(ai.whileAttack)));
    ai.aimAtTarget = s.value("aimAtTarget", ai.aimAtTarget);
    ai.skillDistance = s.value("skillDistance", ai.skillDistance);
    ai.skillDelay = s.value("skillDelay", ai.skillDelay);
    if (s.contains("patrol")) {
        // Patrol keys are optional one by one too: { "enable": true } alone switches it on and
        // leaves the speed and both durations as they were.
        const json& p = s.at("patrol");
        PatrollingSetting& patrol = ai.patrolSetting;
        patrol.enable = p.value("enable", patrol.enable);
        patrol.patrolSpeed = p.value("patrolSpeed", patrol.patrolSpeed);
        patrol.idleDuration = p.value("idleDuration", patrol.idleDuration);
        patrol.moveDuration = p.value("moveDuration", patrol.moveDuration);
    }
    if (s.contains("skills")) {
        // Appends in file order to whatever the AI already holds, rather than replacing it.
        for (const json& k : s.at("skills"))
            ai.skill.push_back(ReadSkill(k));
    }
}

// For AIs whose constructor takes traits. The lambda holds its own copy because it is called after
// MakeAi has returned, and every object it builds starts from the same traits.
template <typename Ai>
BattleTemplates::PartFactory MakeAi(AiTraits traits) {
    return [traits](engine::GameObject& root, const json& settings) {
        ReadSettings(root.Add<Ai>(traits), settings);
    };
}

}  // namespace

void RegisterFighterParts() {
    BattleTemplates::RegisterPart("MonsterAi", [](engine::GameObject& root, const json& settings) {
        ReadSettings(root.Add<MonsterAi>(), settings);
    });
    BattleTemplates::RegisterPart("AttackTrigger", [](engine::GameObject& root, const json& s) {
        AttackTrigger& controller = root.Add<AttackTrigger>();
        controller.mainCameraPrefab = s.value("mainCameraPrefab", controller.mainCameraPrefab);
        controller.aimAtMouse = s.value("aimAtMouse", controller.aimAtMouse);
        controller.ignoreMonsterCollision =
            s.value("ignoreMonsterCollision", controller.ignoreMonsterCollision);
    });
    BattleTemplates::RegisterPart("CameraFollowPlayer2D", [](engine::GameObject& root, const json& s) {
        root.SetTag(engine::Camera::kMainTag);
        // A root that already carries a camera keeps it instead of getting a second one.
        if (!root.Get<engine::Camera>()) root.Add<engine::Camera>();
        CameraFollowPlayer2D& camera = root.Add<CameraFollowPlayer2D>();
        const auto offset =
            s.value("offset", std::vector<float>{camera.offset.x, camera.offset.y, camera.offset.z});
        // Must come before the indexing, since a two-number array would be read past its end. The
        // exception type is the one a wrongly typed value throws, so both are handled alike.
        if (offset.size() != 3) throw json::type_error::create(302, "offset must hold three numbers", &s);
        camera.offset = {offset[0], offset[1], offset[2]};
    });
    BattleTemplates::RegisterPart("DamagePopup", [](engine::GameObject& root, const json& s) {
        DamagePopup& popup = root.Add<DamagePopup>();
        popup.normalFloat = s.value("normalFloat", popup.normalFloat);
        popup.duration = s.value("duration", popup.duration);
        // Without a textSource, SetText returns early and nothing is shown. A size of 30 becomes
        // 40 at the start and then loses one per step, unless normalFloat keeps it at 30.
        popup.textSource = PopupText{std::string(), engine::Color{}, s.value("fontSize", 30)};
    });
    BattleTemplates::RegisterPart("PlayerAi", MakeAi<PlayerAi>(PlayerAi::HeroTraits()));
    BattleTemplates::RegisterPart("PlayerAiPVP", MakeAi<PlayerAiPVP>(PlayerAiPVP::OpponentTraits()));
    BattleTemplates::RegisterPart("ZhaoHuanAi", [](engine::GameObject& root, const json& settings) {
        ReadSettings(root.Add<ZhaoHuanAi>(), settings);
    });
    BattleTemplates::RegisterPart("ZhaoHuanPVPAi", [](engine::GameObject& root, const json& settings) {
        ReadSettings(root.Add<ZhaoHuanPVPAi>(), settings);
    });
}

}  // namespace arpg::battle
