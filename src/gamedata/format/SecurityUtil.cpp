#include "gamedata/format/SecurityUtil.h"

#include "gamedata/format/TableKey.h"

namespace arpg::format {

std::span<uint8_t> SecurityUtil::Xor(std::span<uint8_t> buffer) {
    for (std::size_t i = 0; i < buffer.size(); ++i) buffer[i] ^= kTableKey[i % kTableKey.size()];
    return buffer;
}

}  // namespace arpg::format
