#pragma once
// The numeric vocabulary shared with the game service: attribute, buff, profession, slot, item and
// balance codes. Values travel as plain 32-bit integers in records, table rows and text cells, so
// every enumeration is int32_t-based and converts with static_cast. Read-only; any thread.

#include <cstdint>

namespace arpg::model {

struct Const {
    // Attribute ids: the keys of every attribute set. Rates and bonuses are in 1/10000.
    enum class attr : int32_t {
        STRENGHT = 1,
        AGILITY = 2,
        INTELLECT = 3,
        STAMINA = 4,
        HP = 101,
        MP = 102,
        MINDMG = 103,
        MAXDMG = 104,
        ARMOR = 105,
        PHYDEF = 106,
        MAGDEF = 107,
        CRITICAL = 108,
        HIT = 109,
        DODGE = 110,
        RESILIENCE = 111,
        RECOVERMP = 112,
        BUFF_COIN_DROP = 1001,
        BUFF_EXP_DROP = 1002,
        BUFF_EQUIP_DROP = 1003,
        BUFF_MAX_HP = 1004,
        BUFF_AVOID_CONTROL = 1005,
        BUFF_REVERSE_DAMAGE = 1006,
        BUFF_AVOID_ARMOR = 1007,
        BUFF_SUCK_BLOOD = 1008,
        BUFF_CRITICAL_DAMAGE = 1010,
        BUFF_PHYDEF_ADD = 2001,
        BUFF_MAGDEF_ADD = 2002,
        BUFF_CRITICAL_ADD = 2005,
        BUFF_RESILIENCE_ADD = 2006,
        BUFF_DODGE_ADD = 2007,
        BUFF_ARMOR_ADD = 2008,
        BUFF_SKILL_DAMAGE_ADD = 2009,
        BUFF_HIT_ADD = 2010,
        SkillLv = 2015,  // skill bonus levels; kept in the skill-bonus map, not the attribute map
        Equipleveluse = 2016,
        BUFF_PHYDEF_PENETRATE = 2103,
        BUFF_MAGDEF_PENETRATE = 2104,
    };

    // Buff ids of the real-time battle.
    enum class buff : int32_t {
        None = 0,
        眩晕 = 1,
        冻结 = 2,
        流血 = 3,
        魔法盾 = 4,
        护甲 = 5,
        减速 = 6,
        减攻击 = 7,
        减护甲 = 8,
        召唤加强 = 9,
        法力值 = 10,
        技能复制 = 11,
        剑气环绕 = 12,
        狂怒 = 100,
        击退 = 101,
    };

    // A player role has 1, 2 or 3.
    enum class prof : int32_t {
        WARRIOR = 1,
        HUNTER = 2,
        MAGIC = 3,
        MERCENARY_WARRIOR = 1001,
        MERCENARY_HUNTERE = 1002,
        MERCENARY_MAGIC = 1003,
        MONSTER_WARRIOR = 2001,
        MONSTER_HUNTER = 2002,
        MONSTER_MAGIC = 2003,
    };

    enum class roleType : int32_t {
        MAIN_ROLE = 1,
        MERCENARY = 2,
        MONSTER = 3,
    };

    // The same three numbers as plain integers, for records that store the kind as an int.
    struct RoleType {
        static constexpr int32_t MAIN_ROLE = 1;
        static constexpr int32_t MERCENARY = 2;
        static constexpr int32_t MONSTER = 3;
    };

    // Equipment slots; also index + 1 into a role's worn-equipment array. Min and Max alias the
    // first and last wearable slot, and worn-part loops run Min..Max inclusive.
    enum class equipPart : int32_t {
        Min = 1,
        头盔 = 1,
        戒子 = 2,
        腰带 = 3,
        胸甲 = 4,
        主手武器 = 5,
        副手武器 = 6,
        护腿 = 7,
        鞋子 = 8,
        手套 = 9,
        项链 = 10,
        Max = 10,
        所有 = 11,
    };

    // Item kinds (short form) of award and drop strings; the standard form is this × ITEM_TYPE_BASE.
    enum class itemType : int32_t {
        PLAYER_ATTR = 1,
        ROLE = 2,
        TOOL = 3,
        EQUIP = 4,
        SKILL = 5,
    };

    // Player balances inside item kind PLAYER_ATTR; currencies are item stacks with these ids.
    enum class playerAttr : int32_t {
        GOLD = 1001,
        COIN = 1002,
        LEVEL = 1003,
        EXP = 1004,
        VIPLEVEL = 1005,
        SMELT_VALUE = 1006,
        CONTRIBUTION = 1007,
        ALLIANCE_EXP = 1008,
        BOSS_TIMES = 1009,
        HONOR_VALUE = 1010,
        REPUTATION_VALUE = 1011,
        ELITE_MAP_TIMES = 1012,
        ALLIANCE_VITALITY = 2001,
    };

    enum class equipQuality : int32_t {
        WHITE = 1,
        GREEN = 2,
        BLUE = 3,
        PURPLE = 4,
        ORANGE = 5,
    };

    // Bit flags, combined by OR.
    enum class equipAutoSell : int32_t {
        AUTO_SELL_WHITE = 1,
        AUTO_SELL_GREEN = 2,
        AUTO_SELL_BLUE = 4,
        AUTO_SELL_PURPLE = 8,
        AUTO_SELL_DIFF_PROF = 16,  // pieces of another profession
    };

    enum class toolType : int32_t {
        NORMAL = 0,
        FRAGMENT = 1,
        GEM = 2,
        HAMMER = 3,
        TREASURE = 4,
        KEY = 5,
        ELITE = 6,
        GIFT = 7,
        GEM_PACKAGE = 8,
        WORDS_EXCHANGE_NORMAL = 9,
        WORDS_EXCHANGE_SPECIAL = 10,
        BOSS_CHALLENGE_TIMES = 11,
        LUCK_TREASURE = 12,
        SOUL_STONE = 13,
        ELITE_MAP_BOOK = 14,
        ALLOANCE_VITALITY_PILL = 15,
        Double = 16,
    };

    // Reasons of a balance change.
    enum class changeType : int32_t {
        CHANGE_GOLD = 1,
        CHANGE_COIN = 2,
        CHANGE_EXP = 3,
        CHANGE_LEVEL = 4,
        CHANGE_RECHARGE = 5,
        CHANGE_VIPLEVEL = 6,
        CHANGE_ROLE = 7,
        CHANGE_TOOLS = 8,
        CHANGE_EQUIP = 9,
        CHANGE_SMELT_VALUE = 10,
        CHANGE_CONTRIBUTION = 11,
        CHANGE_HONOR_VALUE = 12,
        CHANGE_REPUTATION_VALUE = 13,
    };
};

// The wire value of any of the enumerations above.
template <typename E>
constexpr int32_t ToInt(E value) {
    return static_cast<int32_t>(value);
}

}  // namespace arpg::model
