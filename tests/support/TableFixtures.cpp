/*
 * Makes packed tables and puts them where the engine's resource loading looks. TempAssets points
 * the resource root at its own folder while it lives; both WriteTable forms end in the text one,
 * which packs and passes the bytes to WriteFile. PackedTable skips the text stage and packs a
 * generated grid.
 */
#include "support/TableFixtures.h"

#include <fmt/format.h>
#include <unistd.h>

#include <atomic>
#include <fstream>

#include "platform/engine/Resources.h"

namespace arpg::support {

std::vector<uint8_t> PackedTable(int rows, int columns) {
    tablepack::Grid grid;
    grid.reserve(std::size_t(rows));
    for (int r = 0; r < rows; ++r) {
        std::vector<std::string> row;
        row.push_back(std::to_string(r + 1));
        for (int c = 1; c < columns; ++c) {
            // Each cell depends only on its row and column, so the same size gives the same table
            // in every run. Row 0 starts 1, 7, 14, 名字0_3, 28.
            row.push_back(c % 3 == 0 ? fmt::format("名字{}_{}", r, c)
                                     : std::to_string((r * 31 + c * 7) % 10007));
        }
        grid.push_back(std::move(row));
    }
    return tablepack::PackGrid(grid, columns);
}

TempAssets::TempAssets() : previous_(engine::Resources::Root()) {
    static std::atomic<int> counter{0};
    // The process id keeps test programs running side by side apart, and the counter separates
    // fixtures within one process.
    root_ = std::filesystem::temp_directory_path() /
            fmt::format("arpg-assets-{}-{}", ::getpid(), counter.fetch_add(1));
    std::filesystem::create_directories(root_ / "Data");
    engine::Resources::SetRoot(root_);
}

TempAssets::~TempAssets() {
    // Each fixture restores the root it found, so nested ones must end in reverse order of
    // creation.
    engine::Resources::SetRoot(previous_);
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
}

void TempAssets::WriteTable(std::string_view table, std::string_view tsv) const {
    const auto bytes = tablepack::PackTsv(tsv, table);
    WriteFile(fmt::format("Data/{}", table), bytes);
}

void TempAssets::WriteTable(std::string_view table, std::initializer_list<std::string_view> lines) const {
    std::string tsv;
    for (auto line : lines) {
        tsv += line;
        tsv += '\n';
    }
    WriteTable(table, tsv);
}

void TempAssets::WriteFile(std::string_view relativePath, std::span<const uint8_t> bytes) const {
    const auto path = root_ / std::filesystem::path(relativePath);
    // The path may name subfolders that do not exist yet; an existing file is replaced.
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

}  // namespace arpg::support
