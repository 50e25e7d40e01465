#pragma once
// The battle manager of the game scene "3.Game": the battle mode, map and difficulty, the
// spawn queue and its timing, the map boss and its kill counter, the hero's and the arena
// opponent's fighters, the ends of challenge floors and arena fights, the routing of every
// fighter's death, the hero's potions, and the server clock and heartbeat values that the
// networking layer reads. A scene singleton; its static members work in every scene.
// Main thread only.

#include <cstdint>
#include <deque>
#include <initializer_list>
#include <limits>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "model/BattleType.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routines.h"
#include "platform/engine/Singleton.h"
#include "platform/engine/Vec.h"
#include "platform/runtime/DateTime.h"

namespace arpg::gamedata {
struct mapEntity;
}
namespace arpg::model {
class BattleRole;
class RoleInfo;
}  // namespace arpg::model

namespace arpg::battle {

class Status;
struct AttackSkillSetting;
enum class FighterSide;

class GameManage2d : public engine::Singleton<GameManage2d> {
public:
    using BattleKind = model::BattleType::battleType;

    // Seconds between heartbeats (also the "late reply" threshold) and seconds
    // without a reply after which the game connection counts as lost. Constants, so
    // the heartbeat keeps its pace in scenes without a battle manager.
    static constexpr float HeartTickTime = 15.0f;
    static constexpr double HeartTimeOut = 60.0;

    // The engine tags of the five kinds of fighter; a projectile's side is one of them.
    static constexpr std::string_view EnemyTag = "Enemy";          // monsters and bosses
    static constexpr std::string_view PlayerTag = "Player";        // the hero
    static constexpr std::string_view ZhaoHuanTag = "Ally";        // the hero's summon
    static constexpr std::string_view ZhaoHuanPVPTag = "AllyPVP";  // the arena opponent's summon
    static constexpr std::string_view PlayerPVPTag = "PlayerPVP";  // the arena opponent

    // Seconds the death overlay counts down before the battle restarts.
    static constexpr float kReviveSeconds = 3.0f;
    // Kills still needed for the boss after a restart that took a living boss away.
    static constexpr int32_t kBossComebackKills = 5;
    // The message the hero's and the opponent's AI take their approach distance from (a
    // float); an AI without a handler ignores it.
    static constexpr std::string_view kApproachMessage = "SetApproachDistance";

    // The server clock as an OLE automation date; 0 until the first time-sync reply,
    // which writes every server time it receives here. Nothing advances it between.
    static double CurDateTimeOA;

    // The game's "now": the date of CurDateTimeOA once it is at least 4000, else the
    // device's local date and time.
    [[nodiscard]] static runtime::DateTime CurDateTime();

    // A potion's gain on a fighter whose maximum is `maximum`: rate / 10000 of it, in single
    // precision and truncated, and at least `least`.
    [[nodiscard]] static int64_t PotionGain(int32_t rate, int32_t least, int64_t maximum);

    // --- the scene object's data: templates, spawn points, the fighters' rotation ---
    std::string monsterPrefab = "qelt/juese/guaiwu/Guai/Monster";
    std::string bossPrefab = "qelt/juese/guaiwu/Guai/Boss";
    std::string player = "qelt/juese/role/renwu/Hero";
    std::string playerPVP = "qelt/juese/role/renwu/HeroPvp";
    // Floating-number templates of health and mana gains; "" shows none.
    std::string HPPopup = "UI/DamagePopup";
    std::string MPPopup = "UI/DamagePopup";
    std::string HpEffect = "FX_new/Effect/HpEffect";
    std::string MpEffect = "FX_new/Effect/MpEffect";
    std::vector<engine::Vec3> MonserSpawns = {{-6.0f, 4.0f, 0.0f}, {6.0f, 4.0f, 0.0f}, {-6.0f, -4.0f, 0.0f},
                                              {6.0f, -4.0f, 0.0f}, {0.0f, 6.5f, 0.0f}, {0.0f, -6.5f, 0.0f}};
    std::vector<engine::Vec3> BossSpawns = {{0.0f, 5.0f, 0.0f}, {0.0f, -5.0f, 0.0f}};
    engine::Vec3 spawnPlayerPosition{};
    engine::Vec3 spawnPlayerRotation{};  // the rotation of every fighter the manager creates
    // The arena box in 1/10000 world units.
    int32_t startX = -84100;
    int32_t endX = 82400;
    int32_t startY = -80200;
    int32_t endY = 77600;
    int32_t PvpRound = 90;

    // --- battle state ---
    int32_t MapId = 0;
    int32_t NanDu = 0;  // difficulty: 0 normal, 1 hard
    // An arena opponent stands on the field; cleared by the arena requests before the
    // start is sent and when it is refused, and at the fight's end. Read by nothing.
    bool isInitPvp = false;
    bool IsPveBoss = false;  // a map boss is up (mode 1)
    bool IsGameEnd = false;  // the hero died: nothing is placed, rounds stand still
    int32_t BattleRound = 0;
    std::map<int32_t, std::shared_ptr<model::RoleInfo>> MonsterRoleInfos;
    std::deque<int32_t> monsterIds;  // the spawn queue
    const gamedata::mapEntity* mapCfg = nullptr;
    int32_t killMonsrerCount = 0;
    int32_t bossIndex = 0;
    std::vector<std::shared_ptr<model::BattleRole>> TiaoZanEnemys;
    engine::Ref<engine::GameObject> spawnPlayer;  // created once, kept across battles
    std::shared_ptr<model::BattleRole> Player_BattleRole;
    std::shared_ptr<model::BattleRole> PVP_BattleRole;
    engine::Ref<engine::GameObject> playerPVPObject;

    void OnCreate() override;
    void OnDestroy() override;
    void OnStart() override;

