#pragma once
// Reads a packed table file whole: one open, one size query and one read into one buffer,
// with no stream objects or path walks, since start-up reads twenty of them in a row.
// Any thread.

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/runtime/AssetFolder.h"

namespace arpg::format {

class TableFile {
public:
    // The bytes of `path` under the folder's root; nullopt when the path leaves the root
    // or names no readable regular file. A file that changes size meanwhile reads what is there.
    [[nodiscard]] static std::optional<std::vector<uint8_t>> Read(const runtime::AssetFolder& assets,
                                                                  std::string_view path);
};

}  // namespace arpg::format
