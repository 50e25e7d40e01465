#pragma once
// Wall-clock timing for the closing lines of the benchmarks, which print a figure
// as a ratio against a baseline measured in the same run.

#include <algorithm>
#include <chrono>

namespace arpg::support {

// The fastest of `runs` calls of `f`, in seconds; `before` runs untimed ahead of each.
template <typename F, typename Before>
double BestOf(int runs, F&& f, Before&& before) {
    double best = 1e300;
    for (int i = 0; i < runs; ++i) {
        before();
        const auto t0 = std::chrono::steady_clock::now();
        f();
        best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    }
    return best;
}

template <typename F>
double BestOf(int runs, F&& f) {
    return BestOf(runs, f, [] {});
}

}  // namespace arpg::support
