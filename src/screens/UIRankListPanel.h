#pragma once
// The rank screen: the level rank list and the arena rank list. A scene singleton; main
// thread only. So far only what the rank replies fill and call: each redraw is noted.

#include <cstdint>
#include <vector>

#include "model/RankItem.h"
#include "platform/engine/Singleton.h"
#include "screens/RedrawLog.h"

namespace arpg::screens {

class UIRankListPanel : public engine::Singleton<UIRankListPanel> {
public:
    void Flush() { redraws.Note("Flush"); }

    [[nodiscard]] int32_t Flushes() const { return redraws.Count("Flush"); }

    std::vector<model::RankItem> RankList;  // by level
    std::vector<model::RankItem> PVPList;   // the arena's
    RedrawLog redraws;
};

}  // namespace arpg::screens
