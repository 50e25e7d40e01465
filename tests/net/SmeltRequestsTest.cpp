/*
 * Checks both directions of the smelting, forging, skill and ranking messages: the bytes each
 * sender writes, and what a delivered reply does to the player's data and the open screens.
 * Replies are built by small writer functions, and the fixture's Deliver hands them to the client.
 * SuccessfulReplies holds one whole reply for several ids; the same writers are also used to
 * derive broken ones. A reply has to read whole before anything is applied, so most tests compare
 * state before and after.
 */
#include "net/SmeltRequests.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "GameReplyFixture.h"
#include "model/MapRewardNet.h"
#include "model/RankItem.h"
#include "model/StateEntity.h"
#include "model/SysBasicCfg.h"
#include "platform/engine/World.h"
#include "protocol/SmeltMessages.h"
#include "screens/UIEquipSmeltCreatePanel.h"
#include "screens/UIRankListPanel.h"
#include "screens/UIRewardPanel.h"
#include "screens/UIRongLianPanel.h"
#include "screens/UIXiuXing.h"

namespace arpg::net {
namespace {

using nettest::Bytes;
using nettest::Fill;
using transport::QvBuffer;

constexpr uint32_t kRongLian = 100036, kCreate = 100037, kInfo = 100038, kRefresh = 100039,
                   kSkillUp = 3000002, kRank = 80001;
constexpr int32_t kVersion = 20261231;

// A reward that brings one new piece and sets the smelt-value stack to 80.
void WriteReward(QvBuffer& out) {
    model::MapRewardNet reward;
    auto piece = std::make_unique<model::EquipEntity>();
    piece->equipId = 10103;
    // The reward owns its entities, so the piece is moved in and must not be used afterwards.
    reward.EquipEntitys.push_back(std::move(piece));
    reward.Items.push_back(std::make_unique<model::ItemEntity>(model::SysBasicCfg::RongLianId, 80));
    reward.WriteDate(out, 0);
}

void WriteState(QvBuffer& out) {
    // Sets just the two refresh fields. A test below uses this to see that other parts of the day
    // state survive a reply.
    model::StateEntity state;
    state.equipSmeltRefesh = 4;
    state.equipSmeltRefeshDay = 200;
    state.WriteData(out, kVersion);
}

using nettest::ReplyCase;

// Tests pick entries by index: 1 is forge, 2 forge info and 3 skill up. New cases belong at the
// end, or those indices have to change.
std::vector<ReplyCase> SuccessfulReplies() {
    return {
        {"smelt", kRongLian,
         [](QvBuffer& o) {
             o.Write("熔炼成功");
             o.Write(int64_t{1500});
             WriteReward(o);
             protocol::WriteIds(o, {502});
             protocol::WriteIdValues(o, {{1006, 80}});
         }},
        {"forge", kCreate,
         [](QvBuffer& o) {
             o.Write("锻造成功");
             WriteReward(o);
             WriteState(o);
         }},
        {"forge info", kInfo,
         [](QvBuffer& o) {
             o.Write("");
             WriteReward(o);
             WriteState(o);
             o.Write(int64_t{45});
         }},
        {"skill up", kSkillUp,
         [](QvBuffer& o) {
             // The success flag comes first. A refusal consists of this flag alone, as the skill
             // test shows.
             o.Write(true);
             protocol::WriteSkillUpHead(o, {1001, 2, 900});
             model::MapRewardNet{}.WriteDate(o, 0);
         }},
    };
}

class SmeltReplies : public nettest::GameReplyWorld {};

TEST_F(SmeltReplies, SendersWriteTheirPayloadsAsLaidOut) {
    // The first id list includes 0x100000000, which needs more than 32 bits, so an id cut to an
    // i32 would show up as 0. An empty list still sends its count, and the skill id 1001 is
    // 0x03E9, low byte first.
    ExpectSent({
        {"smelt",
         [] {
             return SmeltRequests::SubmitRongLian({501, 0x100000000});
         },
         kRongLian, Bytes().I32(2).I64(501).I64(0x100000000).Get()},  // count, then each id
        {"smelt nothing", [] { return SmeltRequests::SubmitRongLian({}); }, kRongLian, Bytes().I32(0).Get()},
        {"forge", [] { return SmeltRequests::onEquipSmeltCreate(10); }, kCreate, Bytes().I32(10).Get()},
        {"forge info", [] { return SmeltRequests::onEquipSmeltInfo(); }, kInfo, {}},
        {"forge refresh", [] { return SmeltRequests::onEquipSmeltRefresh(); }, kRefresh, {}},
        {"skill up", [] { return SmeltRequests::OnSkillUp(1001); }, kSkillUp, {0xE9, 0x03, 0, 0}},
        {"ranks", [] { return SmeltRequests::GetRankList(); }, kRank, {}},
    });
}

TEST_F(SmeltReplies, ShortOrOverlongRepliesChangeNothingAndWholeOnesDo) {
    for (const ReplyCase& c : SuccessfulReplies()) {
        SCOPED_TRACE(c.name);
        const auto before = PlayerRecord();
        // Taken anew in each round, because the whole reply of an earlier round may have opened
        // the panel.
        const int32_t popups = rewards->opened;
        // The broken versions go first, while the record still equals `before`; the whole reply
        // then has to make it differ.
        ExpectBrokenRepliesChangeNothing(c.id, c.reply);
        EXPECT_EQ(rewards->opened, popups);
        Deliver(c.id, c.reply);
        EXPECT_NE(PlayerRecord(), before);
    }
}

TEST_F(SmeltReplies, SmeltSetsCoinTakesThePiecesAndShowsWhatItGave) {
    Deliver(kRongLian, [](QvBuffer& o) {
        // The text speaks of failure, yet the rest of the reply is applied. This reply has no
        // success flag, and its text does not decide anything.
        o.Write("熔炼失败也照读");
        o.Write(int64_t{1500});
        WriteReward(o);
        protocol::WriteIds(o, {kLoose});
        // 1006 appears twice and is shown once as 50 + 30 = 80, at the place of its first
        // appearance, ahead of 1002.
        protocol::WriteIdValues(o, {{1006, 50}, {1002, 10}, {1006, 30}});
    });
    EXPECT_EQ(Player().getCoin(), 1500);
    EXPECT_EQ(Data().getEquipById(kLoose), nullptr);
    EXPECT_EQ(Player().getSmeltValue(), 80);
    // The reward's piece joined the bag.
    bool forged = false;
    for (const auto& piece : Data().getEquipEntities())
        forged = forged || piece->equipId == 10103;
    EXPECT_TRUE(forged);
    EXPECT_EQ(rewards->titleText, SmeltRequests::kSmeltRewardTitle);
    EXPECT_EQ(rewards->counts,
              (screens::UIRewardPanel::Rewards{{1006, 80}, {1002, 10}}));  // in the reply's order
    EXPECT_EQ(bag->FlushCount(), 1);
    EXPECT_EQ(smelt->redraws.Count("Flush"), 1);
}

TEST_F(SmeltReplies, ForgeRepliesReadTheDayStateAndTheInfoRepliesTheGoldAfterIt) {
    // The reply's state never sets this field, so copying the whole state over the player's would
    // lose the 3.
    Data().stateEntity.fastFightTimes = 3;
    Deliver(kCreate, SuccessfulReplies()[1].reply);
    EXPECT_EQ(Data().stateEntity.equipSmeltRefesh, 4);
    EXPECT_EQ(Data().stateEntity.fastFightTimes, 3);
    // The forge reply carries no gold, so the amount from before stays. The info reply ends with
    // an i64, and that becomes the new total of 45.
    EXPECT_EQ(Player().getGold(), 50);
    for (uint32_t id : {kInfo, kRefresh}) {
        SCOPED_TRACE(id);
        // Zeroed each round so that both ids must bring the 4 themselves; otherwise the value left
        // by the earlier reply would pass.
        Data().stateEntity.equipSmeltRefesh = 0;
        Deliver(id, SuccessfulReplies()[2].reply);
        EXPECT_EQ(Data().stateEntity.equipSmeltRefesh, 4);
        EXPECT_EQ(Player().getGold(), 45);
    }
    // One redraw for the forge reply and one for each of the two info replies.
    EXPECT_EQ(forge->redraws.Count("Flush"), 3);
    EXPECT_EQ(bag->FlushCount(), 3);
}

TEST_F(SmeltReplies, SkillUpSetsTheLevelOnlyForALearnedSkill) {
    Deliver(kSkillUp, [](QvBuffer& o) { o.Write(false); });
    EXPECT_EQ(ToastText(), SmeltRequests::kSkillUpFailedText);
    EXPECT_EQ(Data().getSkillById(1001)->skillLevel, 1);

    const auto before = PlayerRecord();
    // Well formed and marked successful, with 900 coin inside, but for skill 2001. The skill must
    // be looked up before the coin is set, or the player would be left with half a reply.
    Deliver(kSkillUp, [](QvBuffer& o) {
        o.Write(true);
        protocol::WriteSkillUpHead(o, {2001, 2, 900});
        model::MapRewardNet{}.WriteDate(o, 0);
    });
    EXPECT_EQ(PlayerRecord(), before);  // a skill the player lacks: nothing applied, not even the coin

    Deliver(kSkillUp, SuccessfulReplies()[3].reply);
    EXPECT_EQ(ToastText(), SmeltRequests::kSkillUpText);
    EXPECT_EQ(Data().getSkillById(1001)->skillLevel, 2);
    EXPECT_EQ(Player().getCoin(), 900);
    // Still 1 after three replies: the refusal and the unknown skill redraw nothing.
    EXPECT_EQ(xiuXing->redraws.Count("FlushSkill"), 1);
    EXPECT_EQ(battle->playerUpdates, 1);
}

TEST_F(SmeltReplies, RankReplyReplacesTheListAndRefusesAnImpossibleCount) {
    // Five placeholder rows stand for an older list. Neither refused reply may clear or resize it.
    ranks->RankList.resize(5);
    // `count` is the number claimed and `written` the number of rows that really follow.
    auto rows = [](int32_t count, int32_t written) {
        return [count, written](QvBuffer& o) {
            o.Write(count);
            for (int32_t i = 0; i < written; ++i) {
                model::RankItem row;
                row.rank = i + 1;
                row.name = "玩家" + std::to_string(i);
                // 2^40 does not fit in 32 bits, so a damage value narrowed on the way would not
                // come back equal.
                row.damage = 1ull << 40;
                row.WriteData(o);
            }
        };
    };
    Deliver(kRank, rows(3, 2));  // claims more rows than it holds
    EXPECT_EQ(ranks->RankList.size(), 5u);
    Deliver(kRank, rows(-1, 0));
    EXPECT_EQ(ranks->RankList.size(), 5u);
    EXPECT_EQ(ranks->redraws.Count("Flush"), 0);
    Deliver(kRank, rows(2, 2));
    ASSERT_EQ(ranks->RankList.size(), 2u);
    EXPECT_EQ(ranks->RankList[1].name, "玩家1");
    EXPECT_EQ(ranks->RankList[1].damage, 1ull << 40);
    EXPECT_EQ(ranks->redraws.Count("Flush"), 1);
}

}  // namespace
}  // namespace arpg::net
