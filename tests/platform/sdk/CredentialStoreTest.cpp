/*
 * Exercises a credential store that keeps sealed secrets in one file and their key in another. The
 * tests go through the public calls, then change, swap, cut or replace the files on disk and check
 * that a read gives no secret and a telling error. The last test kills a writing process to show
 * that an interrupted write leaves a readable store.
 */
#include "platform/sdk/LocalCredentialStore.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/sdk/TempFolder.h"

namespace arpg::sdk {
namespace {

std::string ReadAll(const std::filesystem::path& p) {
    // Binary mode and stream iterators keep every byte, including zeros and white space.
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void WriteAll(const std::filesystem::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
}

mode_t ModeOf(const std::filesystem::path& p) {
    struct stat st {};
    EXPECT_EQ(::stat(p.c_str(), &st), 0);
    // The mask drops the file type but keeps set-id and sticky bits, so a comparison with 0600
    // also proves those are clear.
    return st.st_mode & 07777;
}

TEST(LocalCredentialStore, SecretsRoundTripAndSurviveReopen) {
    testing::TempFolder folder;
    {
        // The inner scope ends this store before the next one opens the folder, so the later reads
        // must come from disk.
        LocalCredentialStore store(folder.Path());
        EXPECT_EQ(store.Get("alice"), std::nullopt);
        EXPECT_TRUE(store.LastError().empty()) << "no secret yet is not an error";
        ASSERT_TRUE(store.Put("alice", "first")) << store.LastError();
        // Length 8 counts the zero byte: 4 + 1 + 3. It shows that secrets are not handled as C
        // strings.
        ASSERT_TRUE(store.Put("bob", std::string("with\0nul", 8)));
        ASSERT_TRUE(store.Put("alice", "second"));
        ASSERT_TRUE(store.Put("carol", ""));
    }
    LocalCredentialStore reopened(folder.Path());
    EXPECT_EQ(reopened.Get("alice"), "second");
    EXPECT_EQ(reopened.Get("bob"), std::string("with\0nul", 8));
    EXPECT_EQ(reopened.Get("carol"), "") << "an empty secret is still a secret";
    EXPECT_EQ(reopened.Get("dave"), std::nullopt);
    ASSERT_TRUE(reopened.Erase("alice"));
    EXPECT_EQ(reopened.Get("alice"), std::nullopt);
    EXPECT_EQ(reopened.Get("bob"), std::string("with\0nul", 8));
    // Erasing an unknown account succeeds, whereas an empty account name is refused by Put.
    EXPECT_TRUE(reopened.Erase("nobody"));
    EXPECT_FALSE(reopened.Put("", "x"));
}

TEST(LocalCredentialStore, FilesAreOwnerOnlyAndHoldNoSecretInClear) {
    testing::TempFolder folder;
    // The folder does not exist yet, so the store has to create it.
    LocalCredentialStore store(folder.Path() / "nested");
    ASSERT_TRUE(store.Put("alice", "hunter2-secret"));
    EXPECT_EQ(ModeOf(store.StorePath()), 0600u);
    EXPECT_EQ(ModeOf(store.KeyPath()), 0600u);
    EXPECT_EQ(ReadAll(store.StorePath()).find("hunter2"), std::string::npos);
    const std::string before = ReadAll(store.StorePath());
    // The same account and secret again: only fresh sealing can make the bytes differ.
    ASSERT_TRUE(store.Put("alice", "hunter2-secret"));
    EXPECT_NE(ReadAll(store.StorePath()), before) << "every write takes a fresh nonce";
}

TEST(LocalCredentialStore, TamperedEntryIsRejectedAndOthersStillRead) {
    testing::TempFolder folder;
    LocalCredentialStore store(folder.Path());
    ASSERT_TRUE(store.Put("alice", "a-secret"));
    ASSERT_TRUE(store.Put("bobby", "b-secret"));
    std::string bytes = ReadAll(store.StorePath());
    // One flipped bit in the last byte is enough to fail the check. Each entry is checked by
    // itself, so alice, stored earlier in the file, still reads.
    bytes.back() = char(bytes.back() ^ 0x01);  // inside bobby's sealed secret
    WriteAll(store.StorePath(), bytes);
    EXPECT_EQ(store.Get("bobby"), std::nullopt);
    EXPECT_NE(store.LastError().find("integrity"), std::string::npos) << store.LastError();
    EXPECT_EQ(store.LastError().find("b-secret"), std::string::npos);
    EXPECT_EQ(store.Get("alice"), "a-secret");
}

TEST(LocalCredentialStore, ASealedSecretMovedToAnotherAccountIsRejected) {
    testing::TempFolder folder;
    LocalCredentialStore store(folder.Path());
    ASSERT_TRUE(store.Put("alice", "a-secret"));
    ASSERT_TRUE(store.Put("bobby", "b-secret"));
    std::string bytes = ReadAll(store.StorePath());
    // Both positions are taken before either replacement, because afterwards a search for "bobby"
    // would find the renamed first entry. The names have equal length, so the swap leaves the file
    // layout intact and only the pairing of name and secret is wrong.
    const size_t a = bytes.find("alice");
    const size_t b = bytes.find("bobby");
    ASSERT_NE(a, std::string::npos);
    ASSERT_NE(b, std::string::npos);
    bytes.replace(a, 5, "bobby");
    bytes.replace(b, 5, "alice");
    WriteAll(store.StorePath(), bytes);
    EXPECT_EQ(store.Get("alice"), std::nullopt);
    EXPECT_EQ(store.Get("bobby"), std::nullopt);
}

TEST(LocalCredentialStore, AnotherKeyFileIsRejectedAndAPutStartsAnew) {
    testing::TempFolder folder;
    testing::TempFolder other;
    LocalCredentialStore store(folder.Path());
    LocalCredentialStore stranger(other.Path());
    ASSERT_TRUE(store.Put("alice", "a-secret"));
    ASSERT_TRUE(stranger.Put("alice", "x"));
    // The store object stays open while its key file is replaced, so Get has to notice the key now
    // on disk.
    std::filesystem::copy_file(stranger.KeyPath(), store.KeyPath(),
                               std::filesystem::copy_options::overwrite_existing);
    EXPECT_EQ(store.Get("alice"), std::nullopt);
    EXPECT_NE(store.LastError().find("another key"), std::string::npos) << store.LastError();

    std::filesystem::remove(store.KeyPath());
    EXPECT_EQ(store.Get("alice"), std::nullopt);
    EXPECT_NE(store.LastError().find("missing"), std::string::npos) << store.LastError();

    // With the key gone the old entries cannot be opened, so Put sets the old file aside under
    // ".corrupt" and begins a new store with a new key.
    ASSERT_TRUE(store.Put("alice", "new-secret"));
    EXPECT_EQ(store.Get("alice"), "new-secret");
    EXPECT_TRUE(std::filesystem::exists(store.StorePath().string() + ".corrupt")) << "the old file is kept";
}

TEST(LocalCredentialStore, EveryTruncationOrDamageGivesAnErrorNotACrash) {
    testing::TempFolder folder;
    LocalCredentialStore store(folder.Path());
    ASSERT_TRUE(store.Put("alice", "a-secret"));
    ASSERT_TRUE(store.Put("bob", "b-secret"));
    const std::string good = ReadAll(store.StorePath());
    // Covers every proper prefix, from the empty file to one byte short. Bob is the later entry,
    // so each cut must be noticed before his secret is returned.
    for (size_t n = 0; n < good.size(); ++n) {
        SCOPED_TRACE(n);
        WriteAll(store.StorePath(), good.substr(0, n));
        EXPECT_EQ(store.Get("bob"), std::nullopt);
        EXPECT_FALSE(store.LastError().empty());
    }
    // The first 24 bytes stay valid, so reading gets as far as the entry count, which must be
    // checked against the bytes that are left.
    std::string huge = good.substr(0, 8 + 16);
    huge += std::string("\xff\xff\xff\xff", 4);  // an entry count far beyond the file
    WriteAll(store.StorePath(), huge);
    EXPECT_EQ(store.Get("alice"), std::nullopt);
    EXPECT_NE(store.LastError().find("damaged"), std::string::npos);
    WriteAll(store.StorePath(), good + "x");
    EXPECT_EQ(store.Get("alice"), std::nullopt) << "trailing bytes are damage too";
    WriteAll(store.KeyPath(), "short");
    // The good store is put back so that the error can only come from the shortened key.
    WriteAll(store.StorePath(), good);
    EXPECT_EQ(store.Get("alice"), std::nullopt);
    EXPECT_NE(store.LastError().find("damaged key"), std::string::npos) << store.LastError();
}

TEST(LocalCredentialStore, AProcessKilledWhileWritingLeavesAReadableStore) {
    testing::TempFolder folder;
    {
        LocalCredentialStore store(folder.Path());
        ASSERT_TRUE(store.Put("alice", "secret-start"));
    }
    // The pipe tells the parent when the child is well into its writes, which needs no sleep or
    // guessed delay.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Writes on and on; the parent kills it somewhere in the middle of one.
        LocalCredentialStore store(folder.Path());
        for (int i = 0; i < 100000; ++i) {
            // _exit ends the child at once, so it never returns into the test runner it inherited
            // through fork.
            if (!store.Put("alice", "secret-" + std::to_string(i))) ::_exit(2);
            // Sent once, after eleven successful writes (i from 0 to 10), so the kill cannot come
            // before the first one.
            if (i == 10) (void)!::write(ready[1], "x", 1);
        }
        ::_exit(0);
    }
    char byte = 0;
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ::close(ready[0]);
    ::close(ready[1]);
    // False if the child ended by itself, either with 2 after a failed Put or with 0 after all its
    // writes; then the kill would have proved nothing.
    EXPECT_TRUE(WIFSIGNALED(status)) << "the writer was still writing";

    LocalCredentialStore reopened(folder.Path());
    const auto secret = reopened.Get("alice");
    ASSERT_TRUE(secret) << reopened.LastError();
    // Which write was last is a matter of timing, so only the prefix shared by all written values
    // is checked.
    EXPECT_TRUE(secret->starts_with("secret-")) << *secret;
    EXPECT_TRUE(reopened.Put("alice", "after")) << "a left-over temporary file is no obstacle";
    EXPECT_EQ(reopened.Get("alice"), "after");
}

}  // namespace
}  // namespace arpg::sdk
