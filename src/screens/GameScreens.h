#pragma once
// The screens of the game scene "3.Game" that the hub, the top bar and the battle open by
// themselves, made in one call by the scene builder: each gets an object of its own name
// unless one of its kind lives already. Main thread only.

namespace arpg::screens {

// The backdrop, the tip, reward and extension dialogs, the death overlay, the offline
// popup, the profile, rename, settings, help, gift-code and fatal error popups, the count
// pickers, the map screen, the arena, the rank lists, the mailbox and the mail detail, the
// shop, the item popup and recycling, the equipment popups, the cultivation screen with its
// refine target pool, and the smelting and forging popups; the tip dialog's advert offer is
// wired to the advert controller.
void AddGameScreens();

}  // namespace arpg::screens
