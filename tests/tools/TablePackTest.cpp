// The packer's TSV input: what it accepts and how it refuses the rest.

#include <gtest/gtest.h>

#include "gamedata/format/GameDataTableParser.h"
#include "platform/runtime/LoadError.h"
#include "tablepack/TablePack.h"

namespace arpg::tablepack {
namespace {

// The input combines a byte-order mark, CRLF endings, a blank line, a short row and an empty
// middle cell. Two tabs in a row enclose an empty cell, so the second row keeps its note in column
// 2, counted from 0.
TEST(TablePack, DropsHeaderPadsShortRowsAndAcceptsCrLf) {
    const auto table = ParseTsv("\xEF\xBB\xBFid\tname\tnote\r\n1\t剑客\r\n\r\n2\t\t备注\r\n");
    EXPECT_EQ(table.columns, 3);
    ASSERT_EQ(table.rows.size(), 2u);
    EXPECT_EQ(table.rows[0], (std::vector<std::string>{"1", "剑客", ""}));
    EXPECT_EQ(table.rows[1], (std::vector<std::string>{"2", "", "备注"}));
}

// Reads back through the game data parser, so the packer and the parser must agree on the whole
// format.
TEST(TablePack, PackedTableReadsBackCellForCell) {
    format::GameDataTableParser parser;
    ASSERT_TRUE(parser.Load(PackTsv("id\tname\n1\t剑客\n2\t猎手\n3\t法师\n")));
    EXPECT_EQ(parser.RowCount(), 3);
    EXPECT_EQ(parser.ColumnCount(), 2);
    std::vector<std::string> names;
    for (; !parser.Eof(); parser.Next())
        names.push_back(*parser.GetFieldValue(1));
    EXPECT_EQ(names, (std::vector<std::string>{"剑客", "猎手", "法师"}));
}

TEST(TablePack, RefusesWhatTheFormatCannotHold) {
    const struct {
        const char* name;
        std::string tsv;
        const char* fragment;
    } cases[] = {
        {"row wider than header", "a\tb\n1\t2\t3\n", "t.tsv:2: 3 cells"},
        {"not UTF-8", "a\n\xFF\n", "not valid UTF-8"},
        {"no header", "", "no header"},
        {"cell too long", "a\n" + std::string(70000, 'x') + "\n", "too long"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            (void)ParseTsv(c.tsv, "t.tsv");
            // FAIL returns from the test, so an accepted input stops the remaining cases, while a
            // wrong message below lets them run on. Another exception type is not caught here and
            // fails the test as well.
            FAIL() << "accepted";
        } catch (const runtime::LoadError& e) {
            EXPECT_NE(std::string(e.what()).find(c.fragment), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace arpg::tablepack
