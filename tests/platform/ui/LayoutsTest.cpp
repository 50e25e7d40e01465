/*
 * Checks how JSON layouts are registered, instantiated and bound to typed widgets, and what text a
 * LoadError carries when one of these steps fails. Layout text goes in through Layouts::Register,
 * comes back as a widget tree through Panel::Load or Layouts::Instantiate, and is then searched by
 * name. Registered layouts stay in a cache that outlives a single test, so the fixture empties it
 * around each one. Failures are compared as text: LoadErrorOf turns a throw into a string, and the
 * table of malformed layouts pairs an input with its whole message.
 */
#include "platform/ui/Layouts.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/runtime/LoadError.h"
#include "platform/ui/Button.h"
#include "platform/ui/List.h"
#include "platform/ui/PageController.h"
#include "platform/ui/Panel.h"
#include "platform/ui/TextField.h"

namespace arpg::ui {
namespace {

// Cleared on both sides: before, so that a layout left by another suite cannot answer a lookup
// here, and after, so that names such as "Common/Row" do not shadow the real files for later
// tests.
class LayoutsTest : public ::testing::Test {
protected:
    void SetUp() override { Layouts::ClearCache(); }
    void TearDown() override { Layouts::ClearCache(); }
};

// The message of the LoadError `fn` throws, or "" when it throws none.
template <typename Fn>
std::string LoadErrorOf(Fn fn) {
    // Only LoadError is caught. Another exception type escapes to gtest and fails the test instead
    // of passing for "no error".
    try {
        fn();
    } catch (const runtime::LoadError& e) {
        return e.what();
    }
    return "";
}

// The button sits inside the named container, so it is bound by the path "page/btnSort", while the
// text is a direct child of the root and needs only its name.
constexpr const char* kBag = R"({
  "kind": "container", "name": "root",
  "children": [
    {"kind": "text", "name": "标题", "text": "背包"},
    {"kind": "container", "name": "page",
     "children": [{"kind": "button", "name": "btnSort", "title": "整理"}]}
  ]
})";

TEST_F(LayoutsTest, BindingAMissingNameFailsNamingFileAndName) {
    Layouts::Register("Bag/Main", kBag);
    auto panel = Panel::Load("Bag/Main");
    EXPECT_EQ(panel->Bind<TextField>("标题").Text(), "背包");
    EXPECT_EQ(panel->Bind<Button>("page/btnSort").Title(), "整理");
    // The message carries the file path derived from the layout name, even though this layout came
    // from a string and not from disk.
    EXPECT_EQ(LoadErrorOf([&] { (void)panel->Bind("btnClose"); }),
              "assets/ui/Bag/Main.json: no widget \"btnClose\"");
    // Here the name exists but the type is wrong. The message gives both kinds, which tells this
    // apart from a missing name.
    EXPECT_EQ(LoadErrorOf([&] { (void)panel->Bind<Button>("标题"); }),
              "assets/ui/Bag/Main.json: widget \"标题\" is a text, not a button");
    EXPECT_EQ(LoadErrorOf([&] { (void)panel->Controller("c1"); }),
              "assets/ui/Bag/Main.json: no controller \"c1\"");
}

TEST_F(LayoutsTest, RowWidgetsBindWithTheRowTemplateInTheMessage) {
    Layouts::Register("Common/Row",
                      R"({"kind": "container", "children": [{"kind": "text", "name": "数量"}]})");
    // The row template goes in first, because a list's "row" is resolved while its own layout is
    // being registered; the MissingRowTemplate case below fails at that point.
    Layouts::Register(
        "Common/Reward",
        R"({"kind": "container", "children": [{"kind": "list", "name": "奖励", "row": "Common/Row"}]})");
    auto panel = Panel::Load("Common/Reward");
    auto& list = panel->Bind<List>("奖励");
    // RowAt returns null for an index at or past the count, so a row has to exist before the
    // dereference below.
    list.SetRowCount(1);
    Widget& row = *list.RowAt(0);
    EXPECT_NO_THROW((void)Bind<TextField>(row, "数量"));
    // The row was built from Common/Row, so the error names that file and not Common/Reward, whose
    // list holds the row.
    EXPECT_EQ(LoadErrorOf([&] { (void)Bind<TextField>(row, "icon"); }),
              "assets/ui/Common/Row.json: no widget \"icon\"");
}

