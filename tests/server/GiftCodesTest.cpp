/*
 * Checks that a table of gift codes is read strictly and that its faults are reported where an
 * operator can find them. Most tests write a small table into a temporary folder, load it and look
 * either at the codes found or at the text of the load failure. The last two follow the file's
 * path inwards, from the command line into the server options and from there into the server's
 * constructor, where a faulty table prevents the start.
 */
#include "server/GiftCodes.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "platform/runtime/LoadError.h"
#include "server/CommandLine.h"
#include "server/PasswordCost.h"
#include "server/Server.h"
#include "support/BuildPaths.h"
#include "support/TableFixtures.h"

namespace arpg::server {
namespace {

// The text is written byte for byte, so the tabs and line ends of a test reach the loader
// unchanged.
std::filesystem::path WriteCodes(const support::TempAssets& folder, std::string_view text) {
    folder.WriteFile("gift_codes.tsv", std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
    return folder.Root() / "gift_codes.tsv";
}

TEST(GiftCodes, TheBundledFileLoadsAndFindsOnlyExactCodes) {
    const GiftCodes codes = GiftCodes::Load(support::AssetsDir() / "server" / "gift_codes.tsv");
    ASSERT_GE(codes.Size(), 2u);
    // Find gives a pointer, null for an unknown code, so each one is checked before it is read.
    const GiftCode* welcome = codes.Find("WELCOME2027");
    ASSERT_NE(welcome, nullptr);
    EXPECT_EQ(welcome->award, "10000_1002_5000,30000_500002_10");
    EXPECT_EQ(welcome->adFreeDays, 0);
    ASSERT_NE(codes.Find("NOADS7"), nullptr);
    EXPECT_EQ(codes.Find("NOADS7")->adFreeDays, 7);
    // The misses differ by case, by one character too few or too many, by a leading blank, and by
    // being empty. Together they rule out case folding, prefix matches and trimming.
    for (const char* miss : {"welcome2027", "WELCOME202", "WELCOME20277", " WELCOME2027", ""})
        EXPECT_EQ(codes.Find(miss), nullptr) << miss;
}

TEST(GiftCodes, CommentsBlankLinesAndWindowsLineEndsAreAccepted) {
    const support::TempAssets folder;
    // The 3650 days are the most that is accepted; the faulty rows below refuse 3651.
    const GiftCodes codes = GiftCodes::Load(WriteCodes(
        folder, "# a comment\r\n\r\ncode\taward\tadFreeDays\r\n礼包一号\t30000_60001_5\t3650\r\n"));
    ASSERT_EQ(codes.Size(), 1u);
    ASSERT_NE(codes.Find("礼包一号"), nullptr);
    EXPECT_EQ(codes.Find("礼包一号")->adFreeDays, 3650);
}

TEST(GiftCodes, AFaultyFileNamesItsLineAndLoadsNothing) {
    struct Case {
        const char* name;
        const char* text;
        const char* failure;  // after "<path>:"
    };
    const Case cases[] = {
        {"no header", "", "no header line"},
        {"another header", "code\taward\n", "1: the header"},
        {"two fields", "code\taward\tadFreeDays\nA\t30000_60001_5\n", "2: expected 3 fields, found 2"},
        {"an empty code", "code\taward\tadFreeDays\n\t30000_60001_5\t0\n", "2: an empty code"},
        {"a blank in the code", "code\taward\tadFreeDays\nA B\t30000_60001_5\t0\n", "2: a code with a blank"},
        {"a code of 13 units", "code\taward\tadFreeDays\n一二三四五六七八九十一二三\t30000_60001_5\t0\n",
         "2: a code longer than 12 units"},
        {"a code twice", "code\taward\tadFreeDays\nA\t30000_60001_5\t0\n# again\nA\t30000_60001_1\t0\n",
         "4: the code \"A\" appears twice"},
        {"no award", "code\taward\tadFreeDays\nA\t0\t0\n", "2: the award list is empty"},
        {"an award that does not read", "code\taward\tadFreeDays\nA\t30000_x_5\t0\n",
         "2: the award list does not read"},
        {"negative days", "code\taward\tadFreeDays\nA\t30000_60001_5\t-1\n", "2: the advert-free days"},
        {"too many days", "code\taward\tadFreeDays\nA\t30000_60001_5\t3651\n", "2: the advert-free days"},
        {"days that are no number", "code\taward\tadFreeDays\nA\t30000_60001_5\t7d\n",
         "2: the advert-free days"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const support::TempAssets folder;
        const std::filesystem::path path = WriteCodes(folder, c.text);
        const std::string failure = support::LoadFailure([&] { (void)GiftCodes::Load(path); });
        // Searching backwards from position 0 can match only at the very start, so this asks
        // whether the message begins with the path.
        EXPECT_EQ(failure.rfind(path.string() + ":", 0), 0u) << failure;
        EXPECT_NE(failure.find(c.failure), std::string::npos) << failure;
    }
    // A file that can't be opened is reported by its path alone, without a line number.
    EXPECT_NE(support::LoadFailure([] {
                  (void)GiftCodes::Load("/nonexistent/gift_codes.tsv");
              }).find("/nonexistent/gift_codes.tsv: cannot be opened"),
              std::string::npos);
}

TEST(GiftCodes, TheCommandLineNamesAnExistingFile) {
    const support::TempAssets folder;
    const std::filesystem::path path = WriteCodes(folder, "code\taward\tadFreeDays\n");
    // Builds an argument list as main would get it, with the program's name first. The pointers
    // refer to the strings inside `args`, so the loop takes them by reference and the vector must
    // not change before the parse is done.
    const auto parse = [](std::vector<std::string> args, std::ostream& err) {
        args.insert(args.begin(), "arpg-server");
        std::vector<const char*> argv;
        for (const std::string& arg : args)
            argv.push_back(arg.c_str());
        std::ostringstream out;
        return ParseCommandLine(static_cast<int>(argv.size()), argv.data(), "assets", out, err);
    };
    std::ostringstream err;
    const auto given = parse({"--gift-codes", path.string()}, err);
    ASSERT_TRUE(std::holds_alternative<ServerOptions>(given)) << err.str();
    EXPECT_EQ(std::get<ServerOptions>(given).giftCodesPath, path.string());
    const auto absent = parse({}, err);
    ASSERT_TRUE(std::holds_alternative<ServerOptions>(absent));
    // Without the option the path stays empty.
    EXPECT_EQ(std::get<ServerOptions>(absent).giftCodesPath, "");

    std::ostringstream refusal;
    const auto missing = parse({"--gift-codes", (folder.Root() / "none.tsv").string()}, refusal);
    // The variant holds an exit code in place of options when the line is refused, and that code
    // must not be 0.
    ASSERT_TRUE(std::holds_alternative<int>(missing));
    EXPECT_NE(std::get<int>(missing), 0);
    EXPECT_NE(refusal.str().find("--gift-codes"), std::string::npos) << refusal.str();
}

TEST(GiftCodes, AFaultyFileNamedByTheOptionStopsTheServersStart) {
    const support::TempAssets folder;
    ServerOptions options;
    options.dbPath = (folder.Root() / "server.db").string();
    options.passwordCost = PasswordCost::Fast();
    // The real assets are used so that the gift code table is the only thing wrong.
    options.assetsDir = support::AssetsDir().string();
    options.giftCodesPath = WriteCodes(folder, "code\taward\tadFreeDays\nA\t0\t0\n").string();
    // The failure comes out of the constructor itself, so no server object exists afterwards.
    const std::string failure = support::LoadFailure([&] { Server server(options); });
    EXPECT_NE(failure.find(options.giftCodesPath + ":2: the award list is empty"), std::string::npos)
        << failure;
}

}  // namespace
}  // namespace arpg::server
