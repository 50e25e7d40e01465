#pragma once
// Strict parsers for the structured text inside config cells (lists, ranges, pairs).
// Unlike the plain number columns, a bad part here fails the load: the parser throws
// CellError naming the cell, and the table turns it into a LoadError naming the row.

#include <array>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace arpg::gamedata {

// A structured cell that did not parse: the cell's column name and what was wrong.
class CellError : public std::runtime_error {
public:
    CellError(std::string_view cell, const std::string& reason);
    [[nodiscard]] const std::string& Cell() const { return cell_; }

private:
    std::string cell_;
};

// The general case of StrictInt, for text that is not a plain run of digits.
[[nodiscard]] int32_t StrictIntSlow(std::string_view text, std::string_view cell);

// A 32-bit decimal integer; surrounding white space and one leading sign are allowed.
// Nearly every part of a structured cell is one to nine digits, perhaps after a "-":
// those are added up here, inline, and anything else goes to the general case.
[[nodiscard]] inline int32_t StrictInt(std::string_view text, std::string_view cell) {
    const bool negative = !text.empty() && text.front() == '-';
    const std::string_view digits = negative ? text.substr(1) : text;
    if (digits.empty() || digits.size() > 9) return StrictIntSlow(text, cell);
    int32_t sum = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return StrictIntSlow(text, cell);
        sum = sum * 10 + (c - '0');
    }
    return negative ? -sum : sum;
}
// A decimal number with optional sign, fraction and exponent, read as a 32-bit float.
[[nodiscard]] float StrictFloat(std::string_view text, std::string_view cell);

// The position of the first `c` at or after `from`, npos when there is none. Cell parts are
// a few bytes long, where a plain loop beats a library call.
inline size_t FindChar(std::string_view text, char c, size_t from) {
    for (size_t i = from; i < text.size(); ++i) {
        if (text[i] == c) return i;
    }
    return std::string_view::npos;
}

// Split without allocating, for the short fixed shapes of a cell ("a_b_c"): keeps the first
// N parts and counts them all, so size() is the number of parts between separators.
template <size_t N>
class SmallSplit {
public:
    SmallSplit(std::string_view text, char separator) {
        size_t start = 0;
        while (true) {
            const size_t at = FindChar(text, separator, start);
            const std::string_view part =
                text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start);
            if (count_ < N) parts_[count_] = part;
            ++count_;
            if (at == std::string_view::npos) return;
            start = at + 1;
        }
    }
    [[nodiscard]] size_t size() const { return count_; }
    // Valid for i below both size() and N.
    [[nodiscard]] std::string_view operator[](size_t i) const { return parts_[i]; }

private:
    std::array<std::string_view, N> parts_{};
    size_t count_ = 0;
};

// Calls step(part) for every part between separators, empty parts included ("a,,b" gives
// three), in order, without building a list.
template <typename F>
void ForEachPart(std::string_view text, char separator, F&& step) {
    size_t start = 0;
    while (true) {
        const size_t at = FindChar(text, separator, start);
        if (at == std::string_view::npos) {
            step(text.substr(start));
            return;
        }
        step(text.substr(start, at - start));
        start = at + 1;
    }
}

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
