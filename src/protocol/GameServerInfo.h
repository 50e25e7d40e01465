#pragma once
// One game server of the login server's list.

#include <cstdint>
#include <string>

namespace arpg::protocol {

struct GameServerInfo {
    uint32_t ID = 0;
    std::string Name;
    std::string IP;
    std::string InterIP;
    std::string ServerName;
    int32_t Port = 0;
    uint8_t State = 1;  // 2 marks a server that may become current
    uint32_t Version = 0;
};

}  // namespace arpg::protocol
