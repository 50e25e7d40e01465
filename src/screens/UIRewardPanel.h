#pragma once
// The reward list popup: a title over an award list or over item counts. A scene
// singleton; so far it keeps what it was last opened with. Main thread only.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "model/AwardItems.h"
#include "platform/engine/Singleton.h"

namespace arpg::screens {

class UIRewardPanel : public engine::Singleton<UIRewardPanel> {
public:
    void OpenPanel(std::string_view title, const model::AwardItems& rewards) {
        Open(title);
        awards = rewards;
    }
    // Item id -> count.
    void OpenPanel(std::string_view title, const std::map<int32_t, int32_t>& rewards) {
        Open(title);
        counts = rewards;
    }

    int32_t opened = 0;
    std::string titleText;
    model::AwardItems awards;
    std::map<int32_t, int32_t> counts;

private:
    void Open(std::string_view title) {
        ++opened;
        titleText = std::string(title);
        awards = {};
        counts.clear();
    }
};

}  // namespace arpg::screens