struct MalformedCase {
    // Becomes the gtest name suffix, so it has to be unique in the table and made of ASCII letters
    // and digits.
    const char* name;
    const char* json;
    const char* message;  // the whole LoadError text
};

class MalformedLayout : public LayoutsTest, public ::testing::WithParamInterface<MalformedCase> {};

TEST_P(MalformedLayout, FailsNamingFileAndJsonPath) {
    Layouts::Register("T/Row", R"({"kind": "container"})");
    // All cases register under the same name, which is why the expected texts share one file
    // prefix. The error has to come from Register itself, before anything is instantiated.
    EXPECT_EQ(LoadErrorOf([&] { Layouts::Register("T/Bad", GetParam().json); }), GetParam().message);
    // Nothing of a failed layout is kept.
    EXPECT_NE(LoadErrorOf([] { (void)Layouts::Instantiate("T/Bad"); }), "");
}

// After the file comes the JSON path of the offending value, with "/" alone for the root. A
// missing key has no path, so NoKind and ListWithoutRow point at the object that lacks it. Row
// template errors append the inner message after the outer path. In GateOnMissingPage the
// controller has 2 pages, numbered 0 and 1, so page 2 is out of range; the trailing 0 in the path
// is that entry's position in the gate's list, not a page number.
INSTANTIATE_TEST_SUITE_P(
    Cases, MalformedLayout,
    ::testing::Values(
        MalformedCase{"NotAnObject", "[1, 2]", "assets/ui/T/Bad.json: /: expected a widget object"},
        MalformedCase{"NoKind", R"({"name": "x"})", "assets/ui/T/Bad.json: /: missing \"kind\""},
        MalformedCase{"UnknownKind",
                      R"({"kind": "container", "children": [{"kind": "text"}, {"kind": "buton"}]})",
                      "assets/ui/T/Bad.json: /children/1/kind: unknown widget kind \"buton\""},
        MalformedCase{"MisspeltField",
                      R"({"kind": "container", "children": [{"kind": "text", "txet": "a"}]})",
                      "assets/ui/T/Bad.json: /children/0/txet: unknown field for a text"},
        MalformedCase{"FieldOfAnotherKind", R"({"kind": "text", "title": "a"})",
                      "assets/ui/T/Bad.json: /title: unknown field for a text"},
        MalformedCase{"ShortSize", R"({"kind": "container", "size": [1]})",
                      "assets/ui/T/Bad.json: /size: expected [x, y]"},
        MalformedCase{"TextAsNumber", R"({"kind": "container", "position": [0, "1"]})",
                      "assets/ui/T/Bad.json: /position/1: expected a number"},
        MalformedCase{"BadColour", R"({"kind": "graph", "color": "#ff00"})",
                      "assets/ui/T/Bad.json: /color: expected a colour \"#rrggbb\""},
        MalformedCase{"ListWithoutRow", R"({"kind": "list"})",
                      "assets/ui/T/Bad.json: /: a list needs \"row\", its row template"},
        MalformedCase{
            "MissingRowTemplate", R"({"kind": "container", "children": [{"kind": "list", "row": "T/Nope"}]})",
            "assets/ui/T/Bad.json: /children/0/row: row template: assets/ui/T/Nope.json: no such layout"},
        MalformedCase{
            "RowTemplateOfItself", R"({"kind": "list", "row": "T/Bad"})",
            "assets/ui/T/Bad.json: /row: row template: assets/ui/T/Bad.json: the layout contains itself "
            "through its row templates"},
        MalformedCase{
            "GateWithoutController",
            R"({"kind": "container", "children": [{"kind": "text", "gate": {"controller": "c1", "pages": [0]}}]})",
            "assets/ui/T/Bad.json: /children/0/gate/controller: no controller \"c1\" above this widget"},
        MalformedCase{"GateOnMissingPage",
                      R"({"kind": "container", "controllers": [{"name": "c1", "pages": 2}],
                          "children": [{"kind": "text", "gate": {"controller": "c1", "pages": [2]}}]})",
                      "assets/ui/T/Bad.json: /children/0/gate/pages/0: out of range"},
        MalformedCase{"ChildrenOfAText", R"({"kind": "text", "children": []})",
                      "assets/ui/T/Bad.json: /children: unknown field for a text"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LayoutsTest, SyntaxErrorsNameTheFile) {
    std::string message = LoadErrorOf([] { Layouts::Register("T/Broken", R"({"kind": "container",)"); });
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test. The wording after the prefix is left open.
    EXPECT_EQ(message.rfind("assets/ui/T/Broken.json: malformed JSON: ", 0), 0u) << message;
}

