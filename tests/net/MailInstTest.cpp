/*
 * Checks mails from wire bytes to the model object, then the model's own rules for rewards and
 * state changes. Bytes pass through ReadList into MailRecord values, and MailInst::FromRecord
 * turns these into the objects the checks look at. Malformed input has to surface as
 * MalformedMessage instead of a partial list. The state-change handlers are shared by all MailInst
 * objects, so the test that adds one also clears them.
 */
#include "model/MailInst.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "GameReplyFixture.h"
#include "protocol/MailRecords.h"
#include "protocol/MessageReader.h"

namespace arpg::model {
namespace {

using nettest::Bytes;
using nettest::HandLaidMail;
using transport::QvBuffer;

// Finish turns leftover bytes into an error, so a list with one byte too many fails although every
// mail in it was read. Exceptions pass straight to the caller.
std::vector<protocol::MailRecord> ReadList(const std::vector<uint8_t>& bytes) {
    QvBuffer buf;
    buf.WriteData(bytes);
    protocol::MessageReader in(buf, 100034);
    auto mails = protocol::ReadMailList(in);
    in.Finish();
    return mails;
}

TEST(MailRecords, HandLaidMailReadsInWireOrder) {
    std::vector<uint8_t> list = Bytes().I32(1).Get();
    const auto mail = HandLaidMail();
    list.insert(list.end(), mail.begin(), mail.end());
    const auto mails = ReadList(list);
    ASSERT_EQ(mails.size(), 1u);
    auto inst = MailInst::FromRecord(mails[0]);
    EXPECT_EQ(inst->ID, 8);
    EXPECT_EQ(inst->ProtoID, 3);
    EXPECT_EQ(inst->TribeInstID, 42);
    EXPECT_EQ(inst->MyType(), MailInst::MailType::Personal);
    EXPECT_EQ(inst->MyState(), MailInst::MailState::Readed);
    EXPECT_FALSE(inst->IsLocal);
    EXPECT_TRUE(inst->Permanent);
    ASSERT_TRUE(inst->CreateTime().has_value());
    EXPECT_EQ(inst->CreateTime()->day, 9);  // OLE 46000.5 is 2025-12-09 12:00
    EXPECT_EQ(inst->CreateTime()->hour, 12);
    EXPECT_EQ(inst->FromTribeInstID, 7);
    EXPECT_EQ(inst->FromName, "gm");
    EXPECT_EQ(inst->Title, "hi");
    EXPECT_EQ(inst->Content, "");
    EXPECT_EQ(inst->ObjTypeValue, 4);
    EXPECT_EQ(inst->ObjID, 10101);
    // The hand-laid mail has two reward ids but one count. FromRecord keeps both arrays as they
    // came; pairing them is left to RewardList.
    EXPECT_EQ(inst->RewardIDs, (std::vector<int32_t>{1002, 10102}));
    EXPECT_EQ(inst->RewardNums, (std::vector<int32_t>{50}));
}

TEST(MailRecords, MailsCarryingEquipmentRoundTripThroughTheList) {
    protocol::MailRecord gear;
    gear.id = 11;
    gear.title = "装备补偿";
    gear.objType = 4;
    gear.objId = 10102;  // equipCfg ids, in the object and among the rewards
    gear.rewardIds = {10101, 10102, 1002};
    gear.rewardNums = {1, 1, 300};
    protocol::MailRecord plain;
    plain.id = 12;
    plain.content = "欢迎";
    QvBuffer out;
    // The gear mail goes from record to object and back before it is written, so a field lost in
    // either conversion shows up below. The plain mail is written directly and checks that the
    // reader finds the start of the second record.
    protocol::WriteMailList(out, {MailInst::FromRecord(gear)->ToRecord(), plain});
    const auto bytes = out.Bytes();
    const auto mails = ReadList({bytes.begin(), bytes.end()});
    ASSERT_EQ(mails.size(), 2u);
    auto again = MailInst::FromRecord(mails[0]);
    EXPECT_EQ(again->Title, "装备补偿");
    EXPECT_EQ(again->ObjID, 10102);
    EXPECT_EQ(again->RewardList(), (std::map<int32_t, int32_t>{{10101, 1}, {10102, 1}, {1002, 300}}));
    EXPECT_EQ(mails[1].content, "欢迎");
    EXPECT_TRUE(mails[1].rewardIds.empty());
}

TEST(MailRecords, ShortOrImpossibleListsFail) {
    std::vector<uint8_t> whole = Bytes().I32(1).Get();
    const auto mail = HandLaidMail();
    whole.insert(whole.end(), mail.begin(), mail.end());
    // Tries every proper prefix, from no bytes at all, where even the mail count is missing, to
    // all but the last byte.
    for (size_t n = 0; n < whole.size(); ++n) {
        SCOPED_TRACE(n);
        EXPECT_THROW((void)ReadList({whole.begin(), whole.begin() + std::ptrdiff_t(n)}),
                     protocol::MalformedMessage);
    }
    std::vector<uint8_t> longer = whole;
    longer.push_back(0);
    EXPECT_THROW((void)ReadList(longer), protocol::MalformedMessage);
    // Counts the remaining bytes cannot hold: a million mails, a negative reward count.
    EXPECT_THROW((void)ReadList(Bytes().I32(1'000'000).Get()), protocol::MalformedMessage);
    EXPECT_THROW((void)ReadList(Bytes().I32(-1).Get()), protocol::MalformedMessage);
    auto negativeRewards = Bytes().I32(1).I32(8).I32(3).I32(42).I32(1).I32(1).F64(0).I32(7);
    // Everything up to here is a valid single mail; the -2 sits where the first reward count goes,
    // so that count alone is at fault.
    negativeRewards.Text(u"").Text(u"").Text(u"").I32(0).I32(0).I32(-2).I32(0);
    EXPECT_THROW((void)ReadList(negativeRewards.Get()), protocol::MalformedMessage);
}

TEST(MailInst, RewardListPairsPositionsBothArraysHave) {
    // Positions are matched before repeats are dropped. For ids 5, 5, 6 with counts 1, 2, 3 the
    // second 5 loses its 2, yet 6 still gets 3.
    struct Case {
        const char* name;
        std::vector<int32_t> ids;
        std::vector<int32_t> nums;
        std::map<int32_t, int32_t> list;
    };
    const Case cases[] = {
        {"fewer counts than ids", {5, 6}, {10}, {{5, 10}}},
        {"more counts than ids", {5}, {10, 20}, {{5, 10}}},
        {"a repeated id keeps its first count", {5, 5, 6}, {1, 2, 3}, {{5, 1}, {6, 3}}},
        {"no rewards", {}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MailInst mail;
        mail.RewardIDs = c.ids;
        mail.RewardNums = c.nums;
        EXPECT_EQ(mail.RewardList(), c.list);
        // Kept from the first use: later changes to the arrays do not show.
        mail.RewardIDs.push_back(99);
        // Both arrays grow so that a recomputed list would differ. In the first case it would gain
        // 6 with 99.
        mail.RewardNums.push_back(99);
        EXPECT_EQ(mail.RewardList(), c.list);
    }
}

TEST(MailInst, ChangeStateTellsOnlyOnARealChange) {
    MailInst::ClearChangeHandlers();
    std::vector<int32_t> told;
    // The handler reads State from the mail it is given, so the recorded numbers also prove that
    // the new state is set before handlers run.
    MailInst::OnMailInstChangeState([&](MailInst& m) { told.push_back(m.State); });
    MailInst mail;
    mail.ChangeState(MailInst::MailState::Readed);
    mail.ChangeState(MailInst::MailState::Readed);
    mail.ChangeState(MailInst::MailState::Deleted);
    // Three calls leave two entries: Readed is 1, its repeat is silent, and Deleted is 9.
    EXPECT_EQ(told, (std::vector<int32_t>{1, 9}));
    // The handler holds a reference to the local vector, so it must not stay registered after this
    // test returns.
    MailInst::ClearChangeHandlers();
}

}  // namespace
}  // namespace arpg::model
