#include "platform/sdk/LocalStoreKit.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/runtime/Settings.h"
#include "platform/sdk/SdkSettings.h"
#include "platform/sdk/TempFolder.h"

namespace arpg::sdk {
namespace {

StoreKitConfig TestConfig() {
    StoreKitConfig c;
    c.clientId = "abcdefghij01234567";
    c.clientToken = "token-from-the-test-settings";
    c.serviceAddress = "https://local.test";
    c.region = "mainland-china";
    return c;
}

struct KitFixture {
    testing::TempFolder folder;
    std::vector<std::pair<int32_t, std::string>> results;

    std::unique_ptr<LocalStoreKit> MakeKit(LocalStoreKitSettings s = {}) {
        s.userDataFolder = folder.Path();
        auto kit = std::make_unique<LocalStoreKit>(std::move(s));
        EXPECT_TRUE(kit->Configure(TestConfig()));
        kit->InitAntiAddiction({"abcdefghij01234567", true},
                               [this](int32_t code, const std::string& m) { results.emplace_back(code, m); });
        return kit;
    }
};

std::optional<StoreUser> AskCurrentUser(StoreKit& kit) {
    std::optional<StoreUser> got;
    bool answered = false;
    kit.CurrentUser([&](std::optional<StoreUser> u) {
        got = std::move(u);
        answered = true;
    });
    kit.Tick(0.0f);
    EXPECT_TRUE(answered);
    return got;
}

StoreLoginResult DoLogin(StoreKit& kit) {
    std::optional<StoreLoginResult> got;
    kit.Login([&](StoreLoginResult r) { got = std::move(r); });
    EXPECT_FALSE(got) << "answers wait for Tick";
    kit.Tick(0.0f);
    EXPECT_TRUE(got);
    return got ? *got : StoreLoginResult{StoreKitError{}};
}

TEST(LocalStoreKit, FirstLoginMakesAnAccountThatComesBackEveryRun) {
    KitFixture f;
    std::string id;
    {
        auto kit = f.MakeKit();
        EXPECT_FALSE(AskCurrentUser(*kit)) << "nobody is logged in on a fresh machine";
        const StoreLoginResult r = DoLogin(*kit);
        ASSERT_TRUE(std::holds_alternative<StoreUser>(r));
        id = std::get<StoreUser>(r).objectId;
        EXPECT_EQ(id.size(), 24u);
        EXPECT_EQ(std::get<StoreUser>(r).nickname, "Player");
        ASSERT_TRUE(AskCurrentUser(*kit));
    }
    auto again = f.MakeKit();
    const auto current = AskCurrentUser(*again);
    ASSERT_TRUE(current) << "the login is remembered";
    EXPECT_EQ(current->objectId, id);
    again->Logout();
    EXPECT_FALSE(AskCurrentUser(*again));
    const StoreLoginResult r = DoLogin(*again);
    ASSERT_TRUE(std::holds_alternative<StoreUser>(r));
    EXPECT_EQ(std::get<StoreUser>(r).objectId, id) << "logging in again keeps the account";
    EXPECT_EQ(std::filesystem::status(again->AccountPath()).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

TEST(LocalStoreKit, FailedOrCancelledLoginGivesItsCodeAndNoAccount) {
    for (const int32_t code : {kStoreLoginCancelled, 12345}) {
        SCOPED_TRACE(code);
        KitFixture f;
        LocalStoreKitSettings s;
        s.loginErrorCode = code;
        auto kit = f.MakeKit(s);
        const StoreLoginResult r = DoLogin(*kit);
        ASSERT_TRUE(std::holds_alternative<StoreKitError>(r));
        EXPECT_EQ(std::get<StoreKitError>(r).code, code);
        EXPECT_FALSE(AskCurrentUser(*kit));
        EXPECT_FALSE(std::filesystem::exists(kit->AccountPath()));
    }
}

TEST(LocalStoreKit, AntiAddictionAnswersComeFromSettingsInTurn) {
    KitFixture f;
    LocalStoreKitSettings s;
    s.antiAddictionAnswers = {{kAntiAddictionCheckAgain, "check again"},
                              {kAntiAddictionSwitchAccount, "switch"},
                              {kAntiAddictionCannotPlayNow, "not now"},
                              {kAntiAddictionTimeLimited, "limited"},
                              {kAntiAddictionMayPlay, "ok"}};
    auto kit = f.MakeKit(s);
    for (int i = 0; i < 6; ++i)
        kit->StartAntiAddiction("user-1");
    EXPECT_TRUE(f.results.empty()) << "answers wait for Tick";
    kit->Tick(0.0f);
    const std::vector<std::pair<int32_t, std::string>> expected = {{9002, "check again"}, {1001, "switch"},
                                                                   {1030, "not now"},     {1050, "limited"},
                                                                   {500, "ok"},           {500, "ok"}};
    EXPECT_EQ(f.results, expected) << "the last answer repeats";
    EXPECT_EQ(kit->CheckedUsers(), std::vector<std::string>(6, "user-1"));
}

TEST(LocalStoreKit, AHandlerThatChecksAgainIsAnsweredOnALaterTick) {
    KitFixture f;
    LocalStoreKitSettings s;
    s.antiAddictionAnswers = {{kAntiAddictionCheckAgain, ""}, {kAntiAddictionMayPlay, ""}};
    s.userDataFolder = f.folder.Path();
    LocalStoreKit kit(s);
    ASSERT_TRUE(kit.Configure(TestConfig()));
    std::vector<int32_t> codes;
    kit.InitAntiAddiction({"game", true}, [&](int32_t code, const std::string&) {
        codes.push_back(code);
        if (code == kAntiAddictionCheckAgain) kit.StartAntiAddiction("user-1");
    });
    kit.StartAntiAddiction("user-1");
    kit.Tick(0.0f);
    EXPECT_EQ(codes, std::vector<int32_t>{9002});
    kit.Tick(0.0f);
    EXPECT_EQ(codes, (std::vector<int32_t>{9002, 500}));
}

TEST(LocalStoreKit, AnswersArriveAfterTheSetDelay) {
    KitFixture f;
    LocalStoreKitSettings s;
    s.answerSeconds = 2.0f;
    auto kit = f.MakeKit(s);
    bool answered = false;
    kit->Login([&](StoreLoginResult) { answered = true; });
    kit->Tick(1.5f);
    EXPECT_FALSE(answered);
    kit->Tick(0.5f);
    EXPECT_TRUE(answered);
}

TEST(LocalStoreKit, UnconfiguredKitRefusesLogin) {
    KitFixture f;
    LocalStoreKitSettings s;
    s.userDataFolder = f.folder.Path();
    LocalStoreKit kit(s);
    StoreKitConfig noToken = TestConfig();
    noToken.clientToken.clear();
    EXPECT_FALSE(kit.Configure(noToken));
    const StoreLoginResult r = DoLogin(kit);
    ASSERT_TRUE(std::holds_alternative<StoreKitError>(r));
    EXPECT_EQ(std::get<StoreKitError>(r).code, kStoreNotConfigured);
}

std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(LocalStoreKit, ADamagedAccountFileIsKeptAsideAndStopsTheLoginUntilThePlayerDecides) {
    for (const std::string bad :
         {"", "{", "[1,2]", R"({"objectId": 5, "nickname": "x"})", R"({"objectId": ""})", "\xff\xfe"}) {
        SCOPED_TRACE(bad);
        KitFixture f;
        auto kit = f.MakeKit();
        std::ofstream(kit->AccountPath(), std::ios::binary | std::ios::trunc) << bad;
        EXPECT_FALSE(AskCurrentUser(*kit));
        ASSERT_TRUE(std::filesystem::exists(kit->KeptAsidePath()));
        EXPECT_EQ(ReadAll(kit->KeptAsidePath()), bad);
        // Every login fails naming the kept file, in this run and the next, and
        // makes no new account: that would be a new identity and a new character.
        const auto expectStopped = [](LocalStoreKit& k) {
            const StoreLoginResult r = DoLogin(k);
            ASSERT_TRUE(std::holds_alternative<StoreKitError>(r));
            const StoreKitError& error = std::get<StoreKitError>(r);
            EXPECT_EQ(error.code, kStoreLocalFailure);
            EXPECT_NE(error.message.find(k.KeptAsidePath().string() + " holds an unreadable store account"),
                      std::string::npos)
                << error.message;
            EXPECT_FALSE(std::filesystem::exists(k.AccountPath()));
        };
        expectStopped(*kit);
        expectStopped(*f.MakeKit());
        // Deleting the kept file is the player's choice of a new account.
        std::filesystem::remove(kit->KeptAsidePath());
        const StoreLoginResult fresh = DoLogin(*kit);
        ASSERT_TRUE(std::holds_alternative<StoreUser>(fresh));
        EXPECT_FALSE(std::get<StoreUser>(fresh).objectId.empty());
    }
}

TEST(LocalStoreKit, AnAccountFileThatCannotBeReadStopsTheLoginAndStaysAsItIs) {
    KitFixture f;
    auto kit = f.MakeKit();
    // A folder where the file should be: no read gets through, whoever runs the test.
    std::filesystem::create_directories(kit->AccountPath() / "inside");
    const StoreLoginResult r = DoLogin(*kit);
    ASSERT_TRUE(std::holds_alternative<StoreKitError>(r));
    EXPECT_EQ(std::get<StoreKitError>(r).code, kStoreLocalFailure);
    EXPECT_NE(std::get<StoreKitError>(r).message.find(kit->AccountPath().string()), std::string::npos)
        << std::get<StoreKitError>(r).message;
    EXPECT_TRUE(std::filesystem::exists(kit->AccountPath() / "inside"));
    EXPECT_FALSE(std::filesystem::exists(kit->KeptAsidePath()));
}

TEST(LocalStoreKit, TheAccountsFolderIsMadeOrKeptTheOwnersOnly) {
    namespace fs = std::filesystem;
    for (const bool exists : {false, true}) {
        SCOPED_TRACE(exists);
        testing::TempFolder root;
        LocalStoreKitSettings s;
        s.userDataFolder = root.Path() / "data" / "client";
        if (exists) {
            fs::create_directories(s.userDataFolder);
            fs::permissions(s.userDataFolder, fs::perms(0755));
        }
        LocalStoreKit kit(s);
        ASSERT_TRUE(kit.Configure(TestConfig()));
        ASSERT_TRUE(std::holds_alternative<StoreUser>(DoLogin(kit)));
        EXPECT_EQ(fs::status(s.userDataFolder).permissions() & fs::perms::all, fs::perms(0700));
        if (!exists) {
            EXPECT_EQ(fs::status(root.Path() / "data").permissions() & fs::perms::all, fs::perms(0700));
        }
        EXPECT_EQ(fs::status(kit.AccountPath()).permissions() & fs::perms::all, fs::perms(0600));
    }
}

TEST(SdkSettings, AnswersAndIdsComeFromTheClientConfiguration) {
    runtime::Settings::LoadText(R"({"storeKit": {"clientId": "id-1", "clientToken": "tok",
        "local": {"loginErrorCode": 80002, "answerSeconds": 1.5,
                  "antiAddiction": [{"code": 1050, "message": "limited"}, {"code": "x"}, 7, {"code": 500}]}},
        "advert": {"local": {"failingLoads": -1, "playSeconds": -3}}})",
                                "test");
    const StoreKitConfig c = StoreKitConfigFromConfig();
    EXPECT_EQ(c.clientId, "id-1");
    EXPECT_EQ(c.region, "mainland-china");
    const LocalStoreKitSettings s = LocalStoreKitSettingsFromConfig("/data");
    EXPECT_EQ(s.loginErrorCode, kStoreLoginCancelled);
    EXPECT_FLOAT_EQ(s.answerSeconds, 1.5f);
    ASSERT_EQ(s.antiAddictionAnswers.size(), 2u) << "malformed entries are skipped";
    EXPECT_EQ(s.antiAddictionAnswers[0].code, 1050);
    EXPECT_EQ(s.antiAddictionAnswers[0].message, "limited");
    EXPECT_EQ(s.antiAddictionAnswers[1].code, 500);
    const LocalAdvertSettings a = LocalAdvertSettingsFromConfig();
    EXPECT_EQ(a.failingLoads, -1);
    EXPECT_FLOAT_EQ(a.playSeconds, LocalAdvertSettings{}.playSeconds)
        << "a negative length keeps the default";
    runtime::Settings::Clear();
}

}  // namespace
}  // namespace arpg::sdk
