/*
 * Checks the item, shop, reward and mail requests from both ends: the bytes the senders put on the
 * channel, and what the replies do to the player, the per-day shop counts, the battle manager and
 * the screens. A shared table holds one successful reply for most ids; one test runs it whole,
 * cutting every entry short first, and the later tests pick entries from it by position to check
 * their exact effects. Refusals are laid out inside the tests, since they end earlier than
 * successes. Replies are handed directly to the hub, so a connection to the scripted server is
 * needed just where something is sent, as in the sender test and the mail test.
 */
#include "net/ItemRequests.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "GameReplyFixture.h"
#include "model/MailInst.h"
#include "model/MapRewardNet.h"
#include "model/SkillEntity.h"
#include "model/SysBasicCfg.h"
#include "model/UserData.h"
#include "platform/engine/World.h"
#include "protocol/ItemMessages.h"
#include "protocol/MailRecords.h"
#include "screens/UIPVE.h"
#include "screens/UIPVPPanel.h"
#include "screens/UIPlayerInfo.h"
#include "screens/UIRewardPanel.h"
#include "screens/UIShopPanel.h"
#include "screens/UIXiuXing.h"

namespace arpg::net {
namespace {

using nettest::Bytes;
using nettest::Fill;
using nettest::HandLaidMail;
using transport::QvBuffer;

// The mail list is delivered below as a message; the replies under the other ids are delivered as
// acknowledgements.
constexpr uint32_t kBuy = 100023, kAdEnd = 100024, kGift = 100025, kName = 100026, kShopInfo = 100027,
                   kOffline = 100028, kSetting = 100029, kUse = 100030, kAutoUse = 100031, kMailList = 100034,
                   kJob = 100035, kReadMail = 100012;
// An OLE date counts days from 1899-12-30 and keeps the time as a fraction, so .25 is 06:00. The
// fraction is exact in binary, which lets the tests compare dates for equality. This value and
// kOleDate must be changed together.
constexpr double kOle = 46392.25;  // 2027-01-05 06:00
const runtime::DateTime kOleDate{2027, 1, 5, 6, 0, 0, 0};

// Builds the reward when the reply is written, with both amounts captured by value so the returned
// Fill can outlive this call. The stack of 9 is added even for Reward(0, 0). Coin and gold are new
// balances, not additions: in the gift test 1200 and 60 replace 1000 and 50.
Fill Reward(int64_t coin, int64_t gold) {
    return [coin, gold](QvBuffer& o) {
        model::MapRewardNet reward;
        reward.coin = coin;
        reward.gold = gold;
        reward.Items.push_back(std::make_unique<model::ItemEntity>(model::SysBasicCfg::XiLianShiId, 9));
        reward.WriteDate(o, 0);
    };
}

using nettest::ReplyCase;

// The order is part of the contract: tests below take entries by index, 1 for the slot purchase up
// to 10 for read mail. Add new entries at the end, or those tests deliver the wrong reply. An
// entry must hold the complete payload, because the cut test treats a shorter or longer one as
// broken.
std::vector<ReplyCase> SuccessfulReplies() {
    return {
        {"buy challenges", kBuy,
         [](QvBuffer& o) {
             // The number after the text tells the two purchase replies apart: a kind of attempts
             // here, an item id such as 5001 in the next entry. What follows depends on it. {30,
             // 1, 6} is the gold left, the times bought today and the attempts of today.
             o.Write("成功");
             o.Write(protocol::kBuyChallenges);
             protocol::WriteBoughtTimes(o, {30, 1, 6});
         }},
        {"buy a slot", kBuy,
         [](QvBuffer& o) {
             // {120, 2} is the server day and today's count for the slot, {800, 30} the balances
             // after paying, and the closing 15 becomes the player's RongYu.
             o.Write("购买成功");
             o.Write(int32_t{5001});
             protocol::WriteShopDayCount(o, {120, 2});
             protocol::WriteCoinGold(o, {800, 30});
             Reward(0, 0)(o);
             o.Write(int64_t{15});
         }},
        {"shop info",
         kShopInfo,
         [](QvBuffer& o) {
             // This reply touches the day and the counts in UserData, which are not in the
             // player's record, hence the false at the end of the entry.
             protocol::WriteShopBuyInfo(o, {121, {{5001, 1}}});
         },
         {},
         false},
        {"use the experience item", kUse,
         [](QvBuffer& o) {
             o.Write(true);
             o.Write(model::SysBasicCfg::expAddItem);
             protocol::WriteStackTime(o, {2, kOle});
         }},
        {"automatic potion", kAutoUse,
         [](QvBuffer& o) {
             o.Write(true);
             o.Write(model::SysBasicCfg::HPAddItem);
             protocol::WriteStackTime(o, {4, kOle});
         }},
        {"change profession", kJob,
         [](QvBuffer& o) {
             // The head gives the new profession, 2; the 1 after it is the length of the skill
             // list, followed by a single skill, 2001.
             o.Write(true);
             protocol::WriteJobChangeHead(o, {2, model::SysBasicCfg::SheShouItmeID, 0});
             o.Write(int32_t{1});
             model::SkillEntity(2001, 1).WriteData(o);
         }},
        {"rename", kName,
         [](QvBuffer& o) {
             // The name is followed by the gold balance after the rename: -150 + 200 = 50.
             o.Write(true);
             o.Write("新名字");
             o.Write(int64_t{-150 + 200});
         }},
        {"gift code", kGift,
         [](QvBuffer& o) {
             o.Write(true);
             o.Write("30000_500002_9");
             Reward(1200, 60)(o);
             o.Write(kOle);
         }},
        {"offline award", kOffline,
         [](QvBuffer& o) {
             // The two numbers are applied differently: 5 is added to the experience, while 1400
             // is the coin balance that replaces the old one.
             o.Write(true);
             o.Write(int64_t{5});
             o.Write(int64_t{1400});
         }},
        {"advert", kAdEnd,
         [](QvBuffer& o) {
             // {3, 365, 20, 70} is the advert count, the day it belongs to, the diamonds to
             // announce and the gold balance. The balance already includes the award: 50 + 20 =
             // 70.
             o.Write(true);
             protocol::WriteAdEndReply(o, {3, 365, 20, 70});
         }},
        {"read mail", kReadMail,
         [](QvBuffer& o) {
             protocol::WriteCoinGold(o, {1100, 55});
             Reward(0, 0)(o);
             protocol::WriteIdValues(o, {{1002, 100}});
         }},
    };
}

class ItemReplies : public nettest::GameReplyWorld {
protected:
    void SetUp() override {
        GameReplyWorld::SetUp();
        // The day must equal the one in the slot purchase reply, 120, for its count to be stored.
        // It is set after the fixture's own set-up.
        model::UserData::Instance()->Day = 120;
    }

