#include "screens/Login.h"

#include "net/ServerInfo.h"

namespace arpg::screens {

void Login::Flush() {
    shownServers_.clear();
    for (const auto& server : net::ServerInfo::Servers()) {
        if (server) shownServers_.push_back(server->Name);
    }
}

}  // namespace arpg::screens
