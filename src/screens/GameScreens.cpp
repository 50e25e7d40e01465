/*
 * Populates the scene with its screens and connects those that must open one another. Each screen
 * becomes a component on a world object named after its kName, and is skipped when its Instance
 * already exists. The links between screens are static callbacks, so the shop and the item popup
 * need not know the count pickers. The callbacks are set again on every call, also when no screen
 * had to be made.
 */
#include "screens/GameScreens.h"

#include <string>

#include "framework/ADInit.h"
#include "net/ItemRequests.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "screens/UIBuyPanel.h"
#include "screens/UICDKPanel.h"
#include "screens/UIChangeNamePanel.h"
#include "screens/UICommonPanel.h"
#include "screens/UIDeadPanel.h"
#include "screens/UIEquipInfo.h"
#include "screens/UIEquipSelectPanel.h"
#include "screens/UIEquipSmeltCreatePanel.h"
#include "screens/UIHelpInfoPanel.h"
#include "screens/UIIErrorInfoPanel.h"
#include "screens/UIItemInfoPanel.h"
#include "screens/UIMailInfoPanel.h"
#include "screens/UIMailListPanel.h"
#include "screens/UIOfflinePanel.h"
#include "screens/UIPVE.h"
#include "screens/UIPVPPanel.h"
#include "screens/UIPlayerInfo.h"
#include "screens/UIRankListPanel.h"
#include "screens/UIRewardPanel.h"
#include "screens/UIRongLianPanel.h"
#include "screens/UISellMorePanel.h"
#include "screens/UIShopItemInfoPanel.h"
#include "screens/UIShopPanel.h"
#include "screens/UISystemSettingPanel.h"
#include "screens/UITanChuangPanel.h"
#include "screens/UITiaoZhanSaoDangPanel.h"
#include "screens/UITipPanel.h"
#include "screens/UIUseItemPanel.h"
#include "screens/UIXiLianPoolPanel.h"
#include "screens/UIXiuXing.h"

namespace arpg::screens {

namespace {

// Screen must offer a static Instance() and a kName, and be a component that an engine object can
// add. Asking Instance() first keeps the living screen and its state instead of putting a second
// one beside it.
template <typename Screen>
void Add() {
    if (!Screen::Instance()) engine::World::Create(std::string(Screen::kName)).template Add<Screen>();
}

}  // namespace

// SetAdverts is called on the class, not on an object, so it can run before UITipPanel is added
// below.
void AddGameScreens() {
    // The advert offer's cool-down, its advert-free reward (reported as a watched advert)
    // and its watch action come from the advert controller.
    UITipPanel::SetAdverts({&framework::ADInit::LastSeeAdTime2,
                            [] { (void)net::ItemRequests::SubmitADEnd(); }, &framework::ADInit::OpenAd});
    Add<UITanChuangPanel>();
    Add<UITipPanel>();
    Add<UIRewardPanel>();
    Add<UICommonPanel>();
    Add<UIDeadPanel>();
    Add<UIOfflinePanel>();
    Add<UIPlayerInfo>();
    Add<UIChangeNamePanel>();
    Add<UISystemSettingPanel>();
    Add<UIHelpInfoPanel>();
    Add<UICDKPanel>();
    Add<UIIErrorInfoPanel>();
    Add<UIBuyPanel>();
    Add<UITiaoZhanSaoDangPanel>();
    Add<UIUseItemPanel>();
    Add<UIPVE>();
    Add<UIPVPPanel>();
    Add<UIRankListPanel>();
    Add<UIMailListPanel>();
    Add<UIMailInfoPanel>();
    Add<UIItemInfoPanel>();
    Add<UIShopPanel>();
    Add<UISellMorePanel>();
    Add<UIShopItemInfoPanel>();
    Add<UIEquipInfo>();
    Add<UIEquipSelectPanel>();
    // The shop's buy taps and the item popup's use open the scene's count pickers.
    UIShopPanel::openBuyPanel = [](int32_t slotId) {
        // The picker is looked up at the tap, not captured here, so the callback holds no pointer
        // that could outlive the screen; without a picker the tap does nothing.
        if (auto* picker = UIBuyPanel::Instance()) picker->OpenPanel(slotId);
    };
    // Same late lookup as for the shop, but the number passed on is an item id, not a slot id.
    UIItemInfoPanel::openUseItemPanel = [](int32_t itemId) {
        if (auto* picker = UIUseItemPanel::Instance()) picker->OpenPanel(itemId);
    };
    Add<UIXiuXing>();
    Add<UIXiLianPoolPanel>();
    Add<UIRongLianPanel>();
    Add<UIEquipSmeltCreatePanel>();
}

}  // namespace arpg::screens
