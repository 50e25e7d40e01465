#include "support/BenchMain.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <exception>

#include "platform/runtime/Log.h"

namespace arpg::support {

int BenchMain(int argc, char** argv, const std::function<int(const RatioReporter&)>& report) {
    runtime::SetLogLevel(runtime::LogLevel::Warn);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    try {
        benchmark::RunSpecifiedBenchmarks(&reporter);
    } catch (const std::exception& e) {
        // A set-up that fails (a missing file, a refused request) ends the program with
        // its reason rather than a figure made of half a run.
        std::fprintf(stderr, "%s: %s\n", argc > 0 ? argv[0] : "benchmark", e.what());
        benchmark::Shutdown();
        return 1;
    }
    const int code = report(reporter);
    benchmark::Shutdown();
    return code;
}

}  // namespace arpg::support
