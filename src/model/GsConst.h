/*
 * Gives fixed names to the numbers and short keys that records, messages and tables carry.
 * Constants are grouped in nested structs that serve as scopes, and nearly all are plain integers,
 * so the compiler will not notice a value from one group used in another. Numbers repeat freely
 * between groups and mean something only together with their group. The values are shared with the
 * service, so changing one here alone would make the two sides read the same number differently.
 */
#pragma once
// Service-wide constants shared with the game service. The client reads RANDOM_BASE_VALUE,
// RANDOM_MYRIABIT_BASE, ITEM_TYPE_BASE and Equip::INIT_EQUIP_SMELT_REFRESH; the rest is the shared
// vocabulary kept so records and tables can name it. Read-only; any thread.

#include <array>
#include <cstdint>
#include <string_view>

#include "model/Const.h"

namespace arpg::model {

// Nothing here needs an instance. Static constexpr members are implicitly inline, so many source
// files can include this header without duplicate definitions.
struct GsConst {
    static constexpr bool DEBUG_FAST_BATTLE = false;
    static constexpr int32_t RANDOM_BASE_VALUE = 1;         // lower bound of drop rolls
    static constexpr int32_t RANDOM_MYRIABIT_BASE = 10000;  // upper bound of drop rolls; 10000 = 100 %
    // GameUtil also uses this as the dividing line: codes below it are short kinds, codes from it
    // upwards are standard types. Kind 3 becomes 30000, and 30000 divides back to 3.
    static constexpr int32_t ITEM_TYPE_BASE = 10000;        // standard item kind = short kind × this
    static constexpr int32_t UNKONWN_ITEM_ID = 99999;
    static constexpr int32_t MAX_SKILL_COUNT = 4;
    // GameUtil::GetTimeStringBySeconds writes its second counts as literals, so changing these
    // three does not alter its texts.
    static constexpr int32_t ONE_HOUR_SEC = 3600;
    static constexpr int32_t ONE_MIN_SEC = 60;
    static constexpr int32_t ONE_DAY_SEC = 86400;
    // This is 1 / 10000 as a float, so it is only close to the decimal value; scaling by it and
    // comparing for equality can miss.
    static constexpr float CRITICAL_DAMAGE_VALUE = 0.0001f;
    static constexpr int32_t BATTLE_MAX_ROLE = 6;
    static constexpr int32_t FRIEND_RECOMMAND_SIZE = 6;
    static constexpr int32_t MONSTER_RAGE_MAX_TURN = 100;

    // Unlike the integer groups below, this is a scoped enum, so a number from a record needs a
    // cast. The fixed underlying type makes a cast of an unlisted number legal, so a switch still
    // has to cope with values outside 0 to 5.
    enum class ActivityTimeType : int32_t {
        NONE = 0,
        ALWARDS_OPEN = 1,
        SERVER_OPEN_DELYS = 2,
        CYCLE_TIME_OPEN = 3,
        REGISTER_CYCLE = 4,
        CLOSED = 5,
    };

    struct ObjType {
        static constexpr int32_t PLAYER = 1;
        static constexpr int32_t MANAGER = 10;
    };

    // PLAYER in ObjType and APP here are both 1, so an id must travel with the knowledge of which
    // group it belongs to.
    struct ObjId {
        static constexpr int32_t APP = 1;
        static constexpr int32_t CHAT = 2;
        static constexpr int32_t ARENA = 3;
        static constexpr int32_t SNAPSHOT = 4;
        static constexpr int32_t ALLIANCE = 5;
        static constexpr int32_t STATISTICS = 6;
        static constexpr int32_t TEAM_BATTLE = 7;
        static constexpr int32_t RECHARGE = 8;
        static constexpr int32_t ACTIVITY = 9;
        static constexpr int32_t PROFRANK = 10;
        static constexpr int32_t CAMPWAR = 11;
        static constexpr int32_t EXPEDITION_ARMORY = 12;
    };

