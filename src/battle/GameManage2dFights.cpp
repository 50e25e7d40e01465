// The battle manager's bounded fights: challenge floors (every monster of the floor's map
// a boss, won when none is left alive) and arena fights against a copy of another player.
// Both end in the map battle of mode 1.

#include <algorithm>
#include <utility>

#include "battle/GameManage2d.h"
#include "battle/Status.h"
#include "gamedata/RoleTables.h"
#include "gamedata/mapDBModel.h"
#include "model/BattleRole.h"
#include "model/GamePlayer.h"
#include "model/KelmRand.h"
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

}  // namespace

void GameManage2d::DoTiaoZhan() {
    mapCfg = gamedata::mapDBModel::Instance().Get(MapId);
    if (!mapCfg) {
        runtime::LogWarn("地图 {0}  没找到", MapId);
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
    if (auto* user = model::UserData::Instance(); user && user->GamePlayer)
        MapId = user->GamePlayer->getPlayerData().getStateEntity().getCurBattleMap();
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
    std::shared_ptr<model::BattleRole> role = opponent.getPlayerData().getBattleRole();
    role->IsPlayer = true;
    role->BattleRoleName = opponent.getName();
    // Single precision, the upper bounds excluded.
    const engine::Vec3 at{static_cast<float>(model::KelmRand::randInt(startX, endX)) / 10000.0f,
                          static_cast<float>(model::KelmRand::randInt(startY, endY)) / 10000.0f, 0.0f};
    engine::GameObject* object = SpawnFighter(playerPVP, at, "arena opponent");
    if (!object) return;
    playerPVPObject = object;
    const auto* row = opponent.getPlayerData().getMainRole().getRoleCfg();
    object->Send(kApproachMessage, row ? row->ApproachDistance : 0.0f);
    Status& status = *object->Get<Status>();
    status.UID = static_cast<uint64_t>(opponent.getId());
    status.InitPlayerData(role);
    PVP_BattleRole = std::move(role);
}

void GameManage2d::EndPVP(bool isWin) {
    if (!IsPvp()) return;
    DestroyTagged({ZhaoHuanTag, PlayerPVPTag, ZhaoHuanPVPTag});
    if (const model::GamePlayer* opponent = Opponent())
        (void)net::ArenaRequests::EndPVPBattleRequest(opponent->getId(), isWin);
    SetBattleType(BattleKind::BATTLE_PVE_MONSTER);
    InitGame();
}

}  // namespace arpg::battle
