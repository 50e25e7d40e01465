#pragma once
// The level and arena rank lists. A scene singleton; so far only the lists and the redraw
// the rank reply fills and asks for. Main thread only.

#include <vector>

#include "model/RankItem.h"
#include "platform/engine/Singleton.h"
#include "screens/RedrawLog.h"

namespace arpg::screens {

class UIRankListPanel : public engine::Singleton<UIRankListPanel> {
public:
    void Flush() { redraws.Note("Flush"); }

    std::vector<model::RankItem> RankList;
    std::vector<model::RankItem> PVPList;

    RedrawLog redraws;
};

}  // namespace arpg::screens
