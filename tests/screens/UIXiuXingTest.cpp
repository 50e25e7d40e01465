// The cultivation screen: the enhancement texts and the all-parts pass, the skill rows and
// preview, and the refining tab with its locks, preview and target pool, against a
// scripted game server.

#include "screens/UIXiuXing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "battle/SkillHandler.h"
#include "gamedata/EquipTables.h"
#include "gamedata/SkillTables.h"
#include "model/SkillEntity.h"
#include "platform/ui/Button.h"
#include "platform/ui/List.h"
#include "platform/ui/PageController.h"
#include "platform/ui/TextField.h"
#include "protocol/EquipMessages.h"
#include "screens/CultivationFixture.h"
#include "screens/UIEquipInfo.h"
#include "screens/UITipPanel.h"
#include "screens/UIXiLianPoolPanel.h"

namespace arpg::screens {
namespace {

using transport::QvNwkPacket;

constexpr uint32_t kEnhance = 100022, kRefine = 60007, kSave = 60008, kLock = 100019, kSkillUp = 3000002;
constexpr const char* kScreen = "UIXiuXing";
// 10103: a helmet of any profession with two refine slots, 3 stones and 100 coin a refine.
constexpr int32_t kTwoSlots = 10103;

std::function<void(QvNwkPacket&)> TextOnly(std::string text) {
    return [text](QvNwkPacket& out) { out.Write(text); };
}

// The first field of a request the server received (a copy reads from its start).
int64_t PartOf(QvNwkPacket request) {
    request.SetReadOffset(request.GetDataPos());
    protocol::MessageReader in(request);
    return in.ReadInt64();
}

class UIXiuXingTest : public CultivationTest {
protected:
    void OpenEnhance(int32_t part) {
        xiuXing->OpenPanel();
        xiuXing->Enhance_SelectPart = part;
        xiuXing->FlushEnhance();
    }
    // Answers enhance request `n` with `text` and waits for the screen to take it.
    void AnswerEnhance(size_t n, const std::string& text) {
        const int32_t before = xiuXing->Enhance_AllPart;
        const bool running = xiuXing->Is_Enhance_AllPart;
        const std::string toast = Toast();
        (void)AnswerNth(kEnhance, n, TextOnly(text), [&] {
            return xiuXing->Enhance_AllPart != before || xiuXing->Is_Enhance_AllPart != running ||
                   Toast() != toast;
        });
    }
    std::vector<int64_t> EnhancedParts() {
        std::vector<int64_t> parts;
        for (QvNwkPacket& request : Requests(kEnhance))
            parts.push_back(PartOf(request));
        return parts;
    }
};

TEST_F(UIXiuXingTest, EnhanceTextsFollowTheNextLevelsRow) {
    // Shipped rows: level 1 reaching 2 at 9500 + 500 per failure, effects 6 and 6 + 7.
    model::RoleEntity& role = Data().getMainRole();
    role.Enhances[4] = 1;
    role.EnhanceFails[4] = 3;
    SetStack(model::SysBasicCfg::EnHanceItemId, 1);
    OpenEnhance(5);
    EXPECT_EQ(Text(kScreen, "强化栏/成功率"), "成功率:110%");
    EXPECT_EQ(Text(kScreen, "强化前"), "强化等级:1");
    EXPECT_EQ(Text(kScreen, "强化后"), "强化等级:2");
    // A warrior's weapon raises the damage range: attribute 103 with 104 for its top.
    EXPECT_EQ(Text(kScreen, "强化前属性1"), UIXiuXing::AttrTexts(103, 6, 13).before);
    EXPECT_EQ(Text(kScreen, "强化后属性1"), UIXiuXing::AttrTexts(103, 6, 13).after);
    EXPECT_EQ(Text(kScreen, "强化栏/数量2"), "1/2");
    EXPECT_EQ(Text(kScreen, "强化栏/数量"), "10.00万/2000");
    const auto colour = [](std::string_view name) {
        return ui::Stage::Main().FindIn(kScreen, name)->GetColor();
    };
    EXPECT_EQ(colour("强化栏/数量2"), (ui::Color{1, 0, 0, 1}));
    EXPECT_EQ(colour("强化栏/数量"), (ui::Color{0, 1, 0, 1}));

    // At the top level the costs and the next line are empty.
    role.Enhances[4] = 15;
    xiuXing->FlushEnhance();
    EXPECT_EQ(Text(kScreen, "强化栏/成功率"), "");
    EXPECT_EQ(Text(kScreen, "强化后属性1"), "");
    EXPECT_EQ(Text(kScreen, "强化后"), "强化等级:16");
}

TEST_F(UIXiuXingTest, RateAndAttributeLinesKeepTheirFormats) {
    EXPECT_EQ(UIXiuXing::RateText(5000, 250, 2), "成功率:55%");
    EXPECT_EQ(UIXiuXing::RateText(5050, 500, 0), "成功率:50.5%");
    const UIXiuXing::AttrLines weapon = UIXiuXing::AttrTexts(103, 100, 0);
    EXPECT_EQ(weapon.before, "攻击: +87.80-285.36");
    EXPECT_EQ(weapon.after, "攻击: +0.00-0.00");
    // Any other attribute: no blank after the colon before, one after.
    const std::string hp = model::SysBasicCfg::getAttrName(101);
    const UIXiuXing::AttrLines life = UIXiuXing::AttrTexts(101, 100, 250);
    EXPECT_EQ(life.before, hp + ":+469.56");
    EXPECT_EQ(life.after, hp + ": +1173.90");
    EXPECT_EQ(UIXiuXing::PartAttr(2, 6), 108);
    EXPECT_EQ(UIXiuXing::PartAttr(3, 6), 102);
    EXPECT_EQ(UIXiuXing::PartAttr(1, 6), 105);
}

TEST_F(UIXiuXingTest, APassSendsTenRequestsInOrderWhateverTheRepliesSay) {
    OpenEnhance(9);
    ASSERT_TRUE(Tap(kScreen, "一轮按钮"));
    for (size_t n = 0; n < 10; ++n)
        AnswerEnhance(n, "金币不足");
    EXPECT_EQ(EnhancedParts(), (std::vector<int64_t>{9, 10, 3, 8, 6, 1, 4, 7, 2, 5}));
    EXPECT_FALSE(xiuXing->Is_Enhance_AllPart);
    EXPECT_EQ(xiuXing->Enhance_AllPart, 1);
    EXPECT_EQ(xiuXing->Enhance_SelectPart, 9);
    EXPECT_EQ(Toast(), "金币不足");

    // A single enhance after the pass does not chain or move the selection.
    ASSERT_TRUE(Tap(kScreen, "强化按钮"));
    AnswerEnhance(10, "金币不足");
    app.StepSeconds(0.5);
    EXPECT_EQ(Requests(kEnhance).size(), 11u);
    EXPECT_EQ(xiuXing->Enhance_SelectPart, 9);
}

TEST_F(UIXiuXingTest, APassEndsWhenItsRequestCannotGoOrTheScreenCloses) {
    OpenEnhance(1);
    ASSERT_TRUE(Tap(kScreen, "一轮按钮"));
    AnswerEnhance(0, "金币不足");
    ASSERT_TRUE(xiuXing->Is_Enhance_AllPart);
    // The screen closes before the next request goes: none goes, and the pass is over.
    xiuXing->ClosePanel();
    app.StepSeconds(0.5);
    EXPECT_EQ(Requests(kEnhance).size(), 1u);
    EXPECT_FALSE(xiuXing->Is_Enhance_AllPart);
    EXPECT_EQ(xiuXing->Enhance_AllPart, 0);

    // The connection drops between a reply and the next request.
    OpenEnhance(1);
    ASSERT_TRUE(Tap(kScreen, "一轮按钮"));
    AnswerEnhance(1, "金币不足");
    ASSERT_TRUE(xiuXing->Is_Enhance_AllPart);
    hub->DisconnectGameServer();
    ASSERT_TRUE(PumpUntil([&] { return !hub->HasGameConnection(); }));
    app.StepSeconds(0.5);
    EXPECT_FALSE(xiuXing->Is_Enhance_AllPart);
    EXPECT_EQ(xiuXing->Enhance_AllPart, 0);

    // Back online, a single enhance's reply does not carry the old pass on.
    ConnectPeer();
    const int32_t selected = xiuXing->Enhance_SelectPart;
    const size_t asked = battle->enhanceParts.size();
    ASSERT_TRUE(Tap(kScreen, "强化按钮"));
    AnswerEnhance(2, "金币不足");
    app.StepSeconds(0.5);
    EXPECT_EQ(battle->enhanceParts.size(), asked);
    EXPECT_EQ(xiuXing->Enhance_SelectPart, selected);
}

TEST_F(UIXiuXingTest, EnhanceSlotsShowTheirLevelsAndKeepAWornIdWithoutItsPiece) {
    model::RoleEntity& role = Data().getMainRole();
    role.Enhances[0] = 3;
    AddPiece(501, 10101);
    role.setPartEquipId(1, 501);
    role.setPartEquipId(4, 999);  // no such piece in the bag
    OpenEnhance(1);
    EXPECT_EQ(xiuXing->enhance_equips.at(1).Lv_Text->Text(), "+3");
    EXPECT_EQ(xiuXing->enhance_equips.at(1).equipUid, 501);
    EXPECT_EQ(xiuXing->enhance_equips.at(4).equipUid, 0);
    EXPECT_EQ(xiuXing->enhance_equips.at(4).Lv_Text->Text(), "+0");
    EXPECT_EQ(role.getPartEquipId(4), 999);
    // A tap on a slot selects its part.
    ASSERT_TRUE(xiuXing->enhance_equips.at(7).obj->Tap());
    EXPECT_EQ(xiuXing->Enhance_SelectPart, 7);
}

// ---------------------------------------------------------------- skills

TEST_F(UIXiuXingTest, SkillRowsShowLevelsCostsAndUpgradeWhenBothCostsAreHeld) {
    // The warrior's basic attack 1001 costs skill books 500003 × level.
    Data().skillEntities.push_back(std::make_unique<model::SkillEntity>(1001, 2));
    SetStack(500003, 1);
    xiuXing->OpenPanel();
    ASSERT_TRUE(Tap(kScreen, "技能按钮"));
    UISkillItem& row = **xiuXing->skill_listObj.At(0);
    EXPECT_EQ(row.skillId, 1001);
    EXPECT_EQ(row.lv->Text(), "LV.2");
    EXPECT_EQ(row.costItem2_Text->Text(), "[color=#FF0000]1[/color]/2");  // "2" shows the first item
    EXPECT_TRUE(row.costItem2_Text->Visible());
    EXPECT_FALSE(row.costItem1_Text->Visible());
    EXPECT_FALSE(row.btnObj->Enabled());
    row.OnUpSkill();
    EXPECT_EQ(Toast(), "技能书不足,无法升级");
    EXPECT_TRUE(Requests(kSkillUp).empty());

    SetStack(500003, 2);
    xiuXing->FlushSkill();
    EXPECT_EQ(row.costItem2_Text->Text(), "[color=#33CC66]2[/color]/2");
    EXPECT_TRUE(row.btnObj->Enabled());
    app.StepSeconds(0.2);
    ASSERT_TRUE(row.btnObj->Tap());
    EXPECT_EQ(peer.WaitForCount(kSkillUp, 1), 1u);
    // A second tap within 100 ms sends nothing more.
    ASSERT_TRUE(row.btnObj->Tap());
    app.StepSeconds(0.2);
    EXPECT_EQ(Requests(kSkillUp).size(), 1u);

    // An unlearned skill: level 0, no costs, no upgrade.
    UISkillItem& unlearned = **xiuXing->skill_listObj.At(1);
    EXPECT_EQ(unlearned.lv->Text(), "LV.0");
    EXPECT_FALSE(unlearned.btnObj->Enabled());
    EXPECT_FALSE(unlearned.costItem2_Text->Visible());
}

TEST_F(UIXiuXingTest, TheDescriptionCountsEveryBonusLevel) {
    // Bonuses for the skill itself and for all skills of each profession, whatever the role's.
    Data().skillEntities.push_back(std::make_unique<model::SkillEntity>(1001, 2));
    model::RoleAttribute& attribute = Data().getMainRole().getAttribute();
    attribute.addSkill(1001, 1);
    attribute.addSkill(1000, 1);
    attribute.addSkill(3000, 2);
    xiuXing->OpenPanel();
    ASSERT_TRUE(Tap(kScreen, "技能按钮"));
    UISkillItem& row = **xiuXing->skill_listObj.At(0);
    EXPECT_EQ(row.lv->Text(), "LV.2+4");
    const auto* cfg = gamedata::Skill_CfgDBModel::Instance().Get(1001);
    ASSERT_NE(cfg, nullptr);
    battle::SkillHandler* script = battle::SkillHandlerManager::getInstance().getSkillHandler(cfg->ScriptId);
    ASSERT_NE(script, nullptr);
    EXPECT_EQ(row.desc_Text->Text(), script->GetSkillDesc(6));
}

TEST_F(UIXiuXingTest, ThePreviewShowsAtLeastTwentyLevelsFromTheSkillsLevel) {
    const int32_t made = xiuXing->showSkill_listObj.Count();  // the table's highest level
    ASSERT_GT(made, 0);
    Data().skillEntities.push_back(std::make_unique<model::SkillEntity>(1001, 6));
    xiuXing->ShowSkillInfo(1001);
    EXPECT_TRUE(xiuXing->SkillInfoObj->Visible());
    const int32_t rows = std::max(UIXiuXing::kPreviewRows, std::min(6 + 19, made));
    EXPECT_EQ(xiuXing->showSkill_listObj.Count(), rows);
    EXPECT_EQ(xiuXing->showSkill_list->ScrollIndex(), 5);
    EXPECT_EQ(xiuXing->showSkill_listObj.At(0)->lv_Text->Text(), "LV.1");
    EXPECT_EQ(xiuXing->showSkill_listObj.At(rows - 1)->lv_Text->Text(), "LV." + std::to_string(rows));
    // Not learned: twenty levels from the first.
    xiuXing->ShowSkillInfo(1002);
    EXPECT_EQ(xiuXing->showSkill_listObj.Count(), UIXiuXing::kPreviewRows);
    EXPECT_EQ(xiuXing->showSkill_list->ScrollIndex(), 0);
    xiuXing->CloseSkillInfo();
    EXPECT_FALSE(xiuXing->SkillInfoObj->Visible());
}

// ---------------------------------------------------------------- refining

class XiLianTest : public UIXiuXingTest {
protected:
    void SetUp() override {
        UIXiuXingTest::SetUp();
        row = gamedata::equipCfgDBModel::Instance().Get(kTwoSlots);
        ASSERT_NE(row, nullptr);
        const gamedata::RefineList list = row->dic.find(kWarrior);
        ASSERT_GE(list.size(), 3u);
        first = list[0]->Id;
        second = list[1]->Id;
        third = list[2]->Id;
        AddPiece(601, kTwoSlots, {{first, 95}, {second, 40}});
        AddPiece(602, kTwoSlots, {{first, 10}, {second, 10}});
        xiuXing->OpenXiLianPanel();
    }
    // Answers refine request `n` with a preview of `pieceId` whose slots roll `rolled`.
    void AnswerRefine(size_t n, int64_t pieceId, std::array<int32_t, 4> rolled) {
        model::EquipEntity preview = *Data().getEquipById(pieceId);
        preview.addAttrType = rolled;
        preview.addAttrValue = {50, 50, 0, 0};
        const size_t redraws = size_t(xiuXing->redraws.Count("FlushXiLian"));
        (void)AnswerNth(
            kRefine, n,
            [&](QvNwkPacket& out) {
                out.Write(std::string("洗炼成功"));
                protocol::WriteXiLianStartHead(out, {90000, 10, 37, 3});
                preview.WriteData(out);
            },
            [&] { return size_t(xiuXing->redraws.Count("FlushXiLian")) > redraws; });
    }
    std::vector<int32_t> LocksSent(size_t n) {
        QvNwkPacket request = Requests(kRefine).at(n);
        request.SetReadOffset(request.GetDataPos());
        protocol::MessageReader in(request);
        const protocol::XiLianStartRequest asked = protocol::ReadXiLianStart(in);
        return {int32_t(asked.pieceId), asked.lock1, asked.lock2};
    }

