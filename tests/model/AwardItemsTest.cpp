/*
 * Checks how AwardItems reads, merges, copies and writes award lists. The text form is
 * comma-separated entries of type, id and count joined by underscores, with three optional extras
 * on equipment. Entries merge by type and id exactly as written, while equipment entries stay
 * separate. Parsing adds to whatever the list already holds, so several tests put an entry in
 * first to see what a marker or a failure does to it.
 */
#include "model/AwardItems.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/runtime/LoadError.h"

namespace arpg::model {
namespace {

using Item = AwardItems::Item;

// Gives one string per entry, so a comparison shows which entries merged or were skipped.
std::vector<std::string> Texts(const AwardItems& awards) {
    std::vector<std::string> texts;
    for (const Item& item : awards.getAwardItems())
        texts.push_back(item.ToString());
    return texts;
}

TEST(AwardItems, EmptyMarkersGiveFalseAndChangeNothing) {
    for (const char* text : {"", "0", "none"}) {
        SCOPED_TRACE(text);
        AwardItems awards;
        // An entry held beforehand shows that a marker neither clears the list nor adds to it, and
        // that the result is false even though the list is not empty.
        awards.addItem(30000, 5001, 1);
        EXPECT_FALSE(awards.initByString(text));
        EXPECT_EQ(awards.ToString(), "30000_5001_1");
        EXPECT_FALSE(AwardItems::valueOf(text).has_value());
    }
}

TEST(AwardItems, ZeroWithBlankIsNotTheEmptyMarker) {
    AwardItems empty;
    EXPECT_FALSE(empty.initByString("0 "));  // one part: skipped, list stays empty
    // The result tells whether the list holds anything after parsing, not whether this text added
    // something. The exact markers differ: they give false whatever the list holds.
    AwardItems held;
    held.addItem(30000, 5001, 1);
    EXPECT_TRUE(held.initByString("0 "));  // earlier entries count
}

TEST(AwardItems, ParsesMergesAndKeepsOrder) {
    struct Case {
        const char* text;
        std::vector<std::string> entries;
    };
    // In the seven-part case, the sixth part 7 is read as a set flag and written back as 1, and 99
    // is dropped. With only four or five parts no extras are kept, so 50 and 2 vanish as well.
    const Case cases[] = {
        {"30000_5001_10,10000_1002_500", {"30000_5001_10", "10000_1002_500"}},
        {"30000_5001_3,30000_5001_2", {"30000_5001_5"}},                  // tools stack
        {"40000_1203_1,40000_1203_1", {"40000_1203_1", "40000_1203_1"}},  // equipment does not
        {"3_5001_1,30000_5001_1", {"3_5001_1", "30000_5001_1"}},          // short and standard differ
        {"1_1002_5,1_1002_6", {"1_1002_11"}},                             // short player attr stacks
        {"40000_1203_1_50_2_1", {"40000_1203_1_50_2_1"}},
        {"40000_1203_1_50_2", {"40000_1203_1"}},  // 4 or 5 parts: extras ignored
        {"40000_1203_1_50_2_0", {"40000_1203_1_50_2_0"}},
        {"40000_1203_1_0_0_7_99", {"40000_1203_1_0_0_1"}},  // flag > 0; parts past six ignored
        {"30000_5001,30000_5002_1,,", {"30000_5002_1"}},    // short entries skipped
        {" +30000_ 5001 _-2", {"30000_5001_-2"}},           // sign and blanks around numbers
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        AwardItems awards;
        // Holds for each case, because at least one entry survives even where others are skipped.
        EXPECT_TRUE(awards.initByString(c.text));
        EXPECT_EQ(Texts(awards), c.entries);
    }
}

TEST(AwardItems, TextFormRoundTrips) {
    // Uses no stackable entry twice, since merging would change the text. 1203 may appear twice
    // because equipment stays separate.
    const char* text = "30000_5001_10,40000_1203_1_50_2_1,40000_1204_1_0_0_1,10000_1002_500,40000_1203_1";
    auto awards = AwardItems::valueOf(text);
    ASSERT_TRUE(awards.has_value());
    EXPECT_EQ(awards->ToString(), text);
    EXPECT_EQ(awards->toDbString(), text);
    auto again = AwardItems::valueOf(awards->ToString());
    ASSERT_TRUE(again.has_value());
    EXPECT_EQ(again->ToString(), text);
    EXPECT_EQ(AwardItems().ToString(), "");
}

TEST(AwardItems, BadNumberThrowsAndKeepsEarlierEntries) {
    struct Case {
        const char* text;
        const char* message;
    };
    // 2147483648 is one more than an int32_t can hold, so it is reported as out of range rather
    // than as a bad number.
    const Case cases[] = {
        {"30000_5001_1,30000__5", "bad number \"\" in \"30000_5001_1,30000__5\""},
        {"30000_5001_1,3x_5_5", "bad number \"3x\" in \"30000_5001_1,3x_5_5\""},
        {"30000_5001_1,30000_1_2147483648",
         "number out of range \"2147483648\" in \"30000_5001_1,30000_1_2147483648\""},
        {"30000_5001_1,40000_1_1_a_2_1", "bad number \"a\" in \"30000_5001_1,40000_1_1_a_2_1\""},
        {"30000_5001_1,30000_1_+-1", "bad number \"+-1\" in \"30000_5001_1,30000_1_+-1\""},
        {"30000_5001_1,30000_1_1.5", "bad number \"1.5\" in \"30000_5001_1,30000_1_1.5\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        AwardItems awards;
        // Caught by hand because both the message and the state of the list after the throw are
        // checked.
        try {
            (void)awards.initByString(c.text);
            ADD_FAILURE() << "no failure";
        } catch (const runtime::LoadError& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
        // Entries are added as they are read, with no rollback: the good first entry stays, and
        // nothing of the failing one is added.
        EXPECT_EQ(awards.ToString(), "30000_5001_1");
        EXPECT_THROW((void)AwardItems::valueOf(c.text), runtime::LoadError);
    }
}

TEST(AwardItems, GetItemAndBalanceHelpersUseStandardPlayerAttr) {
    AwardItems awards;
    // getItem adds a missing entry with count 0. The addCoin calls then raise that same entry to 5
    // + 5 = 10 instead of making a second one.
    Item& coin = awards.getItem(10000, 1002);
    EXPECT_EQ(coin.count, 0);
    // setLevel adds to the count like the others despite its name: 2 and then 1 give 3.
    awards.addCoin(5).addCoin(5).addGold(3).setLevel(2).addExp(7).setLevel(1);
    EXPECT_EQ(awards.ToString(), "10000_1002_10,10000_1001_3,10000_1003_3,10000_1004_7");
}

TEST(AwardItems, AddVariantsMergeAndCloneDropsExtras) {
    AwardItems awards;
    awards.addItem(ItemInfo{30000, 5001, 2});
    awards.addItem(DropItems::Item{30000, 5001, 3, 100});
    // The argument order differs from the text: the flag comes before the last number here, but is
    // written after it, as 50_2_1.
    awards.addEquip(40000, 1203, 1, 50, true, 2);
    awards.addItemInfos({ItemInfo{30000, 5002, 1}, ItemInfo{30000, 5001, 1}});
    // Tool 5001 collects 2 + 3 + 1 = 6 from three kinds of call and keeps its first place. The 100
    // in the drop item does not reach the text.
    EXPECT_EQ(awards.ToString(), "30000_5001_6,40000_1203_1_50_2_1,30000_5002_1");

    // level is not part of the text form, so it is set and read directly. It shows that clone
    // loses the extras but still copies this field.
    awards.getAwardItems()[1].level = 9;
    AwardItems copy = awards.clone();
    EXPECT_EQ(copy.ToString(), "30000_5001_6,40000_1203_1,30000_5002_1");
    EXPECT_EQ(copy.getAwardItems()[1].level, 9);

    const std::vector<ItemInfo> infos = awards.getAwardItemInfos();
    ASSERT_EQ(infos.size(), 3u);
    EXPECT_EQ(infos[1], (ItemInfo{40000, 1203, 1}));
}

TEST(AwardItems, AppendAwardMergesAndIgnoresNull) {
    AwardItems awards = *AwardItems::valueOf("30000_5001_1,40000_1203_1_50_2_1");
    awards.appendAward(nullptr);
    AwardItems more = *AwardItems::valueOf("30000_5001_4,10000_1002_9");
    awards.appendAward(&more);
    EXPECT_EQ(awards.ToString(), "30000_5001_5,40000_1203_1_50_2_1,10000_1002_9");
    // Appending a list to itself must use the entries as they stood before the call. Tools go from
    // 5 to 10 and coin from 9 to 18, while the equipment is added once more as a separate entry.
    awards.appendAward(&awards);  // extras are not carried by the (type, id, count) copy
    EXPECT_EQ(awards.ToString(), "30000_5001_10,40000_1203_1_50_2_1,10000_1002_18,40000_1203_1");
}

}  // namespace
}  // namespace arpg::model
