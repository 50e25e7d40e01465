// Loading config tables end to end: packed file → grid → typed rows, and the
// failures a broken data file must produce.

#include <gtest/gtest.h>
#include <zlib.h>

#include "gamedata/format/AbstractDBModel.h"
#include "gamedata/format/MmoMemoryStream.h"
#include "gamedata/format/SecurityUtil.h"
#include "gamedata/format/StringUtil.h"
#include "gamedata/format/TableKey.h"
#include "gamedata/format/TableRegistry.h"
#include "gamedata/format/ZlibHelper.h"
#include "support/TableFixtures.h"

namespace arpg::format {
namespace {

// A row with a whole number, a fraction and a text. It also records what the loader did: how often
// Init ran and whether the name column was missing.
struct ProbeEntity : AbstractEntity {
    int64_t big = 0;
    float rate = 0;
    bool nameWasNull = false;
    std::string name;
    int32_t initCalls = 0;
    void Init() override { ++initCalls; }
};

// A small table model that goes through the same load path as the game's tables. LoadData calls
// ReadEntity for the rows and the table's own Init after the last of them.
class ProbeDBModel : public AbstractDBModel<ProbeDBModel, ProbeEntity> {
public:
    std::string AddressableName() const override { return "probe"; }
    // The tests expect exact counts, so resetting the registry has to bring this back to 0 between
    // loads.
    int32_t tableInits = 0;

protected:
    void ReadEntity(GameDataTableParser& parse, ProbeEntity& row) override {
        row.Id = StringUtil::ToInt(parse.GetFieldValue(0));
        row.big = StringUtil::ToLong(parse.GetFieldValue(1));
        row.rate = StringUtil::ToFloat(parse.GetFieldValue(2));
        // An empty result means that the row has no such column, while an empty cell gives an
        // empty text. The flag keeps the two apart, since name is empty in both cases.
        const auto name = parse.GetFieldView(3);
        row.nameWasNull = !name;
        if (name) row.name = *name;
    }
    void Init() override {
        // The base version is overridden here, so it has to be called explicitly or its own work
        // would be skipped.
        AbstractDBModel::Init();
        ++tableInits;
    }
};

class TableLoad : public ::testing::Test {
protected:
    // The model is a shared instance that outlives the test, so rows left by an earlier test would
    // show up here as duplicate ids.
    void SetUp() override { TableRegistry::ResetAllForTests(); }
    void TearDown() override { TableRegistry::ResetAllForTests(); }
    support::TempAssets assets;
};

// Gives the message of a failed load, or empty text when the load went through, so a load that
// wrongly succeeds shows up as a mismatch in the caller.
std::string LoadFailure() {
    try {
        ProbeDBModel::Instance().LoadData();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "";
}

TEST_F(TableLoad, RowsKeepFileOrderAndAreFoundById) {
    // Id 7 stands before 3, so a list sorted by id would fail the order checks, and 9000000000
    // does not fit in 32 bits.
    assets.WriteTable("probe", "id\tbig\trate\tname\n7\t9000000000\t1.25\t剑客\n3\t-4\t0.5\t\n");
    ASSERT_TRUE(ProbeDBModel::Instance().LoadData());
    const auto& list = ProbeDBModel::Instance().GetList();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0]->Id, 7);
    EXPECT_EQ(list[1]->Id, 3);
    const ProbeEntity* row = ProbeDBModel::Instance().Get(7);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->big, 9000000000LL);
    EXPECT_FLOAT_EQ(row->rate, 1.25f);
    EXPECT_EQ(row->name, "剑客");
    EXPECT_EQ(ProbeDBModel::Instance().Get(3)->name, "");
    EXPECT_FALSE(ProbeDBModel::Instance().Get(3)->nameWasNull);  // empty cell is empty text, not null
    EXPECT_EQ(ProbeDBModel::Instance().Get(4), nullptr);
    EXPECT_EQ(row->initCalls, 1);
    EXPECT_EQ(ProbeDBModel::Instance().tableInits, 1);
}

TEST_F(TableLoad, MissingColumnsReadAsNullAndZero) {
    // The grid is two columns wide, so ReadEntity asks for columns 2 and 3 that no row has.
    assets.WriteTable("probe", "id\tbig\n5\t6\n");
    ProbeDBModel::Instance().LoadData();
    const ProbeEntity* row = ProbeDBModel::Instance().Get(5);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->rate, 0.0f);
    EXPECT_TRUE(row->nameWasNull);
}

