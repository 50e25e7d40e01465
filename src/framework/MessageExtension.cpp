/*
 * Forwards each toast or item-card request to the UIMessage object, looked up afresh on every
 * call, so no pointer is kept here that a scene change could leave dangling.
 */
#include "framework/MessageExtension.h"

#include "framework/UIMessage.h"

namespace arpg::framework {

void MessageExtension::DisplayMessage(std::string_view text) {
    if (auto* m = UIMessage::InstanceAwake()) m->DisplayMessage(text);
}

void MessageExtension::DisplayMessage(std::string_view text, ui::Color colour) {
    if (auto* m = UIMessage::InstanceAwake()) m->DisplayMessage(text, colour);
}

void MessageExtension::DisplayMessage(std::string_view icon, int32_t lvl, std::string_view ability,
                                      float block_change, int32_t def, int32_t min_damage, int32_t max_damage,
                                      int32_t hp) {
    if (auto* m = UIMessage::InstanceAwake()) {
        m->DisplayMessage(icon, lvl, ability, block_change, def, min_damage, max_damage, hp);
    }
}

void MessageExtension::CloseMessage() {
    if (auto* m = UIMessage::InstanceAwake()) m->CloseMessage();
}

bool MessageExtension::IsEnabledInformationEquipment() {
    auto* m = UIMessage::InstanceAwake();
    // With no toast object this gives true, so a caller cannot take true as proof that a card is
    // on screen.
    return !m || m->is_enabled_information;
}

}  // namespace arpg::framework
