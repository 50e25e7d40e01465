#include "app/ClientScenes.h"

#include "app/HeadlessPlayer.h"
#include "battle/GameManage2d.h"
#include "framework/ADInit.h"
#include "framework/GameStart.h"
#include "framework/Init.h"
#include "framework/UIMessage.h"
#include "net/CommonHeartTick.h"
#include "net/CommonNetwork.h"
#include "platform/engine/Scenes.h"
#include "platform/engine/World.h"
#include "screens/GameScreens.h"
#include "screens/Login.h"
#include "screens/UIBag.h"
#include "screens/UICreateTribe.h"
#include "screens/UIIErrorInfoPanel.h"
#include "screens/UIMain.h"
#include "screens/UITipPanel.h"

namespace arpg::app {

namespace {

// What every scene after the boot holds: the fatal popup, the toasts and the
// headless hand on the popup's quit button.
void AddCommon() {
    engine::World::Create("UIIErrorInfoPanel").Add<screens::UIIErrorInfoPanel>();
    engine::World::Create("UIMessage").Add<framework::UIMessage>();
    engine::World::Create("FatalWatch").Add<FatalWatch>();
}

}  // namespace

void RegisterClientScenes() {
    engine::RegisterScene(kBootScene, [] {
        auto& boot = engine::World::Create("ADInit");
        boot.Add<framework::ADInit>();
        boot.Add<framework::GameStart>();
    });
    engine::RegisterScene(framework::ADInit::kInitScene, [] {
        AddCommon();
        engine::World::Create("Init").Add<framework::Init>();
    });
    engine::RegisterScene(framework::Init::kLoginScene, [] {
        AddCommon();
        // The connection controller outlives the login scene: it carries the
        // game connection into "3.Game" and reconnects there.
        if (!net::CommonNetwork::Instance()) {
            auto& controller = engine::World::Create("CommonNetwork");
            controller.SetPersistent();
            controller.Add<net::CommonNetwork>();
        }
        engine::World::Create("Login").Add<screens::Login>();
        engine::World::Create("UICreateTribe").Add<screens::UICreateTribe>();
        engine::World::Create("UITipPanel").Add<screens::UITipPanel>();
        engine::World::Create("LoginReport").Add<LoginReport>();
    });
    engine::RegisterScene(kGameScene, [] {
        AddCommon();
        engine::World::Create("GameManage2d").Add<battle::GameManage2d>();
        engine::World::Create("UIMain").Add<screens::UIMain>();
        engine::World::Create("UIBag").Add<screens::UIBag>();
        // The screens and popups the hub, its top bar and the bag open.
        screens::AddGameScreens();
        engine::World::Create("CommonHeartTick").Add<net::CommonHeartTick>();
        engine::World::Create("GameReport").Add<GameReport>();
    });
}

}  // namespace arpg::app
