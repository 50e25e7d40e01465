#pragma once
// One row of a leaderboard or of the arena opponent list. Plain value; main thread.

#include <cstdint>
#include <string>

#include "net/transport/QvBuffer.h"

namespace arpg::model {

class RankItem {
public:
    // Wire: i32 rank, text name, i32 lv, i32 power, i32 id, i32 job, u64 damage,
    // text gameName.
    void ReadData(transport::QvBuffer& packet);
    void WriteData(transport::QvBuffer& packet) const;

    int32_t rank = 0;
    std::string name;
    int32_t lv = 0;
    int32_t power = 0;
    int32_t id = 0;
    int32_t job = 0;
    uint64_t damage = 0;
    std::string gameName;
};

}  // namespace arpg::model