    // Each code in this group is distinct, which lets a switch use them all as cases; a new one
    // must keep that. Some codes divided by 1000 give a ModuleType, such as 8001 for 8 or 21003
    // for 21, but 80001 gives 80, which is no module. The module therefore cannot be derived by
    // division.
    struct MsgType {
        static constexpr int32_t SESSION_CLOSED = 2;
        static constexpr int32_t PLAYER_LOGIN = 3;
        static constexpr int32_t PLAYER_ASSEMBLE = 4;
        static constexpr int32_t OFFLINE_SNAPSHOT_ALLIANCE_UPDATE = 4001;
        static constexpr int32_t ONLINE_REMOVE_OFFLINE_SNAPSHOT = 4002;
        static constexpr int32_t ARENA_CHALLENGE = 8001;
        static constexpr int32_t CHALLENGE_FINISHED = 8002;
        static constexpr int32_t SYNC_ARENA_INFO = 8003;
        static constexpr int32_t ADD_ALLIANCE_BOSS_VITALITY = 9001;
        static constexpr int32_t SINGLE_ATTACK_ALLIANCE_BOSS = 9002;
        static constexpr int32_t MAIL_CREATE = 13001;
        static constexpr int32_t MSG_TO_ME = 14001;
        static constexpr int32_t KICK_OUT_ME = 15001;
        static constexpr int32_t TEAM_BATTLE_CHANGE = 15002;
        static constexpr int32_t ARENA_RANK_CHARGE = 17001;
        static constexpr int32_t VIP_LEVEL_CHANGE = 17002;
        static constexpr int32_t CONTINUE_LOGIN = 17003;
        static constexpr int32_t ARENA_RANK_EXTENT = 17004;
        static constexpr int32_t PROF_RANK_CHANGE = 17005;
        static constexpr int32_t ROLE_GODLY = 17006;
        static constexpr int32_t EQUIP_STAR = 17007;
        static constexpr int32_t TEAM_BATTLE_CHAMPION = 17008;
        static constexpr int32_t CAMPWAR_STATUS_CHANGE = 21001;
        static constexpr int32_t CAMPWAR_BATTLE_ROUND_CHANGE = 21002;
        static constexpr int32_t CAMPWAR_END = 21003;
        static constexpr int32_t CAMPWAR_CLOSE = 21004;
        static constexpr int32_t ACTIVITY_LIST_CHANGE = 80001;
        static constexpr int32_t ALL_ACTIVITY_AWARDS_GOT = 80002;
        static constexpr int32_t MONTH_CARD_SUC = 80101;
        static constexpr int32_t WEEK_CARD_SUC = 81301;  // outside the 80101-80401 run on purpose
        static constexpr int32_t RECHARGE_DAYS_INCREASE = 80301;
        static constexpr int32_t ACC_CONSUME_INCREASE = 80401;
        static constexpr int32_t EXPEDITION_ARMORY_EXP_ADD = 82501;
        static constexpr int32_t EXPEDITION_ARMORY_STATUS_CHANGE = 82502;
        // This code stands out of numeric order, so look through the whole group before taking a
        // new number.
        static constexpr int32_t FIGHT_VALUE_CHANGE = 16001;
    };

    // The values run from 1 to 21 without a gap, then jump to 90 and 100. An array indexed by
    // module would need room for 101 entries, mostly unused.
    struct ModuleType {
        static constexpr int32_t STATE_MODULE = 1;
        static constexpr int32_t LOGIN_MODULE = 2;
        static constexpr int32_t ITEM_MODULE = 3;
        static constexpr int32_t SKILL_MODULE = 4;
        static constexpr int32_t EQUIP_MODULE = 5;
        static constexpr int32_t ROLE_MODULE = 6;
        static constexpr int32_t CHAT_MODULE = 7;
        static constexpr int32_t ARENA_MODULE = 8;
        static constexpr int32_t ALLIANCE_MODULE = 9;
        static constexpr int32_t SHOP_MODULE = 10;
        static constexpr int32_t BATTLE_MODULE = 11;
        static constexpr int32_t MISSION_MODULE = 12;
        static constexpr int32_t MAIL_MODULE = 13;
        static constexpr int32_t MSG_MODULE = 14;
        static constexpr int32_t TEAM_BATTLE_MODULE = 15;
        static constexpr int32_t ACTIVITY_MODULE = 16;
        static constexpr int32_t FRIEND_MODULE = 17;
        static constexpr int32_t PROFRANK_MODULE = 18;
        static constexpr int32_t HONOR_SHOP_MODULE = 19;
        static constexpr int32_t TITLE_MODULE = 20;
        static constexpr int32_t CAMP_WAR_MODULE = 21;
        static constexpr int32_t REWARD_MODULE = 90;
        static constexpr int32_t IDLE_MODULE = 100;
    };

    struct RoleType {
        static constexpr int32_t MAIN_ROLE = 1;
        static constexpr int32_t MERCENARY = 2;
        static constexpr int32_t MONSTER = 3;
    };

    // Numbering starts at 1, leaving 0 free. That fits EquipUtil, where an equipment row with
    // profession 0 is open to every player.
    struct ProfType {
        static constexpr int32_t WARRIOR = 1;
        static constexpr int32_t HUNTER = 2;
        static constexpr int32_t MASTER = 3;
    };

