// Accounts on disk: what the SQLite file holds (and must never hold), reopening
// it, bringing an older file up to date, and refusing a file that is not ours.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <SQLiteCpp/SQLiteCpp.h>
#include <sys/stat.h>

#include "server/AccountStore.h"
#include "server/PasswordHash.h"
#include "server/PlayerStore.h"
#include "server/Sodium.h"

namespace arpg::server {
namespace {

namespace fs = std::filesystem;

// Gives each test a randomly named folder of its own, so runs side by side never meet in one
// database. SetUp makes only the folder: db is a path with no file behind it until the test or a
// store creates one.
class AccountStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = fs::temp_directory_path() / ("arpg-accounts-" + RandomHex(8));
        fs::create_directories(folder);
        db = (folder / "accounts.db").string();
    }
    void TearDown() override { fs::remove_all(folder); }

    // Every byte of the database and of any journal beside it.
    std::string AllFileBytes() const {
        // Contents are joined without file names, so a comparison of two results also notices a
        // non-empty journal that has appeared.
        std::string bytes;
        for (const auto& entry : fs::directory_iterator(folder)) {
            std::ifstream in(entry.path(), std::ios::binary);
            bytes.append(std::istreambuf_iterator<char>(in), {});
        }
        return bytes;
    }

    fs::path folder;
    std::string db;
};

TEST_F(AccountStoreTest, PasswordIsStoredOnlyAsAnArgon2idHash) {
    const std::string password = "Clear-Pass-7f3a9c";
    std::string token;
    {
        // The inner scope closes the store before the file is read through a separate connection.
        // The token is declared outside it because the search below still needs it.
        AccountStore store(db, PasswordCost::Fast());
        const RegisterResult made = store.Register("archer", password, "device-1");
        ASSERT_EQ(made.status, RegisterStatus::Ok);
        token = store.IssueToken(made.account.id);
    }
    SQLite::Database raw(db);
    SQLite::Statement query(raw, "SELECT password_hash FROM accounts WHERE name = 'archer'");
    ASSERT_TRUE(query.executeStep());
    const std::string hash = query.getColumn(0).getString();
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(hash.rfind("$argon2id$", 0), 0u) << hash;
    EXPECT_TRUE(VerifyPassword(hash, password));

    const std::string bytes = AllFileBytes();
    // Without this, an empty read would let both searches below pass while proving nothing.
    ASSERT_FALSE(bytes.empty());
    EXPECT_EQ(bytes.find(password), std::string::npos);
    // The token's text is not on disk either, though a reopened store still recognises a token it
    // issued earlier.
    EXPECT_EQ(bytes.find(token), std::string::npos);
}

TEST_F(AccountStoreTest, AccountsAndTokensOutliveAReopen) {
    int64_t id = 0;
    std::string token;
    {
        // This store is destroyed at the end of the scope, so the second one can know the accounts
        // only from the file.
        AccountStore store(db, PasswordCost::Fast());
        const auto account = store.LoginByStoreUser("store-9", "device-1");
        ASSERT_TRUE(account.has_value());
        id = account->id;
        token = store.IssueToken(id);
        ASSERT_EQ(store.Register("warrior", "pw-1", "device-1").status, RegisterStatus::Ok);
    }
    AccountStore store(db, PasswordCost::Fast());
    // A different device with the same store user gets the same account: the device does not
    // decide the identity.
    EXPECT_EQ(store.LoginByStoreUser("store-9", "device-2")->id, id);
    ASSERT_TRUE(store.AccountOfToken(token).has_value());
    EXPECT_EQ(store.AccountOfToken(token)->id, id);
    EXPECT_EQ(store.LoginByName("warrior", "pw-1").status, LoginStatus::Ok);
    // The name stays taken even when the password differs.
    EXPECT_EQ(store.Register("warrior", "pw-2", "device-1").status, RegisterStatus::NameTaken);
}

