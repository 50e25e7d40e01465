/*
 * Cuts the text at its commas, parses each entry on its own, asks EntryProblem whether it can be
 * paid and then adds it to a growing list. The first bad entry ends the check with only `problem`
 * set. The list is handed over after the last entry has passed, so a caller never gets part of
 * one.
 */
#include "server/MailAwards.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "gamedata/EquipTables.h"
#include "gamedata/ItemTables.h"
#include "model/Const.h"
#include "model/GameUtil.h"
#include "model/GsConst.h"
#include "platform/runtime/LoadError.h"

namespace arpg::server {
namespace {

// Gives a type in the standard form that EntryProblem compares against: the kind times the type
// base.
constexpr int32_t Standard(model::Const::itemType kind) {
    return static_cast<int32_t>(kind) * model::GsConst::ITEM_TYPE_BASE;
}

bool IsPaidAttribute(int32_t id) {
    using Attr = model::Const::playerAttr;
    for (const Attr paid : {Attr::GOLD, Attr::COIN, Attr::LEVEL, Attr::EXP}) {
        if (id == static_cast<int32_t>(paid)) return true;
    }
    return false;
}

// Why the delivery would leave the entry out, or "" when it pays it.
std::string EntryProblem(const model::AwardItems::Item& item) {
    if (item.count <= 0) return "its count is not above 0";
    const int32_t type = model::GameUtil::convertToStandardItemType(item.type);
    if (type == Standard(model::Const::itemType::PLAYER_ATTR)) {
        return IsPaidAttribute(item.id)
                   ? ""
                   : "no such player attribute (1001 gold, 1002 coin, 1003 level, 1004 exp)";
    }
    if (type == Standard(model::Const::itemType::TOOL)) {
        return gamedata::itemCfgDBModel::Instance().Get(item.id) ? "" : "no such item";
    }
    if (type == Standard(model::Const::itemType::EQUIP)) {
        return gamedata::equipCfgDBModel::Instance().Get(item.id) ? "" : "no such equipment";
    }
    return "mail pays only types 1 (attributes), 3 (items) and 4 (equipment)";
}

// The count an entry merges into when added to `awards` (0 when it is appended).
int32_t MergedCount(const model::AwardItems& awards, const model::AwardItems::Item& item) {
    // Kinds that do not stack get an entry of their own, so there is no earlier count to add to.
    if (!model::GameUtil::itemCanOverlap(item.type)) return 0;
    for (const model::AwardItems::Item& held : awards.getAwardItems()) {
        if (held.type == item.type && held.id == item.id) return held.count;
    }
    return 0;
}

}  // namespace

MailAwardsCheck CheckMailAwards(std::string_view text) {
    MailAwardsCheck check;
    model::AwardItems awards;
    std::size_t start = 0;
    // Empty text skips the loop and yields the empty list. The `<=` makes a trailing comma count
    // as one more, empty entry; after the last real entry `start` is size + 1, which ends the
    // loop.
    while (start <= text.size() && !text.empty()) {
        const std::size_t comma = std::min(text.find(',', start), text.size());
        const std::string_view entry = text.substr(start, comma - start);
        std::optional<model::AwardItems> one;
        try {
            one = model::AwardItems::valueOf(entry);
        } catch (const runtime::LoadError&) {
            one.reset();
        }
        // Parsed alone, an entry the parser skips shows up as an empty result; in the whole list
        // it would just be missing.
        if (!one || one->getAwardItems().size() != 1) {
            check.problem = "\"" + std::string(entry) + "\" is not type_id_count";
            return check;
        }
        const model::AwardItems::Item& item = one->getAwardItems().front();
        if (const std::string problem = EntryProblem(item); !problem.empty()) {
            check.problem = "\"" + std::string(entry) + "\": " + problem;
            return check;
        }
        // Summed in 64 bits before the merge: 2,000,000,000 held plus 200,000,000 more is past
        // 2,147,483,647 and is refused here, before addItem has to hold it in 32 bits.
        if (int64_t{MergedCount(awards, item)} + item.count > std::numeric_limits<int32_t>::max()) {
            check.problem = "\"" + std::string(entry) + "\": the counts add up beyond 32 bits";
            return check;
        }
        awards.addItem(item);
        start = comma + 1;
    }
    check.awards = std::move(awards);
    return check;
}

}  // namespace arpg::server
