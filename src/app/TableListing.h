#pragma once
// The init scene's work for now: reads every packed table under Data/ and prints
// one line per table and the time taken; a table that fails to load ends the run
// with exit code 1. Then the login scene when there is one, else the run ends.

#include "platform/engine/Component.h"

namespace arpg::app {

class TableListing : public engine::Component {
public:
    static constexpr const char* kNextScene = "2.Login";
    void OnStart() override;
};

// Prints the table lines; 0 when every table loaded, 1 otherwise.
int ListEveryTable();

}  // namespace arpg::app
