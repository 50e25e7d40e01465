#pragma once
// Strict parsers for the structured text inside config cells (lists, ranges, pairs).
// Unlike the plain number columns, a bad part here fails the load: the parser throws
// CellError naming the cell, and the table turns it into a LoadError naming the row.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace arpg::gamedata {

// A structured cell that did not parse: the cell's column name and what was wrong.
class CellError : public std::runtime_error {
public:
    CellError(std::string_view cell, const std::string& reason);
    [[nodiscard]] const std::string& Cell() const { return cell_; }

private:
    std::string cell_;
};

// A 32-bit decimal integer; surrounding white space and one leading sign are allowed.
[[nodiscard]] int32_t StrictInt(std::string_view text, std::string_view cell);
// A decimal number with optional sign, fraction and exponent, read as a 32-bit float.
[[nodiscard]] float StrictFloat(std::string_view text, std::string_view cell);

// Every part between separators, empty parts included ("a,,b" gives three parts).
[[nodiscard]] std::vector<std::string_view> Split(std::string_view text, char separator);
[[nodiscard]] std::string_view Trim(std::string_view text);
[[nodiscard]] std::string RemoveAll(std::string_view text, char removed);

// Runs `step`, which parses the text of `cell`; a failure other than CellError (the
// value classes of the rules throw their own) becomes a CellError of that cell.
template <typename F>
void InCell(std::string_view cell, F&& step) {
    try {
        step();
    } catch (const CellError&) {
        throw;
    } catch (const std::exception& e) {
        throw CellError(cell, e.what());
    }
}

}  // namespace arpg::gamedata
