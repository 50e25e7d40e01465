#pragma once
// The 22-byte scramble key of the config-table files. The reader and the packer
// both use this one constant, so the shipped files always match the client.

#include <array>
#include <cstdint>

namespace arpg::format {

inline constexpr std::array<uint8_t, 22> kTableKey = {0x5A, 0x13, 0xC7, 0x2E, 0x91, 0x4B, 0xE8, 0x06,
                                                      0x7D, 0xB3, 0x38, 0xF2, 0x64, 0x1F, 0xA9, 0x50,
                                                      0xDC, 0x27, 0x8E, 0x75, 0x0B, 0xC4};

}  // namespace arpg::format
