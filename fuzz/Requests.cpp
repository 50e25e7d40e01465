// Every request codec the bundled server reads, over raw bytes as the payload of a
// request: a request may be refused as malformed; anything else escaping a reader, or a
// crash, is a find.

#include <cstddef>
#include <cstdint>
#include <span>

#include "ReadWhole.h"
#include "protocol/ArenaRequests.h"
#include "protocol/EquipMessages.h"
#include "protocol/GameRequests.h"
#include "protocol/ItemMessages.h"
#include "protocol/LoginRequests.h"
#include "protocol/MapRequests.h"
#include "protocol/ReplyParts.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::span<const uint8_t> bytes(data, size);
    arpg::fuzz::ReadWhole(arpg::protocol::ReadStoreUserLogin, bytes);
    arpg::fuzz::ReadWhole(arpg::protocol::ReadNameLogin, bytes);
    arpg::fuzz::ReadWhole(arpg::protocol::ReadNamePassword, bytes);
    arpg::fuzz::ReadWhole(arpg::protocol::ReadSdkAccount, bytes);
    arpg::fuzz::ReadWhole(arpg::protocol::ReadChangeSdkAccount, bytes);
    arpg::fuzz::ReadWhole(arpg::protocol::ReadTokenCheck, bytes);
    arpg::fuzz::ReadWhole(arpg::protocol::ReadCreateTribe, bytes);
    // The equipment, smelting, skill, item, shop, mail and setting requests.
    namespace p = arpg::protocol;
    arpg::fuzz::ReadWhole(p::ReadDressRole, bytes);
    arpg::fuzz::ReadWhole(p::ReadXiLianStart, bytes);
    arpg::fuzz::ReadWhole(p::ReadPieceFlag, bytes);
    arpg::fuzz::ReadWhole(p::ReadSell, bytes);
    arpg::fuzz::ReadWhole(p::ReadPieceId, bytes);
    arpg::fuzz::ReadWhole(p::ReadEnhance, bytes);
    arpg::fuzz::ReadWhole(p::ReadItemCount, bytes);
    arpg::fuzz::ReadWhole(p::ReadReadMail, bytes);
    arpg::fuzz::ReadWhole(p::ReadTextField, bytes);
    arpg::fuzz::ReadWhole(p::ReadInt32Field, bytes);
    arpg::fuzz::ReadWhole([](p::MessageReader& in) { return p::ReadIds(in, "piece"); }, bytes);
    arpg::fuzz::ReadWhole([](p::MessageReader& in) { return p::ReadIdValues(in, "setting"); }, bytes);
    arpg::fuzz::ReadWhole(arpg::protocol::ReadEnterMap, bytes);
    arpg::fuzz::ReadWhole(arpg::protocol::ReadSpawnMonster, bytes);
    arpg::fuzz::ReadWhole(arpg::protocol::ReadKillMonster, bytes);
    arpg::fuzz::ReadWhole(arpg::protocol::ReadChallenge, bytes);
    arpg::fuzz::ReadWhole(arpg::protocol::ReadSweep, bytes);
    arpg::fuzz::ReadWhole(arpg::protocol::ReadStartPvp, bytes);
    arpg::fuzz::ReadWhole(arpg::protocol::ReadEndPvp, bytes);
    return 0;
}
