/*
 * Times steps in fresh processes. Measure starts this same executable through the shell with a
 * flag naming one step; in that child, RunChild runs the step and prints its seconds, which
 * Measure reads from the pipe. The two halves agree only on the flag and on one number at the
 * start of stdout, so a child must reach RunChild before it prints anything else.
 */
#include "support/ColdStart.h"

#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <string_view>

namespace arpg::support {

namespace {

constexpr std::string_view kFlag = "--cold=";

// This program's path quoted for the shell that popen runs.
std::optional<std::string> QuotedSelf() {
    // The link names the running binary whatever argv[0] or the working folder is.
    std::error_code ec;
    const std::string self = std::filesystem::read_symlink("/proc/self/exe", ec).string();
    if (ec || self.empty()) return std::nullopt;
    // Inside single quotes the shell takes everything literally but the quote itself, so each one
    // closes the string, adds an escaped quote and reopens it: a'b becomes 'a'\''b'.
    std::string quoted = "'";
    for (char c : self)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

}  // namespace

std::optional<int> ColdStart::RunChild(int argc, char** argv, const std::map<std::string, Step>& steps) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (!arg.starts_with(kFlag)) continue;
        const auto step = steps.find(std::string(arg.substr(kFlag.size())));
        if (step == steps.end()) {
            std::fprintf(stderr, "no cold step %s\n", argv[i]);
            return 1;
        }
        try {
            // The clock starts after the lookup, so process start-up is not part of the figure.
            const auto t0 = std::chrono::steady_clock::now();
            step->second();
            const double seconds =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
            std::printf("%.9f\n", seconds);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "cold step %s failed: %s\n", step->first.c_str(), e.what());
            return 1;
        }
        // Stdout is a pipe here and therefore buffered; a time that cannot be flushed must not end
        // in exit code 0.
        return std::fflush(stdout) == 0 ? 0 : 1;
    }
    return std::nullopt;
}

std::optional<std::map<std::string, std::vector<double>>> ColdStart::Measure(
    const std::vector<std::string>& steps, int runs) {
    const auto self = QuotedSelf();
    if (!self) {
        std::fprintf(stderr, "cold steps: this program's path is unknown\n");
        return std::nullopt;
    }
    std::map<std::string, std::vector<double>> times;
    for (int run = 0; run < runs; ++run) {
        // Steps are the inner loop, so two runs of a and b go a, b, a, b and a slow spell of the
        // machine does not fall on one step alone.
        for (const std::string& step : steps) {
            const std::string command = *self + " " + std::string(kFlag) + step;
            std::FILE* child = ::popen(command.c_str(), "r");
            if (!child) {
                std::fprintf(stderr, "cold step %s: could not start a child\n", step.c_str());
                return std::nullopt;
            }
            double seconds = -1;
            const int read = std::fscanf(child, "%lf", &seconds);
            // Closing comes before the checks so that the child is reaped on the failure path too.
            const int status = ::pclose(child);
            if (read != 1 || seconds < 0 || status == -1 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
                std::fprintf(stderr, "cold step %s: the child failed (status %d)\n", step.c_str(), status);
                return std::nullopt;
            }
            times[step].push_back(seconds);
        }
    }
    return times;
}

}  // namespace arpg::support
