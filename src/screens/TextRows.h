#pragma once
// A list whose rows each show one line of text, in the row's child text of a given name
// (the older panels' attribute lists use "zhili"). Filling it sets the row count to the
// number of lines (up to a cap) and writes line i into row i. Owned by the panel that owns
// the list; main thread only.

#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/Fwd.h"
#include "screens/RowViews.h"

namespace arpg::screens {

class TextRows {
public:
    // Gives the list its renderer, which keeps each row's text `child` under the row's
    // index; a row without that child fails the rendering with runtime::LoadError.
    void Attach(ui::List& list, std::string child);
    void SetCount(int32_t count) { rows_.SetCount(count); }
    [[nodiscard]] int32_t Count() const { return rows_.Count(); }
    // Row count = the number of lines, at most `maxRows`; row i shows line i.
    void Fill(const std::vector<std::string>& lines, int32_t maxRows = std::numeric_limits<int32_t>::max());
    // The text of row `index`, or null.
    [[nodiscard]] ui::TextField* At(int32_t index);

private:
    RowViews<ui::TextField*> rows_;
};

// Without a kept renderer (a list inside a row view, which cannot own a TextRows): sets
// the list's row count to the number of lines and writes line k into row k's text
// `child`, then calls `each(k, text)` when given. A row without that child fails with
// runtime::LoadError.
void FillLines(ui::List& list, const std::vector<std::string>& lines, std::string_view child,
               const std::function<void(int32_t, ui::TextField&)>& each = {});

}  // namespace arpg::screens
