#pragma once
// Shows the picture at a resource path. Headless it records the path; an empty
// path clears the picture.

#include <string>

#include "platform/ui/Widget.h"

namespace arpg::ui {

class Loader : public Widget {
public:
    static constexpr WidgetKind kKind = WidgetKind::Loader;
    static constexpr bool Accepts(WidgetKind k) { return k == WidgetKind::Loader; }

    explicit Loader(std::string name = {}) : Widget(kKind, std::move(name)) {}

    [[nodiscard]] const std::string& Url() const { return url_; }
    void SetUrl(std::string path) { url_ = std::move(path); }
    [[nodiscard]] bool Empty() const { return url_.empty(); }

private:
    std::string url_;
};

}  // namespace arpg::ui