TEST_F(AccountStoreTest, HashCheckRefusesWhatIsNotAnArgon2idHash) {
    const std::string hash = HashPassword("pw", PasswordCost::Fast());
    EXPECT_TRUE(VerifyPassword(hash, "pw"));
    // The trailing space counts; passwords are compared without trimming.
    EXPECT_FALSE(VerifyPassword(hash, "pw "));
    EXPECT_FALSE(VerifyPassword("", "pw"));
    EXPECT_FALSE(VerifyPassword("pw", "pw"));  // a clear password in the column never matches
    // A hash cut short by four characters must fail, not match on the part that is left.
    EXPECT_FALSE(VerifyPassword(hash.substr(0, hash.size() - 4), "pw"));
    EXPECT_FALSE(VerifyPassword(std::string(1000, '$'), "pw"));
}

TEST_F(AccountStoreTest, FileThatIsNotOurDatabaseIsRefusedByName) {
    {
        // SQLite treats an empty file as a new database, so the file needs real content to be
        // refused.
        std::ofstream out(db, std::ios::binary);
        out << "this is not a database, just some text that fills more than a header's worth of bytes......"
               "...............................................................................";
    }
    try {
        AccountStore store(db, PasswordCost::Fast());
        FAIL() << "opened a file that is not a database";
    } catch (const std::runtime_error& e) {
        // The error must carry the path, so that whoever starts the server can tell which file was
        // refused.
        EXPECT_NE(std::string(e.what()).find(db), std::string::npos) << e.what();
    }
}