    const gamedata::equipCfgEntity* row = nullptr;
    int32_t first = 0, second = 0, third = 0;
};

TEST_F(XiLianTest, LocksMultiplyTheStonesAndGoInTheOrderTheyWereSet) {
    ASSERT_TRUE(xiuXing->XiLianSelect(601));
    const auto stones = [&] { return Text(kScreen, "n15/洗练消耗数量"); };
    EXPECT_EQ(stones(), "洗练石消耗:40/" + std::to_string(row->washStoneCost));
    UIXiLianItem& row0 = **xiuXing->XiLian_Pre_ListObj.At(0);
    UIXiLianItem& row1 = **xiuXing->XiLian_Pre_ListObj.At(1);
    ASSERT_TRUE(row1.lockObj->Tap());
    EXPECT_EQ(stones(), "洗练石消耗:40/" + std::to_string(row->washStoneCost * 2));
    ASSERT_TRUE(row0.lockObj->Tap());
    EXPECT_EQ(stones(), "洗练石消耗:40/" + std::to_string(row->washStoneCost * 4));
    EXPECT_EQ(row0.type, XiLianItemType::Lock);
    EXPECT_EQ(row1.type, XiLianItemType::Lock);
    xiuXing->XiLianLock(2);  // a third lock is refused
    EXPECT_EQ(xiuXing->XiLianLockIndexs, (std::vector<int32_t>{1, 0}));
    ASSERT_TRUE(Tap(kScreen, "n15/洗练按钮"));
    EXPECT_EQ(peer.WaitForCount(kRefine, 1), 1u);
    EXPECT_EQ(LocksSent(0), (std::vector<int32_t>{601, 1, 0}));
    // Unlocking one brings the toggles back.
    ASSERT_TRUE(row1.lockObj->Tap());
    EXPECT_EQ(xiuXing->XiLianLockIndexs, (std::vector<int32_t>{0}));
    EXPECT_EQ(row1.type, XiLianItemType::UnLock);
}

TEST_F(XiLianTest, TwoLockedRowsLeaveTheOthersWithoutAToggle) {
    AddPiece(603, 10104, {{first, 30}, {second, 30}, {third, 30}});
    ASSERT_TRUE(xiuXing->XiLianSelect(603));
    xiuXing->XiLianLock(0);
    xiuXing->XiLianLock(2);
    EXPECT_EQ((*xiuXing->XiLian_Pre_ListObj.At(1))->type, XiLianItemType::None);
    EXPECT_FALSE((*xiuXing->XiLian_Pre_ListObj.At(1))->lockObj->Visible());
    // Another piece starts without locks.
    ASSERT_TRUE(xiuXing->XiLianSelect(601));
    EXPECT_TRUE(xiuXing->XiLianLockIndexs.empty());
}

TEST_F(XiLianTest, ThePreviewBelongsToItsPieceAndIsSavedOnlyForIt) {
    // Nothing is sent without a piece.
    ASSERT_TRUE(Tap(kScreen, "n15/洗练按钮"));
    ASSERT_TRUE(Tap(kScreen, "n15/保存按钮"));
    app.StepSeconds(0.2);
    EXPECT_TRUE(Requests(kRefine).empty());
    EXPECT_TRUE(Requests(kSave).empty());

    ASSERT_TRUE(xiuXing->XiLianSelect(601));
    ASSERT_TRUE(Tap(kScreen, "n15/保存按钮"));  // no preview yet
    ASSERT_TRUE(Tap(kScreen, "n15/洗练按钮"));
    AnswerRefine(0, 601, {third, second, 0, 0});
    ASSERT_NE(xiuXing->SelectedPreview(), nullptr);
    EXPECT_TRUE((*xiuXing->XiLian_Aft_ListObj.At(0))->obj->Visible());
    EXPECT_NE(Text(kScreen, "n15/洗练战力"), "洗练战力:");

    // Another piece shows no preview and does not save the first one's.
    ASSERT_TRUE(xiuXing->XiLianSelect(602));
    EXPECT_EQ(xiuXing->SelectedPreview(), nullptr);
    EXPECT_FALSE((*xiuXing->XiLian_Aft_ListObj.At(0))->obj->Visible());
    EXPECT_EQ(Text(kScreen, "n15/洗练战力"), "洗练战力:");
    ASSERT_TRUE(Tap(kScreen, "n15/保存按钮"));
    app.StepSeconds(0.2);
    EXPECT_TRUE(Requests(kSave).empty());

    ASSERT_TRUE(xiuXing->XiLianSelect(601));
    EXPECT_TRUE((*xiuXing->XiLian_Aft_ListObj.At(0))->obj->Visible());
    ASSERT_TRUE(Tap(kScreen, "n15/保存按钮"));
    ASSERT_EQ(peer.WaitForCount(kSave, 1), 1u);
    QvNwkPacket save = Requests(kSave).at(0);
    EXPECT_EQ(PartOf(save), 601);
}

TEST_F(XiLianTest, TheCongratulationNamesTheLowestMarkedUnlockedSlot) {
    ASSERT_TRUE(xiuXing->XiLianSelect(601));
    auto* pool = UIXiLianPoolPanel::Instance();
    pool->OpenPanel(kTwoSlots);
    // Mark the refine rows `first` and `third` by their rows in the pool.
    const gamedata::RefineList list = row->dic.find(kWarrior);
    for (int32_t k = 0; k < std::ssize(list); ++k) {
        if (list[size_t(k)]->Id == first || list[size_t(k)]->Id == third) (*pool->_listObj.At(k))->OnClick();
    }
    pool->ClosePanel();
    EXPECT_TRUE(pool->IsHaveXiLianId(kTwoSlots, first));
    EXPECT_FALSE(pool->IsHaveXiLianId(kTwoSlots, second));

    // Slot 0 is locked: its mark does not count; slot 1's does.
    xiuXing->XiLianLock(0);
    ASSERT_TRUE(Tap(kScreen, "n15/洗练按钮"));
    AnswerRefine(0, 601, {first, third, 0, 0});
    auto* tip = UITipPanel::Instance();
    EXPECT_TRUE(tip->IsShown());
    EXPECT_EQ(tip->TitleText(), "恭喜");
    EXPECT_EQ(tip->ContentText(), "洗炼出" + model::EquipEntity::GetExtString(third, 100).value_or("?"));
    tip->ClosePanelByMySelf(false);

    // Nothing marked on an unlocked slot: no tip.
    ASSERT_TRUE(Tap(kScreen, "n15/洗练按钮"));
    AnswerRefine(1, 601, {first, second, 0, 0});
    EXPECT_FALSE(tip->IsShown());
}

TEST_F(XiLianTest, PoolMarksBelongToTheKindOfPiece) {
    auto* pool = UIXiLianPoolPanel::Instance();
    ASSERT_TRUE(xiuXing->XiLianSelect(601));
    ASSERT_TRUE(Tap(kScreen, "n15/详情按钮"));
    ASSERT_TRUE(pool->IsShown());
    ASSERT_TRUE(BackdropShown());
    ASSERT_GT(pool->_listObj.Count(), 1);
    (*pool->_listObj.At(1))->OnClick();
    pool->ClosePanel();
    EXPECT_FALSE(BackdropShown());
    EXPECT_EQ(pool->_listObj.Count(), 0);
    // The other piece of the same kind shows the mark again.
    ASSERT_TRUE(xiuXing->XiLianSelect(602));
    ASSERT_TRUE(Tap(kScreen, "n15/详情按钮"));
    EXPECT_TRUE((*pool->_listObj.At(1))->isSelect);
    EXPECT_FALSE((*pool->_listObj.At(0))->isSelect);
    EXPECT_EQ((*pool->_listObj.At(1))->controller->SelectedIndex(), 1);
}

TEST_F(XiLianTest, APieceWhoseRowIsGoneSaysSoAndStopsTheRefresh) {
    ASSERT_TRUE(xiuXing->XiLianSelect(601));
    const std::string part = Text(kScreen, "n15/类型");
    Data().getEquipById(601)->equipId = 99999;
    xiuXing->FlushXiLian();
    EXPECT_EQ(Toast(), "配置数据错误");
    EXPECT_EQ(Text(kScreen, "n15/类型"), part);
}

TEST_F(XiLianTest, TheListFiltersTheBagAndTheWornViewListsEveryWornPiece) {
    AddPiece(604, 10513);  // a weapon with refine slots
    AddPiece(605, 10101);  // no refine slot: never listed
    Data().getMainRole().setPartEquipId(5, 604);
    const auto listed = [&] {
        std::vector<int64_t> ids;
        for (int32_t k = 0; k < xiuXing->bags.Count(); ++k)
            ids.push_back(xiuXing->bags.At(k)->equipUid);
        return ids;
    };
    EXPECT_EQ(listed(), (std::vector<int64_t>{601, 602}));
    ASSERT_TRUE(Tap(kScreen, "n31/武器按钮"));
    EXPECT_TRUE(listed().empty());  // the weapon is worn
    ASSERT_TRUE(xiuXing->XiLianSelect(601));
    ASSERT_TRUE(Tap(kScreen, "换页面按钮"));
    EXPECT_EQ(listed(), (std::vector<int64_t>{604}));
    EXPECT_EQ(xiuXing->XiLian_EquipId, 0);
    EXPECT_EQ(xiuXing->equipPartSelectedController->SelectedIndex(), 1);
    // A tap on a listed piece selects it.
    ASSERT_TRUE(xiuXing->bags.At(0)->obj->Tap());
    EXPECT_EQ(xiuXing->XiLian_EquipId, 604);
    EXPECT_FALSE(xiuXing->XiLianSelect(605));
}

TEST_F(XiLianTest, TheDetailPopupsRefineButtonOpensTheTabOnItsPieceInItsView) {
    AddPiece(604, 10513);
    Data().getMainRole().setPartEquipId(5, 604);
    auto* info = UIEquipInfo::Instance();
    ASSERT_NE(info, nullptr);
    xiuXing->ClosePanel();
    struct Case {
        int64_t piece;
        bool worn;
    };
    for (const Case c : {Case{604, true}, Case{601, false}}) {
        SCOPED_TRACE(c.piece);
        info->Show(Data().getEquipById(c.piece), c.worn);
        ASSERT_TRUE(Tap("UIEquipInfo", "洗炼按钮"));
        EXPECT_FALSE(info->IsShown());
        EXPECT_TRUE(xiuXing->IsShown());
        EXPECT_EQ(xiuXing->XiLian_EquipId, c.piece);
        EXPECT_EQ(xiuXing->XiLianisEquiped, c.worn);
        EXPECT_EQ(xiuXing->equipPartSelectedController->SelectedIndex(), c.worn ? 1 : 0);
        xiuXing->ClosePanel();
    }
}

}  // namespace
}  // namespace arpg::screens
