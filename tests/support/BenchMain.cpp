#include "support/BenchMain.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <exception>
#include <utility>

#include "platform/runtime/Log.h"

namespace arpg::support {

namespace {

struct Report {
    std::string title;
    std::vector<std::string> benchmarks;
    BenchReport::Print print;
};

// Function statics: the registrations run during static initialisation, in any order
// across files.
std::vector<BenchStart::Run>& Starts() {
    static std::vector<BenchStart::Run> starts;
    return starts;
}
std::vector<Report>& Reports() {
    static std::vector<Report> reports;
    return reports;
}

}  // namespace

BenchStart::BenchStart(Run run) {
    Starts().push_back(std::move(run));
}

BenchReport::BenchReport(std::string title, std::vector<std::string> benchmarks, Print print) {
    Reports().push_back({std::move(title), std::move(benchmarks), std::move(print)});
}

int BenchMain(int argc, char** argv) {
    runtime::SetLogLevel(runtime::LogLevel::Warn);
    const char* program = argc > 0 ? argv[0] : "benchmark";
    for (const auto& start : Starts()) {
        if (auto code = start(argc, argv)) return *code;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    int code = 0;
    try {
        benchmark::RunSpecifiedBenchmarks(&reporter);
        for (const Report& report : Reports()) {
            const auto ran = [&](const std::string& name) { return reporter.Ran(name); };
            if (std::none_of(report.benchmarks.begin(), report.benchmarks.end(), ran)) continue;
            if (const int failed = report.print(reporter); failed != 0) {
                std::fprintf(stderr, "%s: %s: no figure, or a hard target missed (exit %d)\n", program,
                             report.title.c_str(), failed);
                if (code == 0) code = failed;
            }
        }
    } catch (const std::exception& e) {
        // A set-up that fails (a missing file, a refused request) ends the program with
        // its reason rather than a figure made of half a run.
        std::fprintf(stderr, "%s: %s\n", program, e.what());
        code = 1;
    }
    benchmark::Shutdown();
    return code;
}

}  // namespace arpg::support
