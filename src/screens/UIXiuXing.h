#pragma once
// The cultivation screen: enhancing the worn parts, refining a piece and the skill levels.
// It keeps the refine preview and the enhance-all pass the replies drive. A scene
// singleton; so far only what the replies call and read. Main thread only.

#include <cstdint>
#include <memory>
#include <vector>

#include "model/EquipEntity.h"
#include "platform/engine/Singleton.h"
#include "screens/RedrawLog.h"

namespace arpg::screens {

class UIXiuXing : public engine::Singleton<UIXiuXing> {
public:
    // Shows the screen (the hub's menu button); so far it only counts the openings.
    void OpenPanel() { ++opens; }
    int32_t opens = 0;
    // Whether the hub's menu button shows a red dot; so far never.
    [[nodiscard]] bool CheckHongDian() const { return false; }
    void Flush() { redraws.Note("Flush"); }
    void FlushEnhance() { redraws.Note("FlushEnhance"); }
    void FlushXiLian() { redraws.Note("FlushXiLian"); }
    void FlushSkill() { redraws.Note("FlushSkill"); }

    std::unique_ptr<model::EquipEntity> XiLian_Aft_Equip;  // the refine preview, null when none
    std::vector<int32_t> XiLianLockIndexs;                 // refine slots (0 to 3) the player locked
    int32_t Enhance_AllPart = 0;                           // parts the enhance-all pass has still to do
    bool Is_Enhance_AllPart = false;
    int32_t Enhance_SelectPart = 1;

    RedrawLog redraws;
};

}  // namespace arpg::screens
