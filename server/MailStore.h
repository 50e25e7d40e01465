#pragma once
// The players' mail, kept in the server's SQLite file beside the players: each mail with
// its sender, texts, award list and whether its award was taken. Opens the file that
// AccountStore made and adds its own table when missing, so the `mail` command can queue
// mail while no server runs, and beside one (a busy file is waited for). Every method is
// safe from any thread (an internal lock serialises this connection).

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace SQLite {
class Database;
}

namespace arpg::server {

// The mail's kind and state as the mail record carries them.
enum class MailType : int32_t { Sys = 0, Personal = 1 };
enum class MailState : int32_t { None = 0, Readed = 1, Deleted = 9 };

struct NewMail {
    int32_t playerId = 0;
    MailType type = MailType::Sys;
    int32_t protoId = 0;
    int32_t fromId = 0;  // 0: the system
    std::string fromName;
    std::string title;
    std::string content;
    std::string awards;  // an award list in its text form ("30000_60001_5,10000_1002_100"); "" for none
};

struct StoredMail {
    int32_t id = 0;
    int32_t playerId = 0;
    MailType type = MailType::Sys;
    int32_t protoId = 0;
    MailState state = MailState::None;
    double createdOle = 0;  // server clock at queueing
    int32_t fromId = 0;
    std::string fromName;
    std::string title;
    std::string content;
    std::string awards;
    bool claimed = false;  // the award was taken
};

// What one read of mails took: how many mails it marked, and the award lists it took over,
// one per mail whose award was still there.
struct MailClaim {
    int32_t mails = 0;
    struct Taken {
        int32_t id = 0;
        std::string awards;
    };
    std::vector<Taken> awards;
};

class MailStore {
public:
    // The mailbox shows at most this many mails, the newest first; reading "every mail"
    // reads these.
    static constexpr int32_t kListed = 100;

    // Opens the database AccountStore made and adds the mail table when missing. Throws
    // std::runtime_error naming the file when it cannot be opened or has no players yet.
    explicit MailStore(const std::string& dbPath);
    ~MailStore();
    MailStore(const MailStore&) = delete;
    MailStore& operator=(const MailStore&) = delete;

    // Stores a new unread mail and gives its id. Throws std::runtime_error when the player
    // does not exist or mail ids are used up.
    int32_t Queue(const NewMail& mail, double nowOle);

    // The player's mails that are not deleted, newest first, at most kListed.
    [[nodiscard]] std::vector<StoredMail> Listed(int32_t playerId);
    [[nodiscard]] std::optional<StoredMail> Find(int32_t mailId);

    // Marks the player's mail `mailId` (0: every listed mail) read, deleted when `remove`, and
    // its award taken, and gives the awards that were still there. Nullopt, with nothing
    // marked, when the id is not a mail of that player or is deleted already. Runs on `db`, a
    // connection to this store's file inside the caller's transaction and under its lock (the
    // player's change that pays the awards), so the marks and the payment are kept or dropped
    // together; this store's own connection and lock take no part.
    [[nodiscard]] static std::optional<MailClaim> Claim(SQLite::Database& db, int32_t playerId,
                                                        int32_t mailId, bool remove);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace arpg::server