    struct Equip {
        static constexpr int32_t EQUIP_CREATE_REFRESH = 20;
        static constexpr int32_t ITEM_STRENGTH_ID = 60001;
        static constexpr int32_t INIT_EQUIP_SMELT_REFRESH = 2;  // daily smelt refreshes
        static constexpr int32_t MAX_PUNCH_SIZE = 4;
        static constexpr int32_t BAPTIZE_MIN_LEVEL = 10;
        // It has the same value as INIT_EQUIP_SMELT_REFRESH but is a constant of its own; changing
        // one leaves the other alone.
        static constexpr int32_t DAILY_EQUIP_CREATE_REFRESH = 2;
        static constexpr int32_t EQUIP_SMELT_WEIGHT_SELECT_THERE = 3;
        static constexpr int32_t EQUIP_SMELT_WEIGHT_SELECT_TWO = 2;
        static constexpr int32_t EQUIP_MAX_STRENGTH_LEVEL = 15;
    };

    struct Role {
        // These are the same four stats in the same order as the list EquipFactory.cpp uses for
        // secondary slots. The two arrays are separate, so a change to one does not reach the
        // other.
        static constexpr std::array<Const::attr, 4> BAPTIZE_ATTRS{
            Const::attr::STRENGHT, Const::attr::AGILITY, Const::attr::INTELLECT, Const::attr::STAMINA};
    };

    // Two unrelated pairs share the values 1 and 2. A failed challenge is 1, not 0, so a result
    // must be compared with the constants and not tested as a boolean.
    struct Arena {
        static constexpr int32_t ROBOT_OPPONENT = 1;
        static constexpr int32_t PLAYER_OPPONENT = 2;
        static constexpr int32_t CHALLENGE_FAIL = 1;
        static constexpr int32_t CHALLENGE_SUCC = 2;
    };

    // The one-letter keys differ from each other, so they can sit side by side in one record. The
    // positions rise from common to main, with 0 as the lowest, so a zeroed position reads as a
    // common member.
    struct Alliance {
        static constexpr std::string_view ALLIANCE_TYPE = "t";
        static constexpr std::string_view ALLIANCE_ID = "i";
        static constexpr std::string_view ALLIANCE_NUMBER = "q";
        static constexpr std::string_view ALLIANCE_CONTRIBUTION = "c";
        static constexpr std::string_view ALLIANCE_PROFESSION = "p";
        static constexpr int32_t ALLIANCE_POS_COMMON = 0;
        static constexpr int32_t ALLIANCE_POS_COPYMAIN = 1;
        static constexpr int32_t ALLIANCE_POS_MAIN = 2;
        // This one is 64-bit, so arithmetic with it widens to int64_t; storing the result in an
        // int32_t narrows it.
        static constexpr int64_t BOSS_ATT_TIME = 300000;
        static constexpr int32_t BOSS_FREE_TIMES = 0;
        static constexpr int32_t ONE_PAGE_SIZE = 10;
    };

    struct Mission {
        static constexpr int32_t TYPE_FRIST = 1;
        static constexpr int32_t TYPE_RECHARGE = 2;
        static constexpr int32_t TYPE_OPENSERVER = 3;
        static constexpr int32_t TYPE_REPORT = 4;
        static constexpr int32_t TYPE_KILLBOSS = 5;
        static constexpr int32_t TYPE_LEVELUP = 6;
        static constexpr int32_t TYPE_RECHARGESIZE = 7;
        // This is the highest value of the group. Another type placed after TYPE_RECHARGESIZE
        // would take 8 and collide unless this moves up.
        static constexpr int32_t TYPE_END = 8;
    };

    // The codes start at 1 and each names a shortage; the group has no constant for a passed
    // check.
    struct PlayerItemCheckResult {
        static constexpr int32_t COINS_NOT_ENOUGH = 1;
        static constexpr int32_t GOLD_NOT_ENOUGH = 2;
        static constexpr int32_t SMELT_VALUE_NOT_ENOUGH = 3;
        static constexpr int32_t LEVEL_NOT_ENOUGH = 4;
        static constexpr int32_t EXP_NOT_ENOUGH = 5;
        static constexpr int32_t VIPLEVEL_NOT_ENOUGH = 6;
        static constexpr int32_t TOOLS_NOT_ENOUGH = 7;
        static constexpr int32_t EQUIP_NOI_ENOUGH = 8;
        static constexpr int32_t HONOR_NOT_ENOUGH = 9;
        static constexpr int32_t REPUTATION_NOT_ENOUGH = 10;
    };

    // Here 0 and 1 do work as a plain false and true.
    struct Msg {
        static constexpr int32_t NO_NEW_MSG = 0;
        static constexpr int32_t HAS_NEW_MSG = 1;
    };

    // Both membership pairs use 1 for no and 2 for yes, so a test for non-zero is true either way.
    // The states run from -1 to 1, and a zeroed state reads as STATE_PREPARE.
    struct TeamBattle {
        static constexpr int32_t IS_NOT_CAPTAIN = 1;
        static constexpr int32_t IS_CAPTAIN = 2;
        static constexpr int32_t HAS_NOT_JOIN = 1;
        static constexpr int32_t IS_JOIN = 2;
        static constexpr int32_t STATE_END_SWITCH = -1;
        static constexpr int32_t STATE_PREPARE = 0;
        static constexpr int32_t STATE_START = 1;
    };

