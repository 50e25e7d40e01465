#include "support/BuildPaths.h"

#include <cstdlib>

#ifndef ARPG_BUILD_DIR
#error "ARPG_BUILD_DIR names the build folder; tests/CMakeLists.txt defines it"
#endif

namespace arpg::support {

namespace {

// The resource root defaults to $ARPG_ASSETS, else "assets" in the working
// folder; filling the variable in before main makes every test and benchmark
// of this build read the build's assets from wherever it was started. A value
// the caller set wins.
[[maybe_unused]] const bool kAssetsDefaulted = [] {
    return ::setenv("ARPG_ASSETS", (BuildDir() / "assets").c_str(), /*overwrite=*/0) == 0;
}();

}  // namespace

std::filesystem::path BuildDir() {
    return std::filesystem::path(ARPG_BUILD_DIR);
}

std::filesystem::path AssetsDir() {
    const char* env = std::getenv("ARPG_ASSETS");
    return env && *env ? std::filesystem::path(env) : BuildDir() / "assets";
}

}  // namespace arpg::support
