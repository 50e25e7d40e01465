#pragma once
// The arena screen: today's fights and the opponent list. A scene singleton; main
// thread only. So far only what the arena replies call: each redraw is noted.

#include <cstdint>
#include <vector>

#include "model/RankItem.h"
#include "platform/engine/Singleton.h"
#include "screens/RedrawLog.h"

namespace arpg::screens {

class UIPVPPanel : public engine::Singleton<UIPVPPanel> {
public:
    // Shows the screen (the hub's menu button); so far it only counts the openings.
    void OpenPanel() { ++opens; }
    int32_t opens = 0;
    // Redraws the opponent list.
    void Flush() { redraws.Note("Flush"); }
    // Redraws the arena's own figures (fights today).
    void FlushData() { redraws.Note("FlushData"); }

    [[nodiscard]] int32_t Flushes() const { return redraws.Count("Flush"); }
    [[nodiscard]] int32_t DataFlushes() const { return redraws.Count("FlushData"); }

    std::vector<model::RankItem> PVPList;  // the opponents, as the server ranks them
    RedrawLog redraws;
};

}  // namespace arpg::screens
