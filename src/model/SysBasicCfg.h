#pragma once
// The game's built-in constants (currency and special item ids, potion and daily-count settings,
// refine thresholds, bag sizes) and the display tables the screens and rules share (attribute,
// quality and part names, quality colours, icon paths, enhancement maps). Init runs before the
// config tables load, ClientInit after them; both during start-up on the main thread.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace arpg::model {

// A colour with channels from 0 to 1.
struct RgbaColor {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;
    friend bool operator==(const RgbaColor&, const RgbaColor&) = default;
};

class SysBasicCfg {
public:
    static constexpr int32_t ZhanShiItmeID = 10003;  // job-change items: warrior, hunter, mage
    static constexpr int32_t SheShouItmeID = 10004;
    static constexpr int32_t FaShiItmeID = 10005;
    static constexpr int32_t HPAddItem = 700001;  // potions used automatically in battle
    static constexpr int32_t MPAddItem = 700002;
    static constexpr int32_t HPAddRate = 1000;  // restored per potion, 1/10000 of the maximum
    static constexpr int32_t MPAddRate = 1000;
    static constexpr int32_t HPAddMin = 100;
    static constexpr int32_t MPAddMin = 100;
    static constexpr int32_t HPAddLow = 5000;  // a potion is used below this, 1/10000 of the maximum
    static constexpr int32_t MPAddLow = 5000;
    static constexpr int32_t HPAddCD = 10;  // seconds between two automatic potions
    static constexpr int32_t MPAddCD = 5;
    static constexpr int32_t expAddItem = 500001;
    static constexpr int32_t ChangeNameGold = 200;
    static constexpr int32_t pvpBuyPrice = 10;
    static constexpr int32_t pvpBuyCount = 5;
    static constexpr int32_t pvpFreeCount = 5;
    static constexpr int32_t pvpLimit = 20;  // role level that unlocks the arena
    static constexpr int32_t ADGold = 20;    // gold per rewarded advert
    static constexpr int32_t ADCount = 10;   // rewarded adverts per day
    static constexpr int32_t TiaoZhanBuyPrice = 20;
    static constexpr int32_t TiaoZhanBuyCount = 5;
    static constexpr int32_t TiaoZhanFreeCount = 5;
    static constexpr int32_t TiaoZanLimit = 30;  // role level that unlocks the challenge floors
    static constexpr int32_t XiLianShiId = 500002;
    static constexpr int32_t XiLianPrice = 2;
    static constexpr int32_t XiLianBai = 25;   // refine values up to this: colour 1
    static constexpr int32_t XiLianLv = 50;    // up to this: colour 2
    static constexpr int32_t XiLianLan = 90;   // below this: colour 3; from it: colour 6
    static constexpr int32_t XiLianBack = 90;  // from this a slot counts towards the stone return
    static constexpr int32_t GoldId = 1001;
    static constexpr int32_t CoinId = 1002;
    static constexpr int32_t RongYuId = 1011;
    static constexpr int32_t RongLianId = 1006;
    static constexpr int32_t EQUIP_CREATE_REFRESH = 50;
    static constexpr int32_t INIT_EQUIP_SMELT_REFRESH = 2;
    static constexpr int32_t EnHanceItemId = 60001;
    static constexpr int32_t MonsterFlushTime = 2000;  // ms between spawns (difficulty 1 uses 1000)
    static constexpr int32_t RefreshfEquipSellRatePrice = 50;
    static constexpr int32_t ZhanShi = 1;
    static constexpr int32_t GongShou = 2;
    static constexpr int32_t FaShi = 3;
    static constexpr int32_t equipBagSize = 48;
    static constexpr int32_t equipExtendTimes = 21;
    static constexpr int32_t equipStorageSize = 48;
    static constexpr int32_t equipStorageExtendTimes = 21;
    static constexpr int32_t equipExtendSize = 12;
    static constexpr int32_t equipExtendGoldCost = 100;  // the next extension costs this × (bought + 1)
    static constexpr int32_t maxOfflineTime = 86400;     // seconds
    static constexpr float hitLevelRate = 1.6f;
    static constexpr float critLevelRate = 1.6f;
    static constexpr std::string_view GoldUrl = "qelt/Icon/icon宝石";
    static constexpr std::string_view CoinUrl = "qelt/Icon/icon灵气石";

