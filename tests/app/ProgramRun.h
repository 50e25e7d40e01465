#pragma once
// Runs a built program of this build and keeps its exit code and everything it
// printed on both streams.

#include <sys/wait.h>

#include <cstdio>
#include <string>

#include "support/BuildPaths.h"

namespace arpg::apptest {

struct ProgramRun {
    int exitCode = -1;
    std::string out;
};

// A program of this build, by its path in the build folder, quoted for the shell.
inline std::string Program(const std::string& relativePath) {
    return "'" + (support::BuildDir() / relativePath).string() + "'";
}

inline ProgramRun RunCommand(const std::string& command) {
    ProgramRun r;
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return r;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, pipe)) > 0)
        r.out.append(buf, n);
    const int status = pclose(pipe);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

}  // namespace arpg::apptest
