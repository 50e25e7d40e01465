/*
 * Builds a role's attribute totals, scores them as one fight value, and splits a number into
 * random parts. The totals grow in a fixed order: base attributes, worn pieces, part enhancement,
 * then the values derived from the four primary stats, and last the percentage bonuses. Each stage
 * adds to what the earlier ones left in the same RoleAttribute, so moving a stage changes the
 * result. The fight value reads finished totals and changes nothing.
 */
#include "model/PlayerUtil.h"

#include <cmath>
#include <stdexcept>

#include "gamedata/EquipTables.h"
#include "gamedata/RoleTables.h"
#include "model/EquipUtil.h"
#include "model/GamePlayer.h"
#include "model/KelmRand.h"
#include "model/SysBasicCfg.h"
#include "platform/runtime/Numbers.h"

namespace arpg::model {
namespace {

using A = Const::attr;

float F(int64_t value) {
    return static_cast<float>(value);
}

int32_t Int(float value) {
    return runtime::ToInt32(static_cast<double>(value));
}

int32_t Int(double value) {
    return runtime::ToInt32(value);
}

// A missing key reads as 0, which the enhancement step takes as no attribute, or as a zero share.
int32_t MapValue(const std::map<int32_t, int32_t>& table, int32_t key) {
    auto it = table.find(key);
    return it == table.end() ? 0 : it->second;
}

}  // namespace

RoleAttribute& PlayerUtil::refreshAttribute(GamePlayer* player, RoleEntity& role) {
    RoleAttribute& total = role.attribute;
    // Everything after this adds, so without the clear a second refresh would count each source
    // twice.
    total.clear();
    total.add(role.getBaseAttr());

    const int32_t firstPart = ToInt(Const::equipPart::Min);
    const int32_t lastPart = ToInt(Const::equipPart::Max);
    // Without a player there is no bag to resolve slot ids in, so worn pieces are left out;
    // enhancement still counts. Parts count from 1 and the arrays from 0, hence part - 1.
    if (player) {
        for (int32_t part = firstPart; part <= lastPart; ++part) {
            const int64_t id = role.equips[std::size_t(part - 1)];
            EquipEntity* piece = id > 0 ? player->getPlayerData().getEquipById(id) : nullptr;
            if (!piece) continue;
            if (const RoleAttribute* own = EquipUtil::refreshAttribute(piece)) total.add(own);
        }
    }

    // Enhancement raises one attribute per part, the same table for every profession.
    const auto& levels = gamedata::EquipEnhaCfgDBModel::Instance();
    for (int32_t part = firstPart; part <= lastPart; ++part) {
        const int32_t level = role.Enhances[std::size_t(part - 1)];
        if (level <= 0) continue;
        const auto* row = levels.Get(level);
        if (!row) continue;
        const int32_t key = MapValue(SysBasicCfg::partPAttr1, part);
        if (key <= 0) continue;
        // The table holds shares in ten-thousandths: an entry of 5000 with an effect of 200 adds
        // 100.
        const float x = static_cast<float>(MapValue(SysBasicCfg::EnHanceAttMax, key)) * 0.0001f;
        const auto effect = static_cast<float>(row->EnhaEffectTotal);
        total.add(static_cast<A>(key), x * effect);
        // A part that raises minimum damage raises maximum damage too, by that attribute's own
        // share of the same effect.
        if (key == ToInt(A::MINDMG)) {
            const float xMax =
                static_cast<float>(MapValue(SysBasicCfg::EnHanceAttMax, ToInt(A::MAXDMG))) * 0.0001f;
            total.add(A::MAXDMG, xMax * effect);
        }
    }

    const auto* cfg = role.getRoleCfg();
    updateSecondaryAttribute(player, &role, total, cfg ? cfg->profession : 0);
    return total;
}

// Adds to the totals in place, so it must run once per freshly cleared and summed set; a second
// run would derive everything again.
void PlayerUtil::updateSecondaryAttribute(const GamePlayer* /*player*/, const RoleEntity* /*role*/,
                                          RoleAttribute& attribute, int32_t profession) {
    const int64_t s = attribute.getValue(A::STRENGHT);
    const int64_t a = attribute.getValue(A::AGILITY);
    const int64_t i = attribute.getValue(A::INTELLECT);
    const int64_t t = attribute.getValue(A::STAMINA);

    if (s > 0) {
        attribute.add(A::PHYDEF, Int(F(s)));
        attribute.add(A::HIT, Int(F(s) * 0.6f));
    }
    if (a > 0) {
        attribute.add(A::CRITICAL, Int(F(a)));
        attribute.add(A::DODGE, Int(F(a) * 0.2f));
    }
    if (i > 0) {
        attribute.add(A::MAGDEF, Int(F(i)));
        attribute.add(A::RECOVERMP, Int(std::sqrt(static_cast<double>(i))));
    }
    if (t > 0) {
        attribute.add(A::HP, Int(F(t) * 10.0f));
        attribute.add(A::RESILIENCE, Int(F(t)));
    }
    // Only the last three digits choose the damage stat: 1002 % 1000 is 2, so agility. Profession
    // 0, used when the role has no configuration row, adds no damage.
    switch (profession % 1000) {
        case 1:
            attribute.add(A::MINDMG, Int(F(s) * 0.5f));
            attribute.add(A::MAXDMG, Int(F(s)));
            break;
        case 2:
            attribute.add(A::MINDMG, Int(F(a) * 0.5f));
            attribute.add(A::MAXDMG, Int(F(a)));
            break;
        case 3:
            attribute.add(A::MINDMG, Int(F(i) * 0.6f));
            attribute.add(A::MAXDMG, Int(F(i) * 1.2f));
            break;
        default:
            break;
    }

    // Runs after stamina has added its HP, so the percentage covers that as well. A bonus of 5000
    // gives a factor of 1.5, turning 1000 HP into 1500.
    if (attribute.containsAttr(A::HP) && attribute.containsAttr(A::BUFF_MAX_HP)) {
        const float factor = F(attribute.getValue(A::BUFF_MAX_HP)) * 0.0001f + 1.0f;
        attribute.set(A::HP, Int(factor * F(attribute.getValue(A::HP))));
    }

    // Each bonus adds stat × bonus / 10000: the product in 64 bits, the division in float.
    struct Bonus {
        A bonus;
        A stat;
    };
    // The skill damage bonus is listed twice so that it raises both ends of the damage range. As
    // an example, 200 PHYDEF with a bonus of 1500 gains 30.
    static constexpr Bonus kBonuses[] = {
        {A::BUFF_PHYDEF_ADD, A::PHYDEF},
        {A::BUFF_MAGDEF_ADD, A::MAGDEF},
        {A::BUFF_CRITICAL_ADD, A::CRITICAL},
        {A::BUFF_RESILIENCE_ADD, A::RESILIENCE},
        {A::BUFF_DODGE_ADD, A::DODGE},
        {A::BUFF_ARMOR_ADD, A::ARMOR},
        {A::BUFF_HIT_ADD, A::HIT},
        {A::BUFF_SKILL_DAMAGE_ADD, A::MINDMG},
        {A::BUFF_SKILL_DAMAGE_ADD, A::MAXDMG},
    };
    for (const Bonus& entry : kBonuses) {
        if (!attribute.containsAttr(entry.bonus)) continue;
        // The product is formed unsigned because signed overflow would be undefined behaviour; an
        // oversized product wraps instead.
        const auto product = static_cast<int64_t>(static_cast<uint64_t>(attribute.getValue(entry.stat)) *
                                                  static_cast<uint64_t>(attribute.getValue(entry.bonus)));
        attribute.add(entry.stat, F(product) / 10000.0f);
    }
}

int32_t PlayerUtil::calcFightValue(const RoleAttribute& attribute) {
    auto v = [&](A id) { return F(attribute.getValue(id)); };
    // Minimum 100, maximum 200 and 1000 HP score 300 × 1.3 + 100 = 490 when the rest are 0.
    float sum = F(attribute.getValue(A::MINDMG) + attribute.getValue(A::MAXDMG)) * 1.3f;
    sum += v(A::DODGE) * 5.0f;
    sum += v(A::HP) * 0.1f;
    sum += v(A::MP) * 0.1f;
    sum += v(A::RESILIENCE);
    sum += v(A::CRITICAL);
    sum += v(A::PHYDEF);
    sum += v(A::MAGDEF);
    sum += v(A::ARMOR);
    sum += v(A::HIT);
    return Int(sum);
}

// Splits totalCount into pert parts that add up to it; a pert outside 1 to 4 gives an empty list.
// The first cut c is drawn from about 50% to 90% of the total, then c itself is cut, then the
// remainder. For a total of 100 with c = 60, g = 20 and m = 19, two parts are 60, 40, three are
// 20, 40, 40, and four are 20, 40, 19, 21.
std::vector<int32_t> PlayerUtil::randomRoleSecondlyAttr(int32_t totalCount, int32_t pert) {
    const double total = totalCount;
    std::vector<int32_t> parts;
    if (pert < 1 || pert > 4) return parts;
    if (pert == 1) return {totalCount};
    try {
        const int32_t c = KelmRand::randInt(Int(total * 0.5), Int(total * 0.9));
        if (pert == 2) return {c, totalCount - c};
        const int32_t g = KelmRand::randInt(Int(c * 0.2), Int(c * 0.8));
        parts = {g, c - g};
        if (pert == 3) {
            parts.push_back(totalCount - c);
            return parts;
        }
        const double rest = static_cast<double>(totalCount) - c;
        const int32_t m = KelmRand::randInt(Int(rest * 0.45), Int(rest * 0.55));
        parts.push_back(m);
        parts.push_back(totalCount - c - m);
    } catch (const std::out_of_range&) {
        // A total too small (or negative) for the ranges: the parts so far stand.
    }
    return parts;
}

}  // namespace arpg::model
