#pragma once
// What a screen that is not drawn yet was asked to redraw, by the name of the redraw, so
// the callers' tests can tell which redraws a reply asked for. Held by the screen; main
// thread.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace arpg::screens {

class RedrawLog {
public:
    void Note(std::string_view redraw) { ++counts_[std::string(redraw)]; }
    [[nodiscard]] int32_t Count(std::string_view redraw) const {
        auto it = counts_.find(std::string(redraw));
        return it == counts_.end() ? 0 : it->second;
    }
    [[nodiscard]] int32_t Total() const {
        int32_t total = 0;
        for (const auto& [name, count] : counts_)
            total += count;
        return total;
    }

private:
    std::map<std::string, int32_t> counts_;
};

}  // namespace arpg::screens
