#pragma once
// The cultivation screen, a full screen of three tabs: enhancing the ten parts of the main
// role (one part, or an all-parts pass of ten requests), the profession's skills with
// their upgrade and a level preview, and refining one piece with up to two locked rows.
// It keeps no game state of its own beyond what the replies drive: the all-parts pass and
// the refine preview of the piece it was rolled for. Every refresh is noted in `redraws`,
// drawn or not. A scene singleton on the screens layer; main thread only.

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/EquipEntity.h"
#include "platform/ui/Fwd.h"
#include "screens/RedrawLog.h"
#include "screens/RowViews.h"
#include "screens/UIEquipIcon.h"
#include "screens/UIScreen.h"
#include "screens/UISkillItem.h"
#include "screens/UITop.h"
#include "screens/UIXiLianItem.h"

namespace arpg::screens {

class UIXiuXing : public UIScreen<UIXiuXing> {
public:
    static constexpr std::string_view kName = "UIXiuXing";
    static constexpr std::string_view kLayout = "XiuXing/XiuXing";
    static constexpr ui::Layer kLayer = ui::Layer::Screens;
    // Slot order of the enhancement list, and the order of the all-parts pass.
    static constexpr std::array<int32_t, 10> kPartOrder = {1, 4, 7, 2, 5, 9, 10, 3, 8, 6};
    static constexpr int32_t kPassRequests = 10;
    static constexpr int32_t kSkillRows = 6;
    static constexpr int32_t kPreviewRows = 20;  // the fewest levels a preview shows
    static constexpr int32_t kMaxLocks = 2;
    static constexpr int32_t kRefineRows = 4;

    void Bind(PanelBinder& binder);
    void OnFrame() override;
    // A screen destroyed in a pass ends it.
    void OnDestroy() override;

    void OpenPanel();
    // The refining tab, selecting `piece` when one is given.
    void OpenXiLianPanel(const model::EquipEntity* piece = nullptr);
    // Hides the screen and ends a running all-parts pass.
    void ClosePanel();
    void Flush();

    // ---- enhancement
    void FlushEnhance();
    void FlushEnHanceEquip(int32_t part);
    // "强化按钮": one request for the selected part.
    void OnEnhance();
    // "一轮按钮": the all-parts pass from the selected part.
    void OnEnhanceAllPart();
    // Ends the all-parts pass: its request could not go out, or the screen closed. Replies
    // still on their way then change the levels and nothing else.
    void EndEnhancePass();
    [[nodiscard]] bool CheckHongDian();
    void qiangHuaHongDian(bool v);
    void skillHuaHongDian(bool v);
    void xiLianHuaHongDian(bool v);

    // The texts of the enhancement tab, from the levels, failures and balances given.
    [[nodiscard]] static std::string RateText(int32_t successRate, int32_t failAddRate, int32_t fails);
    struct AttrLines {
        std::string before;
        std::string after;
    };
    // The part's attribute before and after the next level, for a total effect c and g.
    [[nodiscard]] static AttrLines AttrTexts(int32_t attr, int32_t c, int32_t g);
    // The attribute enhancing `part` raises for that profession.
    [[nodiscard]] static int32_t PartAttr(int32_t profession, int32_t part);

    // ---- skills
    void FlushSkill();
    void ShowSkillInfo(int32_t skillId);
    void CloseSkillInfo();

    // ---- refining
    void FlushXiLian();
    void FlushBagData();
    [[nodiscard]] bool XiLianSelect(int64_t id);
    void XiLianLock(int32_t index);
    void XiLianUnLock(int32_t index);
    void ChangeXiLianBag();
    void SetEquipPartSelectedController();
    void ShowXiLianPoolPanle();
    // "洗练按钮" of the tab: the refine request of the selected piece with its locks.
    void OnXiLianStart();
    // "保存按钮": keeps the preview held for the selected piece.
    void OnXiLianSave();
    // The preview held for the selected piece; null when none is, or it was rolled for
    // another piece.
    [[nodiscard]] const model::EquipEntity* SelectedPreview() const;
    // Refine stones a refine costs with `locks` rows locked.
    [[nodiscard]] static int64_t StoneCost(int32_t washStoneCost, int32_t locks);

