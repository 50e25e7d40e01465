#pragma once
// The bag screen of the game scene: the equipment and item lists of the player.
// Its existence tells the enter-game reply that the game scene is already up. A
// scene singleton; main thread only.

#include <cstdint>
#include <vector>

#include "platform/engine/Singleton.h"

namespace arpg::screens {

class UIBag : public engine::Singleton<UIBag> {
public:
    // Shows the screen (the hub's menu button); so far it only counts the openings.
    void OpenPanel() { ++opens; }
    int32_t opens = 0;
    // Whether the hub's menu button shows a red dot; so far never.
    [[nodiscard]] bool CheckHongDian() const { return false; }
    // Redraws the equipment list and the item list from the player model.
    void Flush() { ++flushCount_; }
    // Redraws one worn-part slot (parts 1 to 10); false for another part.
    bool FlushEquip(int32_t part) {
        flushedParts_.push_back(part);
        return part >= 1 && part <= 10;
    }

    [[nodiscard]] int32_t FlushCount() const { return flushCount_; }
    // The parts asked for, in order.
    [[nodiscard]] const std::vector<int32_t>& FlushedParts() const { return flushedParts_; }

private:
    int32_t flushCount_ = 0;
    std::vector<int32_t> flushedParts_;
};

}  // namespace arpg::screens
