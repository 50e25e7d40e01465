#pragma once
// One notice-board entry of the login server.

#include <cstdint>
#include <string>

namespace arpg::protocol {

enum class BoardCastType : int32_t { None = 0, Normal = 1, Old = 9, Offline = 10 };

struct BoardCastItemInfo {
    int32_t Id = 0;
    int32_t Type = 0;
    std::string Title;
    std::string Content;
    std::string Time;

    [[nodiscard]] BoardCastType MyType() const { return static_cast<BoardCastType>(Type); }
};

}  // namespace arpg::protocol