    [[nodiscard]] int32_t Page() const;

    // Fields of the screen.
    UITop uiTop;
    ui::PageController* controller = nullptr;
    ui::Widget* qiangHuaHongDianObj = nullptr;
    ui::Widget* skillHongDianObj = nullptr;
    ui::Widget* xiLianHongDianObj = nullptr;

    ui::List* enhance_list = nullptr;
    std::map<int32_t, ui::Widget*> enhance_listObj;
    std::map<int32_t, UIEquipIcon> enhance_equips;  // by part
    ui::TextField* Enhance_Rate_Text = nullptr;
    ui::TextField* Enhance_Cost_Text = nullptr;
    ui::TextField* Enhance_Cost_Item_Text = nullptr;
    std::array<ui::TextField*, 3> Enhance_Aft_Text{};
    std::array<ui::TextField*, 3> Enhance_Pre_Text{};
    bool Is_Enhance_AllPart = false;
    int32_t Enhance_AllPart = 0;  // requests of the pass still to be answered
    int32_t EnhanceSelectIndex = 1;
    int32_t Enhance_SelectPart = 1;

    ui::List* skill_list = nullptr;
    RowViews<std::unique_ptr<UISkillItem>> skill_listObj;  // on the heap, as the refine rows
    ui::List* showSkill_list = nullptr;
    RowViews<UISkillShowItem> showSkill_listObj;
    ui::Widget* SkillInfoObj = nullptr;
    ui::TextField* showSkillName_Text = nullptr;
    ui::Loader* showSkill_Loader = nullptr;
    int32_t SkillSelectIndex = 2;

    bool XiLianisEquiped = false;
    int64_t XiLian_EquipId = 0;
    std::optional<UIEquipIcon> XiLian_Select_UIEquipIcon;
    ui::TextField* XiLian_Part_Text = nullptr;
    ui::TextField* XiLian_Job_Text = nullptr;
    ui::TextField* XiLian_Lv_Text = nullptr;
    ui::TextField* XiLian_PingZi_Text = nullptr;
    ui::TextField* XiLian_CoinCost_Text = nullptr;
    ui::TextField* XiLian_StoneCost_Text = nullptr;
    ui::TextField* XiLian_PrePower_Text = nullptr;
    ui::TextField* XiLian_AftPower_Text = nullptr;
    ui::TextField* XiLian_XiLianItemCount_Text = nullptr;
    ui::List* XiLian_Pre_List = nullptr;
    ui::List* XiLian_Aft_List = nullptr;
    // Views by row index; a view's handlers point at it, so each lives on the heap.
    RowViews<std::unique_ptr<UIXiLianItem>> XiLian_Pre_ListObj;
    RowViews<std::unique_ptr<UIXiLianItem>> XiLian_Aft_ListObj;
    std::vector<int32_t> XiLianLockIndexs;  // locked rows, in the order they were locked
    // The preview of the last refine, its Id naming the piece it was rolled for; null until
    // a refine succeeds and after a save.
    std::unique_ptr<model::EquipEntity> XiLian_Aft_Equip;
    int32_t SelectXiLianPanel = 3;
    ui::List* _list = nullptr;
    int32_t select_equipPart = 11;
    RowViews<UIEquipIcon> bags;
    std::array<ui::PageController*, 11> _controllers{};
    ui::PageController* equipPartSelectedController = nullptr;

    RedrawLog redraws;

private:
    void BindEnhance(PanelBinder& binder);
    void BindSkills(PanelBinder& binder);
    void BindXiLian(PanelBinder& binder);
    void ShowPage(int32_t page);
    // Sends the enhance request of `part`; a pass whose request cannot go out ends.
    void SendEnhance(int32_t part);
    // The bag piece selected for refining; null for none.
    [[nodiscard]] model::EquipEntity* SelectedPiece() const;
    // The pieces the refine list shows, in order.
    [[nodiscard]] std::vector<model::EquipEntity*> XiLianPieces() const;
    void ShowNoXiLianPiece();
};

}  // namespace arpg::screens
