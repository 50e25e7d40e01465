#pragma once
// Connects the model to the client: the model clock follows the engine clock, and each
// logged-in player's events reach the screens (a level-up refreshes the hub's unlocks, a
// changed bag redraws the bag) and the toasts. The client's start-up installs it once, before
// the first login; test fixtures of client behaviour install it too. Main thread.

namespace arpg::framework {

class ModelWiring {
public:
    static void Install();
    // Back to a model that reads the machine's clock and wires no player.
    static void Uninstall();
};

}  // namespace arpg::framework
