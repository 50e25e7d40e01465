/*
 * Holds the selected page index and tells the change handlers when it moves; selection by name
 * ends in selection by index, so both follow the same checks.
 */
#include "platform/ui/PageController.h"

#include <algorithm>

namespace arpg::ui {

PageController::PageController(std::string name, std::vector<std::string> pages, int selected)
    : name_(std::move(name)), pages_(std::move(pages)) {
    if (pages_.empty()) {
        // With pages present the index is always a valid one, so -1 means there are none.
        selected_ = -1;
    } else {
        selected_ = (selected >= 0 && selected < PageCount()) ? selected : 0;
    }
}

std::string_view PageController::SelectedPage() const {
    if (selected_ < 0) return {};
    return pages_[static_cast<std::size_t>(selected_)];
}

bool PageController::SetSelectedIndex(int index) {
    if (index < 0 || index >= PageCount()) return false;
    if (index == selected_) return true;
    // Both indexes are updated before any handler runs, so a handler reading the controller sees
    // the finished change.
    previous_ = selected_;
    selected_ = index;
    // Copied: a handler may add handlers while we run them.
    auto handlers = handlers_;
    for (auto& h : handlers)
        h(selected_, previous_);
    return true;
}

bool PageController::SetSelectedPage(std::string_view page) {
    // With duplicate names the first page wins.
    auto it = std::find(pages_.begin(), pages_.end(), page);
    if (it == pages_.end()) return false;
    return SetSelectedIndex(static_cast<int>(it - pages_.begin()));
}

void PageController::OnChange(std::function<void(int, int)> handler) {
    if (handler) handlers_.push_back(std::move(handler));
}

}  // namespace arpg::ui
