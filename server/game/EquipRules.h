#pragma once
// The game service's rolls and prices for equipment: refine (its slots, stone cost and the
// new refine slots), baptize, enhance, the sale value and the day's sale rate. Each draw
// comes from the caller's source, so the service rolls on its own seeded source and a test
// can script every draw. Stateless; reads the config tables, which are loaded before.

#include <cstddef>
#include <cstdint>
#include <span>

#include "model/EquipEntity.h"
#include "model/RandomSource.h"
#include "model/StateEntity.h"
#include "model/SysBasicCfg.h"
#include "protocol/ReplyParts.h"

namespace arpg::gamedata {
struct equipCfgEntity;
struct EquipEnhaCfgEntity;
}  // namespace arpg::gamedata

namespace arpg::server {

// Gold paid for each refine stone a refine buys when the player holds too few.
inline constexpr int64_t kRefineStoneGold = model::SysBasicCfg::XiLianPrice;
// Sell-rate refreshes a server day allows before each one costs RefreshfEquipSellRatePrice.
inline constexpr int32_t kFreeSellRateRefreshes = 3;
// Enhance and refine chances are in 1/10000.
inline constexpr int32_t kChanceScale = 10000;

// The refine slots a piece of `row` has: its AddAttCount, at most the piece's four.
[[nodiscard]] int32_t RefineSlots(const gamedata::equipCfgEntity& row);

// Stones one refine takes: washStoneCost × 1, × 2 or × 4 with 0, 1 or 2 slots locked.
[[nodiscard]] int64_t RefineStoneCost(const gamedata::equipCfgEntity& row, std::size_t lockedSlots);

// The piece with every refine slot below RefineSlots that is not in `locked` rolled anew,
// slot by slot: one draw picks an entry of the row's refine list for `job` by weight, one
// draw its value (percent, 1..100). An entry the piece already holds MaxNum times (locked
// slots and slots rolled before count) is left out of the pick; a slot with no entry left
// is emptied without a draw. Everything else of the piece is kept.
[[nodiscard]] model::EquipEntity RollRefine(const model::EquipEntity& piece,
                                            const gamedata::equipCfgEntity& row, int32_t job,
                                            std::span<const int32_t> locked, model::RandomSource& random);

// Whether a baptize can change the piece: a secondary slot in use and four-stat points on
// the row to roll from.
[[nodiscard]] bool CanBaptize(const model::EquipEntity& piece, const gamedata::equipCfgEntity& row);
// Baptize: each secondary slot in use gets a new value from the row's four-stat points
// (min to max - 1, one draw per slot, as a new piece's are rolled), applied with setAttr.
// Gives the (type, value) pairs in slot order; empty, with nothing drawn, when CanBaptize
// is false.
arpg::protocol::IdValues RollBaptize(model::EquipEntity& piece, const gamedata::equipCfgEntity& row,
                                     model::RandomSource& random);

// The chance, in 1/10000, of reaching `next` after `fails` failures since the last success:
// SuccessRate + fails × FailAddRate, in 64 bits.
[[nodiscard]] int64_t EnhanceChance(const gamedata::EquipEnhaCfgEntity& next, int32_t fails);
// One draw from 0 to 9999: success when it is below the chance.
[[nodiscard]] bool RollEnhance(int64_t chance, model::RandomSource& random);

// What pieces worth `priceTotal` (the sum of their sellPrice) sell for at `rate` percent:
// priceTotal × rate / 100, rounded down; the full price while no rate is set (0 or less).
[[nodiscard]] int64_t SaleValue(int64_t priceTotal, int32_t rate);

// A new sale rate in percent, 50 to 149 (one draw).
[[nodiscard]] int32_t NewSellRate(model::RandomSource& random);
// When the rate has run out (now past NextRefreshfEquipSellRateTime, or that time is not a
// number): a new rate, valid for 24 hours from `nowOle`. True when it drew one. The free
// refreshes are a daily counter: they start again with the server day (StartServerDay), not
// with the rate.
bool RenewSellRateIfDue(model::StateEntity& state, double nowOle, model::RandomSource& random);

}  // namespace arpg::server
