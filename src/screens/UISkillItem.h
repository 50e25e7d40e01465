#pragma once
// The rows of the cultivation screen's skills tab: one skill of the profession with its
// level, costs, upgrade and preview buttons (UISkillItem), and one level of the preview
// popup (UISkillShowItem). Plain row views owned by the screen's row maps, made over
// their row widgets; main thread only.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/ui/Fwd.h"
#include "screens/TapGuard.h"

namespace arpg::model {
class RoleEntity;
}

namespace arpg::screens {

// The profession's skill ids, as the skills tab lists them: the basic attack, then the
// role row's skills; empty without a role row.
[[nodiscard]] std::vector<int32_t> ProfessionSkillIds(model::RoleEntity& role);

class UISkillItem {
public:
    static constexpr int64_t kUpgradeLimitMillis = 100;

    // Binds the row's widgets; "预览按钮" previews and "升级按钮" upgrades the row's skill.
    // The handlers point at this view, which therefore stays where it is made.
    UISkillItem(int32_t index, ui::Widget& row);
    UISkillItem(const UISkillItem&) = delete;
    UISkillItem& operator=(const UISkillItem&) = delete;

    // Fills the row with skill `index` of the profession (a row past the profession's
    // skills is hidden). A skill without its table row keeps what the row showed, says so
    // in a toast and gives false.
    bool Show();
    // The upgrade button: the request when both costs are held in full, else a toast naming
    // what is short.
    void OnUpSkill();

    ui::Widget* obj = nullptr;
    int32_t index = 0;
    ui::TextField* skillName = nullptr;
    ui::TextField* lv = nullptr;
    ui::TextField* costItem1_Text = nullptr;  // "数量": the second cost item
    ui::TextField* costItem2_Text = nullptr;  // "数量2": the first cost item
    ui::Loader* costItem1_Loader = nullptr;
    ui::Loader* costItem2_Loader = nullptr;
    ui::TextField* cd_Text = nullptr;
    ui::Button* btnObj = nullptr;
    ui::TextField* mp_Text = nullptr;
    ui::TextField* desc_Text = nullptr;
    ui::Loader* icon = nullptr;
    TapGuard lastClickTime{kUpgradeLimitMillis};
    int32_t skillId = 0;

private:
    void HideCosts();
};

class UISkillShowItem {
public:
    UISkillShowItem(int32_t index, ui::Widget& row);

    // "LV.{lv}" and the description.
    void Show(const std::string& desc, int32_t lv);

    ui::Widget* obj = nullptr;
    int32_t index = 0;
    ui::TextField* lv_Text = nullptr;
    ui::TextField* desc_Text = nullptr;
};

}  // namespace arpg::screens
