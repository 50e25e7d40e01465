/*
 * Groups the integer codes of fights, blows and reports as scoped enums inside one struct, so each
 * is written with its enum's name and needs an explicit cast to or from a plain int32_t such as a
 * role's state.
 */
#pragma once
// Codes of the battle maths and of the turn-based battle-report records. Read-only; any thread.

#include <cstdint>

namespace arpg::model {

struct BattleType {
    enum class attackType : int32_t {
        ATTACK_PHY = 1,
        ATTACK_MAG = 2,
    };

    enum class battleType : int32_t {
        BATTLE_PVE_MONSTER = 1,
        BATTLE_PVE_BOSS = 2,
        BATTLE_PVP_ARENA = 3,
        BATTLE_PVP_TEAM = 4,
        BATTLE_PVP_CAMP = 5,
        BATTLE_PVE_ELITE_BOSS = 6,
    };

    enum class actionType : int32_t {
        ACTION_RECOVERMP = 1,
        ACTION_RECOVERHP = 2,
        ACTION_SKILL = 3,
        ACTION_BUFF_SKIP = 4,
        ACTION_BUFF_REDUCE_HP = 5,
        ACTION_REVERSE_DAMAGE = 6,
        ACTION_AVOID_BUFF = 7,
        ACTION_RAGE_DAMAGE = 8,
    };

    // Also the values of a battle role's state field.
    enum class personState : int32_t {
        PERSON_FIGHT = 0,
        PERSON_ESCAPE = 1,
        PERSON_DEAD = 2,
    };

    enum class treasureState : int32_t {
        TREASURE_OPEN = 1,
        TREASURE_DISCARD = 2,
    };

    // Numbered apart from attackResult: a critical is 1 here and 2 there, a miss 2 here and 3
    // there, so a cast from one to the other changes the meaning.
    enum class effectType : int32_t {
        EFFECT_DAMAGE = 0,
        EFFECT_CRITS = 1,
        EFFECT_MISS = 2,
        EFFECT_HEAL = 3,
        EFFECT_RECOVERMP = 4,
        EFFECT_RECOVERHP = 5,
    };

    enum class attackResult : int32_t {
        RESULT_HIT = 1,
        RESULT_CRIT = 2,
        RESULT_MISS = 3,
    };
};

}  // namespace arpg::model
