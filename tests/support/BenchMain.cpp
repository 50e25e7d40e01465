#include "support/BenchMain.h"

#include <benchmark/benchmark.h>

#include "platform/runtime/Log.h"

namespace arpg::support {

int BenchMain(int argc, char** argv, const std::function<int(const RatioReporter&)>& report) {
    runtime::SetLogLevel(runtime::LogLevel::Warn);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const int code = report(reporter);
    benchmark::Shutdown();
    return code;
}

}  // namespace arpg::support
