/*
 * Keeps a list's rows matched to a requested count and passes taps on them to handlers. The rows
 * are the widget's own children, so the row count is the child count, and surplus rows wait in a
 * parked pool. The renderer and tap handlers are outside code, so they run from copies, with a
 * life token checked after each call.
 */
#include "platform/ui/List.h"

#include <algorithm>

#include "platform/runtime/LoadError.h"
#include "platform/runtime/Log.h"
#include "platform/ui/Layouts.h"

namespace arpg::ui {

List::~List() = default;

void List::SetRowTemplate(std::string layout) {
    // Preloading comes first, so a throw leaves the old template in place.
    if (!layout.empty()) Layouts::Preload(layout);
    rowTemplate_ = std::move(layout);
}

std::unique_ptr<Widget> List::MakeRow() {
    if (rowTemplate_.empty()) return std::make_unique<Widget>();
    try {
        return Layouts::Instantiate(rowTemplate_);
    } catch (const runtime::LoadError& e) {
        // Only reachable when the template vanished after SetRowTemplate loaded it
        // (a cleared cache and a deleted file); rows are made per frame, so no throw.
        runtime::LogError("list \"{}\": {}", Name(), e.what());
        return nullptr;
    }
}

void List::SetRowCount(int count) {
    if (count < 0) count = 0;
    const auto wanted = static_cast<std::size_t>(count);
    while (ChildCount() > wanted) {
        auto& rows = children_;
        std::unique_ptr<Widget> row = std::move(rows.back());
        rows.pop_back();
        row->parent_ = nullptr;
        // Rows are parked last index first and taken back from the end: going from 5 rows to 3 and
        // back to 5 returns rows 3 and 4 to their old indexes.
        parked_.push_back(std::move(row));
    }
    while (ChildCount() < wanted) {
        std::unique_ptr<Widget> row;
        if (!parked_.empty()) {
            row = std::move(parked_.back());
            parked_.pop_back();
        } else {
            row = MakeRow();
            // The list then stays shorter than asked, so the code below goes by RowCount(), not
            // count.
            if (!row) break;
            ++rowsMade_;
        }
        AddChild(std::move(row));
    }
    if (selectedIndex_ >= RowCount()) selectedIndex_ = -1;
    if (scrollIndex_ >= RowCount()) scrollIndex_ = RowCount() > 0 ? RowCount() - 1 : 0;
    if (!renderer_) return;
    // The renderer may set the count again (a refresh from inside a refresh); it
    // then ran over the new rows already, so stop at the current count.
    RowRenderer renderer = renderer_;
    std::weak_ptr<const void> alive = LifeToken();
    for (int i = 0; i < RowCount(); ++i) {
        renderer(i, ChildAt(static_cast<std::size_t>(i)));
        // The renderer may have destroyed the list, so this test comes before the loop reads
        // RowCount() again.
        if (alive.expired()) return;
    }
}

Widget* List::RowAt(int index) const {
    if (index < 0 || index >= RowCount()) return nullptr;
    return &ChildAt(static_cast<std::size_t>(index));
}

int List::RowIndexOf(const Widget& widget) const {
    const Widget* w = &widget;
    while (w && w->Parent() != this)
        w = w->Parent();
    if (!w) return -1;
    for (int i = 0; i < RowCount(); ++i) {
        if (&ChildAt(static_cast<std::size_t>(i)) == w) return i;
    }
    return -1;
}

void List::OnRowTap(RowTapHandler handler) {
    if (handler) rowTapHandlers_.push_back(std::move(handler));
}

void List::RowTapped(Widget& row, TapEvent& event) {
    int index = RowIndexOf(row);
    if (index < 0) return;
    // Set before the handlers run, so they already see the new selection.
    selectedIndex_ = index;
    auto handlers = rowTapHandlers_;
    std::weak_ptr<const void> alive = row.LifeToken();
    for (auto& h : handlers) {
        h(index, row);
        if (alive.expired() || event.stopped) return;
    }
}

void List::ScrollToView(int index) {
    // std::clamp needs low <= high; an empty list would give it 0 and -1.
    if (RowCount() == 0) {
        scrollIndex_ = 0;
        return;
    }
    scrollIndex_ = std::clamp(index, 0, RowCount() - 1);
}

}  // namespace arpg::ui
