#pragma once
// The rank screen: the level rank list and the arena rank list. A scene singleton; main
// thread only. So far only what the rank replies call: each redraw is counted.

#include <cstdint>
#include <vector>

#include "model/RankItem.h"
#include "platform/engine/Singleton.h"

namespace arpg::screens {

class UIRankListPanel : public engine::Singleton<UIRankListPanel> {
public:
    void Flush() { ++flushes_; }

    [[nodiscard]] int32_t Flushes() const { return flushes_; }

    std::vector<model::RankItem> RankList;  // by level
    std::vector<model::RankItem> PVPList;   // the arena's

private:
    int32_t flushes_ = 0;
};

}  // namespace arpg::screens
