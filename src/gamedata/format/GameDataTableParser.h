#pragma once
// Reads one config-table file (zlib stream, scrambled grid of UTF-8 cells) and walks its
// grid line by line. The unscrambled bytes stay in the parser for the whole load, and a
// line's cells are views into them: a row copies only the text it keeps. One per load;
// dropped after it.

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace arpg::format {

class GameDataTableParser {
public:
    // Inflates, unscrambles and reads the grid; returns true or throws LoadError.
    bool Load(std::span<const uint8_t> buffer);
    // Reads an already inflated and unscrambled grid (copied; the packer's tests use it).
    bool LoadGrid(std::span<const uint8_t> grid);

    [[nodiscard]] bool Eof() const { return m_CurRowNo == m_Row; }
    void Next();
    // The cell of the current line at `index`, valid until Next, Dispose or another Load;
    // nullopt outside the grid. Well-formed UTF-8 always: a malformed sequence reads as U+FFFD.
    [[nodiscard]] std::optional<std::string_view> GetFieldView(int32_t index) const {
        if (!InLine(index)) return std::nullopt;
        const Cell& cell = m_Cells[std::size_t(index)];
        return cell.checked ? cell.bytes : CheckCell(index);
    }
    // The same cell's bytes unchecked as UTF-8 (as the file holds them unless read as text
    // before): for a cell read as a number, which any byte outside one makes 0 all the same.
    // Null outside the grid: a pointer, not an optional, since every number cell asks.
    [[nodiscard]] const std::string_view* GetFieldBytes(int32_t index) const {
        return InLine(index) ? &m_Cells[std::size_t(index)].bytes : nullptr;
    }
    // The same cell as a string, valid until the same calls; null outside the grid.
    [[nodiscard]] const std::string* GetFieldValue(int32_t index) const;
    void Dispose();

    [[nodiscard]] int32_t RowCount() const { return m_Row; }
    [[nodiscard]] int32_t ColumnCount() const { return m_Column; }
    [[nodiscard]] int32_t CurrentRow() const { return m_CurRowNo; }

private:
    // Whether `index` names a cell of the current line: one unsigned compare, negative
    // indexes included, since it is asked once for every cell read.
    [[nodiscard]] bool InLine(int32_t index) const { return uint32_t(index) < uint32_t(m_LineCells); }
    // Checks the cell as UTF-8 the first time it is read as text, repairing it when needed.
    [[nodiscard]] std::string_view CheckCell(int32_t index) const;
    // Takes m_Bytes as the grid: checks the counts and finds the first line's cells.
    bool ReadGrid();
    // Finds the current line's cells from m_Pos on.
    void SplitLine();

    int32_t m_Row = 0;
    int32_t m_Column = 0;
    int32_t m_CurRowNo = 0;
    int32_t m_LineCells = 0;             // m_Column while a line is current, 0 at the end
    std::unique_ptr<uint8_t[]> m_Bytes;  // the unscrambled grid
    std::size_t m_Size = 0;
    std::size_t m_Pos = 0;  // where the next line's cells start; may pass m_Size
    // The current line's cells, checked as UTF-8 when first asked for as text.
    struct Cell {
        std::string_view bytes;
        bool checked = false;
    };
    mutable std::vector<Cell> m_Cells;
    // Cells that are not views into m_Bytes (malformed UTF-8, cut short by the end); at
    // most two per column, reserved so the views into them never move.
    mutable std::vector<std::string> m_Repaired;
    mutable std::vector<std::string> m_Texts;  // GetFieldValue's strings, one per column
};

}  // namespace arpg::format
