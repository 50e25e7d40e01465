// The older equipment and role panels: what each shows and sends once something opens it.

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "EquipRows.h"
#include "HubFixture.h"
#include "gamedata/EquipTables.h"
#include "gamedata/ItemTables.h"
#include "model/EquipEntity.h"
#include "model/GamePlayer.h"
#include "model/RoleAttribute.h"
#include "model/UserData.h"
#include "platform/engine/World.h"
#include "platform/ui/List.h"
#include "platform/ui/Loader.h"
#include "platform/ui/Panel.h"
#include "platform/ui/TextField.h"
#include "protocol/MessageReader.h"
#include "screens/EliteMapRewardItem.h"
#include "screens/UIEliteMapFailPanel.h"
#include "screens/UIEquipAttrList.h"
#include "screens/UIEquipBaptize.h"
#include "screens/UIEquipGodCreateCheck.h"
#include "screens/UIEquipIcon.h"
#include "screens/UIEquipOpCheck.h"
#include "screens/UIEquipSelectIcon.h"
#include "screens/UIEquipStrength.h"
#include "screens/UIRole.h"
#include "screens/UIRoleMoreInfo.h"
#include "screens/UIRoleReincarnationCheck.h"
#include "screens/UIShowInfoPanel.h"

namespace arpg::screens {
namespace {

// The sell test opens its panel with UIEquipOpCheck::kSellMessage but collects the requests under
// this number, so the two have to be equal for a sale to be seen.
constexpr uint32_t kSell = 100013;
// The sell test also passes this number, written out, as an operation that must add nothing to
// Sales().
constexpr uint32_t kBaptize = 100021;
constexpr uint32_t kEnhance = 100022;

// Fixture over the hub with two small tables: two pieces of equipment and one item. Tests wake a
// panel with Make, put pieces into the player's data with AddPiece, and then compare the panel's
// texts and the requests the server received.
class OlderPanels : public HubTest {
protected:
    void SetUp() override {
        HubTest::SetUp();
        // The third value is the part, 1 for the helmet and 2 for the ring; the strengthen test
        // expects that 2 in its request. The fifth is the level, so the helmet's 12 shows as
        // "Lv.12" in the reward row.
        assets_.WriteTable("equipCfg", equiprows::Table({equiprows::Row(20003, "中盔", 1, 3, 12, 0, 30),
                                                         equiprows::Row(20005, "极戒", 2, 5, 40, 0, 50)}));
        // Loading has to follow the write, because the tests look up 20003 and 20005 in the loaded
        // model.
        gamedata::equipCfgDBModel::Instance().LoadData();
        // Columns are matched by tabs: the run of three after the price 10 stands for an empty
        // DropLimit and an empty containItem. Dropping one of them would shift the icon and what
        // follows it into the wrong column.
        assets_.WriteTable(
            "itemCfg",
            {"Id\tname\titemType\tlevelLimit\tprofLimit\tprice\tDropLimit\tcontainItem\ticon\tdesc\t"
             "quality\tiNotShow",
             "700001\t回春丹\t1\t0\t0\t10\t\t\thcd\t回复生命\t1\t0"});
        gamedata::itemCfgDBModel::Instance().LoadData();
    }

