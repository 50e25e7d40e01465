#pragma once
// The reward for the time the player was away, read once at login and kept for
// the offline-reward popup. Owned by UserData; main thread.

#include <cstdint>
#include <map>

#include "net/transport/QvBuffer.h"

namespace arpg::model {

class OfflineAward {
public:
    // Wire: i32 time, i64 cion, i64 exp, i32 n + n × (i32 item id, i32 count),
    // i32 m + m × (i32 equipment row id, i32 count). A repeated key keeps the
    // last count.
    void ReadData(transport::QvBuffer& packet);
    void WriteData(transport::QvBuffer& packet) const;

    int32_t time = 0;  // seconds away, at most a day
    int64_t cion = 0;
    int64_t exp = 0;
    std::map<int32_t, int32_t> Items;
    std::map<int32_t, int32_t> Equips;
};

}  // namespace arpg::model
