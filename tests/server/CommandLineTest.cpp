// arpg-server's command line: what it accepts and every number it must refuse.

#include "server/CommandLine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

namespace arpg::server {
namespace {

// The variant tells how parsing ended: a ServerOptions holds the settings to run with, while an
// int is an exit code, 0 after help and nonzero after a refusal. Both streams are kept as text so
// that a test can search them for an option's name.
struct Parsed {
    std::variant<ServerOptions, int> result;
    std::string out;
    std::string err;
};

// Builds an argument vector as main would receive it, with the program name at index 0. The
// pointers in argv point into the strings of args, so args must not grow or change once they are
// collected.
Parsed Parse(std::vector<std::string> args) {
    args.insert(args.begin(), "arpg-server");
    std::vector<const char*> argv;
    for (const std::string& arg : args)
        argv.push_back(arg.c_str());
    std::ostringstream out;
    std::ostringstream err;
    // The streams are turned into text only after this call, because it is the parse that fills
    // them.
    auto result = ParseCommandLine(static_cast<int>(argv.size()), argv.data(), "assets-default", out, err);
    return {std::move(result), out.str(), err.str()};
}

TEST(CommandLine, AcceptedValuesReachTheOptions) {
    // The ports given are the two ends of the accepted range, 0 and 65535; the refused cases below
    // try -1 and 65536. No assets directory is given, so the default that Parse hands over has to
    // come through.
    const Parsed parsed = Parse({"--time-scale", "4", "--login-port", "0", "--game-port", "65535", "--bind",
                                 "0.0.0.0", "--db", "x.db", "--idle-timeout", "90", "--max-connections", "10",
                                 "--max-connections-per-address", "3", "--max-buffered-mib", "5"});
    ASSERT_TRUE(std::holds_alternative<ServerOptions>(parsed.result)) << parsed.err;
    const auto& options = std::get<ServerOptions>(parsed.result);
    EXPECT_EQ(options.timeScale, 4.0);
    EXPECT_EQ(options.gamePort, 65535);
    EXPECT_EQ(options.bindAddress, "0.0.0.0");
    EXPECT_EQ(options.dbPath, "x.db");
    EXPECT_EQ(options.assetsDir, "assets-default");
    EXPECT_EQ(options.idleTimeout, std::chrono::seconds(90));
    EXPECT_EQ(options.maxConnections, 10);
    EXPECT_EQ(options.maxConnectionsPerAddress, 3);
    // The option counts MiB and the field counts bytes, so 5 becomes 5 << 20, which is 5242880.
    EXPECT_EQ(options.maxBufferedBytes, std::size_t{5} << 20);
}

TEST(CommandLine, HelpExitsCleanly) {
    // Help also ends in an int, but with code 0, and its text goes to the normal output rather
    // than the error stream.
    const Parsed parsed = Parse({"--help"});
    ASSERT_TRUE(std::holds_alternative<int>(parsed.result));
    EXPECT_EQ(std::get<int>(parsed.result), 0);
    EXPECT_NE(parsed.out.find("--time-scale"), std::string::npos);
}

// The name becomes the suffix of the generated test's name, so it must be unique in the suite and
// hold only letters, digits and underscores. The option under test must come first in args, since
// the test looks for args.front() in the error text.
struct RefusedCase {
    const char* name;
    std::vector<std::string> args;
};

class CommandLineRefuses : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(CommandLineRefuses, WithAMessageNamingTheOption) {
    const Parsed parsed = Parse(GetParam().args);
    ASSERT_TRUE(std::holds_alternative<int>(parsed.result)) << "accepted";
    EXPECT_NE(std::get<int>(parsed.result), 0);
    EXPECT_NE(parsed.err.find(GetParam().args.front()), std::string::npos) << parsed.err;
}

// Several values guard against one careless check. A NaN compares false with everything, so a
// plain "at or below zero" test lets it through. 4294967376 is 2^32 + 80 and would turn into port
// 80 if cut to 32 bits. 18446744073709551615 fits 64 bits, but multiplying it into bytes
// overflows.
INSTANTIATE_TEST_SUITE_P(
    Numbers, CommandLineRefuses,
    ::testing::Values(RefusedCase{"scale_nan", {"--time-scale", "nan"}},
                      RefusedCase{"scale_negative_nan", {"--time-scale", "-nan"}},
                      RefusedCase{"scale_inf", {"--time-scale", "inf"}},
                      RefusedCase{"scale_zero", {"--time-scale", "0"}},
                      RefusedCase{"scale_negative", {"--time-scale", "-2"}},
                      RefusedCase{"scale_huge", {"--time-scale", "1e300"}},
                      RefusedCase{"scale_text", {"--time-scale", "fast"}},
                      RefusedCase{"login_port_above", {"--login-port", "65536"}},
                      RefusedCase{"login_port_negative", {"--login-port", "-1"}},
                      RefusedCase{"game_port_fraction", {"--game-port", "80.5"}},
                      RefusedCase{"game_port_wraps", {"--game-port", "4294967376"}},
                      RefusedCase{"bind_name", {"--bind", "localhost"}},
                      RefusedCase{"idle_below_heartbeat", {"--idle-timeout", "15"}},
                      RefusedCase{"idle_nan", {"--idle-timeout", "nan"}},
                      RefusedCase{"connections_zero", {"--max-connections", "0"}},
                      RefusedCase{"per_address_negative", {"--max-connections-per-address", "-3"}},
                      RefusedCase{"buffered_wraps", {"--max-buffered-mib", "18446744073709551615"}},
                      RefusedCase{"buffered_negative", {"--max-buffered-mib", "-1"}}),
    [](const auto& info) { return std::string(info.param.name); });

struct MailParsed {
    std::variant<MailCommand, int> result;
    std::string err;
};

// Puts the program name and the word "mail" in front, then checks that IsMailCommand recognises
// the same arguments. The parser gets the whole vector, so it has to skip both leading words
// itself.
MailParsed ParseMail(std::vector<std::string> args) {
    args.insert(args.begin(), {"arpg-server", "mail"});
    std::vector<const char*> argv;
    for (const std::string& arg : args)
        argv.push_back(arg.c_str());
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_TRUE(IsMailCommand(static_cast<int>(argv.size()), argv.data()));
    auto result = ParseMailCommand(static_cast<int>(argv.size()), argv.data(), "assets-default", out, err);
    return {std::move(result), err.str()};
}

// Options and values alternate, which MailArgsWith relies on when it replaces the element after an
// option. The title pair sits at indexes 4 and 5, and the refusal test erases it by those
// positions.
const std::vector<std::string> kMailArgs = {"--db",    "x.db", "--player", "7",
                                            "--title", "补偿", "--award",  "10000_1002_5"};

// Replaces the value of an option already in kMailArgs, or appends the pair when it is absent, so
// an option never appears twice. It works on a copy, leaving the shared list unchanged for later
// cases.
std::vector<std::string> MailArgsWith(const std::string& option, const std::string& value) {
    std::vector<std::string> args = kMailArgs;
    const auto at = std::find(args.begin(), args.end(), option);
    if (at == args.end()) {
        args.push_back(option);
        args.push_back(value);
    } else {
        *(at + 1) = value;
    }
    return args;
}

TEST(MailCommandLine, AcceptedValuesReachTheCommand) {
    std::vector<std::string> args = MailArgsWith("--content", "维护补偿");
    args.insert(args.end(), {"--from", "gm"});
    const MailParsed parsed = ParseMail(args);
    ASSERT_TRUE(std::holds_alternative<MailCommand>(parsed.result)) << parsed.err;
    const auto& command = std::get<MailCommand>(parsed.result);
    EXPECT_EQ(command.dbPath, "x.db");
    EXPECT_EQ(command.playerId, 7);
    EXPECT_EQ(command.title, "补偿");
    EXPECT_EQ(command.content, "维护补偿");
    EXPECT_EQ(command.awards, "10000_1002_5");
    EXPECT_EQ(command.fromName, "gm");
    EXPECT_EQ(command.assetsDir, "assets-default");
    // Only a first argument "mail" names the command.
    const char* serverArgs[] = {"arpg-server", "--db", "mail"};
    // Here "mail" is the value of --db at index 2, so it must not be taken for the command.
    EXPECT_FALSE(IsMailCommand(3, serverArgs));
}

TEST(MailCommandLine, RefusesWithAMessageNamingTheOption) {
    struct Case {
        const char* name;
        std::vector<std::string> args;
        const char* option;
    };
    std::vector<std::string> noTitle = kMailArgs;
    noTitle.erase(noTitle.begin() + 4, noTitle.begin() + 6);
    // 2147483648 is 2^31, one more than a signed 32-bit id can hold. The byte 0xff never occurs in
    // valid UTF-8. The overlong texts are one unit past their limits, and the blank title shows
    // that spaces alone do not count as a title.
    const Case cases[] = {
        {"no title", noTitle, "--title"},
        {"an empty title", MailArgsWith("--title", ""), "--title"},
        {"a blank title", MailArgsWith("--title", "  "), "--title"},
        {"an overlong title", MailArgsWith("--title", std::string(kMaxMailTitleUnits + 1, 'x')), "--title"},
        {"a title of bad UTF-8", MailArgsWith("--title", "\xff"), "--title"},
        {"an overlong content", MailArgsWith("--content", std::string(kMaxMailContentUnits + 1, 'x')),
         "--content"},
        {"player zero", MailArgsWith("--player", "0"), "--player"},
        {"player beyond 32 bits", MailArgsWith("--player", "2147483648"), "--player"},
        {"player text", MailArgsWith("--player", "bob"), "--player"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const MailParsed parsed = ParseMail(c.args);
        ASSERT_TRUE(std::holds_alternative<int>(parsed.result)) << "accepted";
        EXPECT_NE(std::get<int>(parsed.result), 0);
        EXPECT_NE(parsed.err.find(c.option), std::string::npos) << parsed.err;
    }
}

}  // namespace
}  // namespace arpg::server
