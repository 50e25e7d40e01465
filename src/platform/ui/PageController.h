#pragma once
// A page switch on a container: a list of named pages and the selected one.
// Widgets gated on it show only on their pages. Owned by its container.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace arpg::ui {

class PageController {
public:
    PageController(std::string name, std::vector<std::string> pages, int selected);

    [[nodiscard]] const std::string& Name() const { return name_; }
    [[nodiscard]] int PageCount() const { return static_cast<int>(pages_.size()); }
    [[nodiscard]] int SelectedIndex() const { return selected_; }
    [[nodiscard]] int PreviousIndex() const { return previous_; }
    // The name of the selected page; empty when the controller has no pages.
    [[nodiscard]] std::string_view SelectedPage() const;

    // An index outside the pages is ignored (false). The change handlers run
    // only when the selection really changes, whether code or a tap changed it.
    bool SetSelectedIndex(int index);
    bool SetSelectedPage(std::string_view page);

    // handler(newIndex, oldIndex)
    void OnChange(std::function<void(int, int)> handler);

private:
    std::string name_;
    std::vector<std::string> pages_;
    int selected_ = 0;
    int previous_ = -1;
    std::vector<std::function<void(int, int)>> handlers_;
};

}  // namespace arpg::ui
