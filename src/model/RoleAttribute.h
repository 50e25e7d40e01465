#pragma once
// The one attribute container of the rules: attribute id -> 64-bit value in insertion order, plus a
// map of skill-bonus levels. Used for role totals, equipment and config-row stats and fighters.
// Owned by value; main thread.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "model/Const.h"

namespace arpg::model {

class RoleAttribute {
public:
    using Entry = std::pair<Const::attr, int64_t>;
    // Skill keys whose bonus applies to every skill.
    static constexpr int32_t kAllSkillKeys[] = {1000, 2000, 3000};

    // Int ids must be > 0 to count; Const::attr overloads accept any id (0 included).
    RoleAttribute& add(Const::attr id, int64_t value);
    RoleAttribute& add(Const::attr id, int32_t value) { return add(id, static_cast<int64_t>(value)); }
    RoleAttribute& add(int32_t id, int64_t value);
    // The float is truncated toward zero before it is added.
    RoleAttribute& add(Const::attr id, float value);
    RoleAttribute& add(int32_t id, float value);
    // Every entry and skill bonus of the other set; null does nothing.
    RoleAttribute& add(const RoleAttribute* other);
    RoleAttribute& add(const RoleAttribute& other) { return add(&other); }
    // Each entry in order, as add(id, value) one by one does, in one allocation: a config
    // row's dozen stats go straight to the end instead of each searching the list.
    RoleAttribute& addAll(std::span<const Entry> entries);
    void addSkill(int32_t skillId, int32_t levels);

    // Each id of the other set becomes (value here, 0 when absent) minus its value there.
    RoleAttribute& sub(const RoleAttribute* other);
    RoleAttribute& sub(const RoleAttribute& other) { return sub(&other); }

    void set(Const::attr id, int64_t value);
    void setAttr(Const::attr id, int64_t value) { set(id, value); }
    void setAttr(int32_t id, int64_t value);

    [[nodiscard]] int64_t getValue(Const::attr id) const;
    [[nodiscard]] int64_t getValue(int32_t id) const;
    [[nodiscard]] bool containsAttr(Const::attr id) const;
    [[nodiscard]] bool containsAttr(int32_t id) const;

    // Each id of the other set becomes its value there times the value here.
    RoleAttribute& multiplicate(const RoleAttribute& other);
    RoleAttribute& multiplicate(int32_t level);
    // Each id of the other set (bonus v in 1/10000) becomes (v × 0.0001 + 1) × value here, in float,
    // truncated to 32 bits. Null does nothing.
    RoleAttribute& additionAttr(const RoleAttribute* addition);
    RoleAttribute& additionAttr(const RoleAttribute& addition) { return additionAttr(&addition); }

    void clear();
    // The attribute entries only; skill bonuses are not copied.
    [[nodiscard]] RoleAttribute clone() const;
    [[nodiscard]] int64_t getSumAttrValue() const;
    [[nodiscard]] bool isEmpty() const { return attrMap_.empty(); }

    [[nodiscard]] int32_t GetSkillLv(int32_t skillId) const;
    // Levels × 160 for key 1000, × 20 for any other key.
    [[nodiscard]] int32_t GetSkillScore() const;
    [[nodiscard]] const std::vector<Entry>& getAttrMap() const { return attrMap_; }
    [[nodiscard]] const std::vector<std::pair<int32_t, int32_t>>& getSkillMap() const { return skillMap_; }

    // "101_500,104_20," (trailing comma included); "" when empty.
    [[nodiscard]] std::string toString() const;
    // Pieces of exactly two "_" parts are added when the id is > 0; others are skipped. A number that
    // does not parse throws runtime::LoadError. Always true otherwise.
    bool initByString(std::string_view text);
    [[nodiscard]] static RoleAttribute valueOf(std::string_view text);

    // The stat lines of the screens; lv picks the battleParameter row for the rate lines.
    [[nodiscard]] std::vector<std::string> GetShowList(int32_t lv, bool isRate) const;
    [[nodiscard]] std::vector<std::string> GetBaseList(int32_t lv) const;
    [[nodiscard]] std::vector<std::string> GetExList(bool isRate) const;

private:
    int64_t* Find(Const::attr id);
    [[nodiscard]] const int64_t* Find(Const::attr id) const;
    int64_t& Slot(Const::attr id);

    // Small (at most a few dozen ids), so a vector in insertion order beats a hash map.
    std::vector<Entry> attrMap_;
    std::vector<std::pair<int32_t, int32_t>> skillMap_;
};

}  // namespace arpg::model
