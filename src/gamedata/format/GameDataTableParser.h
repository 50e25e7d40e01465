#pragma once
// Reads one config-table file (zlib stream, scrambled grid of UTF-8 cells) into a
// grid of texts and walks it line by line. One per load; dropped after it.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace arpg::format {

class GameDataTableParser {
public:
    // Inflates, unscrambles and reads the grid; returns true or throws LoadError.
    bool Load(std::span<const uint8_t> buffer);
    // Reads an already inflated and unscrambled grid (the packer's tests use it).
    bool LoadGrid(std::span<const uint8_t> grid);

    [[nodiscard]] bool Eof() const { return m_CurRowNo == m_Row; }
    void Next();
    // The cell of the current line at `index`; null outside the grid.
    [[nodiscard]] const std::string* GetFieldValue(int32_t index) const;
    // Moves the cell of the current line at `index` into `out` (the grid keeps "" there), for
    // a row that reads each cell once; false, and `out` untouched, outside the grid.
    bool TakeFieldValue(int32_t index, std::string& out);
    void Dispose();

    [[nodiscard]] int32_t RowCount() const { return m_Row; }
    [[nodiscard]] int32_t ColumnCount() const { return m_Column; }
    [[nodiscard]] int32_t CurrentRow() const { return m_CurRowNo; }

private:
    int32_t m_Row = 0;
    int32_t m_Column = 0;
    int32_t m_CurRowNo = 0;
    std::vector<std::string> m_GameData;  // row-major, m_Row × m_Column
};

}  // namespace arpg::format
