/*
 * Drives the screen where a player picks one of three professions and a name. The fixture loads
 * the game tables before adding the panel, because binding already writes role names on the labels
 * and proposes a first name. Some tests tap the profession buttons and compare page, profession
 * and description with the role rows. The others pass their own text to LoadNames, which fills the
 * two lists of name parts, and then roll the dice that joins one entry of each.
 */
#include "screens/UICreateTribe.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "ScreenTest.h"
#include "gamedata/RoleTables.h"
#include "model/SysBasicCfg.h"
#include "platform/engine/World.h"
#include "platform/runtime/Random.h"
#include "platform/ui/PageController.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextInput.h"
#include "support/GameTables.h"

namespace arpg::screens {
namespace {

class CreateTribe : public ScreenTest {
protected:
    void SetUp() override {
        support::LoadGameTables();
        creation = &engine::World::Create("UICreateTribe").Add<UICreateTribe>();
        ASSERT_TRUE(creation->IsBound());
    }
    void TearDown() override { support::ResetGameTables(); }

    [[nodiscard]] std::string Name() const { return creation->nameInput->Text(); }
    static const gamedata::RoleCfgEntity& Role(int32_t id) {
        const auto* row = gamedata::RoleCfgDBModel::Instance().Get(id);
        EXPECT_NE(row, nullptr);
        return *row;
    }

    UICreateTribe* creation = nullptr;
};

TEST_F(CreateTribe, BindsHiddenWithTheRoleTablesLabelsAndAFirstName) {
    EXPECT_FALSE(creation->IsShown());
    EXPECT_FALSE(Name().empty());  // proposed from the shipped "Name" resource
    ASSERT_FALSE(creation->_firstNameList.empty());
    ASSERT_FALSE(creation->_maleNameList.empty());
    EXPECT_EQ(creation->panel->Bind<ui::TextField>("猎手").Text(), Role(model::SysBasicCfg::GongShou).name);
    // No button has been tapped yet, so the warrior's description here comes from the default that
    // opening selects.
    creation->OpenPanel();
    EXPECT_TRUE(creation->IsShown());
    EXPECT_EQ(creation->Desc_Text->Text(), Role(model::SysBasicCfg::ZhanShi).desc);
}

TEST_F(CreateTribe, EachProfessionButtonShowsItsPageAndDescription) {
    struct Case {
        const char* button;
        int page;
        int32_t prof;
    };
    const Case cases[] = {
        {"猎手按钮", UICreateTribe::kHunterPage, model::SysBasicCfg::GongShou},
        {"法师按钮", UICreateTribe::kMagePage, model::SysBasicCfg::FaShi},
        {"剑客按钮", UICreateTribe::kWarriorPage, model::SysBasicCfg::ZhanShi},
    };
    creation->OpenPanel();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        EXPECT_TRUE(Tap("UICreateTribe", c.button));
        EXPECT_EQ(creation->controller->SelectedIndex(), c.page);
        EXPECT_EQ(creation->prof, c.prof);
        EXPECT_EQ(creation->Desc_Text->Text(), Role(c.prof).desc);
    }
    // Opening again starts on the warrior and keeps the name typed.
    EXPECT_TRUE(Tap("UICreateTribe", "法师按钮"));
    ASSERT_TRUE(creation->nameInput->Type("风之子"));
    // The mage was chosen just before, so the profession must really move back to the warrior
    // here, while the typed name survives.
    creation->OpenPanel();
    EXPECT_EQ(creation->prof, model::SysBasicCfg::ZhanShi);
    EXPECT_EQ(creation->controller->SelectedIndex(), UICreateTribe::kWarriorPage);
    EXPECT_EQ(Name(), "风之子");
    EXPECT_TRUE(Tap("UICreateTribe", "返回"));
    EXPECT_FALSE(creation->IsShown());
}

TEST_F(CreateTribe, TheDiceDrawsOverEveryPartWithItsOwnGenerator) {
    // Lines end with CR LF and fields are split at commas. The first field of a line goes to the
    // first list and the remaining ones to the second, so "A,B,C" adds A to one and B and C to the
    // other.
    creation->LoadNames("A,B,C\r\nD,E");
    EXPECT_EQ(creation->_firstNameList, (std::vector<std::string>{"A", "D"}));
    EXPECT_EQ(creation->_maleNameList, (std::vector<std::string>{"B", "C", "E"}));

    // The battle's shared generator gives the same next value whether or not
    // names were rolled in between.
    runtime::Random::Seed(42);
    const uint64_t untouched = runtime::Random::NextU64();
    runtime::Random::Seed(42);
    creation->OpenPanel();
    std::set<std::string> seen;
    // There are 2 × 3 = 6 names. If they are drawn evenly, the chance that 200 rolls miss a given
    // one is (5/6)^200, about 10^-16, so the exact set comparison below is stable.
    for (int roll = 0; roll < 200; ++roll) {
        EXPECT_TRUE(Tap("UICreateTribe", "骰子"));
        seen.insert(Name());
    }
    // Had a roll drawn from the shared generator, its sequence would have moved on and this value
    // would differ from the one taken right after seeding.
    EXPECT_EQ(runtime::Random::NextU64(), untouched);
    // Every first part with every second part, the last of each included.
    EXPECT_EQ(seen, (std::set<std::string>{"AB", "AC", "AE", "DB", "DC", "DE"}));
}

TEST_F(CreateTribe, ANameResourceWithoutBothPartsLeavesTheInputAlone) {
    // In turn: no text, only empty lines, a first part with empty second fields, second parts with
    // empty first fields, and first parts alone. Empty fields do not count as parts, otherwise
    // "A,," would produce the name "A".
    const char* texts[] = {"", "\r\n", "A,,", ",B,C\r\n,E", "A\r\nD"};
    creation->OpenPanel();
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        // The marker is set before loading, so a change made by either the load or the roll would
        // show.
        creation->nameInput->SetText("typed");
        creation->LoadNames(text);
        EXPECT_TRUE(Tap("UICreateTribe", "骰子"));
        EXPECT_EQ(Name(), "typed");
    }
}

}  // namespace
}  // namespace arpg::screens
