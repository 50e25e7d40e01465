#pragma once
// One reward row of the older elite-map panels: an item (name, picture, count) or an
// equipment piece (also its level and its quality frame with six marks). A plain object
// over its row, owned by the panel that shows it; main thread only.

#include <array>
#include <cstdint>

#include "platform/ui/Fwd.h"

namespace arpg::gamedata {
struct equipCfgEntity;
struct itemCfgEntity;
}  // namespace arpg::gamedata

namespace arpg::screens {

class EliteMapRewardItem {
public:
    static constexpr int32_t kQualities = 6;

    // Binds "物品", "icon", "品质框" with its marks "n3" to "n8", and "数量" and "jibie"
    // when the row has them; throws runtime::LoadError for a missing required widget.
    explicit EliteMapRewardItem(ui::Widget& row);

    // An item: name and picture, count "X{0}"; the quality frame hidden.
    void Show(const gamedata::itemCfgEntity& item, int32_t count);
    // A piece: level "Lv.{0}", name, picture and the frame with the mark of its quality.
    void Show(const gamedata::equipCfgEntity& equip, int32_t count);
    // Hides level, name, picture, frame and count.
    void Ushow();

    ui::TextField* name = nullptr;
    ui::Loader* image = nullptr;
    std::array<ui::Widget*, kQualities> qualityObjs{};
    ui::Widget* qualityObj = nullptr;
    ui::TextField* itemCount = nullptr;  // optional
    ui::TextField* lvText = nullptr;     // optional
};

}  // namespace arpg::screens
