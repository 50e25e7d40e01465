#pragma once
// The player's identity as the game server sends it. Owned by PlayerData; main thread.

#include <cstdint>
#include <string>

#include "net/transport/QvBuffer.h"

namespace arpg::model {

class PlayerEntity {
public:
    // Wire: i32 Id, text name.
    void ReadData(transport::QvBuffer& packet);
    void WriteData(transport::QvBuffer& packet) const;

    int32_t Id = 0;
    std::string name;
};

}  // namespace arpg::model
