/*
 * Exercises the player's saved options and login data across two stores: ordinary options go to
 * Prefs, the password to a credential store. Option() hands out the loaded settings, whose setters
 * save changes, while CacheAccountInfo followed by SaveCachedNameAndPassword records a login
 * subject to the remember flags. Each test works in a temporary folder of its own, and Reload
 * drops the loaded state so that only what reached the files can be read back.
 */
#include "net/AccountInfo.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/engine/Context.h"
#include "platform/engine/Prefs.h"
#include "platform/sdk/LocalCredentialStore.h"

namespace arpg::net {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps the bytes unchanged for the search. A file that cannot be opened reads as an
// empty string.
std::string FileBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class AccountOptions : public ::testing::Test {
protected:
    void SetUp() override {
        // The test name is part of the path, so tests of this suite do not meet in one folder.
        // What an earlier run left there is deleted before Prefs opens.
        folder =
            fs::temp_directory_path() /
            ("arpg-account-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        engine::Context::Current().Reset();
        fs::remove_all(folder);
        fs::create_directories(folder);
        engine::Prefs::Open(folder);
        engine::Prefs::DeleteAll();
        store = std::make_unique<sdk::LocalCredentialStore>(folder);
        // AccountInfo gets a raw pointer; the fixture owns the store and has to keep it alive
        // while options are in use.
        AccountInfo::SetCredentialStore(store.get());
    }
    void TearDown() override {
        engine::Context::Current().Reset();
        // Prefs is closed before its folder is deleted.
        engine::Prefs::Close();
        fs::remove_all(folder);
    }
    // A fresh process's view: the options loaded again from the same files.
    void Reload() {
        // The reset comes first, before the assignment below destroys the store that AccountInfo
        // was given.
        AccountInfo::ResetForTests();
        store = std::make_unique<sdk::LocalCredentialStore>(folder);
        AccountInfo::SetCredentialStore(store.get());
    }

    fs::path folder;
    std::unique_ptr<sdk::LocalCredentialStore> store;
};

TEST_F(AccountOptions, EmptyStoreGivesTheDefaultsAndWritesThemBack) {
    UserOption& o = AccountInfo::Option();
    EXPECT_EQ(o.Language(), "Chinese");
    EXPECT_TRUE(o.RememberAccount());
    EXPECT_TRUE(o.RememberPassword());
    EXPECT_TRUE(o.Internet());
    EXPECT_EQ(o.Username(), "");
    EXPECT_EQ(o.Password(), "");
    EXPECT_TRUE(o.EnableMusic());
    EXPECT_TRUE(o.EnableSound());
    EXPECT_TRUE(o.EnableCornerMenu());
    EXPECT_FALSE(o.AutoBattleHero());
    EXPECT_FALSE(o.AutoBattleWarrior());
    EXPECT_FLOAT_EQ(o.AudioPitch(), 1.0f);
    EXPECT_FLOAT_EQ(o.AudioVolume(), 1.0f);
    // Reading the options for the first time also writes the defaults, so the keys exist although
    // no setter ran.
    for (const char* key :
         {"Language", "RememberAccount", "EnableSound", "AudioPitchValue", "AutoBattleWarrior"}) {
        EXPECT_TRUE(engine::Prefs::HasKey(key)) << key;
    }
}

TEST_F(AccountOptions, OptionsSurviveAReloadAndLanguageIsAlwaysChinese) {
    {
        // The enclosing block ends the life of this reference before Reload resets the options
        // behind it.
        UserOption& o = AccountInfo::Option();
        o.SetEnableMusic(false);
        o.SetAutoBattleHero(true);
        o.SetAudioVolume(0.25f);
        o.SetUsername("勇者");
    }
    // Written straight to Prefs, past UserOption, to show that a different stored language is
    // ignored on loading.
    engine::Prefs::SetText("Language", "English");
    Reload();
    UserOption& o = AccountInfo::Option();
    EXPECT_FALSE(o.EnableMusic());
    EXPECT_TRUE(o.AutoBattleHero());
    EXPECT_FLOAT_EQ(o.AudioVolume(), 0.25f);
    EXPECT_EQ(o.Username(), "勇者");
    EXPECT_EQ(o.Language(), "Chinese");
}

// Both remember flags are on by default, so saving keeps name and password. The password must come
// back after a reload, yet its plain text must not occur in the Prefs file or any other file of
// the folder, the credential store's included.
TEST_F(AccountOptions, RememberedPasswordLivesOnlyInTheCredentialStore) {
    const std::string secret = "s3cret-Pw-771";
    AccountInfo::CacheAccountInfo("hero", secret);
    AccountInfo::SaveCachedNameAndPassword();
    EXPECT_EQ(AccountInfo::Option().Username(), "hero");
    EXPECT_EQ(AccountInfo::Option().Password(), secret);

    Reload();
    EXPECT_EQ(AccountInfo::Option().Password(), secret);
    EXPECT_EQ(FileBytes(engine::Prefs::FilePath()).find(secret), std::string::npos);
    for (const auto& entry : fs::directory_iterator(folder)) {
        EXPECT_EQ(FileBytes(entry.path()).find(secret), std::string::npos) << entry.path();
    }
}

// With the flags off, saving after a login writes empty values. Neither the new login nor the
// earlier name and password may remain, which is why old ones are set first.
TEST_F(AccountOptions, ForgettingOptionsEmptyWhatIsStoredAfterLogin) {
    AccountInfo::Option().SetUsername("old");
    AccountInfo::Option().SetPassword("old-pw");
    AccountInfo::Option().SetRememberAccount(false);
    AccountInfo::Option().SetRememberPassword(false);
    AccountInfo::CacheAccountInfo("hero", "pw-2");
    AccountInfo::SaveCachedNameAndPassword();
    Reload();
    EXPECT_EQ(AccountInfo::Option().Username(), "");
    EXPECT_EQ(AccountInfo::Option().Password(), "");
}

TEST_F(AccountOptions, SoundOptionRaisesItsEvent) {
    std::vector<bool> raised;
    UserOption& o = AccountInfo::Option();
    AccountInfo::OnEnableSound().Subscribe([&](bool on) { raised.push_back(on); });
    o.SetEnableSound(false);
    // Comparing the whole vector also proves that the event was raised exactly once.
    EXPECT_EQ(raised, std::vector<bool>{false});
}

}  // namespace
}  // namespace arpg::net
