#pragma once
// The smelting, forging, skill-upgrade and level-rank requests of the game server and the
// parsers of their replies. The payloads are protocol/SmeltMessages.h. Main thread only.

#include <cstdint>
#include <vector>

#include "net/transport/QvNwkPacket.h"

namespace arpg::net {

class NetworkDispatcher;

class SmeltRequests {
public:
    // Senders: false when nothing was sent (no hub, or the game connection is down).
    static bool SubmitRongLian(const std::vector<int64_t>& pieces);
    static bool onEquipSmeltCreate(int32_t count);
    static bool onEquipSmeltInfo();
    static bool onEquipSmeltRefresh();
    static bool OnSkillUp(int32_t skillId);
    static bool GetRankList();

    // Parsers; each reads the whole reply before it changes anything.
    static void OnParseRongLian(transport::QvNwkPacket& pkt, transport::QvNwkPacket* pkt_rq);
    static void OnParseSmeltCreate(transport::QvNwkPacket& pkt, transport::QvNwkPacket* pkt_rq);
    // RongLianInfo and RongLianRefresh share their reply.
    static void OnParseSmeltInfo(transport::QvNwkPacket& pkt, transport::QvNwkPacket* pkt_rq);
    static void OnParseSkillUp(transport::QvNwkPacket& pkt, transport::QvNwkPacket* pkt_rq);
    static void OnParseRankList(transport::QvNwkPacket& pkt, transport::QvNwkPacket* pkt_rq);

    static constexpr const char* kSmeltRewardTitle = "熔炼获得";
    static constexpr const char* kSkillUpFailedText = "技能升级失败";
    static constexpr const char* kSkillUpText = "技能升级成功";
};

// Adds the parsers above to `hub`; ids that already have a parser keep it.
void RegisterSmeltParsers(NetworkDispatcher& hub);

}  // namespace arpg::net
