// The battle manager's hero: placement at every battle start, the automatic potions'
// gains and the attribute refresh.

#include <fmt/format.h>

#include <algorithm>

#include <utility>

#include "battle/GameManage2d.h"
#include "battle/NumberPopup.h"
#include "battle/Status.h"
#include "battle/SummonLinks.h"
#include "gamedata/RoleTables.h"
#include "model/BattleRole.h"
#include "model/GamePlayer.h"
#include "model/SysBasicCfg.h"
#include "model/UserData.h"
#include "platform/engine/GameObject.h"
#include "platform/runtime/Numbers.h"

namespace arpg::battle {

namespace {

constexpr float kPopupRise = 0.75f;
constexpr engine::Color kHealthGreen{0.0f, 1.0f, 0.0f, 1.0f};
constexpr engine::Color kManaBlue{0.0f, 0.0f, 1.0f, 1.0f};

// The fighter of a player's main role, named after the player.
std::shared_ptr<model::BattleRole> PlayerRole(model::GamePlayer& player) {
    std::shared_ptr<model::BattleRole> role = player.getPlayerData().getBattleRole();
    role->BattleRoleName = player.getName();
    role->IsPlayer = true;
    return role;
}

float ApproachDistanceOf(model::GamePlayer& player) {
    const auto* row = player.getPlayerData().getMainRole().getRoleCfg();
    return row ? row->ApproachDistance : 0.0f;
}

}  // namespace

int64_t GameManage2d::PotionGain(int32_t rate, int32_t least, int64_t maximum) {
    // The rate is a constant, so its scaling is exact to single precision (1000 gives 0.1f);
    // the product is single precision on purpose: the gain the player sees depends on it.
    const auto scale = static_cast<float>(static_cast<double>(rate) * 0.0001);
    const float gain = scale * static_cast<float>(maximum);
    return std::max<int64_t>(runtime::ToInt64(gain), least);
}

void GameManage2d::SpawPlayer() {
    auto* user = model::UserData::Instance();
    if (!user || !user->GamePlayer) return;
    model::GamePlayer& self = *user->GamePlayer;
    Player_BattleRole = PlayerRole(self);
    engine::GameObject* hero = spawnPlayer.Get();
    if (!hero) {
        hero = SpawnFighter(player, spawnPlayerPosition, "hero");
        if (!hero) return;
        spawnPlayer = hero;
        // Set once: the hero object keeps them for its whole life.
        hero->Send(kApproachMessage, ApproachDistanceOf(self));
        Status& status = *hero->Get<Status>();
        status.UID = static_cast<uint64_t>(self.getId());
        status.InitPlayerPVPData(Player_BattleRole);
        return;
    }
    hero->Get<Status>()->InitPlayerData(Player_BattleRole);
    engine::Transform& t = hero->GetTransform();
    t.Root().SetPosition(spawnPlayerPosition);
    engine::Vec3 at = t.Position();
    at.z = 0.0f;
    t.SetPosition(at);
    if (const auto* owner = hero->Get<MinionOwner>()) {
        if (engine::GameObject* minion = owner->MinionObject()) minion->GetTransform().SetPosition(at);
    }
}

void GameManage2d::ApplyPotion(int32_t rate, int32_t least, bool mana) {
    if (!Player_BattleRole || !Player_BattleRole->isAlive()) return;
    model::BattleRole& role = *Player_BattleRole;
    const int64_t gain = PotionGain(rate, least, mana ? role.maxMP : role.maxHp);
    if (mana) {
        role.setMp(role.mp + gain);
    } else {
        role.setHp(role.hp + gain);
    }
    engine::GameObject* hero = spawnPlayer.Get();
    if (!hero) return;
    const engine::Transform& t = hero->GetTransform();
    // The full gain is shown, also when the cap kept part of it.
    NumberPopup::Show(mana ? MPPopup : HPPopup, t.Position() + engine::Vec3{0.0f, kPopupRise, 0.0f},
                      GetTransform().EulerAngles(), fmt::format("+{0}", gain),
                      mana ? kManaBlue : kHealthGreen);
    (void)SpawnTemplate(mana ? MpEffect : HpEffect, t.Position(), t.EulerAngles(), "potion effect");
}

void GameManage2d::DoAddHpByItem() {
    ++hpPotions;
    ApplyPotion(model::SysBasicCfg::HPAddRate, model::SysBasicCfg::HPAddMin, false);
}

void GameManage2d::DoAddMpByItem() {
    ++mpPotions;
    ApplyPotion(model::SysBasicCfg::MPAddRate, model::SysBasicCfg::MPAddMin, true);
}

// The maxima stay those of the fighter's creation: the potions and bars go on using them.
void GameManage2d::UpDatePlayer() {
    ++playerUpdates;
    auto* user = model::UserData::Instance();
    if (!Player_BattleRole || !user || !user->GamePlayer) return;
    model::BattleRole& role = *Player_BattleRole;
    const int64_t old = role.attribute.getValue(model::Const::attr::HP);
    const model::RoleAttribute& totals = user->GamePlayer->getPlayerData().getMainRole().getAttribute();
    role.attribute.clear();
    for (const auto& [id, value] : totals.getAttrMap())
        role.attribute.add(id, value);
    for (const auto& [skillId, levels] : totals.getSkillMap())
        role.attribute.addSkill(skillId, levels);
    const int64_t now = role.attribute.getValue(model::Const::attr::HP);
    if (now > old) role.setHp(role.hp + (now - old));
}

const std::vector<AttackSkillSetting>* GameManage2d::GetPlayerSkills() const {
    const engine::GameObject* hero = spawnPlayer.Get();
    const Status* status = hero ? hero->Get<Status>() : nullptr;
    return status ? &status->Skills : nullptr;
}

}  // namespace arpg::battle