    // Creates an object named after the panel and adds the panel to it, which must leave it bound
    // but hidden. The checks are EXPECT because a gtest ASSERT returns without a value and cannot
    // be used in a function that returns a reference.
    template <typename Panel>
    static Panel& Make() {
        auto& panel = engine::World::Create(std::string(Panel::kName)).template Add<Panel>();
        EXPECT_TRUE(panel.IsBound());
        EXPECT_FALSE(panel.IsShown());
        return panel;
    }
    // Decodes the sell requests received so far into pairs whose first value is the piece's id.
    // Tests compare the whole list, so a stray or repeated sale fails them as well.
    std::vector<std::pair<int64_t, int32_t>> Sales() { return equiprows::Sales(Received(kSell)); }
    // Appends a piece to the player's equipment and returns a reference to it. The list holds
    // pointers, so adding further pieces does not move this one, but the reference must not be
    // used once the list is cleared.
    static model::EquipEntity& AddPiece(int64_t id, int32_t equipId) {
        auto piece = std::make_unique<model::EquipEntity>();
        piece->Id = id;
        piece->equipId = equipId;
        auto& pieces = model::UserData::Instance()->GamePlayer->getPlayerData().equipEntities;
        pieces.push_back(std::move(piece));
        return *pieces.back();
    }
};

// Follows one panel through several openings. The sales add up over the whole test, so each later
// comparison also covers the steps before it.
TEST_F(OlderPanels, TheOperationCheckSellsItsPieceOncePerOpeningAndNothingElse) {
    auto& check = Make<UIEquipOpCheck>();
    check.OpenPanel("回收", "确定回收该装备?", 5001, UIEquipOpCheck::kSellMessage);
    EXPECT_TRUE(check.IsShown());
    EXPECT_EQ(TextIn(UIEquipOpCheck::kName, "打造"), "回收");
    EXPECT_EQ(TextIn(UIEquipOpCheck::kName, "条件"), "确定回收该装备?");
    ASSERT_TRUE(Tap(UIEquipOpCheck::kName, "n137"));
    EXPECT_FALSE(check.IsShown());
    check.OnBuy();  // confirmed again after the same opening
    EXPECT_EQ(Sales(), (std::vector<std::pair<int64_t, int32_t>>{{5001, 0}}));

    struct Case {
        const char* what;
        int64_t id;
        uint32_t proto;
    };
    // Two reasons for a confirm to sell nothing: the opening was for a different message, or its
    // piece id is 0. The panel must still close in both, and the count of sales stays at the 1
    // from piece 5001.
    const Case others[] = {{"another operation", 5002, 100021},
                           {"no piece", 0, UIEquipOpCheck::kSellMessage}};
    for (const Case& c : others) {
        SCOPED_TRACE(c.what);
        check.OpenPanel("操作", "", c.id, c.proto);
        check.OnBuy();
        EXPECT_FALSE(check.IsShown());
    }
    EXPECT_EQ(Sales().size(), 1u);

    check.OpenPanel("回收", "", 5003, UIEquipOpCheck::kSellMessage);  // a new opening sends again
    ASSERT_TRUE(Tap(UIEquipOpCheck::kName, "关闭"));                  // closing is no confirm
    check.OpenPanel("回收", "", 5003, UIEquipOpCheck::kSellMessage);
    check.OnBuy();
    // Piece 5003 was opened twice, closed once and confirmed once, so it appears a single time
    // after 5001.
    EXPECT_EQ(Sales(), (std::vector<std::pair<int64_t, int32_t>>{{5001, 0}, {5003, 0}}));
}

// These panels report their result through isOnClick instead of a request: the confirm button sets
// it, while opening and cancelling must leave it false.
TEST_F(OlderPanels, ConfirmationsThatSendNothingCloseAndMarkThemselvesConfirmed) {
    auto& reincarnation = Make<UIRoleReincarnationCheck>();
    reincarnation.OpenPanel();
    EXPECT_EQ(TextIn(UIRoleReincarnationCheck::kName, "描述"), UIRoleReincarnationCheck::kCostText);
    EXPECT_EQ(reincarnation._listObj.Count(), 4);
    EXPECT_FALSE(reincarnation.isOnClick);
    ASSERT_TRUE(Tap(UIRoleReincarnationCheck::kName, "n137"));
    EXPECT_TRUE(reincarnation.isOnClick);
    EXPECT_FALSE(reincarnation.IsShown());
    // Opening again has to clear the flag left by the confirm above; otherwise the cancel through
    // n148 would still read as confirmed.
    reincarnation.OpenPanel();
    EXPECT_FALSE(reincarnation.isOnClick);
    ASSERT_TRUE(Tap(UIRoleReincarnationCheck::kName, "n148"));
    EXPECT_FALSE(reincarnation.isOnClick);
    EXPECT_FALSE(reincarnation.IsShown());

    auto& godForge = Make<UIEquipGodCreateCheck>();
    // Shown through its layout panel directly, so this part covers the confirm button alone and
    // not an opening.
    godForge.panel->Show();
    ASSERT_TRUE(Tap(UIEquipGodCreateCheck::kName, "n137"));
    EXPECT_TRUE(godForge.isOnClick);
    EXPECT_FALSE(godForge.IsShown());

    // The plain notices only open and close.
    auto& failed = Make<UIEliteMapFailPanel>();
    // Both widgets must close the notice, so it is opened afresh for each of them.
    for (const char* close : {"关闭", "n137"}) {
        failed.OpenPanel();
        EXPECT_TRUE(failed.IsShown());
        ASSERT_TRUE(Tap(UIEliteMapFailPanel::kName, close));
        EXPECT_FALSE(failed.IsShown());
    }
    auto& info = Make<UIShowInfoPanel>();
    info.OpenPanel();
    ASSERT_TRUE(Tap(UIShowInfoPanel::kName, "n135"));
    EXPECT_FALSE(info.IsShown());
    EXPECT_TRUE(Sales().empty());
}

TEST_F(OlderPanels, ARewardRowShowsTheMarkOfItsQualityOnlyAndAnItemWithoutFrame) {
    // The row keeps pointers to widgets of this layout, so the layout must outlive it. Declared
    // first, it is destroyed last.
    std::unique_ptr<ui::Panel> layout = ui::Panel::Load("Older/EliteMapRewardItem");
    EliteMapRewardItem row(layout->Root());
    const auto* ring = gamedata::equipCfgDBModel::Instance().Get(20005);
    const auto* helmet = gamedata::equipCfgDBModel::Instance().Get(20003);
    const auto* potion = gamedata::itemCfgDBModel::Instance().Get(700001);
    // An ASSERT, because the three rows are dereferenced below and a failed lookup has to stop the
    // test here.
    ASSERT_TRUE(ring && helmet && potion);

    row.Show(*ring, 1);  // a mark left from a better quality must go
    row.Show(*helmet, 2);
    // Showing the ring first lights another mark; after the helmet only index 2 may be visible,
    // which proves that Show turns the old mark off as well as the new one on.
    for (int k = 0; k < EliteMapRewardItem::kQualities; ++k)
        EXPECT_EQ(row.qualityObjs[size_t(k)]->Visible(), k == 2) << k;
    EXPECT_TRUE(row.qualityObj->Visible());
    EXPECT_EQ(row.lvText->Text(), "Lv.12");
    EXPECT_EQ(row.name->Text(), "中盔");
    EXPECT_EQ(row.itemCount->Text(), "X2");
    EXPECT_EQ(row.image->Url(), helmet->GetUrl());

    // The item goes into the same row that just held a helmet, so the quality frame has to be
    // hidden actively, not merely left unset.
    row.Show(*potion, 5);
    EXPECT_FALSE(row.qualityObj->Visible());
    EXPECT_EQ(row.name->Text(), "回春丹");
    EXPECT_EQ(row.itemCount->Text(), "X5");
    EXPECT_EQ(row.image->Url(), potion->GetUrl());

    row.Ushow();
    // A braced list in a range-for needs one element type, hence the casts to ui::Widget* on the
    // more specific widget pointers.
    for (ui::Widget* w :
         {static_cast<ui::Widget*>(row.name), static_cast<ui::Widget*>(row.image), row.qualityObj,
          static_cast<ui::Widget*>(row.itemCount), static_cast<ui::Widget*>(row.lvText)})
        EXPECT_FALSE(w->Visible()) << w->Name();
}

// The expected lines come from the same GetShowList call, with the player's level and the flag
// true, so the test pins which list the panel shows and not the wording of its lines.
TEST_F(OlderPanels, TheRoleDetailsListTheAttributesWithRatesUpToAHundredLines) {
    auto& details = Make<UIRoleMoreInfo>();
    model::RoleAttribute attributes;
    attributes.add(101, int64_t{500});
    attributes.add(102, int64_t{40});
    details.OpenPanel(attributes);
    EXPECT_TRUE(details.IsShown());
    const std::vector<std::string> lines =
        attributes.GetShowList(model::UserData::Instance()->GamePlayer->getLevel(), true);
    // Without this an empty list would let the comparison below pass with nothing compared.
    ASSERT_FALSE(lines.empty());
    ASSERT_EQ(details._listObj.Count(), int32_t(lines.size()));
    for (int32_t i = 0; i < int32_t(lines.size()); ++i)
        EXPECT_EQ(details._listObj.At(i)->Text(), lines[size_t(i)]);

    TextRows& rows = details._listObj;
    // 150 lines go in and the limit cuts them to 100; the rows shown by the opening above are
    // replaced, not added to.
    rows.Fill(std::vector<std::string>(150, "攻击:1"), UIRoleMoreInfo::kMaxLines);
    EXPECT_EQ(rows.Count(), 100);
    ASSERT_TRUE(Tap(UIRoleMoreInfo::kName, "n117"));
    EXPECT_FALSE(details.IsShown());
}

// The list stands alone here, without a panel or a piece in the player's data, so it needs its row
// template set by hand before anything is shown.
TEST_F(OlderPanels, AnAttributeListShowsOneRowPerLineOfThePiecesAttributes) {
    ui::List list("gezi2");
    list.SetRowTemplate("Older/AttrLine");
    UIEquipAttrList attrs(list);
    model::EquipEntity piece;
    piece.Id = 7001;
    piece.equipId = 20003;
    // Types and values pair up by position: 101 gets 5 and 102 gets 6, while the last two of the
    // four places stay zero.
    piece.secondaryAttrType = {101, 102, 0, 0};
    piece.secondaryAttrValue = {5, 6, 0, 0};
    attrs.Show(piece);  // its attributes are built from its row first
    const std::vector<std::string> lines = piece.getAttribute(true).GetShowList(1, false);
    ASSERT_FALSE(lines.empty());
    ASSERT_EQ(list.RowCount(), int32_t(lines.size()));
    for (int32_t i = 0; i < int32_t(lines.size()); ++i)
        EXPECT_EQ(attrs._listObj.At(i)->Text(), lines[size_t(i)]);

    model::EquipEntity bare;  // no row, no attributes: an empty list
    bare.equipId = 424242;
    attrs.Show(bare);
    // The rows of the helmet must be gone too. The expected count is taken from the piece itself
    // instead of a literal zero.
    EXPECT_EQ(list.RowCount(), int32_t(bare.getAttribute(true).GetShowList(1, false).size()));
}

// The first i64 of each request of that id that reached the server.
std::vector<int64_t> FirstI64(std::vector<transport::QvNwkPacket> packets) {
    std::vector<int64_t> out;
    for (transport::QvNwkPacket& packet : packets) {
        protocol::MessageReader in(packet);
        // What this value means depends on the request: the baptize request starts with the
        // piece's id, the enhance request with the part.
        out.push_back(in.ReadInt64());
    }
    return out;
}

TEST_F(OlderPanels, TheBaptizePanelShowsItsPieceAndRefreshesNothingBeforeAnOpening) {
    auto& baptize = Make<UIEquipBaptize>();
    // The refresh is counted in redraws, yet with no piece chosen it must leave the name empty and
    // the list without rows.
    baptize.Flush();  // the baptize reply, before anything opened the panel
    EXPECT_EQ(baptize.redraws.Count("Flush"), 1);
    EXPECT_EQ(baptize.nameTextField->Text(), "");
    EXPECT_EQ(baptize._listObj.Count(), 0);

    model::GamePlayer& player = *model::UserData::Instance()->GamePlayer;
    // The piece has to be in the player's data and not just handed to OpenPanel: once it is
    // removed there, the button sends nothing.
    model::EquipEntity& helmet = AddPiece(9001, 20003);
    baptize.OpenPanel(helmet);
    EXPECT_TRUE(baptize.IsShown());
    EXPECT_EQ(baptize.nameTextField->Text(), "中盔");
    EXPECT_EQ(baptize.scoreText->Text(), std::to_string(helmet.getScore(player.getLevel())));
    // The expected order is the base lines first and then the extra ones, which is the order the
    // panel has to list them in.
    const model::RoleAttribute& attributes = helmet.getAttribute(true);
    std::vector<std::string> lines = attributes.GetBaseList(1);
    for (const std::string& line : attributes.GetExList(false))
        lines.push_back(line);
    ASSERT_EQ(baptize._listObj.Count(), int32_t(lines.size()));
    for (int32_t i = 0; i < int32_t(lines.size()); ++i)
        EXPECT_EQ(baptize._listObj.At(i)->Text(), lines[size_t(i)]);
    EXPECT_TRUE(baptize.uIEquipIcon->IsEquip);
    // The coin text is read after a frame has run, unlike the name and score, which are checked
    // right after the opening.
    app_.Step();
    EXPECT_EQ(baptize.coinTextField->Text(), fmt::format("100/{0}", player.getCoin()));

    ASSERT_TRUE(Tap(UIEquipBaptize::kName, "n87"));
    EXPECT_EQ(FirstI64(Received(kBaptize)), std::vector<int64_t>{9001});
    // The piece gone (sold meanwhile): nothing is sent and nothing refreshed.
    player.getPlayerData().equipEntities.clear();
    ASSERT_TRUE(Tap(UIEquipBaptize::kName, "n87"));
    baptize.Flush();
    // Received keeps earlier requests, so 1 is the tap made while the piece existed; a second
    // request would make it 2.
    EXPECT_EQ(Received(kBaptize).size(), 1u);
    EXPECT_EQ(baptize.nameTextField->Text(), "中盔");
    ASSERT_TRUE(Tap(UIEquipBaptize::kName, "n117"));
    EXPECT_FALSE(baptize.isShow);
}

TEST_F(OlderPanels, TheStrengthenPanelEnhancesThePiecesPartNotThePiece) {
    auto& strength = Make<UIEquipStrength>();
    model::EquipEntity& ring = AddPiece(9002, 20005);  // a ring: part 2
    strength.Show(ring);
    EXPECT_TRUE(strength.IsShown());
    EXPECT_EQ(strength.Name_Text->Text(), "极戒");
    ASSERT_TRUE(Tap(UIEquipStrength::kName, "n87"));
    // The request carries 2, the ring's part from its table row, and not the piece's id 9002.
    EXPECT_EQ(FirstI64(Received(kEnhance)), std::vector<int64_t>{2});

    model::EquipEntity& odd = AddPiece(9003, 424242);  // no equipment row: nothing to enhance
    strength.Show(odd);
    ASSERT_TRUE(Tap(UIEquipStrength::kName, "n87"));
    // The part comes from the equipment row, and 424242 has none, so the tap sends nothing and the
    // count stays at the ring's single request.
    EXPECT_EQ(Received(kEnhance).size(), 1u);
    ASSERT_TRUE(Tap(UIEquipStrength::kName, "n117"));
    EXPECT_FALSE(strength.IsShown());
}

// Sets up one slot per outcome of the refresh: part 1 gains a label, part 2 keeps its text, part 3
// is left alone and part 4 loses its label.
TEST_F(OlderPanels, TheRolePageLabelsEmptySlotsThatTheBagCanFillInItsNextFrame) {
    auto& role = Make<UIRole>();
    ui::Widget& root = role.panel->Root();
    // Part 3 gets no entry here although it receives a select icon below; that mismatch is the
    // case the refresh has to pass over.
    role.equips.emplace(1, UIEquipIcon(root, "头盔", 1));
    role.equips.emplace(2, UIEquipIcon(root, "戒子", 2));
    role.equips.emplace(4, UIEquipIcon(root, "胸甲", 4));
    // Spelling out std::pair on the first element fixes the type of the list, so the others can be
    // plain braces.
    for (const auto& [part, name] :
         {std::pair{1, "头盔选择"}, {2, "戒子选择"}, {3, "腰带选择"}, {4, "胸甲选择"}})
        role.equipSelectIcons[part] = std::make_unique<UIEquipSelectIcon>(root, name, part, true);
    (void)AddPiece(9004, 20003);                       // a helmet in the bag
    model::EquipEntity& ring = AddPiece(9005, 20005);  // a ring, shown in its slot
    (void)role.equips.at(2).Show(&ring);
    // A text the refresh would not write itself, so finding it again afterwards shows the slot was
    // not touched.
    role.equipSelectIcons.at(2)->Title_Text->SetText("旧");  // a slot with a piece keeps its label
    role.equipSelectIcons.at(4)->Show();                     // no chest piece: the label goes

    // Showing the page only asks for the refresh by way of isFlushSelectIcon; the next frame
    // carries it out and clears the flag.
    role.Show();
    EXPECT_EQ(role.equipSelectIcons.at(1)->Title_Text->Text(), "");  // not before the next frame
    app_.Step();
    EXPECT_FALSE(role.isFlushSelectIcon);
    EXPECT_EQ(role.equipSelectIcons.at(1)->Title_Text->Text(), UIEquipSelectIcon::kLabel);
    EXPECT_EQ(role.equipSelectIcons.at(2)->Title_Text->Text(), "旧");
    EXPECT_EQ(role.equipSelectIcons.at(3)->Title_Text->Text(), "");  // no icon for the part: untouched
    EXPECT_EQ(role.equipSelectIcons.at(4)->Title_Text->Text(), "");

    // Hidden, the page keeps a refresh asked for until it shows again.
    role.BackToMainPanel();
    // Set by hand while the page is hidden: a frame that handled it would clear the flag, so
    // finding it still true shows that the refresh waited.
    role.isFlushSelectIcon = true;
    app_.Step();
    EXPECT_TRUE(role.isFlushSelectIcon);
}

}  // namespace
}  // namespace arpg::screens