TEST_F(LayoutsTest, DeepNestingIsRefusedNotRecursedInto) {
    std::string json;
    // Builds well-formed JSON: 200 containers opened inside one another, an innermost one, then
    // 200 closings of array and object. With the syntax correct, the depth is the only thing left
    // to refuse.
    for (int i = 0; i < 200; ++i)
        json += R"({"kind": "container", "children": [)";
    json += R"({"kind": "container"})";
    for (int i = 0; i < 200; ++i)
        json += "]}";
    std::string message = LoadErrorOf([&] { Layouts::Register("T/Deep", json); });
    EXPECT_NE(message.find("widgets nested too deeply"), std::string::npos) << message;
}

TEST_F(LayoutsTest, FilesAreReadFromTheAssetsFolder) {
    EXPECT_EQ(LoadErrorOf([] { (void)Layouts::Instantiate("Nope/Missing"); }),
              "assets/ui/Nope/Missing.json: no such layout");
    EXPECT_NE(LoadErrorOf([] { (void)Layouts::Instantiate("../../etc/passwd"); }), "");
    // Needs a real Common/Message layout in the assets folder when the test runs, with a widget
    // named text_message; nothing is registered in this test.
    auto root = Layouts::Instantiate("Common/Message");
    EXPECT_EQ(root->Source(), "assets/ui/Common/Message.json");
    EXPECT_NE(root->Find("text_message"), nullptr);
}

TEST_F(LayoutsTest, EveryInstanceIsAFreshTreeWithTheFileValues) {
    // Pages are given by name here and "selected" by index, so 1 means "storage", the same page
    // that the gate of onStorage lists.
    Layouts::Register("T/Fields", R"({
      "kind": "container", "controllers": [{"name": "c1", "pages": ["bag", "storage"], "selected": 1}],
      "children": [
        {"kind": "button", "name": "b", "title": "OK", "enabled": false, "mode": "check", "selected": true,
         "position": [10, 20], "size": [100, 50], "scale": [2, 2], "alpha": 0.5, "color": "#ff0000"},
        {"kind": "text", "name": "onStorage", "gate": {"controller": "c1", "pages": [1]}}
      ]})");
    auto a = Layouts::Instantiate("T/Fields");
    auto b = Layouts::Instantiate("T/Fields");
    auto* button = a->FindAs<Button>("b");
    // Has to be an ASSERT, since the lines below dereference the pointer.
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(button->Enabled());
    EXPECT_TRUE(button->Selected());
    EXPECT_EQ(button->Mode(), ButtonMode::Check);
    EXPECT_EQ(button->Position(), (Vec2{10, 20}));
    EXPECT_EQ(button->Scale(), (Vec2{2, 2}));
    // The six digits set an opaque colour. The widget's own "alpha" of 0.5 does not leak into the
    // colour's fourth component.
    EXPECT_EQ(button->GetColor(), (Color{1, 0, 0, 1}));
    EXPECT_EQ(a->Controller("c1")->SelectedPage(), "storage");
    EXPECT_TRUE(a->Find("onStorage")->IsShown());
    button->SetTitle("changed");
    // Both trees existed before the title changed, so a widget shared between them would read
    // "changed" here.
    EXPECT_EQ(b->FindAs<Button>("b")->Title(), "OK");
}

}  // namespace
}  // namespace arpg::ui
