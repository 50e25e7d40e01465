/*
 * Keeps copies of handler entries in a hash map under one combined 64-bit key.
 */
#include "server/game/HandlerTable.h"

#include <fmt/format.h>

#include <stdexcept>

namespace arpg::server {
namespace {

uint64_t KeyOf(uint8_t kind, uint32_t id) {
    // Widening before the shift keeps the kind clear of the 32 id bits: kind 1, id 5 gives
    // 0x100000005.
    return uint64_t{kind} << 32 | id;
}

}  // namespace

void HandlerTable::Add(std::span<const HandlerEntry> entries) {
    for (const HandlerEntry& entry : entries) {
        if (!entries_.emplace(KeyOf(entry.kind, entry.id), entry).second) {
            // Entries ahead of the duplicate stay in the table.
            throw std::logic_error(
                fmt::format("game: packet {} of kind {} has two handlers", entry.id, entry.kind));
        }
    }
}

const HandlerEntry* HandlerTable::Find(uint8_t kind, uint32_t id) const {
    const auto found = entries_.find(KeyOf(kind, id));
    return found == entries_.end() ? nullptr : &found->second;
}

}  // namespace arpg::server
