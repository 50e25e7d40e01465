#pragma once
// The arena's requests: the arena rank list, the opponent list, the start and the end of
// an arena fight, with the parsers of their replies. The parsers are registered on the
// live network hub by RegisterArenaParsers. Every sender checks the game connection
// first: without one nothing is sent and the reconnection starts. A parser reads its
// whole reply before it changes anything, so a short or malformed reply changes
// nothing. Main thread only.

#include <cstdint>

#include "net/GameProtocol.h"
#include "net/transport/QvNwkPacket.h"

namespace arpg::net {

class NetworkDispatcher;

class ArenaRequests {
public:
    static constexpr uint32_t kPvpListId = Id(GameProtocol::EVENT_MGS_PVP_LIST);
    static constexpr uint32_t kBattleListId = Id(GameProtocol::GetPVPBattleListRequest);
    static constexpr uint32_t kStartBattleId = Id(GameProtocol::StartPVPBattleRequest);
    static constexpr uint32_t kEndBattleId = Id(GameProtocol::EndPVPBattleRequest);

    // The senders give false when nothing was sent (no hub, or no game connection).
    // Request 80004, no payload.
    static bool GetPVPList();
    // Request 91001, no payload.
    static bool GetPVPBattleListRequest();
    // Request 91002 {i64 opponent id}. The battle manager's arena-ready flag is cleared
    // first, also when nothing is sent.
    static bool StartPVPBattleRequest(int64_t opponentId);
    // Request 91003 {i64 opponent id, bool won}.
    static bool EndPVPBattleRequest(int64_t opponentId, bool won);

    // Reply 80004: i32 n + n RankItem; the rank screen's arena list is replaced.
    static void OnParsePvpList(transport::QvNwkPacket& pkt, transport::QvNwkPacket* pkt_rq);
    // Reply 91001: i32 arena fights today (into pvpDayTimes), i32 n + n RankItem: the
    // arena screen's opponent list is replaced.
    static void OnParseBattleList(transport::QvNwkPacket& pkt, transport::QvNwkPacket* pkt_rq);
    // Reply 91002: bool ok; refused, str text (shown) and the arena-ready flag cleared;
    // accepted, i32 fights today and the opponent's whole player record, which becomes
    // UserData::PVPGamePlayer with its totals; the battle restarts in the arena.
    static void OnParseStartBattle(transport::QvNwkPacket& pkt, transport::QvNwkPacket* pkt_rq);
    // Reply 91003: i32 honour gained, added to the honour stack; toast "获得 荣耀{0}".
    static void OnParseEndBattle(transport::QvNwkPacket& pkt, transport::QvNwkPacket* pkt_rq);
};

// Adds the parsers above to `hub`; ids that already have a parser keep it.
void RegisterArenaParsers(NetworkDispatcher& hub);

}  // namespace arpg::net
