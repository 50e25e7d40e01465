#include "screens/GameScreens.h"

#include <string>

#include "framework/ADInit.h"
#include "net/ItemRequests.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "screens/UICDKPanel.h"
#include "screens/UIChangeNamePanel.h"
#include "screens/UICommonPanel.h"
#include "screens/UIDeadPanel.h"
#include "screens/UIEquipInfo.h"
#include "screens/UIEquipSelectPanel.h"
#include "screens/UIEquipSmeltCreatePanel.h"
#include "screens/UIHelpInfoPanel.h"
#include "screens/UIIErrorInfoPanel.h"
#include "screens/UIOfflinePanel.h"
#include "screens/UIPlayerInfo.h"
#include "screens/UIRewardPanel.h"
#include "screens/UIRongLianPanel.h"
#include "screens/UISystemSettingPanel.h"
#include "screens/UITanChuangPanel.h"
#include "screens/UITipPanel.h"
#include "screens/UIXiLianPoolPanel.h"
#include "screens/UIXiuXing.h"

namespace arpg::screens {

namespace {

template <typename Screen>
void Add() {
    if (!Screen::Instance()) engine::World::Create(std::string(Screen::kName)).template Add<Screen>();
}

}  // namespace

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
    Add<UIEquipInfo>();
    Add<UIEquipSelectPanel>();
    Add<UIXiuXing>();
    Add<UIXiLianPoolPanel>();
    Add<UIRongLianPanel>();
    Add<UIEquipSmeltCreatePanel>();
}

}  // namespace arpg::screens
