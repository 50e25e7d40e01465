#pragma once
// The battle manager of the game scene "3.Game": battle type, map and difficulty,
// the server clock and the heartbeat's period and time-out. A scene singleton; its
// static members work in every scene. Main thread only.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/BattleType.h"
#include "platform/engine/Routines.h"
#include "platform/engine/Singleton.h"
#include "platform/runtime/DateTime.h"

namespace arpg::battle {

class GameManage2d : public engine::Singleton<GameManage2d> {
public:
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

    // The server clock as an OLE automation date; 0 until the first time-sync reply,
    // which writes every server time it receives here. Nothing advances it between.
    static double CurDateTimeOA;

    // The game's "now": the date of CurDateTimeOA once it is at least 4000, else the
    // device's local date and time.
    [[nodiscard]] static runtime::DateTime CurDateTime();

    // Enters the player's current map again (after a reconnection's enter-game reply):
    // the map of the player state, or the lowest map id when the map table has no such
    // map (logged, and stored as the current map); sends the enter-map request with it
    // and the current difficulty. Does nothing before a player is loaded.
    void Login();

    // What the map, challenge and arena replies set before they restart the battle. The
    // battle itself comes later: until then a restart and a cleared cache are only counted.
    [[nodiscard]] bool IsPve() const {
        return battleType_ == model::BattleType::battleType::BATTLE_PVE_MONSTER;
    }
    [[nodiscard]] bool IsPvp() const {
        return battleType_ == model::BattleType::battleType::BATTLE_PVP_ARENA;
    }
    [[nodiscard]] bool IsTiaoZhan() const {
        return battleType_ == model::BattleType::battleType::BATTLE_PVE_ELITE_BOSS;
    }
    void SetBattleType(model::BattleType::battleType type) { battleType_ = type; }
    [[nodiscard]] model::BattleType::battleType GetBattleType() const { return battleType_; }
    // Ends what runs and restarts the battle for the battle type, map and difficulty set.
    void InitGame() { ++initGameCount_; }
    // Drops the cached monster battle descriptions, so the next fight builds them anew.
    void ClearMonsterRoleInfos() { ++monsterCacheClears_; }
    [[nodiscard]] int32_t InitGameCount() const { return initGameCount_; }
    [[nodiscard]] int32_t MonsterCacheClears() const { return monsterCacheClears_; }

    int32_t MapId = 0;
    int32_t NanDu = 0;       // difficulty
    bool isInitPvp = false;  // the arena opponent is ready
    // Template path of the floating number of mana gains; "" shows none.
    std::string MPPopup;

    // --- what the equipment and item replies ask of the battle; the battle comes later ---
    // The enhance-all pass: sends the enhance request for `part` 0.1 s of game time later.
    void EnHance(int32_t part);
    // Heal the hero by a potion's amount after an automatic potion use.
    void DoAddHpByItem() { ++hpPotions; }
    void DoAddMpByItem() { ++mpPotions; }
    // Carries the main role's recomputed totals into the hero's fighter.
    void UpDatePlayer() { ++playerUpdates; }

    std::vector<int32_t> enhanceParts;  // asked for, in order
    int32_t hpPotions = 0;
    int32_t mpPotions = 0;
    int32_t playerUpdates = 0;

private:
    model::BattleType::battleType battleType_ = model::BattleType::battleType::BATTLE_PVE_MONSTER;
    int32_t initGameCount_ = 0;
    int32_t monsterCacheClears_ = 0;
    engine::Routine Enumerator_EnHance(int32_t part);
};

}  // namespace arpg::battle
