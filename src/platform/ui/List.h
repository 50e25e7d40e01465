#pragma once
// A list of rows, each an instance of one row template layout. Setting the row
// count keeps the rows below the new count (same objects, same order), parks the
// rows above it for reuse, takes parked rows (or new instances) for the indexes
// that were missing, and then calls the row renderer once for every index from 0
// to count − 1 in order — every time the count is set, even to the count it
// already has. Rows are never re-made behind the caller's back, so a row view may
// keep its row. Headless there is no viewport: every row counts as visible.
//
// A tap on any widget inside a row reaches the row-tap handlers (with the row's
// index) after the widget's own handlers, unless one of them stops it. Because
// the renderer runs again over kept rows, a renderer that binds a handler on a
// row widget should use SetOnTap, which replaces, not OnTap, which adds.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Widget.h"

namespace arpg::ui {

class List : public Widget {
public:
    static constexpr WidgetKind kKind = WidgetKind::List;
    static constexpr bool Accepts(WidgetKind k) { return k == WidgetKind::List; }

    using RowRenderer = std::function<void(int index, Widget& row)>;
    using RowTapHandler = std::function<void(int index, Widget& row)>;

    explicit List(std::string name = {}) : Widget(kKind, std::move(name)) {}
    ~List() override;

    // A layout ("Package/Screen"); loading it now means a missing or malformed
    // template fails here, with runtime::LoadError, and never while rows are made.
    // An empty template gives empty containers as rows.
    void SetRowTemplate(std::string layout);
    [[nodiscard]] const std::string& RowTemplate() const { return rowTemplate_; }

    void SetRowRenderer(RowRenderer renderer) { renderer_ = std::move(renderer); }
    [[nodiscard]] int RowCount() const { return static_cast<int>(ChildCount()); }
    // Negative counts are taken as 0.
    void SetRowCount(int count);
    // The row at `index`, or null.
    [[nodiscard]] Widget* RowAt(int index) const;
    // The index of the row that is or holds `widget`; -1 when it is in no row of this list.
    [[nodiscard]] int RowIndexOf(const Widget& widget) const;
    // How many row objects were ever made from the template (reuse keeps this low).
    [[nodiscard]] int RowsMade() const { return rowsMade_; }

    void OnRowTap(RowTapHandler handler);
    // The row last tapped, or set by code; -1 for none.
    [[nodiscard]] int SelectedIndex() const { return selectedIndex_; }
    void SetSelectedIndex(int index) { selectedIndex_ = index; }

    // Brings a row into view; headless it records the (clamped) index.
    void ScrollToView(int index);
    [[nodiscard]] int ScrollIndex() const { return scrollIndex_; }

private:
    friend class Widget;
    void RowTapped(Widget& row, TapEvent& event);
    std::unique_ptr<Widget> MakeRow();

    std::string rowTemplate_;
    RowRenderer renderer_;
    std::vector<RowTapHandler> rowTapHandlers_;
    std::vector<std::unique_ptr<Widget>> parked_;
    int rowsMade_ = 0;
    int selectedIndex_ = -1;
    int scrollIndex_ = 0;
};

}  // namespace arpg::ui
