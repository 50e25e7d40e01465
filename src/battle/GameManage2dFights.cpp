// The battle manager's bounded fights: challenge floors (every monster of the floor's map
// a boss, won when none is left alive) and arena fights against a copy of another player.
// Both end in the map battle of mode 1.

#include <algorithm>
#include <string>
#include <utility>

#include "battle/GameManage2d.h"
#include "battle/Status.h"
#include "framework/MessageExtension.h"
#include "gamedata/RoleTables.h"
#include "gamedata/mapDBModel.h"
#include "model/BattleRole.h"
#include "model/GamePlayer.h"
#include "model/KelmRand.h"
#include "model/RoleEntity.h"
#include "model/UserData.h"
#include "net/ArenaRequests.h"
#include "net/MapRequests.h"
#include "platform/engine/GameObject.h"
#include "platform/runtime/Log.h"
#include "screens/UITipPanel.h"

namespace arpg::battle {

namespace {

constexpr const char* kChallengeTitle = "挑战";
constexpr const char* kChallengeLostText = "很遗憾本次挑战失败";

// The arena opponent's record; the user data's empty one (id 0) is none.
model::GamePlayer* Opponent() {
    auto* user = model::UserData::Instance();
    if (!user || !user->PVPGamePlayer || user->PVPGamePlayer->getId() == 0) return nullptr;
    return user->PVPGamePlayer.get();
}

// A record whose main role has no profession, no level or no role row cannot be fought:
// its copy would have no attributes, no skills and no approach distance.
bool HasRole(model::GamePlayer& record) {
    model::RoleEntity& role = record.getPlayerData().getMainRole();
    return role.profession > 0 && role.level > 0 && role.getRoleCfg() != nullptr;
}

// The map the player was on before a challenge; `fallback` without a player.
int32_t PlayerMap(int32_t fallback) {
    auto* user = model::UserData::Instance();
    if (!user || !user->GamePlayer) return fallback;
    return user->GamePlayer->getPlayerData().getStateEntity().getCurBattleMap();
}

}  // namespace

void GameManage2d::DoTiaoZhan() {
    mapCfg = gamedata::mapDBModel::Instance().Get(MapId);
    if (!mapCfg) {
        runtime::LogWarn("challenge: floor map {} has no map row; the floor is not started", MapId);
        FallBackToMapBattle(PlayerMap(MapId));
        return;
    }
    if (mapCfg->monsterIdList.empty()) return;
    MonsterRoleInfos.clear();
    TiaoZanEnemys.clear();
    for (const int32_t id : mapCfg->monsterIdList)
        SpawnBoss(id);
}

void GameManage2d::EndTiaoZan(bool isWin) {
    if (!IsTiaoZhan()) return;
    if (isWin && std::ranges::any_of(TiaoZanEnemys, [](const auto& role) { return role && role->isAlive(); }))
        return;
    DestroyTagged({ZhaoHuanTag, PlayerPVPTag});
    if (isWin) {
        (void)net::MapRequests::SubmitTiaoZanEnd(MapId);
    } else if (auto* tip = screens::UITipPanel::Instance()) {
        tip->OpenPanel(kChallengeTitle, kChallengeLostText, screens::TianChuangEnumType::Tips);
    }
    TiaoZanEnemys.clear();
    SetBattleType(BattleKind::BATTLE_PVE_MONSTER);
    MapId = PlayerMap(MapId);
    InitGame();
}

void GameManage2d::InitPvp() {
    if (!IsPvp()) return;
    model::GamePlayer* record = Opponent();
    if (!record) {
        runtime::LogWarn("arena: no opponent record; nobody is placed");
        return;
    }
    model::GamePlayer& opponent = *record;
    if (!HasRole(opponent)) {
        runtime::LogWarn("arena: the record of opponent {} has no role; the fight is refused",
                         opponent.getId());
        framework::MessageExtension::DisplayMessage(kNoOpponentRoleText);
        isInitPvp = false;
        FallBackToMapBattle(MapId);
        return;
    }
    std::shared_ptr<model::BattleRole> role = opponent.getPlayerData().getBattleRole();
    role->IsPlayer = true;
    role->BattleRoleName = opponent.getName();
    // Single precision, the upper bounds excluded.
    const engine::Vec3 at{static_cast<float>(model::KelmRand::randInt(startX, endX)) / 10000.0f,
                          static_cast<float>(model::KelmRand::randInt(startY, endY)) / 10000.0f, 0.0f};
    engine::GameObject* object = SpawnFighter(playerPVP, at, "arena opponent");
    if (!object) return;
    // The copy's attack controller (there for its summon) tags its fighter as the hero when
    // made; the arena AI puts the opponent's tag back only when it starts, a frame later.
    // Until then neither the fight's end nor a side's search would find the copy.
    object->SetTag(std::string(PlayerPVPTag));
    playerPVPObject = object;
    const auto* row = opponent.getPlayerData().getMainRole().getRoleCfg();
    object->Send(kApproachMessage, row ? row->ApproachDistance : 0.0f);
    Status& status = *object->Get<Status>();
    status.UID = static_cast<uint64_t>(opponent.getId());
    status.InitPlayerData(role);
    PVP_BattleRole = std::move(role);
    isInitPvp = true;
}

void GameManage2d::EndPVP(bool isWin) {
    if (!IsPvp()) return;
    DestroyTagged({ZhaoHuanTag, PlayerPVPTag, ZhaoHuanPVPTag});
    isInitPvp = false;
    if (const model::GamePlayer* opponent = Opponent())
        (void)net::ArenaRequests::EndPVPBattleRequest(opponent->getId(), isWin);
    SetBattleType(BattleKind::BATTLE_PVE_MONSTER);
    InitGame();
}

bool GameManage2d::CheckPvpRound() {
    if (!IsPvp() || BattleRound <= PvpRound) return false;
    EndPVP(false);
    return true;
}

// Called from InitEnemies or InitPvp: InitGame goes on to place the hero.
void GameManage2d::FallBackToMapBattle(int32_t map) {
    SetBattleType(BattleKind::BATTLE_PVE_MONSTER);
    MapId = map;
    SetUpMapBattle();
}

}  // namespace arpg::battle
