#include "gamedata/format/GameDataTableParser.h"

#include <fmt/format.h>

#include <algorithm>
#include <bit>
#include <cstring>

#include "gamedata/format/MmoMemoryStream.h"
#include "gamedata/format/SecurityUtil.h"
#include "gamedata/format/ZlibHelper.h"
#include "platform/runtime/LoadError.h"
#include "platform/runtime/Text.h"

namespace arpg::format {

namespace {

// True when every byte of [p, p + n) is below 0x80. `end` bounds the readable data: a short
// cell is checked with one or two 8-byte loads that may look past it (never past `end`).
bool IsAscii(const uint8_t* p, std::size_t n, const uint8_t* end) {
    constexpr uint64_t kHigh = 0x8080808080808080ull;
    uint64_t word = 0;
    if (n <= 16 && std::size_t(end - p) >= 16) {
        uint64_t second = 0;
        std::memcpy(&word, p, 8);
        std::memcpy(&second, p + 8, 8);
        if constexpr (std::endian::native == std::endian::little) {
            // Keep only the cell's own bytes: the low n bytes of the two words.
            const std::size_t firstBits = std::min<std::size_t>(n, 8) * 8;
            const std::size_t secondBits = n > 8 ? (n - 8) * 8 : 0;
            word &= firstBits == 64 ? ~0ull : (1ull << firstBits) - 1;
            second &= secondBits == 64 ? ~0ull : (1ull << secondBits) - 1;
            return ((word | second) & kHigh) == 0;
        }
    }
    uint64_t high = 0;
    std::size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        std::memcpy(&word, p + i, 8);
        high |= word;
    }
    for (; i < n; ++i)
        high |= p[i];
    return (high & kHigh) == 0;
}

bool IsContinuation(uint8_t b) {
    return (b & 0xC0) == 0x80;
}

// Well-formed UTF-8 as Unicode defines it: no overlong forms, no surrogates, nothing
// past U+10FFFF. It agrees with the replacement in runtime::SanitizeUtf8, which only
// runs for the rare cell that fails here.
bool IsWellFormedUtf8(const uint8_t* p, std::size_t n) {
    std::size_t i = 0;
    while (i < n) {
        const uint8_t b = p[i];
        if (b < 0x80) {
            ++i;
            continue;
        }
        std::size_t more = 0;
        uint8_t low = 0x80;  // allowed range of the second byte
        uint8_t high = 0xBF;
        if (b >= 0xC2 && b <= 0xDF) {
            more = 1;
        } else if (b >= 0xE0 && b <= 0xEF) {
            more = 2;
            if (b == 0xE0) low = 0xA0;
            if (b == 0xED) high = 0x9F;
        } else if (b >= 0xF0 && b <= 0xF4) {
            more = 3;
            if (b == 0xF0) low = 0x90;
            if (b == 0xF4) high = 0x8F;
        } else {
            return false;
        }
        if (n - i <= more) return false;
        if (p[i + 1] < low || p[i + 1] > high) return false;
        for (std::size_t k = 2; k <= more; ++k) {
            if (!IsContinuation(p[i + k])) return false;
        }
        i += more + 1;
    }
    return true;
}

}  // namespace

bool GameDataTableParser::Load(std::span<const uint8_t> buffer) {
    InflatedBytes grid = ZlibHelper::DeCompressBlock(buffer);
    SecurityUtil::Xor(grid.Bytes());
    m_Bytes = std::move(grid.data);
    m_Size = grid.size;
    return ReadGrid();
}

bool GameDataTableParser::LoadGrid(std::span<const uint8_t> grid) {
    m_Bytes.reset(new uint8_t[std::max<std::size_t>(grid.size(), 1)]);
    if (!grid.empty()) std::memcpy(m_Bytes.get(), grid.data(), grid.size());
    m_Size = grid.size();
    return ReadGrid();
}

