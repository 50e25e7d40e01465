#pragma once
// The login screen of the scene "2.Login": the server list, the store and account
// logins and the notices. A scene singleton, absent outside its scene; main thread only.

#include <string>
#include <vector>

#include "platform/engine/Singleton.h"

namespace arpg::screens {

class Login : public engine::Singleton<Login> {
public:
    // Redraws the server list from the last list the login server sent.
    void Flush();

    // The names the list shows, in list order.
    [[nodiscard]] const std::vector<std::string>& ShownServers() const { return shownServers_; }

private:
    std::vector<std::string> shownServers_;
};

}  // namespace arpg::screens
