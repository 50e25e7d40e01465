/*
 * Installs the hooks through which the model reads time and reaches the interface. Install hands
 * over the clock functions and Wire, which subscribes the handlers to a player's events; Uninstall
 * takes both back.
 */
#include "framework/ModelWiring.h"

#include <cstdint>
#include <optional>
#include <string_view>

#include "framework/MessageExtension.h"
#include "model/GamePlayer.h"
#include "model/ModelClock.h"
#include "model/UserData.h"
#include "platform/engine/Clock.h"
#include "platform/ui/Geometry.h"
#include "screens/UIBag.h"
#include "screens/UIMain.h"

namespace arpg::framework {
namespace {

void Wire(model::GamePlayer& player) {
    player.events.OnLevelUp([](int32_t, int32_t) {
        // The screen is looked up when the event fires, not when the player is wired, so a hub
        // that does not exist at that moment is skipped.
        if (auto* hub = screens::UIMain::Instance()) hub->CheckPvp();
    });
    player.events.OnToast([](std::string_view text, const std::optional<model::RgbaColor>& colour) {
        // Without a colour the plain overload is called, leaving the choice of colour to the
        // toast.
        if (!colour) {
            MessageExtension::DisplayMessage(text);
            return;
        }
        MessageExtension::DisplayMessage(text, ui::Color{colour->r, colour->g, colour->b, colour->a});
    });
    player.events.OnBagChanged([] {
        if (auto* bag = screens::UIBag::Instance()) bag->Flush();
    });
}

}  // namespace

void ModelWiring::Install() {
    model::ModelClock::Install({&engine::Clock::NowMillis, &engine::Clock::LocalNow});
    model::UserData::SetPlayerWiring(Wire);
}

void ModelWiring::Uninstall() {
    model::ModelClock::Uninstall();
    model::UserData::SetPlayerWiring(nullptr);
}

}  // namespace arpg::framework
