// The whole player record over raw bytes, as the login and arena replies read it into a
// fresh player. A record may be refused as malformed; anything else escaping the reader, or
// a crash, is a find. A record that reads is written back and read again: the second
// writing must give the same bytes as the first.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>

#include "model/GamePlayer.h"
#include "model/PlayerData.h"
#include "net/transport/QvBuffer.h"
#include "platform/runtime/Log.h"

namespace {

using arpg::model::PlayerData;
using arpg::transport::QvBuffer;

// Above the version from which the state record carries its last field, as the client reads it.
constexpr int32_t kVersion = 20261231;

QvBuffer Written(PlayerData& data) {
    QvBuffer out;
    data.WriteData(out, kVersion);
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        arpg::runtime::SetLogLevel(arpg::runtime::LogLevel::Error);
        return true;
    }();
    (void)quiet;

    QvBuffer packet;
    packet.WriteData(std::span<const uint8_t>(data, size));
    std::unique_ptr<arpg::model::GamePlayer> player;
    try {
        player = arpg::model::GamePlayer::ReadPlayer(packet);
    } catch (const arpg::transport::MalformedPacket&) {
        return 0;
    }

    QvBuffer first = Written(player->getPlayerData());
    PlayerData again;
    again.ReadData(first);  // what the writer wrote must read
    QvBuffer second = Written(again);
    if (first.GetAllDataSize() != second.GetAllDataSize() ||
        std::memcmp(first.GetData(), second.GetData(), std::size_t(first.GetAllDataSize())) != 0) {
        __builtin_trap();
    }
    return 0;
}
