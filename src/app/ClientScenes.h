#pragma once
// The client's scene builders: the boot scene (the first scene of the run) and
// the init scene. Later scenes are registered by the subsystems that fill them.

namespace arpg::app {

inline constexpr const char* kBootScene = "0.Boot";

void RegisterClientScenes();

}  // namespace arpg::app