    static bool IsInit;

    // Filled by Init.
    static std::map<int32_t, std::string> PingZhiName;  // quality 1-5
    static std::map<int32_t, std::string> partName;     // part 1-10
    static std::map<int32_t, int32_t> EquipGodValue;
    static std::map<int32_t, int32_t> partPAttr1;     // part -> attribute raised by enhancing: warrior
    static std::map<int32_t, int32_t> partPAttr2;     // hunter
    static std::map<int32_t, int32_t> partPAttr3;     // mage
    static std::map<int32_t, int32_t> EnHanceAttMax;  // attribute -> factor in 1/10000
    // Filled by ClientInit.
    static std::map<int32_t, std::string> EquipIconPath;  // part -> icon folder
    static std::map<int32_t, std::string> PartIcons;      // part -> empty-slot icon
    static std::map<int32_t, RgbaColor> PingZhiColorDic;  // quality colour 1-6

    // Once only: a second call does nothing.
    static void Init();
    // Colours, then the icon tables when EquipIconPath is still empty. A second call changes nothing.
    static void ClientInit();
    // Empties every table and clears IsInit, so a test can run start-up again.
    static void ResetForTests();

    // "未知属性" for an id without a name.
    [[nodiscard]] static std::string getAttrName(int32_t attrId);
    [[nodiscard]] static std::string GetAttrType(int32_t id) { return getAttrName(id); }

    [[nodiscard]] static std::string GetGoldUrl() { return std::string(GoldUrl); }
    [[nodiscard]] static std::string GetRongYuUrl() { return "qelt/Icon/Icon_rongyu"; }
    [[nodiscard]] static std::string GetCoinUrl() { return std::string(CoinUrl); }
    [[nodiscard]] static std::string GetExpUrl() { return "qelt/Icon/EXP"; }
    [[nodiscard]] static std::string GetXiLiansUrl() { return "qelt/Icon/Icon_xilianshi"; }
    [[nodiscard]] static std::string GetRongLianUrl() { return "qelt/Icon/Wuping_16"; }
    // The icon of the profession's RoleCfg row; "" when there is none.
    [[nodiscard]] static std::string GetJobUrl(int32_t job);

    [[nodiscard]] static float getHitLevelRate() { return hitLevelRate; }
    [[nodiscard]] static float getCritLevelRate() { return critLevelRate; }
    [[nodiscard]] static int32_t getMaxOfflineTime() { return maxOfflineTime; }

    // "RRGGBB" or "RRGGBBAA" (alpha from the fourth pair when the text has at least 7 characters).
    // nullopt when a pair that is read is missing or not hexadecimal.
    [[nodiscard]] static std::optional<RgbaColor> GetColorByStr(std::string_view str);

    // Every palette entry renders white; nothing in the client calls these.
    enum class Palette : int32_t { White };
    [[nodiscard]] static std::string GetStringColor(Palette /*palette*/) { return "ffffffff"; }
    [[nodiscard]] static RgbaColor GetColor(Palette /*palette*/) { return RgbaColor{}; }
    [[nodiscard]] static std::string SetRichTextColor(Palette palette, std::string_view str) {
        return "<color=#" + GetStringColor(palette) + ">" + std::string(str) + "</color>";
    }

    // Compact duration: "1d1h", "1h2m", "2m5s", "0s".
    [[nodiscard]] static std::string GetTimeStringBySeconds(int32_t totalSeconds);
    // "hh:mm:ss" with the hours taken mod 24 (86400 gives 00:00:00).
    [[nodiscard]] static std::string GetTimeStringBySeconds2(int32_t totalSeconds);
};

}  // namespace arpg::model
