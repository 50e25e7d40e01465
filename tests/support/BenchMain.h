#pragma once
// The one main of every benchmark program: warnings-only logs, the benchmarks that the
// command line selects run through the shared RatioReporter, then the program's closing
// lines, printed from the reporter's times.

#include <functional>

#include "support/RatioReporter.h"

namespace arpg::support {

// Returns main's exit code: 1 for an argument the benchmark library does not know or a
// benchmark that throws (its reason goes to stderr), else
// what `report` returns (non-zero when a figure could not be made).
int BenchMain(int argc, char** argv, const std::function<int(const RatioReporter&)>& report);

}  // namespace arpg::support
