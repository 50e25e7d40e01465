#include "battle/GameManage2d.h"

#include <algorithm>
#include <utility>

#include "battle/FighterDeath.h"
#include "battle/FighterUids.h"
#include "battle/SpawnMonsterManage.h"
#include "battle/Status.h"
#include "gamedata/MonsterCfgDBModel.h"
#include "gamedata/mapDBModel.h"
#include "model/BattleRole.h"
#include "model/BuilderUtil.h"
#include "model/GamePlayer.h"
#include "model/KelmRand.h"
#include "model/RoleInfo.h"
#include "model/SysBasicCfg.h"
#include "model/UserData.h"
#include "net/EquipRequests.h"
#include "net/MapRequests.h"
#include "net/NetworkDispatcher.h"
#include "platform/engine/Clock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Templates.h"
#include "platform/engine/World.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/OleDate.h"
#include "screens/UIDeadPanel.h"
#include "screens/UIXiuXing.h"

namespace arpg::battle {

namespace {

constexpr int32_t kHardSpawnMillis = 1000;
constexpr float kFirstBossSeconds = 1.0f;

model::StateEntity* PlayerState() {
    auto* user = model::UserData::Instance();
    if (!user || !user->GamePlayer) return nullptr;
    return &user->GamePlayer->getPlayerData().getStateEntity();
}

// A fighter named after its monster's row, as a boss when asked.
std::shared_ptr<model::BattleRole> MonsterRole(std::shared_ptr<model::RoleInfo> info, bool boss) {
    const int32_t id = info->itemId;
    auto role = std::make_shared<model::BattleRole>(std::move(info));
    role->IsBoss = boss;
    if (const auto* row = gamedata::MonsterCfgDBModel::Instance().Get(id)) role->BattleRoleName = row->name;
    return role;
}

}  // namespace

double GameManage2d::CurDateTimeOA = 0.0;

runtime::DateTime GameManage2d::CurDateTime() {
    // Below 4000 (before 1910) the value is no server time: the sync has not come yet.
    if (CurDateTimeOA >= 4000.0) {
        if (auto date = runtime::DateTimeFromOle(CurDateTimeOA)) return *date;
    }
    return engine::Clock::LocalNow();
}

void GameManage2d::OnCreate() {
    Singleton<GameManage2d>::OnCreate();
    if (Instance() != this) return;
    deathSubscription_ =
        FighterDeath::Subscribe([this](Status& fighter, FighterSide side) { OnFighterDeath(fighter, side); });
    // The spawn driver lives on the manager's object unless the scene brings its own.
    if (!engine::World::FindFirst<SpawnMonsterManage>()) Object().Add<SpawnMonsterManage>();
}

void GameManage2d::OnDestroy() {
    if (deathSubscription_) FighterDeath::Unsubscribe(deathSubscription_);
    deathSubscription_ = 0;
    Singleton<GameManage2d>::OnDestroy();
}

void GameManage2d::OnStart() {
    SetSound();
    if (const model::StateEntity* state = PlayerState()) NanDu = state->curBattleMapNadu;
}

void GameManage2d::Login() {
    model::StateEntity* state = PlayerState();
    if (!state) return;
    int32_t map = state->getCurBattleMap();
    mapCfg = gamedata::mapDBModel::Instance().Get(map);
    if (!mapCfg) {
        runtime::LogWarn("地图 {0}  没找到", map);
        map = gamedata::mapEntity::getMinMapId();
        state->setCurBattleMap(map);
        mapCfg = gamedata::mapDBModel::Instance().Get(map);
    }
    if (auto* hub = net::NetworkDispatcher::Instance()) hub->EnterMap(map, NanDu);
}

void GameManage2d::SetBattleType(BattleKind type) {
    killMonsrerCount = 0;
    BattleRound = 0;
    IsPveBoss = false;
    battleType_ = type;
    MonsterRoleInfos.clear();
}

void GameManage2d::ClearMonsterRoleInfos() {
    ++monsterCacheClears_;
    MonsterRoleInfos.clear();
}

const gamedata::mapEntity* GameManage2d::getBattleMap() const {
    return gamedata::mapDBModel::Instance().Get(MapId);
}

void GameManage2d::InitGame() {
    ++initGameCount_;
    // The revival countdown is the death overlay's, not a battle routine: it stays.
    StopRoutine("SpawnBossPve");
    StopRoutine("SpawnMonsterC");
    // A restart drops the pass's next request, so the pass ends with it.
    if (IsRoutineRunning("Enumerator_EnHance")) {
        StopRoutine("Enumerator_EnHance");
        if (auto* screen = screens::UIXiuXing::Instance()) screen->EndEnhancePass();
    }
    firstBossRoutine_ = {};
    if (IsPveBoss) {
        IsPveBoss = false;
        if (mapCfg) killMonsrerCount = mapCfg->bossShuaXinCount - kBossComebackKills;
    }
    IsGameEnd = false;
    PVP_BattleRole.reset();
    Player_BattleRole.reset();
    ClearGame();
    InitEnemies();
    InitPvp();
    SpawPlayer();
}

void GameManage2d::DestroyTagged(std::initializer_list<std::string_view> tags) {
    for (std::string_view tag : tags)
        for (engine::GameObject* object : engine::World::FindAllByTag(tag))
            object->Destroy();
}

// An arena opponent and its summon go too: a restart in any mode (a reconnection's enter-map
// reply in the middle of a fight, say) must not leave a copy fighting on the field.
void GameManage2d::ClearGame() {
    DestroyTagged({ZhaoHuanTag, EnemyTag, PlayerPVPTag, ZhaoHuanPVPTag});
}

void GameManage2d::InitEnemies() {
    if (firstBossRoutine_) StopRoutine(firstBossRoutine_);
    firstBossRoutine_ = {};
    if (IsPvp()) return;
    if (IsTiaoZhan()) {
        DoTiaoZhan();
        return;
    }
    SetUpMapBattle();
}

// A map the table lacks is the lowest map, as at login: the battle never reads a missing row.
void GameManage2d::SetUpMapBattle() {
    mapCfg = gamedata::mapDBModel::Instance().Get(MapId);
    if (!mapCfg) {
        const int32_t lowest = gamedata::mapEntity::getMinMapId();
        runtime::LogWarn("地图 {0}  没找到", MapId);
        mapCfg = gamedata::mapDBModel::Instance().Get(lowest);
        if (!mapCfg) return;  // no map table at all: no battle
        MapId = lowest;
    }
    if (!mapCfg->monsterIdList.empty()) {
        MonsterRoleInfos.clear();
        monsterIds.clear();
        for (const int32_t id : mapCfg->monsterIdList) {
            auto info = model::BuilderUtil::genMonsterRoleInfoBuilder(id, NanDu);
            if (!info) {
                runtime::LogWarn("map monster config not exist, map:{0}, monster:{1}", MapId, id);
                continue;
            }
            MonsterRoleInfos[id] = std::move(info);
            monsterIds.push_back(id);
        }
    }
    lastSpawnMonsterDateTime_ = kNever;
    SpawnMonster();
    const model::StateEntity* state = PlayerState();
    if (state && state->PassMapId < mapCfg->Id)
        firstBossRoutine_ = StartRoutine("SpawnBossPve", SpawnBossPve(mapCfg->bossId));
}

int32_t GameManage2d::ReportMapId() const {
    return mapCfg ? mapCfg->Id : MapId;
}

bool GameManage2d::CanSpawn(const std::string& path, std::string_view what, int32_t id) {
    if (engine::Templates::Exists(path)) return true;
    if (missingTemplates_.insert(path).second)
        runtime::LogError("{} {}: no template {}; it is not placed", what, id, path);
    return false;
}

void GameManage2d::SpawnMonster() {
    const int64_t interval = NanDu == 1 ? kHardSpawnMillis : model::SysBasicCfg::MonsterFlushTime;
    const int64_t now = engine::Clock::NowMillis();
    if (lastSpawnMonsterDateTime_ != kNever && now - lastSpawnMonsterDateTime_ < interval) return;
    if (IsGameEnd || monsterIds.empty()) return;
    const int32_t id = monsterIds.front();
    monsterIds.pop_front();
    const auto info = MonsterRoleInfos.find(id);
    // Arena and challenge ids, and a dead boss's id, have no entry: dropped, and the next id
    // is tried on the next frame.
    if (info == MonsterRoleInfos.end()) return;
    lastSpawnMonsterDateTime_ = now;
    if (!CanSpawn(monsterPrefab, "monster", id)) {
        // Kept for its next turn: the monster is not lost, only not placed.
        monsterIds.push_back(id);
        return;
    }
    (void)net::MapRequests::SubmitSpawnMonster(ReportMapId(), id, false);
    StartRoutine("SpawnMonsterC", SpawnMonsterC(info->second));
}

engine::GameObject* GameManage2d::SpawnFighter(const std::string& path, engine::Vec3 position,
                                               std::string_view what) {
    engine::GameObject* object = engine::Templates::TrySpawn(path, position);
    if (!object) return nullptr;
    object->GetTransform().SetLocalEulerAngles(spawnPlayerRotation);
    if (!object->Get<Status>()) {
        if (missingTemplates_.insert(path).second)
            runtime::LogError("{}: template {} has no fighter component; removed", what, path);
        object->Destroy();
        return nullptr;
    }
    return object;
}

// The counter skips living fighters' ids; the hero's and the opponent's player ids are
// skipped too, so a monster placed before them cannot take theirs.
uint64_t GameManage2d::NextUid() {
    std::set<uint64_t> players;
    auto* user = model::UserData::Instance();
    // Id 0 is an empty record, not a player.
    for (const model::GamePlayer* p :
         {user ? user->GamePlayer.get() : nullptr, user ? user->PVPGamePlayer.get() : nullptr})
        if (p && p->getId() != 0) players.insert(uint64_t(p->getId()));
    uint64_t uid = FighterUids::Next();
    while (players.contains(uid))
        uid = FighterUids::Next();
    return uid;
}

engine::Routine GameManage2d::SpawnMonsterC(std::shared_ptr<model::RoleInfo> info) {
    auto role = MonsterRole(std::move(info), false);
    if (!MonserSpawns.empty()) {
        const int32_t n = static_cast<int32_t>(MonserSpawns.size());
        const int32_t index = std::min(model::KelmRand::randInt(0, n), n - 1);
        // The id first: the new fighter's own 0 would otherwise count as held.
        const uint64_t uid = NextUid();
        if (engine::GameObject* object =
                SpawnFighter(monsterPrefab, MonserSpawns[size_t(index)], "monster")) {
            Status& status = *object->Get<Status>();
            status.UID = uid;
            status.InitMonsterData(std::move(role));
        }
    }
    co_await engine::NextFrame{};
}

engine::Routine GameManage2d::SpawnBossPve(int32_t bossId) {
    co_await engine::WaitSeconds(kFirstBossSeconds);
    if (mapCfg && mapCfg->bossId != bossId) co_await engine::NextFrame{};
    firstBossRoutine_ = {};
    if (!mapCfg) co_return;
    killMonsrerCount = 0;
    SpawnBoss(mapCfg->bossId);
    IsPveBoss = true;
}

void GameManage2d::SpawnBossPve2(int32_t /*bossId*/) {
    killMonsrerCount = 0;
    if (mapCfg) SpawnBoss(mapCfg->bossId);
    IsPveBoss = true;
}

void GameManage2d::SpawnBoss(int32_t bossId) {
    if (IsGameEnd) return;
    auto info = model::BuilderUtil::genMonsterRoleInfoBuilder(bossId, NanDu);
    if (!info) {
        runtime::LogWarn("boss {}: no monster data; it is not placed", bossId);
        return;
    }
    if (BossSpawns.empty() || !CanSpawn(bossPrefab, "boss", bossId)) return;
    auto role = MonsterRole(std::move(info), true);
    bossIndex = std::clamp(bossIndex, 0, static_cast<int32_t>(BossSpawns.size()) - 1);
    const uint64_t uid = NextUid();
    engine::GameObject* object = SpawnFighter(bossPrefab, BossSpawns[size_t(bossIndex)], "boss");
    if (!object) return;
    Status& status = *object->Get<Status>();
    status.UID = uid;
    status.InitMonsterData(role);
    bossIndex = (bossIndex + 1) % static_cast<int32_t>(BossSpawns.size());
    if (IsTiaoZhan()) {
        TiaoZanEnemys.push_back(std::move(role));
    } else {
        (void)net::MapRequests::SubmitSpawnMonster(ReportMapId(), bossId, true);
    }
}

void GameManage2d::AddKillMonsrerCount(int32_t mid) {
    if (!mapCfg) return;
    ++killMonsrerCount;
    if (killMonsrerCount == mapCfg->bossShuaXinCount) {
        if (firstBossRoutine_) StopRoutine(firstBossRoutine_);
        firstBossRoutine_ = {};
        SpawnBossPve2(mapCfg->bossId);
    }
    if (mid == mapCfg->bossId) IsPveBoss = false;
}

void GameManage2d::OnFighterDeath(Status& fighter, FighterSide side) {
    switch (side) {
        case FighterSide::Hero:
            // Either acts only in its own mode; both leave the battle in mode 1.
            EndPVP(false);
            EndTiaoZan(false);
            OpenDeathOverlay();
            IsGameEnd = true;
            break;
        case FighterSide::Opponent:
            EndPVP(true);
            break;
        case FighterSide::Summon:
            break;
        case FighterSide::Monster:
            if (IsTiaoZhan()) {
                EndTiaoZan(true);
            } else {
                if (fighter.battleRole && fighter.battleRole->IsBoss)
                    runtime::LogInfo("boss killed, map:{0}, monster:{1}, game time:{2:.1f}s", MapId,
                                     fighter.characterId, engine::Clock::Time());
                ReportKill(fighter.characterId);
            }
            break;
    }
}

void GameManage2d::ReportKill(int32_t monsterId) {
    (void)net::MapRequests::SubmitKillMonster(MapId, monsterId, static_cast<int32_t>(battleType_));
    AddSpawnMonster(monsterId);
    AddKillMonsrerCount(monsterId);
}

// The death overlay's part in the battle: the field is cleared, and the battle of the
// current mode restarts after the countdown, which gives the hero a new fighter state.
void GameManage2d::OpenDeathOverlay() {
    // The overlay counts down on screen and restarts the battle itself.
    if (auto* overlay = screens::UIDeadPanel::Instance(); overlay && overlay->IsBound()) {
        StopRoutine("Revive");
        overlay->OpenPanel();
        return;
    }
    ClearGame();
    StopRoutine("Revive");
    StartRoutine("Revive", Revive());
}

engine::Routine GameManage2d::Revive() {
    co_await engine::WaitSeconds(kReviveSeconds);
    InitGame();
}

void GameManage2d::EnHance(int32_t part) {
    enhanceParts.push_back(part);
    StartRoutine("Enumerator_EnHance", Enumerator_EnHance(part));
}

engine::Routine GameManage2d::Enumerator_EnHance(int32_t part) {
    co_await engine::WaitSeconds(0.1f);
    // A pass the cultivation screen has ended meanwhile (it closed) asks for nothing more;
    // one whose request cannot go out ends, rather than wait for a reply that never comes.
    auto* screen = screens::UIXiuXing::Instance();
    if (!screen || !screen->Is_Enhance_AllPart) co_return;
    if (!net::EquipRequests::onEquipEnhance(part)) screen->EndEnhancePass();
}

}  // namespace arpg::battle
