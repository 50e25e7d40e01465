#pragma once
// The result codes an acknowledgement carries (header offset 24), expanded from
// MessageList.h; 0 is success.

#include <array>
#include <cstdint>

#include "protocol/MessageList.h"

namespace arpg::protocol {

inline constexpr uint32_t kResultOk = 0;

#define ARPG_RESULT_ENUMERATOR(name, code) name = static_cast<int32_t>(code),
enum class DBRetType : int32_t { ARPG_RESULT_CODES(ARPG_RESULT_ENUMERATOR) };
#undef ARPG_RESULT_ENUMERATOR

#define ARPG_RESULT_ENTRY(name, code) DBRetType::name,
// Every code, in the order of the list.
inline constexpr std::array kAllResultCodes{ARPG_RESULT_CODES(ARPG_RESULT_ENTRY)};
#undef ARPG_RESULT_ENTRY

// The code as it travels.
[[nodiscard]] constexpr uint32_t Code(DBRetType r) {
    return static_cast<uint32_t>(r);
}

}  // namespace arpg::protocol
