/*
 * Checks how a List turns a row count into widgets built from a row template. SetRowCount runs the
 * renderer over the rows, and rows that drop out are parked for reuse instead of being destroyed.
 * The fixture loads a panel with one list and records the rendered indexes, so a test can compare
 * the order of calls. Taps need the panel attached to the shared Stage, which is reset before and
 * after each test.
 */
#include "platform/ui/List.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/ui/Button.h"
#include "platform/ui/Layouts.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Stage.h"
#include "platform/ui/TextField.h"

namespace arpg::ui {
namespace {

class ListTest : public ::testing::Test {
protected:
    void SetUp() override {
        Layouts::ClearCache();
        Stage::Main().Reset();
        Layouts::Register("T/Row", R"({"kind": "container", "size": [100, 10], "children": [
            {"kind": "text", "name": "label"},
            {"kind": "button", "name": "buy", "size": [20, 10]}]})");
        Layouts::Register("T/Shop", R"({"kind": "container", "children": [
            {"kind": "list", "name": "rows", "row": "T/Row"}]})");
        panel = Panel::Load("T/Shop");
        list = &panel->Bind<List>("rows");
        list->SetRowRenderer([this](int index, Widget& row) {
            rendered.push_back(index);
            Bind<TextField>(row, "label").SetText("row " + std::to_string(index));
        });
    }
    void TearDown() override {
        panel.reset();
        Stage::Main().Reset();
        Layouts::ClearCache();
    }

    std::unique_ptr<Panel> panel;
    // Points into the panel's widget tree, so it is valid only until the panel is reset.
    List* list = nullptr;
    std::vector<int> rendered;
};

TEST_F(ListTest, EverySetRendersEveryRowInOrderAndKeepsRowObjects) {
    list->SetRowCount(3);
    EXPECT_EQ(rendered, (std::vector<int>{0, 1, 2}));
    Widget* first = list->RowAt(0);
    Widget* third = list->RowAt(2);

    rendered.clear();
    list->SetRowCount(3);  // the same count renders again
    EXPECT_EQ(rendered, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(list->RowAt(0), first);
    EXPECT_EQ(list->RowAt(2), third);
    EXPECT_EQ(list->RowsMade(), 3);

    rendered.clear();
    list->SetRowCount(1);
    EXPECT_EQ(rendered, (std::vector<int>{0}));
    // The row is parked: its object is kept, but it can no longer be reached by index.
    EXPECT_EQ(list->RowAt(1), nullptr);
    EXPECT_EQ(list->RowAt(0), first);

    rendered.clear();
    list->SetRowCount(5);  // two parked rows come back, two are new
    EXPECT_EQ(rendered, (std::vector<int>{0, 1, 2, 3, 4}));
    // Counts rows created, not rows shown: the 3 made at first plus 2 new ones gives 5.
    EXPECT_EQ(list->RowsMade(), 5);
    EXPECT_EQ(list->RowAt(0), first);
    EXPECT_EQ(list->FindAs<TextField>("4/label")->Text(), "row 4");

    list->SetRowCount(-2);
    EXPECT_EQ(list->RowCount(), 0);
}

TEST_F(ListTest, RowWidgetsAreNotFoundByPlainNamesOnlyByRowPath) {
    list->SetRowCount(2);
    // A plain name does not descend into rows, where it would match once per row. The path has to
    // name the list and the row index first.
    EXPECT_EQ(panel->Root().Find("label"), nullptr);
    EXPECT_EQ(panel->Root().FindAs<TextField>("rows/1/label")->Text(), "row 1");
    EXPECT_EQ(panel->Root().Find("rows/2/label"), nullptr);
}

TEST_F(ListTest, ATapInARowReachesTheRowHandlerAfterTheWidgetsOwn) {
    Stage::Main().Attach(*panel, Layer::Screens);
    std::vector<std::string> calls;
    list->SetRowRenderer([&](int index, Widget& row) {
        // The index is captured by value because the handler outlives this renderer call.
        Bind<Button>(row, "buy").SetOnTap([&calls, index] {
            calls.push_back("buy " + std::to_string(index));
        });
    });
    list->OnRowTap([&](int index, Widget&) { calls.push_back("row " + std::to_string(index)); });
    list->SetRowCount(3);
    list->SetRowCount(3);  // SetOnTap replaced the first renderer's handlers

    ASSERT_TRUE(Stage::Main().Tap("rows/2/buy"));
    EXPECT_EQ(calls, (std::vector<std::string>{"buy 2", "row 2"}));
    EXPECT_EQ(list->SelectedIndex(), 2);

    calls.clear();
    // OnTap adds to the handler set by SetOnTap, so "buy 1" is still recorded. Stopping the event
    // keeps it from reaching the list's row handler.
    Bind<Button>(*list->RowAt(1), "buy").OnTap([](TapEvent& e) { e.StopPropagation(); });
    ASSERT_TRUE(Stage::Main().Tap("rows/1/buy"));
    EXPECT_EQ(calls, (std::vector<std::string>{"buy 1"}));
}

TEST_F(ListTest, ARendererThatShrinksTheListStopsAtTheNewCount) {
    list->SetRowRenderer([&](int index, Widget&) {
        rendered.push_back(index);
        // Runs while SetRowCount(4) is still rendering. The inner call renders 0 and 1 with the
        // count already at 2, so this condition does not hold again and the recursion ends. The
        // outer pass then sees the new count and stops before row 2, which gives 0, 1, 0, 1.
        if (index == 1 && list->RowCount() == 4) list->SetRowCount(2);
    });
    list->SetRowCount(4);
    EXPECT_EQ(rendered, (std::vector<int>{0, 1, 0, 1}));
    EXPECT_EQ(list->RowCount(), 2);
}

TEST_F(ListTest, ScrollIsClampedToTheRows) {
    list->SetRowCount(10);
    list->ScrollToView(25);
    EXPECT_EQ(list->ScrollIndex(), 9);
    list->ScrollToView(-3);
    EXPECT_EQ(list->ScrollIndex(), 0);
}

}  // namespace
}  // namespace arpg::ui
