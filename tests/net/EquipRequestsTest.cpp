/*
 * Checks both directions of the equipment traffic: the bytes that the EquipRequests senders put on
 * the wire, and what a reply does to the player model and the screens. Sender tests go through a
 * real connection to a test peer, while reply tests build a payload and push it straight through
 * the dispatcher. Replies open with a text, which for several ids decides whether the fields after
 * it are read at all. Many replies leave out what was asked for, so the originating request is
 * delivered along with them. The tests rest on the player and the screens that the fixture sets
 * up, with totals such as coin 1000 and gold 50 as the starting point.
 */
#include "net/EquipRequests.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "GameReplyFixture.h"
#include "model/MapRewardNet.h"
#include "model/StateEntity.h"
#include "model/SysBasicCfg.h"
#include "platform/engine/World.h"
#include "protocol/EquipMessages.h"
#include "screens/UIEquipBaptize.h"
#include "screens/UIEquipInfo.h"
#include "screens/UISellMorePanel.h"
#include "screens/UIXiLianPoolPanel.h"
#include "screens/UIXiuXing.h"

namespace arpg::net {
namespace {

using nettest::Bytes;
using nettest::Fill;
using transport::QvBuffer;

// kStorageExtend has no entry in SuccessfulReplies, so the whole, short and overlong checks do not
// run for it; the extension test delivers its reply instead.
constexpr uint32_t kDress = 20001, kXiLianStart = 60007, kXiLianSave = 60008, kBagExtend = 100010,
                   kStorageExtend = 100011, kSell = 100013, kStorage = 100018, kLock = 100019,
                   kBaptize = 100021, kEnhance = 100022, kSellRate = 3000001;

// The secondary attributes 101=5 and 102=6 match those the fixture gives its own pieces, and all
// four added-attribute slots are empty. A test that needs a rolled slot fills addAttrType itself.
model::EquipEntity Preview(int64_t id, int32_t equipId) {
    model::EquipEntity piece;
    piece.Id = id;
    piece.equipId = equipId;
    piece.secondaryAttrType = {101, 102, 0, 0};
    piece.secondaryAttrValue = {5, 6, 0, 0};
    piece.addAttrType = {0, 0, 0, 0};
    return piece;
}

class EquipReplies : public nettest::GameReplyWorld {
protected:
    // Both arguments are captured by value, so the returned Fill can run after the caller's
    // temporaries are gone. With an empty rest the payload ends right after the text, which is the
    // shape of a refusal.
    static Fill TextThen(std::string text, Fill rest = {}) {
        return [text, rest](QvBuffer& out) {
            out.Write(text);
            if (rest) rest(out);
        };
    }
};

// One successful reply of each id, with the request it answers.
using nettest::ReplyCase;

// The same table feeds two opposite tests: broken forms of these replies must change nothing, and
// the whole forms must change the player record. A new entry therefore needs values that differ
// from what the player holds when its turn comes.
std::vector<ReplyCase> SuccessfulReplies() {
    auto text = [](std::string t, Fill rest) {
        return Fill([t, rest](QvBuffer& out) {
            out.Write(t);
            rest(out);
        });
    };
    // The state is turned into bytes here because the bag extension entry runs after this function
    // has returned. Its lambda holds a copy of the bytes, not a reference to this local.
    model::StateEntity state;
    state.equipBagExtendTimes = 2;
    QvBuffer stateBytes;
    state.WriteData(stateBytes, 20261231);
    const std::vector<uint8_t> stateRecord(stateBytes.Bytes().begin(), stateBytes.Bytes().end());
    return {
        {"dress", kDress,
         text("穿戴成功",
              [](QvBuffer& o) {
                  protocol::WriteDressRoleReply(o, {{1, 502, 1}, 0});
              })},
        {"refine", kXiLianStart,
         text("洗炼成功",
              [](QvBuffer& o) {
                  // The head carries new totals, not differences: coin 900, gold 40, 3 refining
                  // stones, and 2 as the piece's XiLianItemCount. The rolled piece follows
                  // directly after it.
                  protocol::WriteXiLianStartHead(o, {900, 40, 3, 2});
                  Preview(501, 10101).WriteData(o);
              }),
         [](QvBuffer& o) {
             protocol::WriteXiLianStart(o, {501, -1, -1, false});
         }},
        {"keep refine", kXiLianSave, text("保存成功", [](QvBuffer& o) { Preview(501, 10101).WriteData(o); }),
         [](QvBuffer& o) { protocol::WritePieceId(o, 501); }},
        {"lock", kLock,
         text("锁定成功",
              [](QvBuffer& o) {
                  // The flag is the new lock state and the id names the piece, so this reply needs
                  // no request beside it.
                  protocol::WritePieceFlag(o, {true, 502});
              })},
        {"store", kStorage,
         text("存入成功",
              [](QvBuffer& o) {
                  // False means the piece goes into storage; true would take it out.
                  protocol::WritePieceFlag(o, {false, 502});
              })},
        {"sell", kSell,
         text("出售成功",
              [](QvBuffer& o) {
                  // This is the coin total after the sale, which replaces the old one. The sold
                  // pieces and the changed item stacks follow in one MapRewardNet.
                  o.Write(int64_t{1300});
                  model::MapRewardNet sold;
                  sold.EquipEntitys.push_back(std::make_unique<model::EquipEntity>(Preview(502, 10201)));
                  sold.WriteDate(o, 0);
              })},
        {"baptize", kBaptize,
         text("洗练成功",
              [](QvBuffer& o) {
                  protocol::WriteBaptizeReply(o, {502, {{101, 9}}});
              })},
        {"enhance", kEnhance,
         text("强化成功",
              [](QvBuffer& o) {
                  // The pairs are level and failure count, one per part from part 1 on. Here part
                  // 1 is at level 3 with no failures and part 2 at level 1 with 2 failures; then
                  // come coin 700 and 5 enhancing items left.
                  protocol::WriteEnhanceReply(o, {{{3, 0}, {1, 2}}, 700, 5});
              }),
         [](QvBuffer& o) { protocol::WriteEnhance(o, 1); }},
        {"bag extension", kBagExtend,
         text("扩展成功",
              [stateRecord](QvBuffer& o) {
                  // The gold total comes first and the day state record after it, with no length
                  // between them.
                  o.Write(int64_t{20});
                  o.WriteData(stateRecord);
              })},
        {"sale rate", kSellRate,
         text("刷新成功",
              [](QvBuffer& o) {
                  protocol::WriteSellRateReply(o, {30, 46400.5, 120, 1});
              })},
    };
}

TEST_F(EquipReplies, SendersWriteTheirPayloadsAsLaidOut) {
    // Two payloads are spelled out byte by byte, so the byte order is pinned without the Bytes
    // helper. The lock is one flag byte and then the id with its lowest byte first, 08 down to 01.
    // The quality -2 goes out as FE FF FF FF, which shows that the field is signed and 32 bits
    // wide. The extension and sale rate requests have empty payloads.
    ExpectSent({
        {"wear", [] { return EquipRequests::onEquipDressRole(502, 1, 1); }, kDress,
         Bytes().I32(1).I64(502).I32(1).Get()},  // kind, piece, role
        {"refine", [] { return EquipRequests::onEquipXiLianStart(501, 2, -1, true); }, kXiLianStart,
         Bytes().I64(501).I32(2).I32(-1).Bool(true).Get()},
        {"keep refine", [] { return EquipRequests::onEquipXiLianSave(501); }, kXiLianSave,
         Bytes().I64(501).Get()},
        {"lock",
         [] { return EquipRequests::OnEquipLock(true, 0x0102030405060708); },
         kLock,
         {0x01, 0x08, 0x07, 0x06, 0x05, 0x04, 0x03, 0x02, 0x01}},
        {"take out of storage", [] { return EquipRequests::OnEquipStorage(true, 601); }, kStorage,
         Bytes().Bool(true).I64(601).Get()},
        {"sell a quality", [] { return EquipRequests::onEquipSell(0, 3); }, kSell,
         Bytes().I64(0).I32(3).Get()},
        {"sell other professions",
         [] { return EquipRequests::onEquipSell(0, -2); },
         kSell,
         {0, 0, 0, 0, 0, 0, 0, 0, 0xFE, 0xFF, 0xFF, 0xFF}},
        {"baptize", [] { return EquipRequests::OnEquipBaptize(502); }, kBaptize, Bytes().I64(502).Get()},
        {"enhance", [] { return EquipRequests::onEquipEnhance(7); }, kEnhance, Bytes().I64(7).Get()},
        {"bag extension", [] { return EquipRequests::onEquipBagExtend(); }, kBagExtend, {}},
        {"storage extension", [] { return EquipRequests::onEquipStorageExtend(); }, kStorageExtend, {}},
        {"sale rate", [] { return EquipRequests::onRefreshfEquipSellRate(); }, kSellRate, {}},
    });
}

// ConnectPeer is not called here, so there is no game connection, and the senders report that by
// returning false.
TEST_F(EquipReplies, SendersWithoutAGameConnectionSendNothing) {
    EXPECT_FALSE(EquipRequests::onEquipEnhance(1));
    EXPECT_FALSE(EquipRequests::onEquipBagExtend());
}

TEST_F(EquipReplies, ShortOrOverlongRepliesChangeNothing) {
    for (const ReplyCase& c : SuccessfulReplies()) {
        SCOPED_TRACE(c.name);
        // The helper compares the player record and the bag redraws. The two checks after it cover
        // what lies outside both: the rolled piece waiting on the refine screen and the refresh of
        // the hero in battle.
        ExpectBrokenRepliesChangeNothing(c.id, c.reply, c.request);
        EXPECT_EQ(xiuXing->XiLian_Aft_Equip, nullptr);
        EXPECT_EQ(battle->playerUpdates, 0);
    }
}

TEST_F(EquipReplies, WholeRepliesChangeThePlayer) {
    // The check above means something only if each whole reply does change the model.
    for (const ReplyCase& c : SuccessfulReplies()) {
        SCOPED_TRACE(c.name);
        // The snapshot is taken again for each case because all cases act on one player, and a
        // later reply starts from what the earlier ones left behind.
        const auto before = PlayerRecord();
        Deliver(c.id, c.reply, c.request);
        EXPECT_NE(PlayerRecord(), before);
    }
}

TEST_F(EquipReplies, TextWithoutSuccessShowsTheToastAndEndsTheReply) {
    // The sale and the two extensions are not in this list, since their replies read on past the
    // text; their own tests below show it. Enhancing has a second text that also applies its
    // fields, so it is tested apart as well.
    for (uint32_t id : {kDress, kXiLianStart, kXiLianSave, kLock, kStorage, kBaptize}) {
        SCOPED_TRACE(id);
        const auto before = PlayerRecord();
        Deliver(id, TextThen("灵石不足"), [](QvBuffer& o) {
            protocol::WriteXiLianStart(o, {501, -1, -1, false});
        });
        EXPECT_EQ(ToastText(), "灵石不足");
        EXPECT_EQ(PlayerRecord(), before);
    }
    // Checked once after the loop, so it covers all six refusals together.
    EXPECT_EQ(bag->FlushCount(), 0);
}

TEST_F(EquipReplies, WearingAPieceUpdatesThePartRedrawsItsSlotAndTheHero) {
    Deliver(kDress, TextThen("穿戴成功", [](QvBuffer& o) {
                protocol::WriteDressRoleReply(o, {{1, kLoose, 1}, 0});
            }));
    EXPECT_EQ(ToastText(), "穿戴成功");
    // Parts count from 1 while the equips array counts from 0: the fixture's worn piece sits in
    // equips[0], which is part 1. The loose piece belongs to part 2, so slot 2 is the one redrawn.
    EXPECT_EQ(Data().MainRoleEntity.getPartEquipId(2), kLoose);
    EXPECT_EQ(bag->FlushedParts(), std::vector<int32_t>{2});
    EXPECT_EQ(battle->playerUpdates, 1);
}

TEST_F(EquipReplies, FirstRefineLocksThePieceSetsBalancesAndCongratulatesAWantedSlot) {
    // The handler sends a lock request of its own during this test, and that needs a live
    // connection for the peer to record it.
    ConnectPeer();
    model::EquipEntity preview = Preview(kWorn, 10101);
    preview.addAttrType = {0, 0, 0, 0};
    // Slot 0 rolled a wanted row but is locked on the screen; slot 2 rolled it too.
    const int32_t row = 1;
    preview.addAttrType[0] = row;
    preview.addAttrType[2] = row;
    // Wanted rows are kept by equipId, 10101 for this piece, and a rolled slot matches when its
    // addAttrType equals a selected equipBaptizeId.
    pool->xiLianDic[10101] = {{.equipBaptizeId = row, .isSelected = true, .index = 0}};
    xiuXing->XiLianLockIndexs = {0};
    Deliver(kXiLianStart,
            TextThen("洗炼成功",
                     [&](QvBuffer& o) {
                         protocol::WriteXiLianStartHead(o, {900, 40, 3, 2});
                         preview.WriteData(o);
                     }),
            [](QvBuffer& o) {
                protocol::WriteXiLianStart(o, {kWorn, 0, -1, false});
            });
    EXPECT_EQ(Player().getCoin(), 900);
    EXPECT_EQ(Player().getGold(), 40);
    // SetUp adds a stack of the enhancing item but none of this one. The assertion ends the test
    // before the next line would dereference null if the reply had created no stack.
    ASSERT_NE(Data().getItemByItemId(model::SysBasicCfg::XiLianShiId), nullptr);
    EXPECT_EQ(Data().getItemByItemId(model::SysBasicCfg::XiLianShiId)->itemCount, 3);
    EXPECT_EQ(Data().getEquipById(kWorn)->XiLianItemCount, 2);
    // The rolled piece is parked on the refine screen as a preview. It stays there until a keep
    // reply takes it away.
    ASSERT_NE(xiuXing->XiLian_Aft_Equip, nullptr);
    EXPECT_EQ(xiuXing->XiLian_Aft_Equip->addAttrType[2], row);
    EXPECT_EQ(xiuXing->redraws.Count("FlushXiLian"), 1);
    EXPECT_TRUE(tip->IsShowing());
    EXPECT_EQ(tip->TitleText(), "恭喜");
    EXPECT_EQ(tip->Mode(), screens::TianChuangEnumType::Tips);
    // Finding the text at position 0 means that the content starts with it; what follows depends
    // on the row that was rolled.
    EXPECT_EQ(tip->ContentText().rfind("洗炼出", 0), 0u);
    // The piece had never been refined and was not locked: the lock goes out, naming the
    // piece's flag as it is (unlocked).
    const auto* lock = peer.WaitFor(kLock);
    ASSERT_NE(lock, nullptr);
    // Reading moves the packet's read offset and the peer's record is const, so the fields are
    // read from a copy, starting at the first payload byte after the header.
    transport::QvNwkPacket got = lock->Packet;
    got.SetReadOffset(transport::QvNwkPacket::_DataPos);
    EXPECT_FALSE(got.ReadBoolean());
    EXPECT_EQ(got.ReadInt64(), kWorn);

    // A second refine of the same piece sends no lock.
    tip->ClosePanelByMySelf(false);
    // With no wanted rows left, the same preview no longer calls for congratulations, so the
    // closed panel has to stay closed.
    pool->xiLianDic.clear();
    Deliver(kXiLianStart,
            TextThen("洗炼成功",
                     [&](QvBuffer& o) {
                         protocol::WriteXiLianStartHead(o, {800, 40, 2, 4});
                         preview.WriteData(o);
                     }),
            [](QvBuffer& o) {
                protocol::WriteXiLianStart(o, {kWorn, 0, -1, false});
            });
    EXPECT_EQ(Data().getEquipById(kWorn)->XiLianItemCount, 4);
    EXPECT_FALSE(tip->IsShowing());
    (void)peer.WaitFor(0xFFFFFFFF, std::chrono::milliseconds(100));
    // The wait above asks for an id that is not expected, which gives a stray second lock 100 ms
    // to arrive. The count of 1 is the lock sent after the first refine.
    EXPECT_EQ(peer.CountOf(kLock), 1u);
}

TEST_F(EquipReplies, KeepingARefineReplacesTheWornPieceAndRefreshesItsSlot) {
    // A waiting preview is put in place first, so the null check below proves that the reply
    // cleared it.
    xiuXing->XiLian_Aft_Equip = std::make_unique<model::EquipEntity>(Preview(kWorn, 10101));
    model::EquipEntity kept = Preview(kWorn, 10101);
    // The preview has no added attributes, so finding 40 on the worn piece shows that the piece
    // from the reply was stored and not the preview.
    kept.addAttrType = {1, 0, 0, 0};
    kept.addAttrValue = {40, 0, 0, 0};
    Deliver(kXiLianSave, TextThen("保存成功", [&](QvBuffer& o) { kept.WriteData(o); }),
            [](QvBuffer& o) { protocol::WritePieceId(o, kWorn); });
    EXPECT_EQ(xiuXing->XiLian_Aft_Equip, nullptr);
    EXPECT_EQ(Data().getEquipById(kWorn)->addAttrValue[0], 40);
    EXPECT_EQ(bag->FlushedParts(), std::vector<int32_t>{1});
    EXPECT_EQ(battle->playerUpdates, 1);
    EXPECT_EQ(xiuXing->redraws.Count("FlushXiLian"), 1);
}

TEST_F(EquipReplies, LockAndStorageRepliesActOnTheNamedPiece) {
    // The flag reply does not say where the piece lies, so the handler has to find it in storage
    // here and among the carried pieces in the next delivery.
    Deliver(kLock, TextThen("锁定成功", [](QvBuffer& o) { protocol::WritePieceFlag(o, {true, kStored}); }));
    EXPECT_TRUE(Data().getEquipByIdFromStorage(kStored)->IsILock);
    EXPECT_EQ(info->redraws.Count("Flush"), 1);
    Deliver(kLock, TextThen("锁定成功", [](QvBuffer& o) { protocol::WritePieceFlag(o, {true, kWorn}); }));
    EXPECT_TRUE(Data().getEquipById(kWorn)->IsILock);
    EXPECT_EQ(bag->FlushedParts(), std::vector<int32_t>{1});  // worn: its slot, not the whole bag

    Deliver(kStorage, TextThen("取出成功", [](QvBuffer& o) {
                protocol::WritePieceFlag(o, {true, kStored});
            }));
    ASSERT_NE(Data().getEquipById(kStored), nullptr);
    EXPECT_FALSE(Data().getEquipById(kStored)->IsInStorage);
    Deliver(kStorage, TextThen("存入成功", [](QvBuffer& o) {
                protocol::WritePieceFlag(o, {false, kLoose});
            }));
    ASSERT_NE(Data().getEquipByIdFromStorage(kLoose), nullptr);
    EXPECT_EQ(Data().getEquipById(kLoose), nullptr);
    // Four replies led to three whole redraws, as the lock on the worn piece redrew its slot
    // instead.
    EXPECT_EQ(bag->FlushCount(), 3);
}

TEST_F(EquipReplies, SaleSetsCoinAndStacksAndRemovesTheSoldPieces) {
    Deliver(kSell, TextThen("出售完成", [](QvBuffer& o) {
                o.Write(int64_t{1300});
                model::MapRewardNet sold;
                sold.EquipEntitys.push_back(std::make_unique<model::EquipEntity>(Preview(kLoose, 10201)));
                sold.Items.push_back(std::make_unique<model::ItemEntity>(model::SysBasicCfg::XiLianShiId, 4));
                sold.WriteDate(o, 0);
            }));
    EXPECT_EQ(ToastText(), "出售完成");  // the sale reads on whatever its text says
    // The player started with 1000, so 1300 shows that the value was set; adding it would have
    // given 2300.
    EXPECT_EQ(Player().getCoin(), 1300);
    EXPECT_EQ(Data().getEquipById(kLoose), nullptr);
    ASSERT_NE(Data().getItemByItemId(model::SysBasicCfg::XiLianShiId), nullptr);
    EXPECT_EQ(Data().getItemByItemId(model::SysBasicCfg::XiLianShiId)->itemCount, 4);
    EXPECT_EQ(sale->redraws.Count("FlushSell"), 1);
    EXPECT_EQ(bag->FlushCount(), 1);
}

TEST_F(EquipReplies, BaptizeSetsTheAttributesOfTheWornPieceAndRefreshesTheHero) {
    Deliver(kBaptize, TextThen("洗练成功", [](QvBuffer& o) {
                // The pairs arrive in the opposite order to the piece's slots. Values are matched
                // by attribute type, so 101 puts 9 in slot 0 and 102 puts 11 in slot 1.
                protocol::WriteBaptizeReply(o, {kWorn, {{102, 11}, {101, 9}}});
            }));
    EXPECT_EQ(Data().getEquipById(kWorn)->secondaryAttrValue[0], 9);
    EXPECT_EQ(Data().getEquipById(kWorn)->secondaryAttrValue[1], 11);
    EXPECT_EQ(baptize->redraws.Count("Flush"), 1);
    EXPECT_EQ(info->redraws.Count("Flush"), 1);
    EXPECT_EQ(bag->FlushedParts(), std::vector<int32_t>{1});
    EXPECT_EQ(battle->playerUpdates, 1);
}

TEST_F(EquipReplies, EnhanceAppliesLevelsOnSuccessAndOnTheRaisedRateText) {
    struct Case {
        const char* text;
        bool applied;
        bool refreshesHero;
    };
    // The raised-rate text is a failed attempt that still costs coin and items and updates the
    // levels, so its fields follow the text. The hero is refreshed after a success alone.
    const Case cases[] = {
        {"强化成功", true, true},
        {"强化失败,成功率上升", true, false},
        {"灵石不足", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        model::RoleEntity& role = Data().getMainRole();
        // Levels and failures are cleared because the earlier cases have set them, and a refused
        // case must be seen to leave them at 0.
        role.Enhances = {};
        role.EnhanceFails = {};
        battle->playerUpdates = 0;
        Deliver(kEnhance,
                TextThen(c.text,
                         [&](QvBuffer& o) {
                             if (c.applied) protocol::WriteEnhanceReply(o, {{{3, 0}, {1, 2}}, 700, 5});
                         }),
                [](QvBuffer& o) { protocol::WriteEnhance(o, 2); });
        EXPECT_EQ(ToastText(), c.text);
        // Index 1 is part 2, which the second pair {1, 2} sets to level 1 with 2 failures.
        EXPECT_EQ(role.Enhances[1], c.applied ? 1 : 0);
        EXPECT_EQ(role.EnhanceFails[1], c.applied ? 2 : 0);
        EXPECT_EQ(Player().getCoin(), c.applied ? 700 : 1000);
        EXPECT_EQ(Data().getItemByItemId(model::SysBasicCfg::EnHanceItemId)->itemCount, c.applied ? 5 : 7);
        EXPECT_EQ(battle->playerUpdates, c.refreshesHero ? 1 : 0);
        if (!c.applied) continue;
        // The refused case expects the starting coin and item count, so both are put back after a
        // case that has spent them.
        Player().setCoin(1000);
        Data().getItemByItemId(model::SysBasicCfg::EnHanceItemId)->itemCount = 7;
    }
}

TEST_F(EquipReplies, EnhanceReplyWithMorePartsThanTheRoleHasIsRefused) {
    // The refusal must cover the whole reply: coin 700 is in it too and may not be applied when
    // the list of parts is too long.
    const auto before = PlayerRecord();
    protocol::IdValues twelve(12, {5, 0});
    Deliver(kEnhance,
            TextThen("强化成功",
                     [&](QvBuffer& o) {
                         protocol::WriteEnhanceReply(o, {twelve, 700, 5});
                     }),
            [](QvBuffer& o) { protocol::WriteEnhance(o, 1); });
    EXPECT_EQ(PlayerRecord(), before);
    // Eleven is the whole role.
    protocol::IdValues eleven(11, {5, 0});
    Deliver(kEnhance,
            TextThen("强化成功",
                     [&](QvBuffer& o) {
                         protocol::WriteEnhanceReply(o, {eleven, 700, 5});
                     }),
            [](QvBuffer& o) { protocol::WriteEnhance(o, 1); });
    // Index 10 is the eleventh and last part, so a full list is read to its end.
    EXPECT_EQ(Data().getMainRole().Enhances[10], 5);
}

TEST_F(EquipReplies, EnhanceAllPassMovesAlongTheCycleAndAsksTheBattleForTheNextPart) {
    // Enhance_AllPart counts the parts still to do. It goes 3, 2, 1 and the pass ends with the
    // third reply, while the selected part moves 1, 4, 7, 2.
    xiuXing->Enhance_AllPart = 3;
    xiuXing->Is_Enhance_AllPart = true;
    auto reply = [&](int64_t part, const char* text) {
        Deliver(kEnhance,
                TextThen(text,
                         [&](QvBuffer& o) {
                             // Wrapping the text in a string_view compares characters; comparing
                             // the bare pointers would compare addresses. The level list is empty
                             // and 1000 and 7 are the starting totals, so the steps of the pass
                             // stay the thing under test.
                             if (std::string_view(text) != "灵石不足")
                                 protocol::WriteEnhanceReply(o, {{}, 1000, 7});
                         }),
                [part](QvBuffer& o) { protocol::WriteEnhance(o, part); });
    };
    ConnectPeer();
    reply(1, "强化成功");
    EXPECT_EQ(xiuXing->Enhance_AllPart, 2);
    EXPECT_EQ(xiuXing->Enhance_SelectPart, 4);
    // The battle sends the next part's request a moment later.
    EXPECT_EQ(peer.CountOf(kEnhance), 0u);
    // Moves the game time past the delay before the next request, which had not been sent when the
    // count above was taken.
    Advance(0.2);
    const auto* next = peer.WaitFor(kEnhance);
    ASSERT_NE(next, nullptr);
    transport::QvNwkPacket sent = next->Packet;
    sent.SetReadOffset(transport::QvNwkPacket::_DataPos);
    EXPECT_EQ(sent.ReadInt64(), 4);
    reply(4, "灵石不足");  // whatever the text says, the pass goes on
    EXPECT_EQ(xiuXing->Enhance_AllPart, 1);
    EXPECT_EQ(xiuXing->Enhance_SelectPart, 7);
    EXPECT_EQ(battle->enhanceParts, (std::vector<int32_t>{4, 7}));
    reply(7, "强化成功");  // the last part: the pass ends without asking for another
    EXPECT_FALSE(xiuXing->Is_Enhance_AllPart);
    // The selection still moves on to part 2 when the pass ends, but the battle is not asked to
    // enhance it.
    EXPECT_EQ(xiuXing->Enhance_SelectPart, 2);
    EXPECT_EQ(battle->enhanceParts.size(), 2u);
}

TEST(EnhanceCycle, VisitsEveryPartOnceAndSelectsNothingOutsideTheParts) {
    std::vector<int32_t> visited;
    int32_t part = 1;
    // Ten steps from part 1 must visit ten different parts and come back to 1, which proves a
    // single closed cycle and no shorter loop.
    for (int i = 0; i < 10; ++i) {
        visited.push_back(part);
        part = EquipRequests::NextEnhancePart(part);
    }
    EXPECT_EQ(visited, (std::vector<int32_t>{1, 4, 7, 2, 5, 9, 10, 3, 8, 6}));
    EXPECT_EQ(part, 1);
    // Part 11 exists in the role's arrays but not in the cycle, so it gives 0 like any other
    // outsider. The request carries the part in 64 bits, hence the value far beyond 32.
    for (int64_t outside : {int64_t{0}, int64_t{11}, int64_t{-1}, int64_t{1} << 40})
        EXPECT_EQ(EquipRequests::NextEnhancePart(outside), 0) << outside;
}

TEST_F(EquipReplies, ExtensionReadsTheDayStateAndKeepsWhatTheRecordDoesNotCarry) {
    // The record does not carry fastFightTimes. If the handler replaced the whole state instead of
    // reading into it, this 3 would be lost.
    Data().stateEntity.fastFightTimes = 3;
    model::StateEntity state;
    state.equipBagExtendTimes = 2;
    state.curBattleMap = 1003;
    for (uint32_t id : {kBagExtend, kStorageExtend}) {
        SCOPED_TRACE(id);
        // The text speaks of too little gold, and the fields are still read: the extension replies
        // do not depend on it.
        Deliver(id, TextThen("金币不足也照读", [&](QvBuffer& o) {
                    o.Write(int64_t{20});
                    state.WriteData(o, 20261231);
                }));
        EXPECT_EQ(Player().getGold(), 20);
        EXPECT_EQ(Data().stateEntity.equipBagExtendTimes, 2);
        EXPECT_EQ(Data().stateEntity.curBattleMap, 1003);
        EXPECT_EQ(Data().stateEntity.fastFightTimes, 3);
    }
    EXPECT_EQ(bag->FlushCount(), 2);
}

TEST_F(EquipReplies, SaleRateRefreshStoresTheRateAndItsNextTime) {
    Deliver(kSellRate, TextThen("刷新成功", [](QvBuffer& o) {
                protocol::WriteSellRateReply(o, {30, 46400.5, 120, 1});
            }));
    const model::StateEntity& state = Data().stateEntity;
    EXPECT_EQ(Player().getGold(), 30);
    // The four fields land in order: gold 30, the next refresh time, the rate 120 and the refresh
    // count 1.
    EXPECT_DOUBLE_EQ(state.NextRefreshfEquipSellRateTime, 46400.5);
    EXPECT_EQ(state.RefreshfEquipSellRate, 120);
    EXPECT_EQ(state.RefreshfEquipSellRateCount, 1);
    EXPECT_EQ(sale->redraws.Count("FlushSell"), 1);
}

}  // namespace
}  // namespace arpg::net
