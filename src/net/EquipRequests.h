#pragma once
// The equipment requests of the game server (wear, refine and keep, lock, store, sell,
// baptize, enhance, extend the bag and the storage, refresh the sale rate) and the parsers
// of their replies, which write the player model and ask the open screens to redraw. The
// payloads are protocol/EquipMessages.h. Main thread only.

#include <cstdint>

#include "net/GameProtocol.h"
#include "net/transport/QvNwkPacket.h"

namespace arpg::net {

class NetworkDispatcher;

class EquipRequests {
public:
    // Senders: false when nothing was sent (no hub, or the game connection is down and
    // the reconnection starts).
    static bool onEquipDressRole(int64_t id, int32_t roleId, int32_t kind);
    static bool onEquipXiLianStart(int64_t id, int32_t lockIndex1, int32_t lockIndex2, bool isAutoBuy);
    static bool onEquipXiLianSave(int64_t id);
    static bool OnEquipLock(bool isLock, int64_t id);
    static bool OnEquipStorage(bool isInStorage, int64_t id);
    static bool onEquipSell(int64_t id, int32_t selector);
    static bool OnEquipBaptize(int64_t id);
    static bool onEquipEnhance(int64_t part);
    static bool onEquipBagExtend();
    static bool onEquipStorageExtend();
    static bool onRefreshfEquipSellRate();

    // The part the enhance-all pass takes after `part`: the cycle 1, 4, 7, 2, 5, 9, 10,
    // 3, 8, 6; 0 for a part outside 1..10.
    [[nodiscard]] static int32_t NextEnhancePart(int64_t part);

    // Parsers. Each reads the whole reply before it changes anything: a reply that does
    // not read whole throws protocol::MalformedMessage and changes nothing.
    static void OnParseDressRole(transport::QvNwkPacket& pkt, transport::QvNwkPacket* pkt_rq);
    static void OnParseXiLianStart(transport::QvNwkPacket& pkt, transport::QvNwkPacket* pkt_rq);
    static void OnParseXiLianSave(transport::QvNwkPacket& pkt, transport::QvNwkPacket* pkt_rq);
    static void OnParseLock(transport::QvNwkPacket& pkt, transport::QvNwkPacket* pkt_rq);
    static void OnParseStorage(transport::QvNwkPacket& pkt, transport::QvNwkPacket* pkt_rq);
    static void OnParseSell(transport::QvNwkPacket& pkt, transport::QvNwkPacket* pkt_rq);
    static void OnParseBaptize(transport::QvNwkPacket& pkt, transport::QvNwkPacket* pkt_rq);
    static void OnParseEnhance(transport::QvNwkPacket& pkt, transport::QvNwkPacket* pkt_rq);
    static void OnParseExtend(transport::QvNwkPacket& pkt, transport::QvNwkPacket* pkt_rq);
    static void OnParseSellRate(transport::QvNwkPacket& pkt, transport::QvNwkPacket* pkt_rq);
};

// Adds the parsers above to `hub`; ids that already have a parser keep it.
void RegisterEquipParsers(NetworkDispatcher& hub);

}  // namespace arpg::net
