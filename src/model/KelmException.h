#pragma once
// The rule library's failure sink: callers hand it a failure they choose to swallow and go on.

#include <exception>

namespace arpg::model {

class KelmException {
public:
    static void catchException(const std::exception& /*e*/) {}
};

}  // namespace arpg::model
