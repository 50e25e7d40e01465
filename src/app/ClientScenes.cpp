#include "app/ClientScenes.h"

#include "app/TableListing.h"
#include "framework/ADInit.h"
#include "framework/GameStart.h"
#include "platform/engine/Scenes.h"
#include "platform/engine/World.h"

namespace arpg::app {

void RegisterClientScenes() {
    engine::RegisterScene(kBootScene, [] {
        auto& boot = engine::World::Create("ADInit");
        boot.Add<framework::ADInit>();
        boot.Add<framework::GameStart>();
    });
    engine::RegisterScene(framework::ADInit::kInitScene,
                          [] { engine::World::Create("Init").Add<TableListing>(); });
}

}  // namespace arpg::app
