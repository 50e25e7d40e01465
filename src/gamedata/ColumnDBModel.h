#pragma once
// Base of the config tables whose rows are read column by column from a declared list:
// each row class names its columns once, in file order, as member pointers
// (`static constexpr auto Columns()`), and this base fills them from the grid line.
// It also runs the rows' Init so that a bad structured cell fails the load with a
// message naming the table, the row and the cell. Main thread only.

#include <fmt/format.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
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
inline void ReadCell(const std::string* cell, int32_t& field) {
    field = format::StringUtil::ToInt(cell);
}
inline void ReadCell(const std::string* cell, int64_t& field) {
    field = format::StringUtil::ToLong(cell);
}
inline void ReadCell(const std::string* cell, float& field) {
    field = format::StringUtil::ToFloat(cell);
}

// Each column is read once, so a text cell is moved out of the grid rather than copied.
template <typename Field>
void ReadColumn(format::GameDataTableParser& parse, int32_t column, Field& field) {
    if constexpr (std::is_same_v<Field, std::string>) {
        if (!parse.TakeFieldValue(column, field)) field = std::string();
    } else {
        ReadCell(parse.GetFieldValue(column), field);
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
    [[nodiscard]] std::unique_ptr<P> MakeEntity(format::GameDataTableParser& parse) override {
        auto row = std::make_unique<P>();
        ReadColumns(parse, *row);
        return row;
    }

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
