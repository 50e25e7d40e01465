#pragma once
// The table packer: editable TSV text in, the config-table file format out
// (grid of UTF-8 cells, scrambled with the table key, zlib stream).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace arpg::tablepack {

using Grid = std::vector<std::vector<std::string>>;

struct Table {
    int32_t columns = 0;  // the header's width, kept even when there are no rows
    Grid rows;
};

// Parses TSV text: the first line holds the column names and is dropped; every
// further non-empty line is a row of tab-separated cells ("\r\n" is accepted).
// Short rows are padded with empty cells to the header's width; a row wider than
// the header, a cell of 65,536 bytes or more, or text that is not UTF-8 throws
// runtime::LoadError naming the line.
[[nodiscard]] Table ParseTsv(std::string_view text, std::string_view sourceName = "<tsv>");

// The unscrambled grid bytes: row count, column count, then every cell.
[[nodiscard]] std::vector<uint8_t> EncodeGrid(const Grid& rows, int32_t columns);
// The finished file: EncodeGrid, scrambled, then compressed.
[[nodiscard]] std::vector<uint8_t> PackGrid(const Grid& rows, int32_t columns);
// ParseTsv followed by PackGrid with the header's width.
[[nodiscard]] std::vector<uint8_t> PackTsv(std::string_view text, std::string_view sourceName = "<tsv>");

}  // namespace arpg::tablepack
