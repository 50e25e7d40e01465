#pragma once
// First runs in a fresh process, for benchmarks whose figure matters at start-up: the
// program re-executes itself with "--cold=<step>", the child runs that one step once and
// prints its time, and the parent collects the times. Main thread only.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace arpg::support {

class ColdStart {
public:
    using Step = std::function<void()>;

    // In a child (argv holds "--cold=<step>"): runs that step once, prints its seconds and
    // returns the exit code, 1 when the step is unknown or throws. Nullopt in the parent.
    [[nodiscard]] static std::optional<int> RunChild(int argc, char** argv,
                                                     const std::map<std::string, Step>& steps);

    // In the parent: `runs` fresh processes for each step, the steps taking turns, and each
    // step's times in seconds. Nullopt, with the reason on stderr, when a child fails.
    [[nodiscard]] static std::optional<std::map<std::string, std::vector<double>>> Measure(
        const std::vector<std::string>& steps, int runs);
};

}  // namespace arpg::support
