/*
 * Turns tab-separated text into table file bytes in stages. ParseTsv checks the text and builds a
 * rectangular grid, EncodeGrid lays it out as counts and cells, and PackGrid scrambles and
 * compresses the result. PackTsv runs the whole chain. A grid handed straight to PackGrid skips
 * the checks made in ParseTsv.
 */
#include "tablepack/TablePack.h"

#include <fmt/format.h>
#include <zlib.h>

#include <utf8.h>

#include "gamedata/format/MmoMemoryStream.h"
#include "gamedata/format/SecurityUtil.h"
#include "gamedata/format/ZlibHelper.h"
#include "platform/runtime/LoadError.h"

namespace arpg::tablepack {

namespace {

// A line with n tabs always gives n + 1 cells, so a trailing tab adds an empty one: "1\t" becomes
// "1" and "".
std::vector<std::string> SplitLine(std::string_view line) {
    std::vector<std::string> cells;
    std::size_t start = 0;
    while (true) {
        std::size_t tab = line.find('\t', start);
        cells.emplace_back(line.substr(start, tab == std::string_view::npos ? line.npos : tab - start));
        if (tab == std::string_view::npos) break;
        start = tab + 1;
    }
    return cells;
}

}  // namespace

Table ParseTsv(std::string_view text, std::string_view sourceName) {
    if (!utf8::is_valid(text.begin(), text.end())) {
        throw runtime::LoadError(fmt::format("{}: text is not valid UTF-8", sourceName));
    }
    // Left in place, the mark would make an otherwise blank first line count as the header.
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);  // byte-order mark
    Grid rows;
    std::size_t columns = 0;
    bool header = true;
    int lineNo = 0;
    std::size_t pos = 0;
    // The last line needs no newline: for "a\n1" the second pass reads "1" and sets pos to 4, past
    // the size of 3, which ends the loop. Text that ends in a newline gets one more, empty line,
    // skipped below.
    while (pos <= text.size()) {
        std::size_t end = text.find('\n', pos);
        std::string_view line = text.substr(pos, end == text.npos ? text.npos : end - pos);
        pos = end == text.npos ? text.size() + 1 : end + 1;
        // Blank lines are counted before they are skipped, so the number in an error matches the
        // line in a text editor.
        ++lineNo;
        if (line.ends_with('\r')) line.remove_suffix(1);
        if (line.empty()) continue;
        auto cells = SplitLine(line);
        if (header) {
            columns = cells.size();
            header = false;
            continue;
        }
        if (cells.size() > columns) {
            throw runtime::LoadError(fmt::format("{}:{}: {} cells but the header names {} columns",
                                                 sourceName, lineNo, cells.size(), columns));
        }
        for (const auto& cell : cells) {
            // The limit is in bytes, not characters: at three bytes each, 21,845 Chinese
            // characters still fit.
            if (cell.size() >= 65536) {
                throw runtime::LoadError(
                    fmt::format("{}:{}: a cell of {} bytes is too long", sourceName, lineNo, cell.size()));
            }
        }
        // Wider rows were refused above, so this only adds empty cells and never cuts any.
        cells.resize(columns);
        rows.push_back(std::move(cells));
    }
    if (header) throw runtime::LoadError(fmt::format("{}: no header line", sourceName));
    return Table{static_cast<int32_t>(columns), std::move(rows)};
}

std::vector<uint8_t> EncodeGrid(const Grid& rows, int32_t columns) {
    format::MmoMemoryStream out;
    out.WriteInt(static_cast<int32_t>(rows.size()));
    out.WriteInt(columns);
    for (const auto& row : rows) {
        // Writes exactly `columns` cells per row, filling short rows and leaving out extra cells,
        // so the counts at the front describe the whole grid.
        for (int32_t c = 0; c < columns; ++c) {
            out.WriteUtf8String(std::size_t(c) < row.size() ? std::string_view(row[std::size_t(c)]) : "");
        }
    }
    return out.Written();
}

std::vector<uint8_t> PackGrid(const Grid& rows, int32_t columns) {
    std::vector<uint8_t> grid = EncodeGrid(rows, columns);
    // Works in place and must come before compression; a reader undoes the steps in the opposite
    // order.
    format::SecurityUtil::Xor(grid);
    return format::ZlibHelper::CompressBytes(grid, Z_BEST_COMPRESSION);
}

std::vector<uint8_t> PackTsv(std::string_view text, std::string_view sourceName) {
    Table table = ParseTsv(text, sourceName);
    return PackGrid(table.rows, table.columns);
}

}  // namespace arpg::tablepack
