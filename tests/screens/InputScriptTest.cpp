/*
 * Parses small input scripts from text and compares each result with a table, for lines that are
 * accepted and lines that are refused. Accepted commands are flattened to one string by Show, so a
 * row pairs a script line with its expected fields. Refused lines go through support::LoadFailure,
 * which turns the thrown load error into its message, and the whole message is compared. The last
 * test reads a script from disk, where a missing file and a folder must fail as load errors too.
 */
#include "platform/engine/InputScript.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/runtime/LoadError.h"
#include "support/HeadlessApp.h"
#include "support/TableFixtures.h"

namespace arpg::engine {
namespace {

// What the parse of one line gave, in one line of text, so a table can hold it.
std::string Show(const ScriptCommand& c) {
    // The three bars are written even around empty fields, so a missing widget or text shows up:
    // "wait-for UIMain" gives "wait-for|UIMain||".
    std::string out = std::string(VerbName(c.verb)) + "|" + c.screen + "|" + c.widget + "|" + c.text;
    // std::to_string prints a double with six decimals, hence "1.500000" for 1.5 in the table.
    if (c.verb == ScriptVerb::Wait) out += "|" + std::to_string(c.seconds);
    // A repeated command keeps the verb of the command it repeats; the period is a separate field,
    // and 0 means it runs without one.
    if (c.every > 0.0) out += "|every " + std::to_string(c.every);
    return out;
}

TEST(InputScript, ReadsEveryCommand) {
    struct Case {
        const char* line;
        const char* parsed;
    };
    // The first slash ends the screen name and the remaining slashes belong to the widget path, so
    // "UIGameServerList/服务器列表/2/名字" splits into the screen and "服务器列表/2/名字". For type and expect,
    // the text begins after the path and runs to the end of the line.
    const Case cases[] = {
        {"tap Login/登录按钮", "tap|Login|登录按钮|"},
        {"tap UIGameServerList/服务器列表/2/名字", "tap|UIGameServerList|服务器列表/2/名字|"},
        {"type UICreateTribe/名字 风之子", "type|UICreateTribe|名字|风之子"},
        {"type UICDKPanel/输入 \"\"", "type|UICDKPanel|输入|"},
        {"wait 1.5", "wait||||1.500000"},
        {"wait 0", "wait||||0.000000"},
        {"wait-for UIMain", "wait-for|UIMain||"},
        {"wait-for UITipPanel/确定按钮", "wait-for|UITipPanel|确定按钮|"},
        // The text keeps inner blanks and '#': the labels "确 定" and colour markup.
        {"expect UITipPanel/确定 确 定", "expect|UITipPanel|确定|确 定"},
        {"expect UITipPanel/描述 [color=#ffff00]3[/color]",
         "expect|UITipPanel|描述|[color=#ffff00]3[/color]"},
        {"every 5 tap UIOfflinePanel/领取按钮", "tap|UIOfflinePanel|领取按钮||every 5.000000"},
        {"every 0.5 expect UITop/等级 满级", "expect|UITop|等级|满级|every 0.500000"},
        {"  \ttap\t Login/开始  \r", "tap|Login|开始|"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        InputScript script = InputScript::Parse("main.txt", c.line);
        ASSERT_EQ(script.Commands().size(), 1u);
        EXPECT_EQ(Show(script.Commands()[0]), c.parsed);
    }
}

TEST(InputScript, SkipsCommentsAndBlankLinesAndKeepsLineNumbers) {
    InputScript script = InputScript::Parse("main.txt",
                                            "\xEF\xBB\xBF# log in with the store account\r\n"
                                            "\n"
                                            "   # indented comment\n"
                                            "tap Login/登录按钮\r\n"
                                            "\t\n"
                                            "wait 2\n");
    ASSERT_EQ(script.Commands().size(), 2u);
    EXPECT_EQ(script.Commands()[0].line, 4);
    // The source text is kept without its carriage return.
    EXPECT_EQ(script.Commands()[0].source, "tap Login/登录按钮");
    EXPECT_EQ(script.Commands()[1].line, 6);
    EXPECT_TRUE(InputScript::Parse("empty.txt", "").Commands().empty());
}

TEST(InputScript, ABadLineFailsTheLoadWithTheFileLineAndReason) {
    struct Case {
        const char* line;
        const char* message;
    };
    // Some near misses are deliberate. "nan" and "inf" are refused as non-numbers, while "1e9" is
    // read as a number and then fails the upper limit. A wait of 0 is legal, but a period of 0 is
    // not. After every, the inner command is checked by its own rules, so "every 1 tap" reports
    // what tap needs.
    const Case cases[] = {
        {"tapp Login/开始",
         "unknown command \"tapp\" (the commands are tap, type, wait, wait-for, expect and every)"},
        {"Tap Login/开始",
         "unknown command \"Tap\" (the commands are tap, type, wait, wait-for, expect and every)"},
        {"tap", "tap needs <screen>/<widget path>"},
        {"tap 开始", "\"开始\" is not <screen>/<widget path>"},
        {"tap Login/", "\"Login/\" has an empty screen or widget name"},
        {"tap /开始", "\"/开始\" has an empty screen or widget name"},
        {"tap Login/列表//名字", "\"Login/列表//名字\" has an empty screen or widget name"},
        {"tap Login/列表/", "\"Login/列表/\" has an empty screen or widget name"},
        {"tap Login/开始 Login/结束", "tap takes one argument; \"Login/结束\" is left over"},
        {"type UICreateTribe/名字", "type needs a text after \"UICreateTribe/名字\" (\"\" for none)"},
        {"type", "type needs <screen>/<widget path> and a text"},
        {"expect UITop/等级", "expect needs a text after \"UITop/等级\" (\"\" for none)"},
        {"wait", "wait needs game seconds"},
        {"wait 1.5s", "\"1.5s\" is not a number of game seconds"},
        {"wait nan", "\"nan\" is not a number of game seconds"},
        {"wait inf", "\"inf\" is not a number of game seconds"},
        {"wait -1", "game seconds must be 0 or more, not \"-1\""},
        {"wait 1e9", "\"1e9\" game seconds is more than 10000000"},
        {"wait 1 2", "wait takes one argument; \"2\" is left over"},
        {"wait-for", "wait-for needs <screen>[/<widget path>]"},
        {"wait-for UIMain/", "\"UIMain/\" has an empty screen or widget name"},
        {"every 5", "every needs a period in game seconds and a command"},
        {"every tap Login/开始", "\"tap\" is not a number of game seconds"},
        {"every 0 tap Login/开始", "a period must be above 0 game seconds, not \"0\""},
        {"every 1 wait 2", "every repeats tap, type or expect, not wait"},
        {"every 1 wait-for UIMain", "every repeats tap, type or expect, not wait-for"},
        {"every 1 every 2 tap Login/开始", "every repeats tap, type or expect, not another every"},
        {"every 1 tap", "tap needs <screen>/<widget path>"},
        {"tap Login/\xff\xfe", "not valid UTF-8"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const std::string text =
            std::string("# first line\ntap Login/开始\n") + c.line + "\ntap Login/结束\n";
        EXPECT_EQ(support::LoadFailure([&] { (void)InputScript::Parse("scripts/play.d/main.txt", text); }),
                  std::string("scripts/play.d/main.txt:3: ") + c.message);
    }
}

TEST(InputScript, LoadsAFileAndNamesAMissingOne) {
    support::HeadlessApp app;  // for its fresh temporary folder
    const std::filesystem::path file = app.DataDir() / "main.txt";
    {
        // The inner block closes the stream, which flushes the text to disk before Load opens the
        // file. Binary mode keeps the line endings as written.
        std::ofstream out(file, std::ios::binary);
        out << "wait-for Login\ntap Login/登录按钮\n";
    }
    InputScript script = InputScript::Load(file);
    EXPECT_EQ(script.File(), file.string());
    EXPECT_EQ(script.Commands().size(), 2u);

    // With no file there is no line to name, so the message is the path and the reason alone.
    const std::filesystem::path missing = app.DataDir() / "none.txt";
    EXPECT_EQ(support::LoadFailure([&] { (void)InputScript::Load(missing); }),
              missing.string() + ": no such script");
    // A folder exists but cannot be read as a script; just the error type is checked here, not its
    // wording.
    EXPECT_THROW((void)InputScript::Load(app.DataDir()), runtime::LoadError);  // a folder
}

}  // namespace
}  // namespace arpg::engine
