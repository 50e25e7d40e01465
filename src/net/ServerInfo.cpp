/*
 * Holds the server lists and the chosen server in one shared state object that all the static
 * methods reach through the same accessor. The list setters store first and raise their event
 * afterwards, so a subscriber that reads back sees the new list. The current server is a separate
 * shared pointer: replacing the list does not change it, and setting it raises no event.
 */
#include "net/ServerInfo.h"

#include <algorithm>

#include "platform/runtime/ResetHooks.h"

namespace arpg::net {

namespace {

// The engine context's one reset (tests) clears it.
const runtime::ResetHook kReset{[] { ServerInfo::ResetForTests(); }};

struct State {
    std::vector<ServerInfo::ServerPtr> servers;
    std::vector<uint32_t> recent;
    ServerInfo::ServerPtr current;
    Multicast<> onServers;
    Multicast<> onRecent;
};

// Built on the first call, so it is ready even when another file's static initialiser calls in
// first.
State& S() {
    static State state;
    return state;
}

}  // namespace

const std::vector<ServerInfo::ServerPtr>& ServerInfo::Servers() {
    return S().servers;
}

void ServerInfo::SetServers(std::vector<ServerPtr> servers) {
    S().servers = std::move(servers);
    S().onServers.Raise();
}

const std::vector<uint32_t>& ServerInfo::RecentServers() {
    return S().recent;
}

void ServerInfo::SetRecentServers(std::vector<uint32_t> ids) {
    S().recent = std::move(ids);
    S().onRecent.Raise();
}

ServerInfo::ServerPtr ServerInfo::GameServerCurrent() {
    return S().current;
}

void ServerInfo::SetGameServerCurrent(ServerPtr server) {
    S().current = std::move(server);
}

ServerInfo::ServerPtr ServerInfo::FindServer(std::string_view name) {
    const auto& list = S().servers;
    // Null entries are skipped, not dereferenced.
    auto it =
        std::find_if(list.begin(), list.end(), [name](const ServerPtr& s) { return s && s->Name == name; });
    return it == list.end() ? nullptr : *it;
}

Multicast<>& ServerInfo::OnServersUpdate() {
    return S().onServers;
}
Multicast<>& ServerInfo::OnRecentServersUpdate() {
    return S().onRecent;
}

// Raises no event, since the subscribers go too.
void ServerInfo::ResetForTests() {
    auto& s = S();
    s.servers.clear();
    s.recent.clear();
    s.current.reset();
    s.onServers.Clear();
    s.onRecent.Clear();
}

}  // namespace arpg::net
