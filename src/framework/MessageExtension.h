#pragma once
// The static front every subsystem calls to show a toast. Without a toast object
// in the loaded scenes (during the start-up, say) each call does nothing: the
// message is lost and no error is raised. Like every front of the framework it
// finds the toast through UIMessage::InstanceAwake (the registered object, else
// the first active one). Main thread only.

#include <cstdint>
#include <string_view>

#include "platform/ui/Geometry.h"

namespace arpg::framework {

class MessageExtension {
public:
    static void DisplayMessage(std::string_view text);
    // The same toast with the text drawn in `colour` (it keeps that colour after).
    static void DisplayMessage(std::string_view text, ui::Color colour);
    // Opens the item information card; `icon` is the picture's resource path.
    static void DisplayMessage(std::string_view icon, int32_t lvl, std::string_view ability,
                               float block_change, int32_t def, int32_t min_damage, int32_t max_damage,
                               int32_t hp);
    // Hides the item card if it is shown.
    static void CloseMessage();
    // True when there is no toast object or the item card is shown.
    [[nodiscard]] static bool IsEnabledInformationEquipment();
};

}  // namespace arpg::framework
