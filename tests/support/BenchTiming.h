#pragma once
// Wall-clock timing for the closing lines of the benchmarks, which print a figure
// as a ratio against a baseline measured in the same run.

#include <algorithm>
#include <chrono>
#include <vector>

namespace arpg::support {

// The wall seconds since `t0`.
inline double SecondsSince(std::chrono::steady_clock::time_point t0) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// The times of `runs` calls of `f`, in seconds, in call order; `before` runs untimed
// ahead of each.
template <typename F, typename Before>
std::vector<double> TimesOf(int runs, F&& f, Before&& before) {
    std::vector<double> times;
    times.reserve(std::size_t(std::max(runs, 0)));
    for (int i = 0; i < runs; ++i) {
        before();
        const auto t0 = std::chrono::steady_clock::now();
        f();
        times.push_back(SecondsSince(t0));
    }
    return times;
}

// The smallest, middle and largest of a set of times (all 0 for none).
struct Spread {
    double min = 0;
    double median = 0;
    double max = 0;
};

inline Spread SpreadOf(std::vector<double> times) {
    if (times.empty()) return {};
    std::sort(times.begin(), times.end());
    const std::size_t n = times.size();
    const double median = n % 2 == 1 ? times[n / 2] : (times[n / 2 - 1] + times[n / 2]) / 2;
    return {times.front(), median, times.back()};
}

}  // namespace arpg::support
