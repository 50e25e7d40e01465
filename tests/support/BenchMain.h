#pragma once
// The one main of every benchmark program (bench/Main.cpp calls BenchMain): warnings-only
// logs, the start-up work files register, the benchmarks that the command line selects run
// through the shared RatioReporter, then each file's closing report, printed from the
// reporter's times. A file registers its start-up work and its report once, at namespace
// scope, so a program of several files prints every file's lines.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "support/RatioReporter.h"

namespace arpg::support {

// Work a file needs before the benchmark library sees the command line (a child
// process's step, a figure taken before any benchmark ran). Returning a code ends the
// program with it, before any benchmark.
class BenchStart {
public:
    using Run = std::function<std::optional<int>(int argc, char** argv)>;
    explicit BenchStart(Run run);
    BenchStart(const BenchStart&) = delete;
    BenchStart& operator=(const BenchStart&) = delete;
};

// A file's closing lines. `benchmarks` are the ones its figure reads: when none of them
// ran (the command line filtered them out) the report prints nothing; otherwise `print`
// returns 0 once its lines are out, else the program's exit code.
class BenchReport {
public:
    using Print = std::function<int(const RatioReporter&)>;
    BenchReport(std::string title, std::vector<std::string> benchmarks, Print print);
    BenchReport(const BenchReport&) = delete;
    BenchReport& operator=(const BenchReport&) = delete;
};

// Returns main's exit code: what a start-up step ends with; 1 for an argument the benchmark
// library does not know or a benchmark that throws (its reason goes to stderr); else the
// first non-zero code of a report whose figure could not be made (named on stderr), or 0.
int BenchMain(int argc, char** argv);

}  // namespace arpg::support
