/*
 * Turns drop text into entries and rolls them into the list of what falls. Parsing appends to the
 * entries, and the rolls only read them, so one loaded table can be rolled repeatedly. The
 * calcDrop pair uses the plain rate and a RandomSource, while the two ratio variants pass each
 * rate through EffectiveRate and compare it with Roll.
 */
#include "model/DropItems.h"

#include <fmt/format.h>

#include <algorithm>

#include "gamedata/CellParse.h"
#include "model/CellText.h"
#include "model/GsConst.h"
#include "model/RandomHelper.h"
#include "model/RandomSource.h"
#include "platform/runtime/Numbers.h"

namespace arpg::model {
namespace {

int32_t Roll() {
    return RandomHelper::RandomNumber(GsConst::RANDOM_BASE_VALUE, GsConst::RANDOM_MYRIABIT_BASE);
}

}  // namespace

std::string DropItems::Item::ToString() const {
    return fmt::format("{}_{}_{}", type, id, count);
}

// Entries are added one by one with no rollback: a false return or a throw keeps those before the
// bad entry. A trailing comma leaves an empty last entry, which ends in false too.
bool DropItems::initByString(std::string_view info) {
    if (info.empty()) return true;
    if (info == "0" || info == "none") return false;
    // Split in place: a map row has up to six drop columns, and lists of pieces per entry
    // were most of what its load allocated.
    dropItems_.reserve(dropItems_.size() + static_cast<size_t>(std::count(info.begin(), info.end(), ',')) +
                       1);
    size_t start = 0;
    while (true) {
        const size_t at = gamedata::FindChar(info, ',', start);
        const std::string_view entry =
            info.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start);
        const gamedata::SmallSplit<5> parts(entry, '_');
        if (parts.size() < 3) return false;
        Item item;
        item.type = ParseStrictInt32(parts[0], info);
        item.id = ParseStrictInt32(parts[1], info);
        item.count = ParseStrictInt32(parts[2], info);
        if (parts.size() >= 4) item.rate = ParseStrictInt32(parts[3], info);
        if (parts.size() >= 5) item.rateRatio = ParseStrictFloat(parts[4], info);
        dropItems_.push_back(item);
        if (at == std::string_view::npos) return true;
        start = at + 1;
    }
}

void DropItems::addItems(const std::vector<Item>& items) {
    dropItems_.insert(dropItems_.end(), items.begin(), items.end());
}

std::vector<DropItems::Item> DropItems::calcDrop(RandomSource& source) const {
    std::vector<Item> dropped;
    for (const Item& item : dropItems_) {
        // The lowest roll is 1, so a rate of 0 never drops. rateRatio plays no part here.
        if (item.rate >= source.RandomNumber(GsConst::RANDOM_BASE_VALUE, GsConst::RANDOM_MYRIABIT_BASE))
            dropped.push_back(item.clone());
    }
    return dropped;
}

std::vector<DropItems::Item> DropItems::calcDrop() const {
    return calcDrop(RandomSource::Run());
}

// With rate 2500, rateRatio 0.5, special 0.5 and global 1.5, the first step gives 1.25 × 2500 =
// 3125, then 4687.5, returned as 4687. A global ratio of 1 or less is ignored, so it cannot lower
// a rate.
int32_t DropItems::EffectiveRate(const Item& item, float globalAwardRatio, float specialAwardRatio) {
    // Float throughout on purpose: the service computes the same rates in 32 bits.
    float rate = (item.rateRatio * specialAwardRatio + 1.0f) * static_cast<float>(item.rate);
    if (globalAwardRatio > 1.0f) {
        rate = static_cast<float>(runtime::ToInt32(static_cast<double>(rate))) * globalAwardRatio;
    }
    return runtime::ToInt32(static_cast<double>(rate));
}

std::vector<DropItems::Item> DropItems::calcDropByRatio(float globalAwardRatio,
                                                        float specialAwardRatio) const {
    std::vector<Item> dropped;
    for (const Item& item : dropItems_) {
        if (EffectiveRate(item, globalAwardRatio, specialAwardRatio) >= Roll())
            dropped.push_back(item.clone());
    }
    return dropped;
}

std::vector<DropItems::Item> DropItems::calcDropByBlankTable(float globalAwardRatio,
                                                             float specialAwardRatio) const {
    for (const Item& item : dropItems_) {
        // Table order matters, since later entries are rolled only after the earlier ones miss. Of
        // two entries at 5000, the first drops about half the time and the second about a quarter.
        if (EffectiveRate(item, globalAwardRatio, specialAwardRatio) >= Roll()) return {item.clone()};
    }
    return {};
}

}  // namespace arpg::model
