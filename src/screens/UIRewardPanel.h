#pragma once
// The reward list popup: a title and the items gained. A scene singleton; main thread
// only. So far it keeps what it was last opened with.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "model/InsertionMap.h"
#include "platform/engine/Singleton.h"

namespace arpg::screens {

class UIRewardPanel : public engine::Singleton<UIRewardPanel> {
public:
    using Rewards = model::InsertionMap<int32_t, int32_t>;  // item id -> count, in the order given

    void OpenPanel(std::string_view title, Rewards rewards) {
        title_ = title;
        rewards_ = std::move(rewards);
        ++opens_;
    }

    [[nodiscard]] const std::string& Title() const { return title_; }
    [[nodiscard]] const Rewards& ShownRewards() const { return rewards_; }
    [[nodiscard]] int32_t Opens() const { return opens_; }

private:
    std::string title_;
    Rewards rewards_;
    int32_t opens_ = 0;
};

}  // namespace arpg::screens
