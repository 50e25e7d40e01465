#pragma once
// The arena screen: today's fights and the opponent list. A scene singleton; main
// thread only. So far only what the arena replies call: each redraw is counted.

#include <cstdint>
#include <vector>

#include "model/RankItem.h"
#include "platform/engine/Singleton.h"

namespace arpg::screens {

class UIPVPPanel : public engine::Singleton<UIPVPPanel> {
public:
    // Redraws the opponent list.
    void Flush() { ++flushes_; }
    // Redraws the arena's own figures (fights today).
    void FlushData() { ++dataFlushes_; }

    [[nodiscard]] int32_t Flushes() const { return flushes_; }
    [[nodiscard]] int32_t DataFlushes() const { return dataFlushes_; }

    std::vector<model::RankItem> PVPList;  // the opponents, as the server ranks them

private:
    int32_t flushes_ = 0;
    int32_t dataFlushes_ = 0;
};

}  // namespace arpg::screens
