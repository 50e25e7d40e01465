#pragma once
// Where this build keeps its programs and its assets, compiled into the test
// support, so a test program started from any folder (ctest in tests/, a
// debugger, a shell elsewhere) finds them without reading the working folder.

#include <filesystem>

namespace arpg::support {

// The build folder: the one holding src/app/arpg, server/arpg-server and assets/.
[[nodiscard]] std::filesystem::path BuildDir();
// $ARPG_ASSETS when it is set, else the build's assets folder.
[[nodiscard]] std::filesystem::path AssetsDir();

}  // namespace arpg::support