// Grid layout, all little-endian: int32 rows, int32 columns, then rows × columns cells in
// row-major order, each a uint16 byte length followed by that many UTF-8 bytes. Bytes
// missing at the end read as zero, so only the last cell may be cut short.
bool GameDataTableParser::ReadGrid() {
    MmoMemoryStream stream({m_Bytes.get(), m_Size});
    int32_t rows = stream.ReadInt();
    int32_t columns = stream.ReadInt();
    m_Row = m_Column = m_CurRowNo = m_LineCells = 0;
    m_Cells.clear();
    m_Repaired.clear();
    m_Texts.clear();
    if (rows < 0 || columns < 0) {
        throw runtime::LoadError(fmt::format("negative grid size {} x {}", rows, columns));
    }
    // Every cell needs its two length bytes; only the last one may be cut short.
    const uint64_t cells = uint64_t(rows) * uint64_t(columns);
    if (cells > 0 && (cells - 1) * 2 > stream.Remaining()) {
        throw runtime::LoadError(
            fmt::format("grid of {} x {} cells does not fit in {} bytes", rows, columns, stream.Remaining()));
    }
    m_Row = rows;
    m_Column = columns;
    m_Pos = stream.Position();
    if (m_Row > 0) {
        // Only a grid with rows holds cells: the fit check above bounds the columns of such
        // a grid by the data, while a grid of no rows may claim any column count.
        m_Cells.resize(std::size_t(columns));
        m_Repaired.reserve(std::size_t(columns) * 2);
        SplitLine();
        m_LineCells = m_Column;
    }
    return true;
}

void GameDataTableParser::SplitLine() {
    m_Repaired.clear();
    const uint8_t* data = m_Bytes.get();
    const std::size_t size = m_Size;
    // Past the end `pos` keeps counting, as the stream's does, so a long cell that runs
    // off the data leaves nothing but zeros for the cells after it.
    std::size_t pos = m_Pos;
    auto byteAt = [&](std::size_t at) -> uint8_t { return at < size ? data[at] : 0; };
    for (Cell& cell : m_Cells) {
        cell.checked = false;
        if (pos + 2 <= size) {
            const std::size_t n = std::size_t(data[pos]) | std::size_t(data[pos + 1]) << 8;
            if (n <= size - pos - 2) {
                cell.bytes = std::string_view(reinterpret_cast<const char*>(data + pos + 2), n);
                pos += 2 + n;
                continue;
            }
        }
        // A cell cut short by the end of the data.
        const std::size_t n = std::size_t(byteAt(pos)) | std::size_t(byteAt(pos + 1)) << 8;
        pos += 2;
        std::string text(n, '\0');
        if (pos < size) std::memcpy(text.data(), data + pos, std::min(n, size - pos));
        pos += n;
        cell.bytes = m_Repaired.emplace_back(std::move(text));
    }
    m_Pos = pos;
}

void GameDataTableParser::Next() {
    if (m_CurRowNo == m_Row) return;
    ++m_CurRowNo;
    if (m_CurRowNo < m_Row) {
        SplitLine();
    } else {
        m_LineCells = 0;
    }
}

std::string_view GameDataTableParser::CheckCell(int32_t index) const {
    Cell& cell = m_Cells[std::size_t(index)];
    const auto* text = reinterpret_cast<const uint8_t*>(cell.bytes.data());
    const std::size_t n = cell.bytes.size();
    // A view into the grid may look past the cell for the quick check, never past the data.
    const uint8_t* end = m_Bytes.get() + m_Size;
    const bool inGrid = text >= m_Bytes.get() && text + n <= end;
    const bool ascii = IsAscii(text, n, inGrid ? end : text + n);
    if (!ascii && !IsWellFormedUtf8(text, n))
        cell.bytes = m_Repaired.emplace_back(runtime::SanitizeUtf8(cell.bytes));
    cell.checked = true;
    return cell.bytes;
}

const std::string* GameDataTableParser::GetFieldValue(int32_t index) const {
    const auto cell = GetFieldView(index);
    if (!cell) return nullptr;
    if (m_Texts.size() != m_Cells.size()) m_Texts.resize(m_Cells.size());
    std::string& text = m_Texts[std::size_t(index)];
    text.assign(*cell);
    return &text;
}

void GameDataTableParser::Dispose() {
    m_Bytes.reset();
    m_Size = 0;
    m_Pos = 0;
    m_Row = m_Column = m_CurRowNo = m_LineCells = 0;
    std::vector<Cell>().swap(m_Cells);
    std::vector<std::string>().swap(m_Repaired);
    std::vector<std::string>().swap(m_Texts);
}

}  // namespace arpg::format
