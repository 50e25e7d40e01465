/*
 * Turns config rows and random draws into equipment results: refine and baptize values, enhance
 * odds, and sale rates and prices. RollRefine works on a copy and returns it, while RollBaptize
 * and RenewSellRateIfDue write into the caller's object. Nothing is kept between calls, so the
 * order and number of draws from the passed source fully decide a result; adding or moving a draw
 * shifts all later ones.
 */
#include "server/game/EquipRules.h"

#include <algorithm>
#include <map>

#include "gamedata/EquipTables.h"

namespace arpg::server {
namespace {

constexpr int32_t kLowestRate = 50;
constexpr int32_t kRateDraws = 100;  // 50 to 149
constexpr int32_t kRefineValues = 100;

bool IsLocked(std::span<const int32_t> locked, int32_t slot) {
    return std::find(locked.begin(), locked.end(), slot) != locked.end();
}

// One entry of `list` by weight among those the piece may still take (`held` counts the
// entries on the piece); null, without a draw, when none may.
const gamedata::equipBaptizeCfgEntity* PickEntry(const gamedata::RefineList& list,
                                                 const std::map<int32_t, int32_t>& held,
                                                 model::RandomSource& random) {
    // MaxNum of 0 or less means no limit. An entry without positive weight can never be picked.
    const auto allowed = [&](const gamedata::equipBaptizeCfgEntity* entry) {
        if (!entry || entry->weight <= 0) return false;
        const auto found = held.find(entry->Id);
        return entry->MaxNum <= 0 || found == held.end() || found->second < entry->MaxNum;
    };
    // The table's load keeps every running weight of a list within 32 bits, so any part of
    // it does too; 64 bits all the same, and a total past the draw's range picks nothing.
    int64_t total = 0;
    for (const auto* entry : list) {
        if (allowed(entry)) total += entry->weight;
    }
    if (total <= 0 || total > INT32_MAX) return nullptr;
    // The upper bound is exclusive. With weights 10, 30 and 60, rolls 0 to 9 pick the first entry,
    // 10 to 39 the second and 40 to 99 the third.
    const int64_t roll = random.RandomNumber(0, static_cast<int32_t>(total));
    int64_t running = 0;
    // This pass must skip exactly the entries the sum skipped, or the running weights no longer
    // line up with the roll.
    for (const auto* entry : list) {
        if (!allowed(entry)) continue;
        running += entry->weight;
        if (roll < running) return entry;
    }
    return nullptr;
}

}  // namespace

int32_t RefineSlots(const gamedata::equipCfgEntity& row) {
    // The cap is the array's own size, so slot numbers below the result are valid indexes into
    // addAttrType.
    return std::clamp(row.AddAttCount, 0, static_cast<int32_t>(model::EquipEntity{}.addAttrType.size()));
}

int64_t RefineStoneCost(const gamedata::equipCfgEntity& row, std::size_t lockedSlots) {
    const int64_t each = std::max(row.washStoneCost, 0);
    // The shift stops at 2: a cost of 5 gives 5, 10, 20, and still 20 with three slots locked.
    return each << std::min<std::size_t>(lockedSlots, 2);
}

model::EquipEntity RollRefine(const model::EquipEntity& piece, const gamedata::equipCfgEntity& row,
                              int32_t job, std::span<const int32_t> locked, model::RandomSource& random) {
    model::EquipEntity rolled = piece;
    const int32_t slots = RefineSlots(row);
    std::map<int32_t, int32_t> held;
    // Locked slots are counted before any roll, so a locked entry in the last slot already limits
    // what the first slot may take.
    for (int32_t slot = 0; slot < slots; ++slot) {
        if (IsLocked(locked, slot) && piece.addAttrType[size_t(slot)] > 0)
            ++held[piece.addAttrType[size_t(slot)]];
    }
    const gamedata::RefineList list = row.dic.find(job);
    for (int32_t slot = 0; slot < slots; ++slot) {
        if (IsLocked(locked, slot)) continue;
        const gamedata::equipBaptizeCfgEntity* entry = PickEntry(list, held, random);
        if (!entry) {
            rolled.addAttrType[size_t(slot)] = 0;
            rolled.addAttrValue[size_t(slot)] = 0;
            continue;
        }
        // Counted at once, so the next slot's pick sees it.
        ++held[entry->Id];
        rolled.addAttrType[size_t(slot)] = entry->Id;
        rolled.addAttrValue[size_t(slot)] = random.RandomNumber(1, kRefineValues + 1);
    }
    return rolled;
}

bool CanBaptize(const model::EquipEntity& piece, const gamedata::equipCfgEntity& row) {
    if (row.getMaxAttrPoint() <= 0 || row.getMinAttrPoint() > row.getMaxAttrPoint()) return false;
    return std::any_of(piece.secondaryAttrType.begin(), piece.secondaryAttrType.end(),
                       [](int32_t type) { return type > 0; });
}

arpg::protocol::IdValues RollBaptize(model::EquipEntity& piece, const gamedata::equipCfgEntity& row,
                                     model::RandomSource& random) {
    arpg::protocol::IdValues changed;
    if (!CanBaptize(piece, row)) return changed;
    for (std::size_t slot = 0; slot < piece.secondaryAttrType.size(); ++slot) {
        const int32_t type = piece.secondaryAttrType[slot];
        if (type <= 0) continue;
        const int32_t value = random.RandomNumber(row.getMinAttrPoint(), row.getMaxAttrPoint());
        // The client applies the pairs with setAttr, which sets the first slot of a type; the
        // server does the same so that both keep the same piece.
        piece.setAttr(type, value);
        changed.emplace_back(type, value);
    }
    return changed;
}

int64_t EnhanceChance(const gamedata::EquipEnhaCfgEntity& next, int32_t fails) {
    // A SuccessRate of 3000 and FailAddRate of 500 give 4000 after two failures; a negative count
    // adds nothing.
    return int64_t{next.SuccessRate} + int64_t{std::max(fails, 0)} * next.FailAddRate;
}

bool RollEnhance(int64_t chance, model::RandomSource& random) {
    // A chance of 10000 or more always succeeds, and 0 or less never does, but the draw is made
    // either way.
    return random.RandomNumber(0, kChanceScale) < chance;
}

int64_t SaleValue(int64_t priceTotal, int32_t rate) {
    // Multiplying first keeps the fraction until the end: 333 at 50 percent gives 166.
    return rate >= 1 ? priceTotal * rate / 100 : priceTotal;
}

int32_t NewSellRate(model::RandomSource& random) {
    return random.RandomNumber(kLowestRate, kLowestRate + kRateDraws);
}

bool RenewSellRateIfDue(model::StateEntity& state, double nowOle, model::RandomSource& random) {
    // Any comparison with NaN is false, so an unreadable time falls through to a new rate; testing
    // for "now is later" instead would leave it stuck. At the exact expiry time the old rate still
    // holds.
    if (nowOle <= state.NextRefreshfEquipSellRateTime) return false;
    state.RefreshfEquipSellRate = NewSellRate(random);
    state.NextRefreshfEquipSellRateTime = nowOle + 1.0;  // OLE days
    return true;
}

}  // namespace arpg::server