    // Enters the player's current map again: the map of the player state, or the lowest map
    // id when the map table has no such map (logged, and stored as the current map); sends
    // the enter-map request with it and the current difficulty. Nothing before a player is
    // loaded.
    void Login();

    [[nodiscard]] bool IsPve() const { return battleType_ == BattleKind::BATTLE_PVE_MONSTER; }
    [[nodiscard]] bool IsPvp() const { return battleType_ == BattleKind::BATTLE_PVP_ARENA; }
    [[nodiscard]] bool IsTiaoZhan() const { return battleType_ == BattleKind::BATTLE_PVE_ELITE_BOSS; }
    // The kill counter, the rounds and the boss flag start again; the monster table empties.
    void SetBattleType(BattleKind type);
    [[nodiscard]] BattleKind GetBattleType() const { return battleType_; }

    // Restarts the battle of the mode, map and difficulty set, in this order: the manager's
    // routines stop; a living map boss leaves the counter kBossComebackKills short of the
    // next; the fighter states go; the field is cleared; the enemies, the arena opponent
    // and the hero are placed.
    void InitGame();
    // Destroys the hero's summon, every monster and boss, and any arena opponent and its summon.
    void ClearGame();
    void InitEnemies();
    // Drops the monster battle descriptions (a challenge starts with fresh ones).
    void ClearMonsterRoleInfos();
    [[nodiscard]] int32_t InitGameCount() const { return initGameCount_; }
    [[nodiscard]] int32_t MonsterCacheClears() const { return monsterCacheClears_; }

    // Places the next queued monster once the spawn interval has passed on the local clock
    // (1000 ms on hard, MonsterFlushTime otherwise): one 100002 per monster placed.
    void SpawnMonster();
    // Places a boss at the next boss spawn point; outside a challenge reports it (100002).
    void SpawnBoss(int32_t bossId);
    void SpawnBossPve2(int32_t bossId);
    void AddSpawnMonster(int32_t id) { monsterIds.push_back(id); }
    // A kill toward the map boss; every bossShuaXinCount kills bring one.
    void AddKillMonsrerCount(int32_t mid);
    [[nodiscard]] int32_t GetKillMonsrerCount() const { return killMonsrerCount; }
    [[nodiscard]] int32_t GetBattleRound() const { return BattleRound; }
    [[nodiscard]] const gamedata::mapEntity* getBattleMap() const;
    // The hub's once-a-second tick; the rounds stand still while the hero is dead.
    void AddBattleRound(int32_t n) {
        if (!IsGameEnd) BattleRound += n;
    }
    // The rounds an arena fight has left, as the hub's map line shows them.
    [[nodiscard]] int32_t PvpRoundsLeft() const { return PvpRound - BattleRound; }
    // The hub's per-frame check of the arena's time limit: once BattleRound exceeds PvpRound
    // (the 91st tick from round 0) the fight ends as a loss. True when it ended the fight.
    bool CheckPvpRound();
    void SetSound() {}

    // Challenge floors and arena fights. A floor without a map row is not started and an
    // opponent record without a role is refused (a toast): both leave the battle in mode 1.
    static constexpr std::string_view kNoOpponentRoleText = "对手数据有误,无法斗法";
    void DoTiaoZhan();
    void EndTiaoZan(bool isWin);
    void InitPvp();
    void EndPVP(bool isWin);

    // The hero: placed at every battle start, potions, attribute refresh, skills.
    void SpawPlayer();
    void DoAddHpByItem();
    void DoAddMpByItem();
    void UpDatePlayer();
    [[nodiscard]] const std::vector<AttackSkillSetting>* GetPlayerSkills() const;
    // The enhance-all pass: sends the enhance request for `part` 0.1 s of game time later.
    void EnHance(int32_t part);

    // How often each was asked (the potion counts include gains skipped for a dead hero).
    std::vector<int32_t> enhanceParts;
    int32_t hpPotions = 0;
    int32_t mpPotions = 0;
    int32_t playerUpdates = 0;

private:
    static constexpr int64_t kNever = std::numeric_limits<int64_t>::min();

    void OnFighterDeath(Status& fighter, FighterSide side);
    void OpenDeathOverlay();
    void ReportKill(int32_t monsterId);
    // A fighter object from `path` at `position`; null (logged once per path, with `what`)
    // when the path has no factory or the object has no fighter component.
    engine::GameObject* SpawnFighter(const std::string& path, engine::Vec3 position, std::string_view what);
    [[nodiscard]] bool CanSpawn(const std::string& path, std::string_view what, int32_t id);
    void DestroyTagged(std::initializer_list<std::string_view> tags);
    void ApplyPotion(int32_t rate, int32_t least, bool mana);
    void SetUpMapBattle();
    // Mode 1 on `map` from inside InitGame, for a fight that cannot start (nothing reported).
    void FallBackToMapBattle(int32_t map);
    [[nodiscard]] int32_t ReportMapId() const;
    [[nodiscard]] static uint64_t NextUid();

    engine::Routine SpawnMonsterC(std::shared_ptr<model::RoleInfo> info);
    engine::Routine SpawnBossPve(int32_t bossId);
    engine::Routine Enumerator_EnHance(int32_t part);
    engine::Routine Revive();

    BattleKind battleType_ = BattleKind::BATTLE_PVE_MONSTER;
    engine::RoutineHandle firstBossRoutine_;
    int64_t lastSpawnMonsterDateTime_ = kNever;  // local clock, ms since 1970
    uint64_t deathSubscription_ = 0;
    std::set<std::string> missingTemplates_;  // reported once each
    int32_t initGameCount_ = 0;
    int32_t monsterCacheClears_ = 0;
};

}  // namespace arpg::battle
