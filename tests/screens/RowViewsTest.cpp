/*
 * Checks how RowViews keeps one view object for each row of a list while the count changes. The
 * fixture loads a list whose rows come from a registered layout and attaches a factory that builds
 * a RowView over the row it is given. SetCount drives the list, the list calls the factory, and
 * the tests then compare the views with the rows they should sit over.
 */
#include "screens/RowViews.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/ui/Layouts.h"
#include "platform/ui/List.h"
#include "platform/ui/Panel.h"
#include "platform/ui/TextField.h"
#include "support/HeadlessApp.h"

namespace arpg::screens {
namespace {

// A row view as the screens write them: it finds its widgets in the constructor.
struct RowView {
    // In the initializers row means the parameter, a reference; in the methods it is the member
    // pointer. The count widget is looked up once here, so a view is tied to the row it was built
    // for.
    RowView(int32_t index, ui::Widget& row)
        : index(index), row(&row), count(&ui::Bind<ui::TextField>(row, "数量")) {}
    void Show(int32_t value) {
        row->SetVisible(true);
        count->SetText("X" + std::to_string(value));
    }
    void UnShow() { row->SetVisible(false); }

    int32_t index;
    ui::Widget* row;
    ui::TextField* count;
};

class RowConventions : public ::testing::Test {
protected:
    void SetUp() override {
        ui::Layouts::ClearCache();
        ui::Layouts::Register("Test/Row",
                              R"({"kind": "container", "children": [{"kind": "text", "name": "数量"}]})");
        ui::Layouts::Register("Test/List", R"({"kind": "container", "children": [
            {"kind": "list", "name": "奖励", "row": "Test/Row"}]})");
        panel = ui::Panel::Load("Test/List");
        list = &panel->Bind<ui::List>("奖励");
        // The counter tells a view that was kept from one that was rebuilt, which the number of
        // views alone cannot show.
        views.Attach(*list, [this](int32_t index, ui::Widget& row) {
            ++made;
            return RowView(index, row);
        });
    }

    // Every view sits over the row of its own index.
    void ExpectViewsOverTheirRows() const {
        for (const auto& [index, view] : views.Views()) {
            EXPECT_EQ(view.index, index);
            EXPECT_EQ(view.row, list->RowAt(index));
            EXPECT_EQ(view.count, list->RowAt(index)->Find("数量"));
        }
    }

    // Members are destroyed in reverse order: the views go before the panel whose rows they point
    // into, and the app goes last.
    support::HeadlessApp app;
    std::unique_ptr<ui::Panel> panel;
    ui::List* list = nullptr;
    RowViews<RowView> views;
    int made = 0;
};

TEST_F(RowConventions, CountSetPerRefreshKeepsOneViewPerRowAndDropsTheRest) {
    views.SetCount(3);
    for (int32_t i = 0; i < 3; ++i)
        views.At(i)->Show(10 * (i + 1));
    // Index 2 was shown with 10 * (2 + 1), hence "X30".
    EXPECT_EQ(list->RowAt(2)->FindAs<ui::TextField>("数量")->Text(), "X30");

    views.SetCount(1);  // a shorter list: the views of the dropped rows go with them
    EXPECT_EQ(views.Views().size(), 1u);
    EXPECT_EQ(views.At(1), nullptr);
    ExpectViewsOverTheirRows();

    views.SetCount(-2);  // a bad count empties the list
    EXPECT_TRUE(views.Views().empty());
    EXPECT_EQ(list->RowCount(), 0);
}

TEST_F(RowConventions, SettingACountSetOnceAgainRebuildsItsViews) {
    views.SetCount(5);
    EXPECT_EQ(made, 5);
    views.SetCount(5);  // the same count renders every row again, replacing each view
    // Five views from the first call and five more from the second.
    EXPECT_EQ(made, 10);
    EXPECT_EQ(views.Views().size(), 5u);
    ExpectViewsOverTheirRows();

    views.SetCount(7);
    EXPECT_EQ(views.Views().size(), 7u);
    ExpectViewsOverTheirRows();
}

TEST_F(RowConventions, ShowFirstShowsTheRowsThatHaveDataAndUnShowsTheOthers) {
    views.SetCount(4);
    // With 2 rows of data, indices 0 and 1 are shown with index + 1, so row 1 reads "X2", while
    // rows 2 and 3 go to the second callback and are hidden.
    views.ShowFirst(
        2, [](int32_t index, RowView& view) { view.Show(index + 1); }, [](RowView& view) { view.UnShow(); });
    EXPECT_TRUE(list->RowAt(0)->Visible());
    EXPECT_EQ(list->RowAt(1)->FindAs<ui::TextField>("数量")->Text(), "X2");
    EXPECT_FALSE(list->RowAt(2)->Visible());
    EXPECT_FALSE(list->RowAt(3)->Visible());
}

}  // namespace
}  // namespace arpg::screens
