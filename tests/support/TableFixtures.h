#pragma once
// Fixtures for config-table tests: packed table bytes built in memory and a
// temporary assets folder that tables load from.

#include <cstdint>
#include <exception>
#include <filesystem>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "tablepack/TablePack.h"

namespace arpg::support {

// A packed table of `rows` rows × `columns` columns: column 0 the id (1..rows),
// then numbers and short Chinese texts.
[[nodiscard]] std::vector<uint8_t> PackedTable(int rows, int columns = 12);

// A temporary assets folder made the resource root for the fixture's life; the
// previous root comes back afterwards. Tables written into it load by name.
class TempAssets {
public:
    TempAssets();
    ~TempAssets();
    TempAssets(const TempAssets&) = delete;
    TempAssets& operator=(const TempAssets&) = delete;

    // Writes Data/<table> packed from TSV text (header line first).
    void WriteTable(std::string_view table, std::string_view tsv) const;
    // The same from TSV lines, the first holding the column names.
    void WriteTable(std::string_view table, std::initializer_list<std::string_view> lines) const;
    void WriteFile(std::string_view relativePath, std::span<const uint8_t> bytes) const;
    [[nodiscard]] const std::filesystem::path& Root() const { return root_; }

private:
    std::filesystem::path root_;
    std::filesystem::path previous_;
};

// The text of what `load` throws, or "" when it does not throw.
template <typename F>
std::string LoadFailure(F&& load) {
    try {
        load();
    } catch (const std::exception& e) {
        return e.what();
    }
    return {};
}

}  // namespace arpg::support