    static model::UserData& User() { return *model::UserData::Instance(); }
};

TEST_F(ItemReplies, SendersWriteTheirPayloadsAsLaidOut) {
    // The ids are given out of order on purpose of the check: the map sorts them, so 101 goes out
    // before 102, after a count of 2.
    const std::map<int32_t, int32_t> settings{{102, 1}, {101, 0}};
    // The "use" bytes are spelled out to check the byte order without the helper: 500001 is
    // 0x07A121, so its lowest byte, 0x21, comes first.
    ExpectSent({
        {"buy", [] { return ItemRequests::SubmiteBuyItem(5001, 2); }, kBuy, Bytes().I32(5001).I32(2).Get()},
        {"shop info", [] { return ItemRequests::onGetShopBuyInfo(); }, kShopInfo, {}},
        {"use",
         [] { return ItemRequests::SubmiteUseItem(500001, 3); },
         kUse,
         {0x21, 0xA1, 0x07, 0, 3, 0, 0, 0}},
        {"automatic use", [] { return ItemRequests::SubmiteAutoUseItem(700001); }, kAutoUse,
         Bytes().I32(700001).Get()},
        {"profession", [] { return ItemRequests::SubmitChangeJob(2); }, kJob, Bytes().I32(2).Get()},
        // Blanks and brackets become "?"; the name is cut to 12 units before that.
        {"rename", [] { return ItemRequests::SubmitTribeNameChange("新 名字(1)"); }, kName,
         Bytes().Text(u"新?名字?1?").Get()},
        {"long name", [] { return ItemRequests::SubmitTribeNameChange("abcdefghijklmnopqrst"); }, kName,
         Bytes().Text(u"abcdefghijkl").Get()},
        {"gift code", [] { return ItemRequests::SubmitTribeUseGiftCard("AB12-cd"); }, kGift,
         Bytes().Text(u"AB12?cd").Get()},
        {"offline award", [] { return ItemRequests::LeaveTime2Reward(2); }, kOffline, Bytes().I32(2).Get()},
        {"settings", [&] { return ItemRequests::SetSysSetting(&settings); }, kSetting,
         Bytes().I32(2).I32(101).I32(0).I32(102).I32(1).Get()},  // by setting id
        {"advert", [] { return ItemRequests::SubmitADEnd(); }, kAdEnd, {}},
        {"mail list", [] { return ItemRequests::SubmitGetTribeMailList(); }, kMailList, {}},
        {"read mail", [] { return ItemRequests::SubmitReadMail(7, true); }, kReadMail,
         Bytes().I32(7).Bool(true).Get()},
    });
    // ExpectSent has connected the hub by now, so the false result comes from the null pointer and
    // not from a missing connection.
    EXPECT_FALSE(ItemRequests::SetSysSetting(nullptr));
}

TEST_F(ItemReplies, ShortOrOverlongRepliesChangeNothingAndWholeOnesDo) {
    for (const ReplyCase& c : SuccessfulReplies()) {
        SCOPED_TRACE(c.name);
        // All entries run in one world and their changes pile up, so the state to compare with is
        // taken anew for each entry. The counts and the day are copied separately because the
        // player's record does not contain them.
        const auto before = PlayerRecord();
        const auto counts = User().DayBuyCountDic;
        const int32_t day = User().Day;
        ExpectBrokenRepliesChangeNothing(c.id, c.reply);
        EXPECT_EQ(User().DayBuyCountDic, counts);
        EXPECT_EQ(User().Day, day);
        // The whole reply comes after the broken ones, which shows that they left the hub able to
        // handle the id.
        Deliver(c.id, c.reply);
        if (c.changesPlayer) {
            EXPECT_NE(PlayerRecord(), before);
        }
    }
}

TEST_F(ItemReplies, BuyingAttemptsStoresTheDayCountsOfTheirKind) {
    struct Case {
        const char* name;
        int32_t kind;
        const char* text;
        // A refused reply ends after the kind, so this flag also decides whether the counts are
        // written.
        bool applied;
    };
    const Case cases[] = {
        {"challenges", protocol::kBuyChallenges, "成功", true},
        {"arena fights", protocol::kBuyArenaFights, "成功", true},
        // Only the bare word counts here: a longer success text is a refusal.
        {"refused", protocol::kBuyArenaFights, "购买成功", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        model::StateEntity& state = Data().stateEntity;
        // The three cases share one player. Without this reset the refused arena purchase would
        // find the 1 and 6 stored by the case before it.
        state.TiaoZhanDayBuyTimes = state.TiaoZhanDayTimes = state.pvpDayBuyTimes = state.pvpDayTimes = 0;
        Player().setGold(50);
        Deliver(kBuy, [&](QvBuffer& o) {
            o.Write(c.text);
            o.Write(c.kind);
            if (c.applied) protocol::WriteBoughtTimes(o, {30, 1, 6});
        });
        const bool challenge = c.kind == protocol::kBuyChallenges;
        EXPECT_EQ(Player().getGold(), c.applied ? 30 : 50);
        EXPECT_EQ(state.TiaoZhanDayBuyTimes, c.applied && challenge ? 1 : 0);
        EXPECT_EQ(state.TiaoZhanDayTimes, c.applied && challenge ? 6 : 0);
        EXPECT_EQ(state.pvpDayBuyTimes, c.applied && !challenge ? 1 : 0);
        EXPECT_EQ(state.pvpDayTimes, c.applied && !challenge ? 6 : 0);
        if (!c.applied) {
            EXPECT_EQ(ToastText(), c.text);
        }
    }
    // Counted over all three cases: each screen was redrawn by its own purchase, and the refusal
    // redrew neither.
    EXPECT_EQ(maps->redraws.Count("FlushTiaoZhanMap"), 1);
    EXPECT_EQ(arena->redraws.Count("Flush"), 1);
}

TEST_F(ItemReplies, BuyingASlotCountsItTodayAndStoresTheBalancesOnSuccess) {
    Deliver(kBuy, SuccessfulReplies()[1].reply);
    EXPECT_EQ(User().DayBuyCountDic.at(5001), 2);
    EXPECT_EQ(Player().getCoin(), 800);
    // The reward in this reply carries zero coin and gold, yet the balances written ahead of it
    // must stand: 800 and 30, not 0.
    EXPECT_EQ(Player().getGold(), 30);
    EXPECT_EQ(Player().GetRongYu(), 15);
    EXPECT_EQ(Data().getItemByItemId(model::SysBasicCfg::XiLianShiId)->itemCount, 9);
    EXPECT_EQ(shop->redraws.Count("Flush"), 1);
    EXPECT_EQ(bag->FlushCount(), 1);

    // A refusal from another server day: the count of today stays, nothing is paid.
    Deliver(kBuy, [](QvBuffer& o) {
        o.Write("今日已售罄");
        o.Write(int32_t{5001});
        protocol::WriteShopDayCount(o, {119, 5});
    });
    EXPECT_EQ(ToastText(), "今日已售罄");
    EXPECT_EQ(User().DayBuyCountDic.at(5001), 2);
    EXPECT_EQ(Player().getCoin(), 800);
    EXPECT_EQ(shop->redraws.Count("Flush"), 1);
}

TEST_F(ItemReplies, ShopInfoReplacesTheDayAndItsCounts) {
    // Slot 4001 is seeded to show that the reply replaces the counts rather than merging into
    // them: it must be gone afterwards.
    User().DayBuyCountDic = {{4001, 3}};
    Deliver(kShopInfo, [](QvBuffer& o) { protocol::WriteShopBuyInfo(o, {121, {{5001, 1}, {5002, 4}}}); });
    EXPECT_EQ(User().Day, 121);
    EXPECT_EQ(User().DayBuyCountDic, (std::map<int32_t, int32_t>{{5001, 1}, {5002, 4}}));
    EXPECT_EQ(shop->redraws.Count("Flush"), 1);
}

TEST_F(ItemReplies, UsingTheExperienceItemSetsItsCountAndTheBuffEnd) {
    Deliver(kUse, SuccessfulReplies()[3].reply);
    EXPECT_EQ(Data().getItemByItemId(model::SysBasicCfg::expAddItem)->itemCount, 2);
    EXPECT_EQ(Data().stateEntity.expTime, kOleDate);
    EXPECT_EQ(bag->FlushCount(), 1);

    // Another item's reply ends with its id.
    Deliver(kUse, [](QvBuffer& o) {
        o.Write(true);
        o.Write(int32_t{10003});
    });
    EXPECT_EQ(bag->FlushCount(), 2);
    Deliver(kUse, [](QvBuffer& o) {
        o.Write(false);
        o.Write("道具不足");
    });
    EXPECT_EQ(ToastText(), "道具不足");
    EXPECT_EQ(bag->FlushCount(), 2);

    // A buff end the calendar cannot hold fails the reply.
    const auto before = PlayerRecord();
    Deliver(kUse, [](QvBuffer& o) {
        o.Write(true);
        o.Write(model::SysBasicCfg::expAddItem);
        protocol::WriteStackTime(o, {1, 1e300});
    });
    EXPECT_EQ(PlayerRecord(), before);
}

TEST_F(ItemReplies, AutomaticPotionSetsItsStackAndTimeAndHealsOnlyWhenUsed) {
    struct Case {
        const char* name;
        // Governs the healing and not the storing: in "mana not used" the stack still becomes 4
        // and the time is still set, but no potion reaches the battle manager.
        bool used;
        int32_t item;
        int32_t heals;
        int32_t mana;
    };
    const Case cases[] = {
        {"health used", true, model::SysBasicCfg::HPAddItem, 1, 0},
        {"mana not used", false, model::SysBasicCfg::MPAddItem, 0, 0},
        {"mana used", true, model::SysBasicCfg::MPAddItem, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        battle->hpPotions = battle->mpPotions = 0;
        Deliver(kAutoUse, [&](QvBuffer& o) {
            o.Write(c.used);
            o.Write(c.item);
            protocol::WriteStackTime(o, {4, kOle});
        });
        EXPECT_EQ(Data().getItemByItemId(c.item)->itemCount, 4);
        // The item id picks the field: the health potion sets HpUseTime, the mana potion
        // MpUseTime.
        const bool health = c.item == model::SysBasicCfg::HPAddItem;
        EXPECT_EQ(health ? User().HpUseTime : User().MpUseTime, kOleDate);
        EXPECT_EQ(battle->hpPotions, c.heals);
        EXPECT_EQ(battle->mpPotions, c.mana);
    }
    // Nothing used and no item: the reply ends there.
    const int32_t bagRedraws = bag->FlushCount();
    Deliver(kAutoUse, [](QvBuffer& o) {
        o.Write(false);
        o.Write(int32_t{0});
    });
    EXPECT_EQ(bag->FlushCount(), bagRedraws);
}

TEST_F(ItemReplies, ProfessionChangeReplacesSkillsEmptiesThePartsAndReentersTheMap) {
    Deliver(kJob, SuccessfulReplies()[5].reply);
    EXPECT_EQ(ToastText(), ItemRequests::kChangeJobText);
    const model::RoleEntity& role = Data().getMainRole();
    EXPECT_EQ(role.profession, 2);
    // Part 1 held the worn piece 501 before the change.
    EXPECT_EQ(role.getPartEquipId(1), 0);
    ASSERT_EQ(Data().skillEntities.size(), 1u);
    EXPECT_EQ(Data().skillEntities[0]->skillId, 2001);
    // All ten parts are redrawn, in order, although the fixture's player wears a piece on just
    // one.
    EXPECT_EQ(bag->FlushedParts(), (std::vector<int32_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    EXPECT_EQ(xiuXing->redraws.Count("Flush"), 1);
    EXPECT_EQ(battle->playerUpdates, 1);
    // Re-entering the map stored it as the current map.
    EXPECT_NE(Data().stateEntity.getCurBattleMap(), 0);

    Deliver(kJob, [](QvBuffer& o) {
        o.Write(false);
        o.Write("缺少转职道具");
    });
    EXPECT_EQ(ToastText(), "缺少转职道具");
    EXPECT_EQ(Data().getMainRole().profession, 2);
}

TEST_F(ItemReplies, RenameStoresTheNameAndGoldOrShowsTheRefusal) {
    // This refusal carries no text, so the toast comes from a constant. It is delivered first,
    // while the fixture's name is still there to be kept.
    Deliver(kName, [](QvBuffer& o) { o.Write(false); });
    EXPECT_EQ(ToastText(), ItemRequests::kRenameFailedText);
    EXPECT_EQ(Player().getName(), "无名剑客");
    Deliver(kName, SuccessfulReplies()[6].reply);
    EXPECT_EQ(ToastText(), ItemRequests::kRenameText);
    EXPECT_EQ(Player().getName(), "新名字");
    // The name is held in two places, the player and the main role, and a rename must update both.
    EXPECT_EQ(Data().MainRoleEntity.name, "新名字");
    EXPECT_EQ(Player().getGold(), 50);
    EXPECT_EQ(profile->redraws.Count("Flush"), 1);
}

TEST_F(ItemReplies, GiftCodeAppliesItsRewardAndShowsItsListOrTheBadListText) {
    Deliver(kGift, SuccessfulReplies()[7].reply);
    EXPECT_EQ(Player().getCoin(), 1200);
    EXPECT_EQ(Player().getGold(), 60);
    EXPECT_EQ(Data().stateEntity.AdTime, kOleDate);
    EXPECT_EQ(rewards->titleText, ItemRequests::kGiftTitle);
    ASSERT_EQ(rewards->awards.getAwardItems().size(), 1u);
    // The award id is the middle field of "30000_500002_9".
    EXPECT_EQ(rewards->awards.getAwardItems()[0].id, 500002);

    // Three ways a list fails to parse: no separator at all, two fields instead of three, and
    // three fields with one that is not a number. The reply itself is well formed, so the player
    // gets a text in place of the popup.
    for (const char* list : {"none", "1_2", "30000_x_1"}) {
        SCOPED_TRACE(list);
        // The popup has already opened for the good list; zeroing the counter lets the check below
        // see a new opening.
        rewards->opened = 0;
        Deliver(kGift, [list](QvBuffer& o) {
            o.Write(true);
            o.Write(list);
            Reward(1200, 60)(o);
            o.Write(kOle);
        });
        EXPECT_EQ(ToastText(), ItemRequests::kGiftBadListText);
        EXPECT_EQ(rewards->opened, 0);
    }
    Deliver(kGift, [](QvBuffer& o) {
        o.Write(false);
        o.Write("礼包码已使用");
    });
    EXPECT_EQ(ToastText(), "礼包码已使用");
}

TEST_F(ItemReplies, OfflineAwardAddsExperienceAndSetsCoin) {
    Deliver(kOffline, [](QvBuffer& o) { o.Write(false); });
    EXPECT_EQ(ToastText(), ItemRequests::kOfflineTakenText);
    // Experience is compared with its value before the reply because the award is added to it;
    // coin is compared with a fixed number because it is set.
    const int64_t exp = Player().getExp();
    Deliver(kOffline, SuccessfulReplies()[8].reply);
    EXPECT_EQ(ToastText(), ItemRequests::kOfflineText);
    EXPECT_EQ(Player().getExp(), exp + 5);
    EXPECT_EQ(Player().getCoin(), 1400);
}

TEST_F(ItemReplies, AdvertSettlementStoresTheDayCountsAndShowsTheDiamonds) {
    Deliver(kAdEnd, [](QvBuffer& o) { o.Write(false); });
    EXPECT_EQ(ToastText(), ItemRequests::kAdFailedText);
    Deliver(kAdEnd, SuccessfulReplies()[9].reply);
    // The text shows the award, 20, while the gold below takes the balance, 70.
    EXPECT_EQ(ToastText(), "获得钻石X20");
    EXPECT_EQ(Data().stateEntity.AdCount, 3);
    EXPECT_EQ(Data().stateEntity.ADFlushDay, 365);
    EXPECT_EQ(Player().getGold(), 70);
}

TEST_F(ItemReplies, ReadingMailAppliesItsRewardShowsItAndAsksForTheListAgain) {
    // Handling the reply sends a request for the mail list, so the hub must be connected before
    // the delivery.
    ConnectPeer();
    Deliver(kReadMail, SuccessfulReplies()[10].reply);
    EXPECT_EQ(Player().getCoin(), 1100);
    EXPECT_EQ(Player().getGold(), 55);
    EXPECT_EQ(rewards->titleText, ItemRequests::kMailTitle);
    // The popup takes its contents from the id and count pairs at the end of the reply, not from
    // the reward's stack of 9.
    EXPECT_EQ(rewards->counts, (screens::UIRewardPanel::Rewards{{1002, 100}}));
    EXPECT_EQ(shop->redraws.Count("Flush"), 1);
    EXPECT_EQ(arena->redraws.Count("FlushData"), 1);
    // The request crosses a socket, so the test waits for it to arrive. The count is a running
    // total: 1 here, 2 after the second mail.
    EXPECT_EQ(peer.WaitForCount(kMailList, 1), 1u);

    // A mail without items opens no popup.
    Deliver(kReadMail, [](QvBuffer& o) {
        protocol::WriteCoinGold(o, {1100, 55});
        model::MapRewardNet{}.WriteDate(o, 0);
        protocol::WriteIdValues(o, {});
    });
    EXPECT_EQ(rewards->opened, 1);
    EXPECT_EQ(peer.WaitForCount(kMailList, 2), 2u);
}

// The hand-laid mail (personal, read, carrying equipment, fewer counts than ids), then a
// system mail with more counts than ids, as the server writes it.
std::vector<uint8_t> TwoMails() {
    // The count comes first, then the mails back to back with no separator, so an error in the
    // length of the first would spoil the reading of the second.
    std::vector<uint8_t> list = Bytes().I32(2).Raw(HandLaidMail()).Get();
    // Type, state and sender id are left at their defaults; the list test reads the first two back
    // as Sys and None.
    protocol::MailRecord gear;
    gear.id = 9;
    gear.ownerId = 42;
    gear.createdOle = kOle;
    gear.fromName = "系统";
    gear.title = "装备补偿";
    gear.objType = 4;
    gear.objId = 10102;
    gear.rewardIds = {10101};
    gear.rewardNums = {1, 300};
    QvBuffer out;
    protocol::WriteMailRecord(out, gear);
    list.insert(list.end(), out.Bytes().begin(), out.Bytes().end());
    return list;
}

TEST_F(ItemReplies, MailListReplacesTheMailboxAndRedrawsIt) {
    using model::MailInst;
    Deliver(transport::NPT_MESSAGE, kMailList, TwoMails());
    // This refers to the panel's static list itself, so it shows the new contents after the second
    // delivery. The references to single mails taken below belong to the first list and must not
    // be used once it has been replaced.
    const auto& mails = screens::UIMailListPanel::mails;
    ASSERT_EQ(mails.size(), 2u);
    const MailInst& note = *mails[0];
    EXPECT_EQ(note.ID, 8);
    EXPECT_EQ(note.TribeInstID, 42);
    EXPECT_EQ(note.MyType(), MailInst::MailType::Personal);
    EXPECT_EQ(note.MyState(), MailInst::MailState::Readed);
    EXPECT_FALSE(note.IsLocal);
    EXPECT_EQ(note.FromTribeInstID, 7);
    EXPECT_EQ(note.FromName, "gm");
    EXPECT_EQ(note.Title, "hi");
    EXPECT_EQ(note.ObjTypeValue, 4);
    EXPECT_EQ(note.ObjID, 10101);
    EXPECT_EQ(note.RewardIDs, (std::vector<int32_t>{1002, 10102}));
    EXPECT_EQ(note.RewardNums, (std::vector<int32_t>{50}));
    // Ids and counts are paired by position up to the shorter list. Here 1002 gets 50 and 10102,
    // having no count, is left out; in the second mail 10101 gets 1 and the extra 300 is ignored.
    // The raw lists keep all their entries.
    EXPECT_EQ(mails[0]->RewardList(), (std::map<int32_t, int32_t>{{1002, 50}}));
    const MailInst& gear = *mails[1];
    EXPECT_EQ(gear.ID, 9);
    EXPECT_EQ(gear.MyType(), MailInst::MailType::Sys);
    EXPECT_EQ(gear.MyState(), MailInst::MailState::None);
    EXPECT_EQ(gear.CreateTime(), kOleDate);
    EXPECT_EQ(gear.FromName, "系统");
    EXPECT_EQ(gear.Title, "装备补偿");
    EXPECT_EQ(gear.ObjID, 10102);
    EXPECT_EQ(gear.RewardIDs, (std::vector<int32_t>{10101}));
    EXPECT_EQ(gear.RewardNums, (std::vector<int32_t>{1, 300}));
    EXPECT_EQ(mails[1]->RewardList(), (std::map<int32_t, int32_t>{{10101, 1}}));
    EXPECT_EQ(mailbox->Flushes(), 1);
    EXPECT_EQ(mailbox->rowCount, 2);
    EXPECT_TRUE(mailbox->claimAllEnabled);

    // An empty mailbox replaces the list too, and offers nothing to claim.
    Deliver(transport::NPT_MESSAGE, kMailList, Bytes().I32(0).Get());
    EXPECT_TRUE(mails.empty());
    EXPECT_EQ(mailbox->Flushes(), 2);
    EXPECT_EQ(mailbox->rowCount, 0);
    EXPECT_FALSE(mailbox->claimAllEnabled);
}

TEST_F(ItemReplies, BrokenMailListKeepsTheMailsShownBefore) {
    Deliver(transport::NPT_MESSAGE, kMailList, TwoMails());
    // The cuts start at zero bytes: an empty payload is broken and must keep the mails, unlike a
    // count of 0, which empties the mailbox. A cut inside the second mail must not leave the first
    // one shown alone, so the list has to be read to its end before it replaces the old one.
    ExpectCutPayloadsChangeNothing(transport::NPT_MESSAGE, kMailList, TwoMails());
    ASSERT_EQ(screens::UIMailListPanel::mails.size(), 2u);
    EXPECT_EQ(screens::UIMailListPanel::mails[1]->ID, 9);
}

}  // namespace
}  // namespace arpg::net
