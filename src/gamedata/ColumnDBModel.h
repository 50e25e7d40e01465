#pragma once
// Base of the config tables whose rows are read column by column from a declared list:
// each row class names its columns once, in file order, as member pointers
// (`static constexpr auto Columns()`), and this base fills them from the grid line.
// It also runs the rows' Init so that a bad structured cell fails the load with a
// message naming the table, the row and the cell. Main thread only.

#include <fmt/format.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>

#include "gamedata/CellParse.h"
#include "gamedata/format/AbstractDBModel.h"
#include "gamedata/format/AbstractEntity.h"
#include "gamedata/format/GameDataTableParser.h"
#include "gamedata/format/StringUtil.h"
#include "platform/runtime/LoadError.h"

namespace arpg::gamedata {

// Plain cells never fail: numbers that do not parse read as 0, absent text as "".
// A cell of up to nine digits (eighteen for 64 bits) after an optional "-" cannot overflow
// and reads the same in every parser, so it is added up here; anything else goes through
// the platform's parser, with a copy that fits in the string's own buffer for a number.
template <typename Int>
Int ReadWholeCell(const std::string_view* cell, Int (*parse)(const std::string*)) {
    if (!cell) return parse(nullptr);
    const char* p = cell->data();
    const char* end = p + cell->size();
    const bool negative = p != end && *p == '-';
    if (negative) ++p;
    constexpr std::ptrdiff_t kSafeDigits = sizeof(Int) == 4 ? 9 : 18;
    if (p != end && end - p <= kSafeDigits) {
        uint64_t sum = 0;
        for (; p != end; ++p) {
            const unsigned digit = static_cast<unsigned char>(*p) - unsigned('0');
            if (digit > 9) break;
            sum = sum * 10 + digit;
        }
        if (p == end) return negative ? static_cast<Int>(-static_cast<int64_t>(sum)) : static_cast<Int>(sum);
    }
    const std::string text(*cell);
    return parse(&text);
}

inline void ReadCell(const std::string_view* cell, int32_t& field) {
    field = ReadWholeCell<int32_t>(cell, &format::StringUtil::ToInt);
}
inline void ReadCell(const std::string_view* cell, int64_t& field) {
    field = ReadWholeCell<int64_t>(cell, &format::StringUtil::ToLong);
}
inline void ReadCell(const std::string_view* cell, float& field) {
    if (!cell) {
        field = format::StringUtil::ToFloat(nullptr);
        return;
    }
    const std::string text(*cell);
    field = format::StringUtil::ToFloat(&text);
}
inline void ReadCell(std::optional<std::string_view> cell, std::string& field) {
    if (cell) {
        field.assign(*cell);
    } else {
        field.clear();
    }
}

// Text is checked as UTF-8; a number needs no check, since any byte outside one makes it 0.
template <typename Field>
void ReadColumn(const format::GameDataTableParser& parse, int32_t column, Field& field) {
    if constexpr (std::is_same_v<Field, std::string>) {
        ReadCell(parse.GetFieldView(column), field);
    } else {
        ReadCell(parse.GetFieldBytes(column), field);
    }
}

template <typename P>
void ReadColumns(format::GameDataTableParser& parse, P& row) {
    std::apply(
        [&](auto... members) {
            int32_t column = 0;
            (ReadColumn(parse, column++, row.*members), ...);
        },
        P::Columns());
}

template <typename T, typename P>
class ColumnDBModel : public format::AbstractDBModel<T, P> {
protected:
    void ReadEntity(format::GameDataTableParser& parse, P& row) override { ReadColumns(parse, row); }

    // The base step: every row's Init in file order.
    void Init() override {
        for (size_t i = 0; i < this->m_List.size(); ++i) {
            P& row = *this->m_List[i];
            ForRow(i, row, [&] { row.Init(); });
        }
    }

    // Runs a load step that belongs to the row at `index` (0-based, file order) and
    // names the table, the row and the cell when a structured cell fails.
    template <typename F>
    void ForRow(size_t index, const P& row, F&& step) const {
        try {
            step();
        } catch (const CellError& e) {
            throw runtime::LoadError(fmt::format("{0}: row {1} (Id {2}), {3}", this->AddressableName(),
                                                 index + 1, row.Id, e.what()));
        }
    }
};

}  // namespace arpg::gamedata
