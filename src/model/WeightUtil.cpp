/*
 * Turns id_weight text into weighted items for the picks in the header; one bad piece throws, so
 * no partial list comes back.
 */
#include "model/WeightUtil.h"

#include "model/CellText.h"
#include "platform/runtime/LoadError.h"

namespace arpg::model {

std::vector<WeightUtil::WeightItem<int32_t>> WeightUtil::convertToList(std::string_view idWeights) {
    if (idWeights.empty()) throw runtime::LoadError("empty id_weight list");
    std::vector<WeightItem<int32_t>> items;
    for (std::string_view piece : SplitAll(idWeights, ',')) {
        const auto parts = SplitAll(piece, '_');
        // Guards parts[1] below: "5001" has one part and throws, "5001_30" gives value 5001,
        // weight 30.
        if (parts.size() < 2) {
            throw runtime::LoadError(fmt::format("entry \"{}\" has no weight in \"{}\"", piece, idWeights));
        }
        items.emplace_back(ParseStrictInt32(parts[0], idWeights), ParseStrictInt32(parts[1], idWeights));
    }
    return items;
}

}  // namespace arpg::model
