/*
 * Keeps attributes as a flat list of id and value pairs, searched linearly, and builds the
 * arithmetic, text form and screen lines on top of it. Changes to single values go through Slot,
 * which appends a missing id with 0, so an operation on an absent id leaves an entry behind.
 * Operations that take another set copy its entries first, which lets a set be combined with
 * itself. Skill bonuses live in a separate list that only the adding, clearing and skill methods
 * touch.
 */
#include "model/RoleAttribute.h"

#include <fmt/format.h>

#include <cmath>

#include "gamedata/CellParse.h"
#include "gamedata/RoleTables.h"
#include "model/CellText.h"
#include "model/GameUtil.h"
#include "model/SysBasicCfg.h"
#include "platform/runtime/Numbers.h"

namespace arpg::model {
namespace {

// 64-bit sums and products wrap like the service's unchecked arithmetic instead of being undefined.
int64_t WrapAdd(int64_t a, int64_t b) {
    return static_cast<int64_t>(static_cast<uint64_t>(a) + static_cast<uint64_t>(b));
}
int64_t WrapSub(int64_t a, int64_t b) {
    return static_cast<int64_t>(static_cast<uint64_t>(a) - static_cast<uint64_t>(b));
}
int64_t WrapMul(int64_t a, int64_t b) {
    return static_cast<int64_t>(static_cast<uint64_t>(a) * static_cast<uint64_t>(b));
}

Const::attr AttrOf(int32_t id) {
    return static_cast<Const::attr>(id);
}

// The stat's rate against the level's battle constant: v × 100 / (v + p), the division in float,
// then rounded to 2 decimals (halves to even) in double.
std::string RateText(int64_t value, int64_t parameter) {
    // A value of 1000 against 30255 gives 100000 / 31255, about 3.1995, which rounds to 3.2 and
    // prints without a trailing zero.
    const int64_t sum = WrapAdd(value, parameter);
    const float rate = static_cast<float>(WrapMul(value, 100)) / static_cast<float>(sum);
    const double rounded = std::nearbyint(static_cast<double>(rate) * 100.0) / 100.0;
    return fmt::format("{}", rounded);
}

}  // namespace

// The pointer leads into attrMap_, so it holds only until the next append or clear.
int64_t* RoleAttribute::Find(Const::attr id) {
    for (Entry& entry : attrMap_) {
        if (entry.first == id) return &entry.second;
    }
    return nullptr;
}

const int64_t* RoleAttribute::Find(Const::attr id) const {
    for (const Entry& entry : attrMap_) {
        if (entry.first == id) return &entry.second;
    }
    return nullptr;
}

int64_t& RoleAttribute::Slot(Const::attr id) {
    // An absent id is appended with 0, which makes containsAttr true from then on. The reference
    // must be used before another Slot call, because an append can move the whole list.
    if (int64_t* found = Find(id)) return *found;
    attrMap_.emplace_back(id, 0);
    return attrMap_.back().second;
}

RoleAttribute& RoleAttribute::add(Const::attr id, int64_t value) {
    int64_t& slot = Slot(id);
    slot = WrapAdd(slot, value);
    return *this;
}

RoleAttribute& RoleAttribute::add(int32_t id, int64_t value) {
    // The int overloads drop ids of 0 or less here, before the cast, while the enum overloads
    // store whatever they are given.
    if (id > 0) add(AttrOf(id), value);
    return *this;
}

RoleAttribute& RoleAttribute::add(Const::attr id, float value) {
    return add(id, runtime::ToInt64(static_cast<double>(value)));
}

RoleAttribute& RoleAttribute::add(int32_t id, float value) {
    if (id > 0) add(AttrOf(id), value);
    return *this;
}

RoleAttribute& RoleAttribute::add(const RoleAttribute* other) {
    if (other == nullptr) return *this;
    // A snapshot, so adding a set to itself doubles each entry once.
    const std::vector<Entry> entries = other->attrMap_;
    const auto skills = other->skillMap_;
    for (const Entry& entry : entries)
        add(entry.first, entry.second);
    for (const auto& [skillId, levels] : skills)
        addSkill(skillId, levels);
    return *this;
}

RoleAttribute& RoleAttribute::addAll(std::span<const Entry> entries) {
    // Room for every entry at once means no push below reallocates. The entries must not be a view
    // of this set's own list, since this call may move it.
    attrMap_.reserve(attrMap_.size() + entries.size());
    // Ids below 128 (every stat the tables write) are tracked in a bit set, so one that is
    // not in the list yet is appended without a search; any other id takes the plain path.
    constexpr uint32_t kTracked = 128;
    uint64_t seen[kTracked / 64] = {};
    auto bit = [&](uint32_t id) -> uint64_t& { return seen[id / 64]; };
    for (const Entry& entry : attrMap_) {
        // A negative id turns into a large unsigned number, fails the range test and so never
        // indexes the bit set.
        const auto id = static_cast<uint32_t>(ToInt(entry.first));
        if (id < kTracked) bit(id) |= uint64_t{1} << (id % 64);
    }
    for (const Entry& entry : entries) {
        const auto id = static_cast<uint32_t>(ToInt(entry.first));
        // A clear bit proves the id is absent, so the entry can go straight to the end. Marking it
        // at once handles repeats within the input: 5 with 10 and then 5 with 3 appends the first
        // and adds the second, leaving 13.
        if (id < kTracked && (bit(id) >> (id % 64) & 1) == 0) {
            bit(id) |= uint64_t{1} << (id % 64);
            attrMap_.push_back(entry);
        } else {
            add(entry.first, entry.second);
        }
    }
    return *this;
}

void RoleAttribute::addSkill(int32_t skillId, int32_t levels) {
    // Levels for a known skill add up, wrapping at 32 bits through unsigned arithmetic; a new
    // skill is appended, whatever its id.
    for (auto& entry : skillMap_) {
        if (entry.first == skillId) {
            entry.second =
                static_cast<int32_t>(static_cast<uint32_t>(entry.second) + static_cast<uint32_t>(levels));
            return;
        }
    }
    skillMap_.emplace_back(skillId, levels);
}

RoleAttribute& RoleAttribute::sub(const RoleAttribute* other) {
    if (other == nullptr) return *this;
    // Subtracting a set from itself leaves its ids in place with value 0. Skill bonuses are not
    // subtracted.
    const std::vector<Entry> entries = other->attrMap_;
    for (const Entry& entry : entries) {
        int64_t& slot = Slot(entry.first);
        slot = WrapSub(slot, entry.second);
    }
    return *this;
}

void RoleAttribute::set(Const::attr id, int64_t value) {
    Slot(id) = value;
}

void RoleAttribute::setAttr(int32_t id, int64_t value) {
    if (id > 0) set(AttrOf(id), value);
}

int64_t RoleAttribute::getValue(Const::attr id) const {
    const int64_t* found = Find(id);
    return found ? *found : 0;
}

int64_t RoleAttribute::getValue(int32_t id) const {
    // An id of 0 reads as 0 here even if a value was stored under it through the enum overload.
    return id <= 0 ? 0 : getValue(AttrOf(id));
}

bool RoleAttribute::containsAttr(Const::attr id) const {
    return Find(id) != nullptr;
}

bool RoleAttribute::containsAttr(int32_t id) const {
    return id > 0 && containsAttr(AttrOf(id));
}

RoleAttribute& RoleAttribute::multiplicate(const RoleAttribute& other) {
    const std::vector<Entry> entries = other.attrMap_;
    for (const Entry& entry : entries) {
        // An id missing here enters as 0 and stays 0 after the product. Ids that the other set
        // lacks keep their value; they are not zeroed.
        int64_t& slot = Slot(entry.first);
        slot = WrapMul(entry.second, slot);
    }
    return *this;
}

// Scales each attribute and leaves skill bonuses alone. A level of 0 keeps the entries, so isEmpty
// does not become true.
RoleAttribute& RoleAttribute::multiplicate(int32_t level) {
    for (Entry& entry : attrMap_)
        entry.second = WrapMul(level, entry.second);
    return *this;
}

RoleAttribute& RoleAttribute::additionAttr(const RoleAttribute* addition) {
    if (addition == nullptr) return *this;
    // A value of 1000 with a bonus of 2500 becomes 1.25 × 1000 = 1250. A bonus for an id that is
    // absent here yields an entry of 0, because there is no base to scale.
    const std::vector<Entry> entries = addition->attrMap_;
    for (const Entry& entry : entries) {
        int64_t& slot = Slot(entry.first);
        // Float on purpose, and cut to 32 bits: stored totals depend on both.
        const float factor = static_cast<float>(entry.second) * 0.0001f + 1.0f;
        const float x = factor * static_cast<float>(slot);
        slot = runtime::ToInt32(static_cast<double>(x));
    }
    return *this;
}

void RoleAttribute::clear() {
    attrMap_.clear();
    skillMap_.clear();
}

RoleAttribute RoleAttribute::clone() const {
    RoleAttribute copy;
    copy.attrMap_ = attrMap_;
    return copy;
}

int64_t RoleAttribute::getSumAttrValue() const {
    // Adds raw values whatever their unit, so flat stats and 1/10000 bonuses count alike.
    int64_t sum = 0;
    for (const Entry& entry : attrMap_)
        sum = WrapAdd(sum, entry.second);
    return sum;
}

int32_t RoleAttribute::GetSkillLv(int32_t skillId) const {
    for (const auto& [id, levels] : skillMap_) {
        if (id == skillId) return levels;
    }
    return 0;
}

int32_t RoleAttribute::GetSkillScore() const {
    // Two levels under key 1000 and three under another key score 2 × 160 + 3 × 20 = 380. The sum
    // is unsigned so that overflow wraps.
    uint32_t score = 0;
    for (const auto& [id, levels] : skillMap_) {
        score += static_cast<uint32_t>(levels) * (id == 1000 ? 160u : 20u);
    }
    return static_cast<int32_t>(score);
}

std::string RoleAttribute::toString() const {
    std::string text;
    for (const Entry& entry : attrMap_)
        text += fmt::format("{}_{},", ToInt(entry.first), entry.second);
    return text;
}

bool RoleAttribute::initByString(std::string_view text) {
    // Pieces add to what the set already holds, so "101_500,101_20" on an empty set gives 520 for
    // id 101. Both numbers are parsed before add checks the id, so a bad value throws even where
    // the id would have been skipped.
    gamedata::ForEachPart(text, ',', [&](std::string_view piece) {
        const gamedata::SmallSplit<2> parts(piece, '_');
        if (parts.size() != 2) return;
        const int32_t id = ParseStrictInt32(parts[0], text);
        const int64_t value = ParseStrictInt64(parts[1], text);
        add(id, value);
    });
    return true;
}

RoleAttribute RoleAttribute::valueOf(std::string_view text) {
    RoleAttribute attribute;
    (void)attribute.initByString(text);
    return attribute;
}

std::vector<std::string> RoleAttribute::GetShowList(int32_t lv, bool isRate) const {
    // Base lines come first, then the bonus lines; the strings are moved out of the temporary
    // list, which lives until the loop ends.
    std::vector<std::string> lines = GetBaseList(lv);
    for (std::string& line : GetExList(isRate))
        lines.push_back(std::move(line));
    return lines;
}

std::vector<std::string> RoleAttribute::GetBaseList(int32_t lv) const {
    using A = Const::attr;
    std::vector<std::string> lines;
    auto name = [](A id) { return SysBasicCfg::getAttrName(ToInt(id)); };
    auto number = [](int64_t value) { return GameUtil::NumberToString(value); };

    // The maximum alone decides whether the damage line appears, so a set with only a minimum
    // shows none.
    if (getValue(A::MAXDMG) > 0) {
        lines.push_back("攻击:" + number(getValue(A::MINDMG)) + "-" + number(getValue(A::MAXDMG)));
    }
    for (A id : {A::HP, A::MP, A::ARMOR, A::PHYDEF, A::MAGDEF}) {
        if (getValue(id) > 0) lines.push_back(name(id) + ":" + number(getValue(id)));
    }

    // Battle constants of the level; these defaults stand in when the level has no row.
    const gamedata::battleParameterEntity* row = gamedata::battleParameterDBModel::Instance().Get(lv);
    struct RateLine {
        A id;
        const char* pattern;
        int64_t parameter;
    };
    const RateLine rates[] = {
        {A::CRITICAL, "会心率:{0}%", row ? row->getCritical() : 30255},
        {A::HIT, "命中率:{0}%", row ? row->getHit() : 30255},
        {A::DODGE, "闪避率:{0}%", row ? row->getDodge() : 7563},
        {A::RESILIENCE, "抗会心率:{0}%", row ? row->getResilience() : 60510},
    };
    for (const RateLine& rate : rates) {
        const int64_t value = getValue(rate.id);
        // Skipping 0 also keeps RateText from dividing 0 by 0 when the level's constant is 0.
        if (value <= 0) continue;
        // Each rating gives two lines, the number and then its rate. A dodge of 7563 with the
        // default constant 7563 shows 50 percent.
        lines.push_back(name(rate.id) + ":" + number(value));
        lines.push_back(fmt::format(fmt::runtime(rate.pattern), RateText(value, rate.parameter)));
    }

    if (getValue(A::RECOVERMP) > 0)
        lines.push_back(name(A::RECOVERMP) + ":" + number(getValue(A::RECOVERMP)));
    return lines;
}

std::vector<std::string> RoleAttribute::GetExList(bool /*isRate*/) const {
    // Fixes the order on screen whatever the insertion order; an id that is not listed here gets
    // no line.
    static constexpr int32_t kOrder[] = {1001, 1002, 1003, 1004, 1005, 1006, 1007, 1008, 1010, 2001,
                                         2002, 2103, 2104, 2005, 2006, 2007, 2008, 2009, 2010};
    std::vector<std::string> lines;
    for (int32_t id : kOrder) {
        // Tests for presence, not for a positive value, so a stored 0 or a negative bonus still
        // gets a line, unlike in GetBaseList.
        const int64_t* value = Find(AttrOf(id));
        if (value == nullptr) continue;
        const std::string name = SysBasicCfg::getAttrName(id);
        if (id == 1007 || id == 2103 || id == 2104) {
            lines.push_back(fmt::format("{0}:{1}", name, *value));  // ratings, shown as stored
        } else {
            // A bonus in 1/10000 shown in percent; the quotient is a float on purpose.
            const float percent = static_cast<float>(*value) / 100.0f;
            lines.push_back(fmt::format("{0}:{1}%", name, percent));
        }
    }
    return lines;
}

}  // namespace arpg::model