TEST_F(TableLoad, EmptyTableLoadsAndStillRunsInit) {
    // The header line is not stored as a row, so this table has none. Loading it still counts as a
    // success.
    assets.WriteTable("probe", "id\tbig\trate\tname\n");
    EXPECT_TRUE(ProbeDBModel::Instance().LoadData());
    EXPECT_TRUE(ProbeDBModel::Instance().GetList().empty());
    EXPECT_EQ(ProbeDBModel::Instance().Get(0), nullptr);
    EXPECT_EQ(ProbeDBModel::Instance().tableInits, 1);
}

TEST_F(TableLoad, DuplicateIdsNameTheRowAndThePreviousId) {
    struct Case {
        const char* name;
        const char* tsv;
        const char* message;
    };
    // The index is the row number counted from 1, and lastId is the id of the row before it: 5, 7,
    // 5 fails at row 3 after id 7. The texts abc and x1 both read as id 0, so the second one is
    // the duplicate.
    const Case cases[] = {
        {"third row repeats the first", "id\n5\n7\n5\n", "probe  重复ID 5    index 3  lastId7"},
        {"two ids that are not numbers", "id\nabc\nx1\n", "probe  重复ID 0    index 2  lastId0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Without the reset, rows from the case before could cause the duplicate instead of this
        // file.
        TableRegistry::ResetAllForTests();
        assets.WriteTable("probe", c.tsv);
        EXPECT_EQ(LoadFailure(), c.message);
        EXPECT_EQ(ProbeDBModel::Instance().tableInits, 0);  // Init never ran
    }
}

TEST_F(TableLoad, LoadingTwiceFailsOnTheFirstRow) {
    assets.WriteTable("probe", "id\n11\n12\n");
    ProbeDBModel::Instance().LoadData();
    // The second load does not replace the first: id 11 is still present, so the first row is
    // refused.
    EXPECT_EQ(LoadFailure(), "probe  重复ID 11    index 1  lastId0");
}

TEST_F(TableLoad, MissingResourceNamesThePath) {
    // Searching backwards from position 0 can only match at the start, so this checks the
    // beginning of the message and leaves the rest open.
    EXPECT_EQ(LoadFailure().rfind("load config file fail, path: Data/probe ", 0), 0u) << LoadFailure();
}

TEST_F(TableLoad, CorruptFilesFailNamingThePath) {
    const std::vector<std::vector<uint8_t>> bad = {
        {0x78, 0x9c, 0x01, 0x02, 0x03},  // zlib header, then garbage
        {'n', 'o', 't', ' ', 'z'},
        {},
    };
    for (const auto& bytes : bad) {
        TableRegistry::ResetAllForTests();
        assets.WriteFile("Data/probe", bytes);
        // The message has to begin with the path, so a broken file can be found from the log text
        // alone.
        EXPECT_EQ(LoadFailure().rfind("Data/probe: ", 0), 0u) << LoadFailure();
    }
}

// A hostile grid must not make the reader reserve memory its bytes cannot back.
TEST_F(TableLoad, CountsTheDataCannotHoldFail) {
    // Besides negative counts there is 2^30 times 2^20, which is 2^50 and would wrap to 0 in 32
    // bits, and 100000 times 100, which claims ten million cells where the data holds one.
    const struct { int32_t rows, columns; } counts[] = {{-1, 3}, {3, -1}, {1 << 30, 1 << 20}, {100000, 100}};
    for (auto c : counts) {
        TableRegistry::ResetAllForTests();
        MmoMemoryStream grid;
        grid.WriteInt(c.rows);
        grid.WriteInt(c.columns);
        grid.WriteUtf8String("1");
        std::vector<uint8_t> bytes = grid.Written();
        // The loader unpacks and then unscrambles, so the grid is scrambled first and compressed
        // second.
        SecurityUtil::Xor(bytes);
        assets.WriteFile("Data/probe", ZlibHelper::CompressBytes(bytes, 6));
        const std::string failure = LoadFailure();
        EXPECT_EQ(failure.rfind("Data/probe: ", 0), 0u) << failure;
    }
}

TEST(TableGrid, ShortFinalCellIsPaddedWithZeroBytes) {
    MmoMemoryStream grid;
    grid.WriteInt(1);
    grid.WriteInt(2);
    grid.WriteUtf8String("42");
    grid.WriteUShort(4);  // claims four bytes, two follow
    std::vector<uint8_t> bytes = grid.Written();
    bytes.push_back('a');
    bytes.push_back('b');
    GameDataTableParser parser;
    // LoadGrid takes the plain grid, so these bytes are neither scrambled nor compressed.
    ASSERT_TRUE(parser.LoadGrid(bytes));
    EXPECT_EQ(*parser.GetFieldValue(0), "42");
    EXPECT_EQ(*parser.GetFieldValue(1), std::string("ab\0\0", 4));
    EXPECT_EQ(parser.GetFieldValue(2), nullptr);
    EXPECT_EQ(parser.GetFieldValue(-1), nullptr);
    // The grid has one row, so one step reaches the end, where even column 0 gives null.
    parser.Next();
    EXPECT_TRUE(parser.Eof());
    EXPECT_EQ(parser.GetFieldValue(0), nullptr);
    parser.Next();  // stays at the end
    // Row positions count from 0, so 1 means just past the only row, and a further step does not
    // move on.
    EXPECT_EQ(parser.CurrentRow(), 1);
}

// A grid of no rows holds no cells whatever column count it claims: nothing is set aside
// for them (2^30 columns would be gigabytes).
TEST(TableGrid, NoRowsAndAHugeColumnCountIsAnEmptyGrid) {
    MmoMemoryStream grid;
    grid.WriteInt(0);
    grid.WriteInt(1 << 30);
    GameDataTableParser parser;
    ASSERT_TRUE(parser.LoadGrid(grid.Written()));
    EXPECT_TRUE(parser.Eof());
    EXPECT_EQ(parser.GetFieldValue(0), nullptr);
}

// Checked with zlib and the key directly, not through the packer: the key runs on
// across the counts and every cell without restarting.
TEST(TableGrid, ScrambleKeyRunsOnAcrossCells) {
    const auto packed = tablepack::PackTsv("a\tb\n1\t剑\n22\t\n");
    std::vector<uint8_t> inflated(256);
    // uncompress reads the buffer's capacity from size and writes back the length it produced,
    // which is why the vector is cut to it afterwards.
    uLongf size = inflated.size();
    ASSERT_EQ(uncompress(inflated.data(), &size, packed.data(), packed.size()), Z_OK);
    inflated.resize(size);
    // Two little-endian counts, rows and then columns, are followed by the cells row by row, each
    // a two-byte length and its text. The header line is not stored, and the empty last cell is
    // just a zero length.
    const std::vector<uint8_t> plain = {2, 0, 0,    0,    2,    0, 0, 0,   1,   0, '1',
                                        3, 0, 0xE5, 0x89, 0x91, 2, 0, '2', '2', 0, 0};
    ASSERT_EQ(inflated.size(), plain.size());
    for (std::size_t i = 0; i < plain.size(); ++i) {
        // The key position follows from the offset in the whole grid: byte 8, the start of the
        // first cell, uses key byte 8 and not 0.
        EXPECT_EQ(inflated[i], plain[i] ^ kTableKey[i % 22]) << "byte " << i;
    }
}

TEST(TableGrid, MalformedUtf8BecomesReplacementCharacter) {
    MmoMemoryStream grid;
    grid.WriteInt(1);
    grid.WriteInt(1);
    grid.WriteUtf8String(
        "a\xFF"
        "b");
    GameDataTableParser parser;
    parser.LoadGrid(grid.Written());
    // The bytes as stored are there for number columns, which read them as 0 either way.
    EXPECT_EQ(*parser.GetFieldBytes(0),
              "a\xFF"
              "b");
    // One bad byte turns into three, so this text is five bytes long where the stored cell has
    // three. Lengths or offsets from one form do not fit the other.
    EXPECT_EQ(*parser.GetFieldValue(0),
              "a\xEF\xBF\xBD"
              "b");
    EXPECT_EQ(*parser.GetFieldView(0),
              "a\xEF\xBF\xBD"
              "b");
    // The grid has a single column, so the raw read gives null outside it, as GetFieldValue does.
    EXPECT_EQ(parser.GetFieldBytes(1), nullptr);
}

}  // namespace
}  // namespace arpg::format