    // The ids run from 1 to 19 without a gap, so the next free one is 20.
    struct MailId {
        static constexpr int32_t ARENA_AWARD = 1;
        static constexpr int32_t ARENA_RANK_DROP_MAIL = 2;
        static constexpr int32_t TEAM_BATTLE_WINNER_AWARD = 3;
        static constexpr int32_t TEAM_BATTLE_LOSER_AWARD = 4;
        static constexpr int32_t TEAM_BATTLE_WINNER_REPORT = 5;
        static constexpr int32_t TEAM_BATTLE_LOSER_REPORT = 6;
        static constexpr int32_t MONTH_CARD_REWARD = 7;
        static constexpr int32_t PROF_RANK_REWARD = 8;
        static constexpr int32_t ARENA_RANK_UP = 9;
        static constexpr int32_t ARENA_CHALLANGE_SELF_FAIL = 10;
        static constexpr int32_t ARENA_CHALLANGE_OTHER_FAIL = 11;
        static constexpr int32_t ARENA_RANK_DROP_RECORD = 12;
        static constexpr int32_t CAMPWAR_LEFT_CAMP_WIN = 13;
        static constexpr int32_t CAMPWAR_LEFT_CAMP_LOSE = 14;
        static constexpr int32_t CAMPWAR_RIGHT_CAMP_WIN = 15;
        static constexpr int32_t CAMPWAR_RIGHT_CAMP_LOSE = 16;
        static constexpr int32_t CAMPWAR_AUTO_AWARDS = 17;
        static constexpr int32_t EXPEDITION_ARMORY_STAGE_AWARD = 18;
        static constexpr int32_t EXPEDITION_ARMORY_RANK_AWARD = 19;
    };

    // Closed is the only negative status. A zeroed status therefore reads as STATUS_DELAY, not as
    // closed.
    struct RechargeRebateActivity {
        static constexpr int32_t STATUS_CLOSE = -1;
        static constexpr int32_t STATUS_DELAY = 0;
        static constexpr int32_t STATUS_RECHARGE = 1;
        static constexpr int32_t STATUS_REBATE = 2;
    };

    struct HonorShop {
        static constexpr int32_t HONOR_SHOP_ITEM_SIZE = 6;
    };

    // The join flags use 0 and 1, unlike the 1 and 2 of TeamBattle, so the two cannot share a
    // test. Camp ids start at 1, and 0 names neither camp.
    struct CampWar {
        static constexpr int32_t NOT_AUTO_JOIN = 0;
        static constexpr int32_t AUTO_JOIN = 1;
        static constexpr int32_t NOT_JOIN = 0;
        static constexpr int32_t ALREADY_JOINED = 1;
        static constexpr int32_t LEFT_CAMP_ID = 1;
        static constexpr int32_t RIGHT_CAMP_ID = 2;
    };

    // The ids run from 1 to 22 without a gap. Do not compute a title from a profession:
    // BUDDHA_FASTER plus ProfType gives 16 for WARRIOR and 17 for HUNTER, but 18 for MASTER, which
    // is already LAND_FASTER.
    struct Title {
        static constexpr int32_t WORLD_EXTREME = 1;
        static constexpr int32_t TOP_PEOPLE = 2;
        static constexpr int32_t KING_SUPREME = 3;
        static constexpr int32_t ATHLETIC_ELITE = 4;
        static constexpr int32_t TYRANT = 5;
        static constexpr int32_t RICH_HANDSOME = 6;
        static constexpr int32_t GOD_TRENCH = 7;
        static constexpr int32_t MODICUM_OF_SUCCESS = 8;
        static constexpr int32_t PERSEVERANCE_ISCOMMENDABLE = 9;
        static constexpr int32_t HUNDRED_DAYS_INTO_GOLD = 10;
        static constexpr int32_t MAD_YAO_HYUN_FLASH = 11;
        static constexpr int32_t SUPREME_LAW_OF_GOD = 12;
        static constexpr int32_t EXTREME_AREA = 13;
        static constexpr int32_t EXTREME_HUNTING_GOD = 14;
        static constexpr int32_t BUDDHA_FASTER = 15;
        static constexpr int32_t BUDDHA_WARRIOR = 16;
        static constexpr int32_t BUDDHA_HUNTER = 17;
        static constexpr int32_t LAND_FASTER = 18;
        static constexpr int32_t LAND_WARRIOR = 19;
        static constexpr int32_t LAND_HUNTER = 20;
        static constexpr int32_t STORM_KING = 21;
        static constexpr int32_t TEN_STAR_ARTIFACT = 22;
    };
};

}  // namespace arpg::model
