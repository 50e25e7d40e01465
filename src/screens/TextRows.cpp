/*
 * Puts lines of text into list rows, either through row texts kept by index or by looking up each
 * row's child as it is filled.
 */
#include "screens/TextRows.h"

#include <algorithm>

#include "platform/ui/List.h"
#include "platform/ui/Panel.h"
#include "platform/ui/TextField.h"

namespace arpg::screens {

void TextRows::Attach(ui::List& list, std::string child) {
    rows_.Attach(list, [child = std::move(child)](int32_t, ui::Widget& row) {
        return &ui::Bind<ui::TextField>(row, child);
    });
}

void TextRows::Fill(const std::vector<std::string>& lines, int32_t maxRows) {
    // A negative cap becomes 0 before the unsigned cast, which would otherwise make it huge: 5
    // lines with a cap of 3 give 3 rows, with -1 none.
    const auto shown = static_cast<int32_t>(std::min<size_t>(lines.size(), size_t(std::max(maxRows, 0))));
    // The count comes first because setting it renders the rows that At then finds.
    rows_.SetCount(shown);
    for (int32_t i = 0; i < shown; ++i)
        if (ui::TextField* text = At(i)) text->SetText(lines[size_t(i)]);
}

ui::TextField* TextRows::At(int32_t index) {
    ui::TextField** text = rows_.At(index);
    return text ? *text : nullptr;
}

void FillLines(ui::List& list, const std::vector<std::string>& lines, std::string_view child,
               const std::function<void(int32_t, ui::TextField&)>& each) {
    list.SetRowCount(int(lines.size()));
    for (int32_t k = 0; k < int32_t(lines.size()); ++k) {
        auto& text = ui::Bind<ui::TextField>(*list.RowAt(k), child);
        text.SetText(lines[size_t(k)]);
        if (each) each(k, text);
    }
}

}  // namespace arpg::screens
