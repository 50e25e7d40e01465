#pragma once
// The console reporter of the benchmarks, which also keeps each benchmark's time
// so the program can print its figure as a ratio against the baseline of the
// same run. With repetitions the median is kept: loopback and busy machines have
// long tails.

#include <benchmark/benchmark.h>

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace arpg::support {

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const auto& run : runs) {
            // Under its function's name, and with its arguments ("Dispatch/1000") for a
            // benchmark that runs with several.
            const std::string name = run.run_name.function_name;
            const std::string withArgs = run.run_name.args.empty() ? name : name + "/" + run.run_name.args;
            for (const std::string& key : {name, withArgs}) {
                ran_.insert(key);
                // A run that failed has no time to compare.
                if (run.error_occurred) continue;
                if (run.aggregate_name == "median") {
                    medians_[key] = run.GetAdjustedRealTime();
                } else if (run.run_type == Run::RT_Iteration) {
                    plain_[key] = run.GetAdjustedRealTime();
                }
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // Whether the benchmark was selected and ran, whether or not it failed.
    [[nodiscard]] bool Ran(const std::string& function) const { return ran_.contains(function); }

    // Time per iteration in the benchmark's own unit, by function name, or by function name
    // and arguments; null when it did not run or failed.
    [[nodiscard]] std::optional<double> Time(const std::string& function) const {
        if (auto it = medians_.find(function); it != medians_.end()) return it->second;
        if (auto it = plain_.find(function); it != plain_.end()) return it->second;
        return std::nullopt;
    }

    // Time(ours) / Time(baseline); null when either did not run or the baseline took no time.
    // Both must use the same time unit.
    [[nodiscard]] std::optional<double> Ratio(const std::string& ours, const std::string& baseline) const {
        const auto a = Time(ours);
        const auto b = Time(baseline);
        if (!a || !b || *b <= 0) return std::nullopt;
        return *a / *b;
    }

private:
    std::map<std::string, double> medians_;
    std::map<std::string, double> plain_;
    std::set<std::string> ran_;
};

}  // namespace arpg::support
