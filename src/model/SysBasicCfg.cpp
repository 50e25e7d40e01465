/*
 * Fills the shared lookup tables and turns ids, colour texts and second counts into what the
 * screens show. The tables are static and start empty: Init fills the names and number tables
 * behind IsInit, ClientInit the colours and icon paths behind checks of its own, and neither uses
 * the other's tables. ResetForTests, also run by the reset hook, empties both groups so that both
 * can fill them again. The text and colour helpers use none of these tables, but GetJobUrl looks
 * up a RoleCfg row.
 */
#include "model/SysBasicCfg.h"

#include <fmt/format.h>

#include <array>

#include "gamedata/RoleTables.h"
#include "platform/runtime/ResetHooks.h"

namespace arpg::model {

namespace {

// The engine context's one reset (tests) clears it.
const runtime::ResetHook kReset{[] { SysBasicCfg::ResetForTests(); }};

}  // namespace

bool SysBasicCfg::IsInit = false;
std::map<int32_t, std::string> SysBasicCfg::PingZhiName;
std::map<int32_t, std::string> SysBasicCfg::partName;
std::map<int32_t, int32_t> SysBasicCfg::EquipGodValue;
std::map<int32_t, int32_t> SysBasicCfg::partPAttr1;
std::map<int32_t, int32_t> SysBasicCfg::partPAttr2;
std::map<int32_t, int32_t> SysBasicCfg::partPAttr3;
std::map<int32_t, int32_t> SysBasicCfg::EnHanceAttMax;
std::map<int32_t, std::string> SysBasicCfg::EquipIconPath;
std::map<int32_t, std::string> SysBasicCfg::PartIcons;
std::map<int32_t, RgbaColor> SysBasicCfg::PingZhiColorDic;

namespace {

// Returns 0 to 15, with -1 for any other character, since 0 is itself a digit.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The byte of the hex pair at `at` over 255; nullopt when the pair is missing or not hex.
std::optional<float> Channel(std::string_view str, size_t at) {
    // Adding to `at` avoids the unsigned wrap that size() - 2 would give on a text shorter than
    // two characters. For "33CC6" the pair at 4 needs 6 characters and there are 5, so it counts
    // as missing.
    if (at + 2 > str.size()) return std::nullopt;
    const int high = HexDigit(str[at]);
    const int low = HexDigit(str[at + 1]);
    if (high < 0 || low < 0) return std::nullopt;
    // "33" gives 3 × 16 + 3 = 51, and 51 / 255 = 0.2.
    return static_cast<float>(high * 16 + low) / 255.0f;
}

}  // namespace

void SysBasicCfg::Init() {
    if (IsInit) return;
    PingZhiName = {{1, "凡品"}, {2, "下品"}, {3, "中品"}, {4, "上品"}, {5, "极品"}};
    partName = {{1, "头部"}, {2, "戒指"}, {3, "腰带"}, {4, "肩甲"}, {5, "武器"},
                {6, "法器"}, {7, "护腿"}, {8, "鞋履"}, {9, "手套"}, {10, "项链"}};
    // The ids have gaps, 1009 for one, so a lookup must allow for a missing key.
    EquipGodValue = {{1001, 4000}, {1002, 4000}, {1003, 2000}, {1004, 6000},  {1005, 2400},
                     {1006, 1200}, {1007, 48},   {1008, 1200}, {1010, 10000}, {2001, 4000},
                     {2002, 4000}, {2103, 48},   {2104, 48},   {2005, 6000},  {2006, 6000},
                     {2007, 8000}, {2008, 4000}, {2009, 4000}, {2010, 4000}};
    // The three profession tables differ only at part 6: 105 here, 108 in partPAttr2 and 102 in
    // partPAttr3. A change to any other part has to be made in all three to keep them alike.
    partPAttr1 = {{1, 106}, {2, 102}, {3, 101}, {4, 105}, {5, 103},
                  {6, 105}, {7, 105}, {8, 110}, {9, 108}, {10, 107}};
    partPAttr2 = {{1, 106}, {2, 102}, {3, 101}, {4, 105}, {5, 103},
                  {6, 108}, {7, 105}, {8, 110}, {9, 108}, {10, 107}};
    partPAttr3 = {{1, 106}, {2, 102}, {3, 101}, {4, 105}, {5, 103},
                  {6, 102}, {7, 105}, {8, 110}, {9, 108}, {10, 107}};
    // In units of 1/10000, 46956 stands for a factor of 4.6956. Each attribute named in the three
    // part tables has a row here, so a new attribute there needs one too.
    EnHanceAttMax = {{101, 46956}, {102, 5954}, {103, 8780}, {104, 28536}, {105, 8158},
                     {106, 8398},  {107, 8398}, {108, 9865}, {110, 1307}};
    // Set last: if filling a table throws, the next call starts over, and the assignments replace
    // whatever was already filled.
    IsInit = true;
}

void SysBasicCfg::ClientInit() {
    // The position gives the key, index 0 being colour 1. There are six colours for five quality
    // names; refine values use the sixth.
    static constexpr std::array<std::string_view, 6> kColours{"CCCCCC", "33CC66", "3399FF",
                                                              "FF33FF", "FF9900", "FF0000"};
    // try_emplace: a second call keeps the colours instead of failing on the first key.
    for (size_t i = 0; i < kColours.size(); ++i) {
        // The dereference holds because each text above is six hex digits; an entry that does not
        // parse would leave nothing to dereference. "CCCCCC" becomes 0.8 in each channel.
        PingZhiColorDic.try_emplace(static_cast<int32_t>(i + 1), *GetColorByStr(kColours[i]));
    }
    // This one check guards both icon tables. Reading EquipIconPath with operator[] before this
    // point would insert an empty entry and make ClientInit skip them.
    if (!EquipIconPath.empty()) return;
    static constexpr std::array<std::string_view, 10> kFolders{
        "qelt/zhuangbei/TouKui", "qelt/zhuangbei/JieZi",    "qelt/zhuangbei/YaoDai", "qelt/zhuangbei/YiFu",
        "qelt/zhuangbei/Wuqi",   "qelt/zhuangbei/YuPei",    "qelt/zhuangbei/KuZi",   "qelt/zhuangbei/XieZi",
        "qelt/zhuangbei/HuShou", "qelt/zhuangbei/XiangLian"};
    static constexpr std::array<std::string_view, 10> kSlots{
        "qelt/zhuangbei/icon/头盔", "qelt/zhuangbei/icon/戒子", "qelt/zhuangbei/icon/腰带",
        "qelt/zhuangbei/icon/衣服", "qelt/zhuangbei/icon/武器", "qelt/zhuangbei/icon/玉佩",
        "qelt/zhuangbei/icon/裤子", "qelt/zhuangbei/icon/鞋子", "qelt/zhuangbei/icon/手套",
        "qelt/zhuangbei/icon/项链"};
    // One index serves both arrays, so they must keep the same length and the same part order.
    for (size_t i = 0; i < kFolders.size(); ++i) {
        EquipIconPath.try_emplace(static_cast<int32_t>(i + 1), kFolders[i]);
        PartIcons.try_emplace(static_cast<int32_t>(i + 1), kSlots[i]);
    }
}

void SysBasicCfg::ResetForTests() {
    IsInit = false;
    // Grouped by map type, because a braced list in a range-for needs elements of a single type. A
    // new table has to join one of these lists or it survives the reset.
    for (auto* table : {&PingZhiName, &partName, &EquipIconPath, &PartIcons})
        table->clear();
    for (auto* table : {&EquipGodValue, &partPAttr1, &partPAttr2, &partPAttr3, &EnHanceAttMax})
        table->clear();
    PingZhiColorDic.clear();
}

// A switch, not a table, so names are available before Init and after ResetForTests.
std::string SysBasicCfg::getAttrName(int32_t attrId) {
    switch (attrId) {
        case 1:
            return "力量";
        case 2:
            return "身法";
        case 3:
            return "灵力";
        case 4:
            return "体力";
        case 101:
            return "生命";
        case 102:
            return "真气";
        case 103:
            return "最小攻击";
        case 104:
            return "最大攻击";
        case 105:
            return "防御";
        case 106:
            return "物理防御";
        case 107:
            return "法术防御";
        case 108:
            return "会心攻击";
        case 109:
            return "命中";
        case 110:
            return "闪避";
        case 111:
            return "会心防御";
        case 112:
            return "真气回复";
        case 1001:
            return "元宝加成";
        case 1002:
            return "修为加成";
        case 1003:
            return "装备加成";
        case 1004:
            return "生命加成";
        case 1005:
            return "负面抵抗";
        case 1006:
            return "反伤";
        case 1007:
            return "破防";
        case 1008:
            return "生命吸取";
        case 1010:
            return "会心伤害";
        case 2001:
            return "物防加成";
        case 2002:
            return "法防加成";
        case 2005:
            return "会心攻击加成";
        case 2006:
            return "会心防御加成";
        case 2007:
            return "闪避加成";
        case 2008:
            return "防御加成";
        case 2009:
            return "攻击加成";
        case 2010:
            return "命中加成";
        case 2015:
            return "技能";
        case 2016:
            return "穿戴等级";
        case 2103:
            return "破物防";
        case 2104:
            return "破法防";
        default:
            return "未知属性";
    }
}

std::string SysBasicCfg::GetJobUrl(int32_t job) {
    const gamedata::RoleCfgEntity* row = gamedata::RoleCfgDBModel::Instance().Get(job);
    return row ? row->icon : std::string();
}

// The text must begin with the digits: in "#FF9900" the first pair is "#F", which is not hex, so
// the result is nullopt.
std::optional<RgbaColor> SysBasicCfg::GetColorByStr(std::string_view str) {
    auto r = Channel(str, 0);
    auto g = Channel(str, 2);
    auto b = Channel(str, 4);
    if (!r || !g || !b) return std::nullopt;
    RgbaColor colour{*r, *g, *b, 1.0f};
    // Six characters give an opaque colour. Seven leave half an alpha pair and fail, and anything
    // after the eighth is ignored.
    if (str.size() >= 7) {
        auto a = Channel(str, 6);
        if (!a) return std::nullopt;
        colour.a = *a;
    }
    return colour;
}

// Shows at most the two largest neighbouring units and drops the rest: 90061 seconds, a day, an
// hour, a minute and a second, gives "1d1h".
std::string SysBasicCfg::GetTimeStringBySeconds(int32_t totalSeconds) {
    const int32_t s = totalSeconds;
    const int32_t h = (s / 3600) % 24;
    const int32_t m = (s / 60) % 60;
    std::string text;
    if (s >= 86400) {
        text = fmt::format("{}d", s / 86400);
        // A zero second unit is left out rather than replaced by a smaller one: 86460 gives "1d",
        // not "1d1m".
        if (h > 0) text += fmt::format("{}h", h);
    } else if (h > 0) {
        text = fmt::format("{}h", h);
        if (m > 0) text += fmt::format("{}m", m);
    } else {
        if (m > 0) text = fmt::format("{}m", m);
        // Seconds are dropped only when minutes already stand in the text and none are left over:
        // 120 gives "2m", 125 "2m5s" and 0 "0s".
        if (!(m > 0 && s % 60 == 0)) text += fmt::format("{}s", s % 60);
    }
    return text;
}

std::string SysBasicCfg::GetTimeStringBySeconds2(int32_t totalSeconds) {
    const int32_t s = totalSeconds;
    // Whole days vanish without a trace: 90061 and 3661 both give "01:01:01".
    return fmt::format("{:02}:{:02}:{:02}", (s / 3600) % 24, (s / 60) % 60, s % 60);
}

}  // namespace arpg::model
