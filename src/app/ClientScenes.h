#pragma once
// The client's scene builders: the boot scene (the first scene of the run), the
// init scene, the login scene and the game scene.

namespace arpg::app {

inline constexpr const char* kBootScene = "0.Boot";
inline constexpr const char* kGameScene = "3.Game";

void RegisterClientScenes();

}  // namespace arpg::app
