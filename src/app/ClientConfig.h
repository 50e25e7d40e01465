#pragma once
// The client configuration: built-in defaults, then the JSON file given with
// --config, then the command line. The result goes to runtime::Settings, where
// the subsystems read it.

#include <optional>
#include <string>
#include <string_view>

namespace arpg::app {

// The built-in defaults, as a JSON object.
[[nodiscard]] std::string_view DefaultConfigJson();

// Loads the defaults and merges the file over them. Throws runtime::LoadError
// naming the file when it cannot be read or is not a JSON object.
void LoadClientConfig(const std::optional<std::string>& file);

// Where the prefs live unless --data-dir says otherwise: $XDG_DATA_HOME/arpg,
// else ~/.local/share/arpg, else ./userdata.
[[nodiscard]] std::string DefaultDataDir();

}  // namespace arpg::app
