// Every reply parser of the map, challenge and arena requests and of the mail list, and
// the mail record and list codecs, over raw bytes: the bytes are the payload of the reply (and of the
// request it answers), handed to a client with a logged-in player, the battle manager
// and the screens the replies call. A reply may be refused as malformed; anything else
// escaping a parser, or a crash, is a find. A mail list that reads is written back and
// read again: the second writing must give the same bytes as the first.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>

#include "ReadWhole.h"
#include "battle/GameManage2d.h"
#include "model/MailInst.h"
#include "model/UserData.h"
#include "net/ArenaRequests.h"
#include "net/ItemRequests.h"
#include "net/MapRequests.h"
#include "net/NetworkDispatcher.h"
#include "platform/engine/World.h"
#include "platform/runtime/Log.h"
#include "protocol/MailRecords.h"
#include "screens/UIMailListPanel.h"
#include "screens/UIMain.h"
#include "screens/UIPVE.h"
#include "screens/UIPVPPanel.h"
#include "screens/UIRankListPanel.h"
#include "screens/UIRewardPanel.h"

namespace {

using arpg::transport::QvBuffer;
using arpg::transport::QvNwkPacket;
using Parser = void (*)(QvNwkPacket&, QvNwkPacket*);

void Setup() {
    static const bool done = [] {
        arpg::runtime::SetLogLevel(arpg::runtime::LogLevel::Error);
        namespace engine = arpg::engine;
        engine::World::Create("hub").Add<arpg::net::NetworkDispatcher>();
        engine::World::Create("battle").Add<arpg::battle::GameManage2d>();
        engine::World::Create("hub screen").Add<arpg::screens::UIMain>();
        engine::World::Create("maps").Add<arpg::screens::UIPVE>();
        engine::World::Create("arena").Add<arpg::screens::UIPVPPanel>();
        engine::World::Create("ranks").Add<arpg::screens::UIRankListPanel>();
        engine::World::Create("rewards").Add<arpg::screens::UIRewardPanel>();
        engine::World::Create("mailbox").Add<arpg::screens::UIMailListPanel>();
        return true;
    }();
    (void)done;
    // Each input applies to a fresh player, so one input's gains never feed the next.
    arpg::model::UserData::CreateInstance().NewGamePlayer();
}

void Run(Parser parser, arpg::transport::QvNwkPacketType kind, uint32_t id, std::span<const uint8_t> bytes) {
    QvNwkPacket reply(kind);
    reply.SetPacketID(id);
    reply.WriteData(bytes);
    reply.SetReadOffset(reply.GetDataPos());
    QvNwkPacket request(arpg::transport::NPT_REQUEST);
    request.SetPacketID(id);
    request.SetReadOffset(request.GetDataPos());
    try {
        parser(reply, &request);
    } catch (const arpg::transport::MalformedPacket&) {
    }
}

void MailListRoundTrip(std::span<const uint8_t> bytes) {
    QvBuffer in;
    in.WriteData(bytes);
    arpg::protocol::MessageReader reader(in, 100034);
    std::vector<arpg::protocol::MailRecord> mails;
    try {
        mails = arpg::protocol::ReadMailList(reader);
        reader.Finish();
    } catch (const arpg::transport::MalformedPacket&) {
        return;
    }
    std::vector<arpg::protocol::MailRecord> again;
    for (auto& mail : mails) {
        auto inst = arpg::model::MailInst::FromRecord(mail);
        (void)inst->RewardList();
        again.push_back(inst->ToRecord());
    }
    QvBuffer first;
    arpg::protocol::WriteMailList(first, again);
    arpg::protocol::MessageReader reread(first, 100034);
    QvBuffer second;
    arpg::protocol::WriteMailList(second, arpg::protocol::ReadMailList(reread));
    if (first.GetAllDataSize() != second.GetAllDataSize() ||
        std::memcmp(first.GetData(), second.GetData(), std::size_t(first.GetAllDataSize())) != 0) {
        __builtin_trap();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Setup();
    const std::span<const uint8_t> bytes(data, size);
    using arpg::net::ArenaRequests;
    using arpg::net::MapRequests;
    constexpr auto ack = arpg::transport::NPT_ACK;
    Run(&MapRequests::OnParseEnterMap, ack, MapRequests::kEnterMapId, bytes);
    Run(&MapRequests::OnParseKillMonster, arpg::transport::NPT_MESSAGE, MapRequests::kKillMonsterId, bytes);
    Run(&MapRequests::OnParseTiaoZanStart, ack, MapRequests::kTiaoZanStartId, bytes);
    Run(&MapRequests::OnParseTiaoZanEnd, ack, MapRequests::kTiaoZanEndId, bytes);
    Run(&MapRequests::OnParseTiaoZanSaoDang, ack, MapRequests::kTiaoZanSaoDangId, bytes);
    Run(&ArenaRequests::OnParsePvpList, ack, ArenaRequests::kPvpListId, bytes);
    Run(&ArenaRequests::OnParseBattleList, ack, ArenaRequests::kBattleListId, bytes);
    Run(&ArenaRequests::OnParseStartBattle, ack, ArenaRequests::kStartBattleId, bytes);
    Run(&ArenaRequests::OnParseEndBattle, ack, ArenaRequests::kEndBattleId, bytes);
    Run(&arpg::net::ItemRequests::OnParseMailList, arpg::transport::NPT_MESSAGE, 100034, bytes);
    arpg::fuzz::ReadWhole(arpg::protocol::ReadMailRecord, bytes);
    MailListRoundTrip(bytes);
    return 0;
}
