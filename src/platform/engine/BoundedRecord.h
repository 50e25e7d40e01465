#pragma once
// The records the headless engine keeps of what was asked of it (animator calls, clips
// played), for tests and tools to read back. A record is bounded, so a battle that runs
// for hours does not grow: it holds at most `max` entries and never fewer than the latest
// max / 2, in order.

#include <cstddef>
#include <utility>
#include <vector>

namespace arpg::engine {

template <typename T>
void AppendBounded(std::vector<T>& record, T entry, std::size_t max) {
    // The older half goes at once, so appending stays amortised constant time.
    if (max > 1 && record.size() >= max)
        record.erase(record.begin(), record.begin() + std::ptrdiff_t(max / 2));
    record.push_back(std::move(entry));
}

}  // namespace arpg::engine
