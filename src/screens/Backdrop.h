#pragma once
// What popups ask of the game scene's modal backdrop (UITanChuangPanel) without
// including it: holding it shown while they are open, and joining its close-all.
// Each call does nothing while the scene has no backdrop. Main thread only.

#include <functional>
#include <string_view>

namespace arpg::screens {

// Shows the backdrop for `popup`. It stays shown until every popup that holds it
// has released it, so closing a popup opened over another leaves the lower one's
// backdrop up. Holding twice is holding once.
void HoldBackdrop(std::string_view popup);
void ReleaseBackdrop(std::string_view popup);

// How the backdrop's close-all closes `popup`, one of the popups of its fixed order
// (UITanChuangPanel::kCloseAllOrder); a later registration replaces an earlier one.
// Registrations outlive the backdrop and are forgotten at the engine's reset.
void JoinCloseAll(std::string_view popup, std::function<void()> close);
// Closes `popup` as the close-all would; nothing when it has not joined or is gone.
void CloseAsForAll(std::string_view popup);

}  // namespace arpg::screens
