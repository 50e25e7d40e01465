#pragma once
// The battle's map messages: entering a map, the spawn and kill reports, and the
// challenge floors (start, end, sweep), with the parsers of their replies. The parsers
// are registered on the live network hub by RegisterMapParsers. Every sender checks the
// game connection first: without one nothing is sent and the reconnection starts. A
// parser reads its whole reply before it changes anything, so a short or malformed
// reply (protocol::MalformedMessage, logged by the dispatcher with its id) changes
// nothing. Main thread only.

#include <cstdint>

#include "net/GameProtocol.h"
#include "net/transport/QvNwkPacket.h"

namespace arpg::net {

class NetworkDispatcher;

class MapRequests {
public:
    static constexpr uint32_t kEnterMapId = Id(GameProtocol::EnterMap);
    static constexpr uint32_t kSpawnMonsterId = Id(GameProtocol::SpawnMonster);
    static constexpr uint32_t kKillMonsterId = Id(GameProtocol::KillMonsterMsg);
    static constexpr uint32_t kTiaoZanStartId = Id(GameProtocol::TiaoZanStart);
    static constexpr uint32_t kTiaoZanEndId = Id(GameProtocol::TiaoZanEnd);
    static constexpr uint32_t kTiaoZanSaoDangId = Id(GameProtocol::TiaoZanSaoDang);

    static constexpr const char* kEnterMapFailedText = "地图跳转失败";
    static constexpr const char* kChallengeRefusedText = "无挑战,战力不足或者未通关上一关卡";
    static constexpr const char* kChallengeEndFailedText = "挑战结算失败";
    static constexpr const char* kSweepFailedText = "扫荡失败";
    static constexpr const char* kChallengeRewardTitle = "挑战奖励";
    static constexpr const char* kSweepRewardTitle = "挑战扫荡奖励";

    // The senders give false when nothing was sent (no hub, or no game connection).
    // Message 100002 {i32 map, i32 monster, bool boss}: no answer.
    static bool SubmitSpawnMonster(int32_t map, int32_t monster, bool boss);
    // Message 100040 {i32 map, i32 monster, i32 battle type}: answered by a message 100040.
    static bool SubmitKillMonster(int32_t map, int32_t monster, int32_t battleType);
    // Request 100004 {i32 map}.
    static bool SubmitTiaoZanStart(int32_t map);
    // Request 100005 {i32 map}.
    static bool SubmitTiaoZanEnd(int32_t map);
    // Request 100006 {i32 map, i32 count}.
    static bool SubmitTiaoZanSaoDang(int32_t map, int32_t count);

    // Reply 100001: bool ok (false: the toast kEnterMapFailedText), i32 map, i32
    // difficulty. The battle manager's map and difficulty and the player state's current
    // map and difficulty take them; the battle restarts on the monster map; the map list
    // selects the map and the hub restarts its map timer.
    static void OnParseEnterMap(transport::QvNwkPacket& pkt, transport::QvNwkPacket* pkt_rq);
    // Message 100040: bool ok (false: nothing more), MapRewardNet, i32 passed map. The coin
    // balance is overwritten, the experience gain added (level-ups follow), stacks and new
    // pieces applied, PassMapId set and the gain given to the hub.
    static void OnParseKillMonster(transport::QvNwkPacket& pkt, transport::QvNwkPacket* pkt_rq);
    // Reply 100004: bool ok (false: kChallengeRefusedText), i32 map. The battle turns to
    // the elite boss of that map with fresh monster descriptions; the map panel closes.
    static void OnParseTiaoZanStart(transport::QvNwkPacket& pkt, transport::QvNwkPacket* pkt_rq);
    // Reply 100005: bool ok (false: kChallengeEndFailedText), i32 map, MapRewardNet, i32 n
    // + n (i32 item id, i32 count). The state's TiaoZanMapId becomes the map's floor when
    // the map table has the map; the record is applied; the pairs open the reward popup.
    static void OnParseTiaoZanEnd(transport::QvNwkPacket& pkt, transport::QvNwkPacket* pkt_rq);
    // Reply 100006: bool ok (false: kSweepFailedText), i32 (unused), MapRewardNet, i32 n
    // + n pairs, i32 challenge times left (into TiaoZhanDayTimes).
    static void OnParseTiaoZanSaoDang(transport::QvNwkPacket& pkt, transport::QvNwkPacket* pkt_rq);
};

// Adds the parsers above to `hub`; ids that already have a parser keep it.
void RegisterMapParsers(NetworkDispatcher& hub);

}  // namespace arpg::net
