#pragma once
// What a mail may carry: an award list in its text form whose every entry the award
// delivery pays (currencies, levels and experience, item stacks, pieces of equipment of
// rows that exist). The `mail` command refuses any other list; the read handler checks a
// stored list again before it pays. Plain functions; the config tables must be loaded.

#include <optional>
#include <string>
#include <string_view>

#include "model/AwardItems.h"

namespace arpg::server {

struct MailAwardsCheck {
    std::optional<model::AwardItems> awards;  // set when the list is sound; "" gives an empty list
    std::string problem;                      // what is wrong otherwise, naming the entry
};

// Every ","-separated entry must be a whole type_id_count[...] triple (the parser would
// skip a short one silently) with a count above 0 and an id the tables know.
[[nodiscard]] MailAwardsCheck CheckMailAwards(std::string_view text);

}  // namespace arpg::server
