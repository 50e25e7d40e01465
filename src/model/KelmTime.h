#pragma once
// The game rules' clock in whole seconds since 1970 (UTC).

#include <cstdint>

#include "model/TimeHelper.h"

namespace arpg::model {

class KelmTime {
public:
    [[nodiscard]] static int64_t getSeconds() { return TimeHelper::ClientNowSeconds(); }
};

}  // namespace arpg::model