TEST_F(AccountStoreTest, NewerSchemaIsRefusedNotRewritten) {
    {
        SQLite::Database raw(db, SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        // The schema number lives in the database header, so this alone makes a file that claims a
        // later schema than the store's own, which is 2.
        raw.exec("PRAGMA user_version = 99");
    }
    EXPECT_THROW(AccountStore(db, PasswordCost::Fast()), std::runtime_error);
    SQLite::Database raw(db);
    // Still 99: the refusal came before the store stamped its own number on the file.
    EXPECT_EQ(raw.execAndGet("PRAGMA user_version").getInt(), 99);
}

TEST_F(AccountStoreTest, FileOfTheAccountsOnlySchemaGainsPlayersAndKeepsItsAccounts) {
    int64_t id = 0;
    {
        AccountStore store(db, PasswordCost::Fast());
        id = store.LoginByStoreUser("store-old", "device-1")->id;
    }
    {
        // Back to the file an accounts-only server left behind.
        SQLite::Database raw(db, SQLite::OPEN_READWRITE);
        // Dropping the table and setting the number back to 1 rebuilds the earlier layout, with
        // the account still in place.
        raw.exec("DROP TABLE players; PRAGMA user_version = 1");
    }
    // Must run before the AccountStore below opens the file, because that constructor adds the
    // missing table. For the same reason PlayerStore is opened after it.
    EXPECT_THROW(PlayerStore{db}, std::runtime_error);  // the players table is AccountStore's to make
    AccountStore store(db, PasswordCost::Fast());
    PlayerStore players(db);
    EXPECT_EQ(store.LoginByStoreUser("store-old", "device-1")->id, id);
    EXPECT_FALSE(players.PlayerOfAccount(id).has_value());
    EXPECT_EQ(players.PlayerCount(), 0u);
    SQLite::Database raw(db);
    EXPECT_EQ(raw.execAndGet("PRAGMA user_version").getInt(), 2);
}

// Keeps the nine permission bits and drops the file type. If stat fails, the zeroed struct gives
// mode 0, which matches neither mode expected below.
mode_t ModeOf(const fs::path& path) {
    struct stat info {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
    return info.st_mode & 0777;
}

TEST_F(AccountStoreTest, FolderItMakesAndEveryFileAreItsOwnersAlone) {
    struct Case {
        // Names the case and also its subfolder. When the function beside it is null, the folder
        // is not made beforehand and the store has to create it.
        const char* name;
        // Leaves a database file made the way an earlier server or a hand would.
        void (*before)(const std::string& path);
    };
    const Case cases[] = {
        {"new file in a new folder", nullptr},
        {"file left readable by all",
         [](const std::string& path) {
             SQLite::Database raw(path, SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
             // SQLite writes nothing until the first change, so a table is created to give the
             // file content.
             raw.exec("CREATE TABLE scratch (x)");
             fs::permissions(path, fs::perms(0644));
         }},
        {"file in write-ahead mode left readable by all",
         [](const std::string& path) {
             SQLite::Database raw(path, SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
             // Write-ahead mode is recorded in the file itself, so the store that opens it later
             // can have -wal and -shm files beside it, and the loop below checks those too.
             raw.exec("PRAGMA journal_mode = WAL");
             fs::permissions(path, fs::perms(0644));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path sub = folder / c.name;
        if (c.before) fs::create_directories(sub);
        const std::string path = (sub / "accounts.db").string();
        if (c.before) c.before(path);
        // Stays open until the end of the pass, so side files that exist only while a connection
        // is open are there to be checked.
        AccountStore store(path, PasswordCost::Fast());
        ASSERT_EQ(store.Register("archer", "pass-1", "device-1").status, RegisterStatus::Ok);
        // The folder's mode is checked only where the store made the folder.
        if (!c.before) {
            EXPECT_EQ(ModeOf(sub), 0700u);
        }
        std::size_t files = 0;
        for (const auto& entry : fs::directory_iterator(sub)) {
            ++files;
            EXPECT_EQ(ModeOf(entry.path()), 0600u) << entry.path();
        }
        // An empty folder would skip the loop and pass unnoticed.
        EXPECT_GE(files, 1u);
    }
}

TEST_F(AccountStoreTest, DamagedFileIsRefusedAndLeftAsItIs) {
    {
        AccountStore store(db, PasswordCost::Fast());
        // Enough rows that the file reaches well past its first page.
        for (int i = 0; i < 50; ++i)
            (void)store.LoginByStoreUser("store-user-" + std::to_string(i), "device-1");
    }
    {
        // Page 2 onwards (the tables' pages) overwritten; the header page still opens.
        std::fstream file(db, std::ios::binary | std::ios::in | std::ios::out);
        // With 4096-byte pages, page 2 starts at offset 4096. The junk covers bytes 4112 to 6159,
        // all inside that page, and opening for both reading and writing keeps the rest of the
        // file.
        file.seekp(4096 + 16);
        const std::string junk(2048, '\xA5');
        file.write(junk.data(), static_cast<std::streamsize>(junk.size()));
    }
    // Taken once the writer has closed, so the junk is already in this copy.
    const std::string before = AllFileBytes();
    try {
        AccountStore store(db, PasswordCost::Fast());
        FAIL() << "opened a damaged database";
    } catch (const std::runtime_error& e) {
        const std::string message = e.what();
        EXPECT_NE(message.find(db), std::string::npos) << message;
        EXPECT_NE(message.find("damaged"), std::string::npos) << message;
    }
    // Equal bytes show that the refused open neither repaired the file nor left a journal with
    // content.
    EXPECT_EQ(AllFileBytes(), before);
}

TEST(AccountName, AcceptsPrintableNamesWithinTheLimit) {
    struct Case {
        const char* text;
        bool valid;
    };
    // Inner spaces are accepted, but not at either end. Control characters, including DEL (0x7f),
    // are refused, and so is the byte 0xff, which never occurs in UTF-8.
    const Case cases[] = {
        {"hunter", true},     {"剑客小明", true}, {"a b", true},
        {"", false},          {" lead", false},   {"trail ", false},
        {"tab\there", false}, {"del\x7f", false}, {"bad\xff utf8", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(AccountStore::IsValidName(c.text), c.valid);
    }
    // The limit is inclusive: 32 passes and 33 does not.
    EXPECT_TRUE(AccountStore::IsValidName(std::string(32, 'x')));
    EXPECT_FALSE(AccountStore::IsValidName(std::string(33, 'x')));
    // 32 CJK characters are 32 UTF-16 units (96 bytes): still within the limit.
    std::string cjk;
    for (int i = 0; i < 32; ++i)
        cjk += "剑";
    EXPECT_TRUE(AccountStore::IsValidName(cjk));
    // One more character makes 33 units, so the limit holds for multi-byte names as well.
    EXPECT_FALSE(AccountStore::IsValidName(cjk + "剑"));
}

}  // namespace
}  // namespace arpg::server
