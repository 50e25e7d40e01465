#pragma once
// The row views of one list: the view built over each row object, by row index.
// Attach gives the list its renderer, which builds the view of a row each time the
// toolkit renders it (every time the row count is set) and keeps it under the
// row's index, replacing the view kept there. Both conventions of the screens sit
// on it:
//   count set once:        the binding step calls SetCount with the most rows the
//                          screen can need; refreshes call ShowFirst. Setting the
//                          count again rebuilds the views rather than failing.
//   count set per refresh: each refresh calls SetCount with its number of entries
//                          and fills views 0 to n − 1 (At); views past the count
//                          are dropped with their rows.
// Owned by the screen that owns the list; main thread only.

#include <cstdint>
#include <functional>
#include <map>

#include "platform/ui/List.h"

namespace arpg::screens {

template <typename View>
class RowViews {
public:
    using Maker = std::function<View(int32_t index, ui::Widget& row)>;

    RowViews() = default;
    // The list's renderer refers to this object, which therefore stays where it is.
    RowViews(const RowViews&) = delete;
    RowViews& operator=(const RowViews&) = delete;

    void Attach(ui::List& list, Maker make) {
        list_ = &list;
        views_.clear();
        list.SetRowRenderer([this, make = std::move(make)](int index, ui::Widget& row) {
            views_.erase(index);
            views_.emplace(index, make(index, row));
        });
    }

    // Sets the list's row count (negative counts as 0), which renders every row again.
    void SetCount(int32_t count) {
        if (!list_) return;
        list_->SetRowCount(count);
        const int32_t rows = list_->RowCount();
        std::erase_if(views_, [rows](const auto& entry) { return entry.first >= rows; });
    }
    [[nodiscard]] int32_t Count() const { return list_ ? list_->RowCount() : 0; }

    // The view of row `index`, or null.
    [[nodiscard]] View* At(int32_t index) {
        auto it = views_.find(index);
        return it == views_.end() ? nullptr : &it->second;
    }
    [[nodiscard]] const std::map<int32_t, View>& Views() const { return views_; }

    // Count set once: `show(index, view)` for the first `shown` rows, `unShow(view)`
    // for the rest.
    template <typename Show, typename UnShow>
    void ShowFirst(int32_t shown, Show show, UnShow unShow) {
        for (auto& [index, view] : views_) {
            if (index < shown) {
                show(index, view);
            } else {
                unShow(view);
            }
        }
    }

private:
    ui::List* list_ = nullptr;
    std::map<int32_t, View> views_;
};

}  // namespace arpg::screens
