// Rich text markup, page controllers, text inputs and sliders.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "platform/ui/Button.h"
#include "platform/ui/Layouts.h"
#include "platform/ui/PageController.h"
#include "platform/ui/Panel.h"
#include "platform/ui/RichText.h"
#include "platform/ui/RichTextField.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextInput.h"

namespace arpg::ui {
namespace {

constexpr Color kYellow{1, 1, 0, 1};
constexpr Color kRed{1, 0, 0, 1};

struct MarkupCase {
    const char* name;
    const char* markup;
    const char* plain;
    // Expected runs in text order. An empty colour marks text outside any colour tag.
    std::vector<TextSpan> spans;
};

class ColorMarkup : public ::testing::TestWithParam<MarkupCase> {};

TEST_P(ColorMarkup, SplitsIntoColouredRunsAndPlainText) {
    RichTextField field;
    field.SetText(GetParam().markup);
    EXPECT_EQ(field.Text(), GetParam().markup);  // the markup is kept as set
    EXPECT_EQ(field.PlainText(), GetParam().plain);
    EXPECT_EQ(field.Spans(), GetParam().spans);
}

// Closing an inner tag returns to the outer colour, so "c" in Nested is red again. A tag that does
// not parse stays as text, and its closing tag then has nothing to close, so FiveDigitsIsText is
// one uncoloured run. An unclosed tag colours the rest of the string. Empty markup gives no runs
// at all, not one empty run.
INSTANTIATE_TEST_SUITE_P(
    Cases, ColorMarkup,
    ::testing::Values(MarkupCase{"Highlight",
                                 "回收装备将损失[color=#ffff00]5[/color]洗练石",
                                 "回收装备将损失5洗练石",
                                 {{"回收装备将损失", {}}, {"5", kYellow}, {"洗练石", {}}}},
                      MarkupCase{"UpperCaseHex", "[color=#FF0000]X10[/color]", "X10", {{"X10", kRed}}},
                      MarkupCase{"Nested",
                                 "[color=#ff0000]a[color=#ffff00]b[/color]c[/color]",
                                 "abc",
                                 {{"a", kRed}, {"b", kYellow}, {"c", kRed}}},
                      MarkupCase{"UnclosedRunsToTheEnd", "[color=#ff0000]ab", "ab", {{"ab", kRed}}},
                      MarkupCase{"FiveDigitsIsText",
                                 "[color=#ffff0]a[/color]",
                                 "[color=#ffff0]a[/color]",
                                 {{"[color=#ffff0]a[/color]", {}}}},
                      MarkupCase{"StrayCloseIsText", "a[/color]b", "a[/color]b", {{"a[/color]b", {}}}},
                      MarkupCase{"Empty", "", "", {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ParseHexColor, ReadsQualityColours) {
    auto green = ParseHexColor("33CC66");
    ASSERT_TRUE(green);
    // A channel is its byte divided by 255: 0x33 is 51, which gives 0.2. The leading "#" is
    // optional.
    EXPECT_FLOAT_EQ(green->r, 0x33 / 255.0f);
    EXPECT_FLOAT_EQ(green->g, 0xCC / 255.0f);
    EXPECT_FLOAT_EQ(green->b, 0x66 / 255.0f);
    EXPECT_FLOAT_EQ(green->a, 1.0f);
    // With eight digits the last pair is the alpha: 0x80 is 128, about 0.502. With six digits the
    // colour is opaque.
    EXPECT_FLOAT_EQ(ParseHexColor("#00000080")->a, 128 / 255.0f);
    EXPECT_FALSE(ParseHexColor("33CC6G"));
    // The three-digit short form is refused, not expanded.
    EXPECT_FALSE(ParseHexColor("#abc"));
}

class ControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Layouts::ClearCache();
        // Page 0 shows bagPage alone, and pages 1 and 2 both show sharedPage. The button's
        // "switchTo" moves the same controller to page 1, so one tap flips both gates.
        Layouts::Register(
            "T/Tabs",
            R"({"kind": "container", "controllers": [{"name": "c1", "pages": ["bag", "storage", "role"]}],
          "children": [
            {"kind": "button", "name": "tabStorage", "mode": "radio", "switchTo": {"controller": "c1", "page": 1}},
            {"kind": "container", "name": "bagPage", "gate": {"controller": "c1", "pages": [0]},
             "children": [{"kind": "button", "name": "sort"}]},
            {"kind": "container", "name": "sharedPage", "gate": {"controller": "c1", "pages": [1, 2]}}]})");
        panel = Panel::Load("T/Tabs");
        c1 = &panel->Controller("c1");
        // The handler gets the new index first and the one just left second; the pairs compared
        // below follow that order.
        c1->OnChange([this](int now, int before) { changes.push_back({now, before}); });
    }
    void TearDown() override { Layouts::ClearCache(); }

    std::unique_ptr<Panel> panel;
    PageController* c1 = nullptr;
    std::vector<std::pair<int, int>> changes;
};

TEST_F(ControllerTest, ChangeEventsComeOnlyForRealChanges) {
    EXPECT_TRUE(c1->SetSelectedIndex(2));
    // Choosing the current page again succeeds but raises no event. An index outside 0 to 2 is
    // refused and leaves the page as it was.
    EXPECT_TRUE(c1->SetSelectedIndex(2));
    EXPECT_FALSE(c1->SetSelectedIndex(3));
    EXPECT_FALSE(c1->SetSelectedIndex(-1));
    EXPECT_TRUE(c1->SetSelectedPage("bag"));
    // Five calls give two events: from 0 to 2, then from 2 back to 0.
    EXPECT_EQ(changes, (std::vector<std::pair<int, int>>{{2, 0}, {0, 2}}));
    EXPECT_EQ(c1->PreviousIndex(), 2);
}

TEST_F(ControllerTest, PagesGateTheirWidgetsAndTabsSwitchThem) {
    Widget& bagPage = panel->Bind("bagPage");
    Widget& sharedPage = panel->Bind("sharedPage");
    EXPECT_TRUE(bagPage.IsShown());
    EXPECT_FALSE(sharedPage.IsShown());

    auto& tab = panel->Bind<Button>("tabStorage");
    // One tap does two things: radio mode selects the button, and its switch moves the controller
    // from page 0 to page 1.
    ASSERT_TRUE(tab.Tap());
    EXPECT_TRUE(tab.Selected());
    EXPECT_EQ(c1->SelectedIndex(), 1);
    EXPECT_EQ(changes, (std::vector<std::pair<int, int>>{{1, 0}}));
    EXPECT_FALSE(bagPage.IsShown());
    // This button has no gate of its own; it is refused because its parent bagPage is hidden.
    EXPECT_FALSE(panel->Bind("sort").Tap());  // handlers fire only for shown widgets
    EXPECT_TRUE(sharedPage.IsShown());
}

TEST(TextInput, TypingIsCutToTheLimitAndRaisesTheChange) {
    TextInput input;
    input.SetMaxLength(3);
    std::vector<std::string> seen;
    input.OnChange([&](const std::string& text) { seen.push_back(text); });
    // Set after the handler is attached, since otherwise the missing event would prove nothing.
    input.SetText("quiet");  // code sets text without an event
    // Typing replaces the whole text. The five characters are cut to three, and the limit counts
    // characters, not bytes: the two Chinese ones alone take six bytes in UTF-8.
    EXPECT_TRUE(input.Type("汉字abc"));
    EXPECT_TRUE(input.Type("汉字a"));  // the same text after the cut: no event
    input.SetVisible(false);
    // A hidden input refuses typing and keeps its text.
    EXPECT_FALSE(input.Type("x"));
    EXPECT_EQ(seen, (std::vector<std::string>{"汉字a"}));
    EXPECT_EQ(input.Text(), "汉字a");
}

TEST(Slider, SlidingClampsAndReports) {
    Slider slider;
    slider.SetRange(0, 10);
    std::vector<double> seen;
    slider.OnChange([&](double v) { seen.push_back(v); });
    // 12 lies beyond the range, so the slide succeeds and the handler sees 10.
    EXPECT_TRUE(slider.Slide(12));
    EXPECT_TRUE(slider.Slide(4));
    // NaN compares false with both ends of the range, so clamping alone would not bring it inside.
    // It is refused and raises no event.
    EXPECT_FALSE(slider.Slide(std::numeric_limits<double>::quiet_NaN()));
    EXPECT_EQ(seen, (std::vector<double>{10, 4}));
}

}  // namespace
}  // namespace arpg::ui
