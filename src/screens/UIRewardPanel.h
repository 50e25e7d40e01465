#pragma once
// The reward list popup: a title over an award list or over item counts. A scene
// singleton; main thread only. So far it keeps what it was last opened with.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "model/AwardItems.h"
#include "model/InsertionMap.h"
#include "platform/engine/Singleton.h"

namespace arpg::screens {

class UIRewardPanel : public engine::Singleton<UIRewardPanel> {
public:
    using Rewards = model::InsertionMap<int32_t, int32_t>;  // item id -> count, in the order given

    void OpenPanel(std::string_view title, const model::AwardItems& rewards) {
        Open(title);
        awards = rewards;
    }
    void OpenPanel(std::string_view title, Rewards rewards) {
        Open(title);
        counts = std::move(rewards);
    }

    [[nodiscard]] const std::string& Title() const { return titleText; }
    [[nodiscard]] const Rewards& ShownRewards() const { return counts; }
    [[nodiscard]] int32_t Opens() const { return opened; }

    int32_t opened = 0;
    std::string titleText;
    model::AwardItems awards;
    Rewards counts;

private:
    void Open(std::string_view title) {
        ++opened;
        titleText = std::string(title);
        awards = {};
        counts = {};
    }
};

}  // namespace arpg::screens
