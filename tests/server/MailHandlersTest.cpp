// The mailbox against the bundled server: the welcome mail of a new character, the mail list
// (100034) and reading a mail (100012) as the client's own parsers read them, the refusals,
// and the `mail` command queueing beside the running server.

#include <gtest/gtest.h>

#include <SQLiteCpp/SQLiteCpp.h>
#include <fmt/format.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "model/GamePlayer.h"
#include "model/MailInst.h"
#include "model/MapRewardNet.h"
#include "model/PlayerData.h"
#include "model/UserData.h"
#include "net/ItemRequests.h"
#include "protocol/ItemMessages.h"
#include "protocol/MailRecords.h"
#include "protocol/MessageReader.h"
#include "protocol/ReplyParts.h"
#include "screens/UIMailListPanel.h"
#include "server/CommandLine.h"
#include "server/GameSessionFixture.h"
#include "server/MailAwards.h"
#include "server/MailCommand.h"
#include "server/MailStore.h"
#include "server/PlayerStore.h"
#include "server/Protocol.h"
#include "server/StarterPlayer.h"
#include "server/game/MailHandlers.h"
#include "support/BuildPaths.h"

namespace arpg::server {
namespace {

using transport::QvNwkPacket;

// Plays the mailbox over a game connection and compares up to three views of each outcome: the
// reply, what the client's own parsers make of it, and what the server stored. Most tests queue
// mail straight into the server's database file through a second MailStore, then list or read it
// over the connection. The thread through them all is that a mail's award is paid once, together
// with the mark on the mail, or not at all. The last tests put mail in through the command
// instead, first as a function and then as the built program.
constexpr uint32_t kListId = Id(GameProtocol::GetMailList);
constexpr uint32_t kReadId = Id(GameProtocol::EVENT_MGS_READ_MAIL2);
constexpr uint32_t kNotExistsMail = protocol::Code(protocol::DBRetType::NotExistsMail);
// These ids are the middle number of an award entry and the last is the count: "30000_60001_2"
// pays two of kEnhanceStone.
constexpr int32_t kCoin = 1002;
constexpr int32_t kEnhanceStone = 60001;
constexpr int32_t kHpPill = 700001;

// The welcome mail's award list, written out from kWelcomeAwards.
const std::map<int32_t, int32_t> kWelcomeRewards{{kCoin, 1000}, {kEnhanceStone, 5}, {kHpPill, 10}};

// A read reply as the protocol lays it.
struct ReadReply {
    arpg::protocol::CoinGold balances;
    model::MapRewardNet reward;
    arpg::protocol::IdValues arrived;
};

// Adds up repeated ids, so it doesn't matter how a reply splits or orders its pairs: (1002, 30)
// and (1002, 20) become {1002: 50}.
std::map<int32_t, int32_t> AsMap(const arpg::protocol::IdValues& pairs) {
    std::map<int32_t, int32_t> counts;
    for (const auto& [id, count] : pairs)
        counts[id] += count;
    return counts;
}

// Ids and counts are parallel lists. The loop stops at the shorter one; a missing partner then
// shows as a difference between the maps rather than as a read past the end.
std::map<int32_t, int32_t> RewardsOf(const arpg::protocol::MailRecord& mail) {
    std::map<int32_t, int32_t> counts;
    for (std::size_t i = 0; i < mail.rewardIds.size() && i < mail.rewardNums.size(); ++i)
        counts[mail.rewardIds[i]] += mail.rewardNums[i];
    return counts;
}

// Adds the mail requests and a direct view of the store to the game session that the base fixture
// opens.
class MailTest : public GameSessionTest {
protected:
    // Both are static state that the client's parsers fill; left alone, they would carry one
    // test's player and mails into the next test of the same process.
    void TearDown() override {
        model::UserData::ResetForTests();
        screens::UIMailListPanel::mails.clear();
    }

    // The mailbox as the server sends it, also run through the client's mail-list parser.
    std::vector<arpg::protocol::MailRecord> List() {
        QvNwkPacket message(transport::NPT_MESSAGE);
        message.SetPacketID(kListId);
        EXPECT_TRUE(game.SendMsg(message));
        // The list comes back as a message, not as an acknowledgement tied to its request. So the
        // helper counts its requests and waits until as many lists have arrived: the second call
        // waits for two and cannot take the first list for its answer.
        ++lists_;
        if (game.WaitForCount(kListId, lists_) < lists_) {
            ADD_FAILURE() << "no mail list";
            return {};
        }
        // Received still holds the earlier lists, so the last match is the newest. It cannot stay
        // null, since the wait above saw at least one.
        QvNwkPacket* latest = nullptr;
        for (transport::NetworkEvent& event : game.Received()) {
            if (event.Packet.GetPacketID() == kListId) latest = &event.Packet;
        }
        EXPECT_EQ(latest->GetPacketType(), transport::NPT_MESSAGE);
        // Copied before anything is read, because the client's parser and the reader below each
        // need the packet from its beginning.
        QvNwkPacket copy = ReadableCopy(*latest);
        net::ItemRequests::OnParseMailList(copy, nullptr);
        arpg::protocol::MessageReader in(*latest);
        std::vector<arpg::protocol::MailRecord> mails = arpg::protocol::ReadMailList(in);
        EXPECT_NO_THROW(in.Finish());
        return mails;
    }

    // The list has the newest mail first, so the welcome mail, made with the character, is at the
    // back. An empty mailbox gives 0, which Read takes as "every mail"; callers count on the
    // welcome mail being there.
    int32_t WelcomeId() {
        const auto mails = List();
        return mails.empty() ? 0 : mails.back().id;
    }

    // A mailId of 0 reads every mail. `remove` deletes the mail as well as reading it. The result
    // code is left for the caller to check.
    QvNwkPacket Read(int32_t mailId, bool remove = false) {
        QvNwkPacket request(transport::NPT_REQUEST);
        request.SetPacketID(kReadId);
        arpg::protocol::WriteReadMail(request, {mailId, remove});
        return Ask(std::move(request));
    }

    // The reader and the packet share one read position: `in` takes the balances, the reward reads
    // from the packet itself, and `in` goes on behind it. The three reads must keep this order.
    // The packet is used up, so a caller that needs it again copies it first.
    static ReadReply Parse(QvNwkPacket reply) {
        ReadReply read;
        arpg::protocol::MessageReader in(reply);
        read.balances = arpg::protocol::ReadCoinGold(in);
        read.reward.ReadData(reply);
        read.arrived = arpg::protocol::ReadIdValues(in, "mail reward");
        EXPECT_NO_THROW(in.Finish());
        return read;
    }

    // Another account's character, made in the store directly.
    int32_t OtherPlayer() {
        const auto account = loopback.Accounts().LoginByStoreUser("mail-other", "device-2");
        // The record carries the player's id, which exists only once Create has assigned it, hence
        // the callback.
        const CreatePlayerResult made =
            loopback.Players().Create(account->id, "剑客", 1, 36526.0,
                                      [](int32_t id) { return MakeStarterPlayer(id, "剑客", 1, 36526.0); });
        EXPECT_EQ(made.status, CreatePlayerStatus::Ok);
        return made.player.id;
    }

    // Writes beside the running server, without going through it, and returns the new mail's id.
    // The time is half a day after the 36526.0 of the welcome mail.
    int32_t Queue(int32_t player, const std::string& awards, const std::string& title = "测试") {
        NewMail mail;
        mail.playerId = player;
        mail.fromName = "gm";
        mail.title = title;
        mail.awards = awards;
        return mails.Queue(mail, 36526.5);
    }

    // A second connection to the server's file. The base fixture, and with it the server, is built
    // before this member, so the path is there to open.
    MailStore mails{loopback.DbPath().string()};

private:
    size_t lists_ = 0;
};

TEST_F(MailTest, ANewCharacterFindsTheWelcomeMail) {
    const auto listed = List();
    ASSERT_EQ(listed.size(), 1u);
    const arpg::protocol::MailRecord& welcome = listed.front();
    EXPECT_EQ(welcome.ownerId, playerId);
    EXPECT_EQ(welcome.type, 0);   // system
    EXPECT_EQ(welcome.state, 0);  // unread
    EXPECT_EQ(welcome.title, kWelcomeTitle);
    EXPECT_EQ(welcome.content, kWelcomeContent);
    EXPECT_EQ(welcome.fromName, "系统");
    EXPECT_EQ(welcome.createdOle, 36526.0);  // the fixture's server clock, not yet moved
    EXPECT_EQ(RewardsOf(welcome), kWelcomeRewards);
    // The client's parser made the same mail of it.
    ASSERT_EQ(screens::UIMailListPanel::mails.size(), 1u);
    // List also ran the client's parser, which filled the panel's static list.
    EXPECT_EQ(screens::UIMailListPanel::mails.front()->RewardList(), kWelcomeRewards);
    EXPECT_FALSE(screens::UIMailListPanel::mails.front()->IsLocal);
}

TEST_F(MailTest, ReadingPaysOnceAndTheClientAppliesWhatTheStoreKept) {
    const int32_t welcome = WelcomeId();
    // The client has to start from the stored player before the payment; its parser then applies
    // the reply to the same base as the server did.
    model::UserData::CreateInstance().SetGamePlayer(StoredPlayer());
    const auto before = Stored()->getItemIdCountMap();

    QvNwkPacket reply = AskOk(kReadId, [&](QvNwkPacket& p) {
        arpg::protocol::WriteReadMail(p, {welcome, false});
    });
    // Parse uses the packet up, and the client's parser further down needs it whole.
    QvNwkPacket forClient = ReadableCopy(reply);
    const ReadReply read = Parse(std::move(reply));
    EXPECT_EQ(AsMap(read.arrived), kWelcomeRewards);
    const auto stored = Stored()->getItemIdCountMap();
    EXPECT_EQ(stored.at(kCoin), before.at(kCoin) + 1000);
    // The character may own none of this item yet, and at() would throw for a missing id; the
    // expected count is then the award alone.
    EXPECT_EQ(stored.at(kEnhanceStone), before.contains(kEnhanceStone) ? before.at(kEnhanceStone) + 5 : 5);
    EXPECT_EQ(stored.at(kHpPill), before.contains(kHpPill) ? before.at(kHpPill) + 10 : 10);
    // The reply carries the balance after the payment, not the amount paid.
    EXPECT_EQ(read.balances.coin, stored.at(kCoin));

    // The client's own parser brings its player to what the store holds.
    net::ItemRequests::OnParseReadMail(forClient, nullptr);
    model::GamePlayer& client = *model::UserData::Instance()->GamePlayer;
    EXPECT_EQ(client.getPlayerData().getItemIdCountMap(), stored);
    EXPECT_EQ(client.getCoin(), StoredPlayer()->getCoin());
    EXPECT_EQ(client.getGold(), StoredPlayer()->getGold());

    // Read again: the mail is read and holds nothing more, and nothing is paid twice.
    const auto listed = List();
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed.front().state, 1);
    EXPECT_TRUE(listed.front().rewardIds.empty());
    // Reading a paid mail again is answered normally, with current balances and an empty list of
    // arrivals; it is not a refusal.
    const ReadReply again = Parse(Read(welcome));
    EXPECT_TRUE(again.arrived.empty());
    EXPECT_EQ(again.balances.coin, stored.at(kCoin));
    EXPECT_EQ(Stored()->getItemIdCountMap(), stored);
}

// All four kinds get the same code, so the reply doesn't tell a client whether a mail exists for
// someone else.
TEST_F(MailTest, RefusedReadsChangeNothing) {
    const int32_t welcome = WelcomeId();
    const int32_t others = Queue(OtherPlayer(), "10000_1002_50");
    const int32_t deleted = Queue(playerId, "10000_1002_70");
    // Deleting pays the mail too, so the player's record changes here; the snapshots in the loop
    // are taken after it.
    ASSERT_EQ(Read(deleted, true).GetPacketResult(), protocol::kResultOk);
    struct Case {
        const char* name;
        int32_t mailId;
    };
    const Case cases[] = {
        {"an unknown mail", 999999},
        {"another player's mail", others},
        {"a deleted mail", deleted},
        {"a negative id", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Taken anew for each case and compared byte by byte, which catches any change to the
        // player and not only to the balances.
        const std::vector<uint8_t> record = RecordBytes();
        const auto mailBefore = mails.Find(c.mailId);
        for (const bool remove : {false, true}) {
            EXPECT_EQ(Read(c.mailId, remove).GetPacketResult(), kNotExistsMail);
        }
        EXPECT_EQ(RecordBytes(), record);
        const auto mailAfter = mails.Find(c.mailId);
        // The unknown and negative ids are found neither before nor after. The other two are in
        // the store, the deleted one included, and must keep their state and claim.
        ASSERT_EQ(mailAfter.has_value(), mailBefore.has_value());
        if (mailAfter) {
            EXPECT_EQ(mailAfter->state, mailBefore->state);
            EXPECT_EQ(mailAfter->claimed, mailBefore->claimed);
        }
    }
    // The other player's mail is still whole for its owner, and ours still unread.
    EXPECT_FALSE(mails.Find(others)->claimed);
    EXPECT_EQ(mails.Find(welcome)->state, MailState::None);
}

TEST_F(MailTest, DeletingHidesTheMailAndStillPaysItOnce) {
    const int32_t welcome = WelcomeId();
    const int32_t coinBefore = static_cast<int32_t>(StoredPlayer()->getCoin());
    const ReadReply read = Parse(Read(welcome, true));
    EXPECT_EQ(AsMap(read.arrived), kWelcomeRewards);
    EXPECT_EQ(StoredPlayer()->getCoin(), coinBefore + 1000);
    EXPECT_TRUE(List().empty());
    // Deleting keeps the row and only changes its state: the mail is gone from the list but can
    // still be found in the store.
    EXPECT_EQ(mails.Find(welcome)->state, MailState::Deleted);
    EXPECT_EQ(Read(welcome).GetPacketResult(), kNotExistsMail);
}

TEST_F(MailTest, ReadingEveryMailPaysTheUnclaimedOnesTogether) {
    const int32_t welcome = WelcomeId();
    // Paid beforehand, so its 1000 coins must not turn up in the sum below.
    ASSERT_EQ(Read(welcome).GetPacketResult(), protocol::kResultOk);  // already paid
    Queue(playerId, "10000_1002_30,30000_60001_2");
    Queue(playerId, "10000_1002_20");
    Queue(OtherPlayer(), "10000_1002_999");  // not ours: untouched
    const int64_t coinBefore = StoredPlayer()->getCoin();
    const ReadReply read = Parse(Read(0));
    // One reply covers both queued mails: 30 + 20 = 50 coins and 2 stones.
    EXPECT_EQ(AsMap(read.arrived), (std::map<int32_t, int32_t>{{kCoin, 50}, {kEnhanceStone, 2}}));
    EXPECT_EQ(StoredPlayer()->getCoin(), coinBefore + 50);
    for (const auto& mail : List()) {
        EXPECT_EQ(mail.state, 1) << mail.id;
        EXPECT_TRUE(mail.rewardIds.empty()) << mail.id;
    }
    EXPECT_TRUE(Parse(Read(0)).arrived.empty());

    // Each mail's list fits 32 bits; together they need not, and still all arrive.
    constexpr int64_t kMost = 2147483647;
    Queue(playerId, "10000_1002_2147483647");
    Queue(playerId, "10000_1002_2147483647");
    const int64_t coinThen = StoredPlayer()->getCoin();
    // Two awards of 2147483647 make 4294967294, too much for 32 bits, so the sum is done in
    // int64_t. Only the balance is compared, since the int32_t counts of AsMap could not hold this
    // total.
    EXPECT_EQ(Parse(Read(0)).balances.coin, coinThen + 2 * kMost);
    EXPECT_EQ(StoredPlayer()->getCoin(), coinThen + 2 * kMost);
}

// The mail is marked in the transaction that pays it: when the player's change does not
// store, the mail is not read and its award is still there, whether the record did not read
// (nothing was marked) or storing the paid record failed after the mark.
TEST_F(MailTest, APaymentThatIsNotStoredLeavesTheMailAsItWas) {
    struct Case {
        const char* name;
        const char* damage;  // SQL run on the file before the read; {} is the player id
        bool answered;       // a refusal of the handler; else the server's refusal of a failure
    };
    // The trigger stops only writes to this player's `record` column, so marking the mail goes
    // through first and has to be rolled back. The unreadable record comes last because nothing
    // restores it.
    const Case cases[] = {
        {"a store that fails after the mark",
         "CREATE TRIGGER fail_store BEFORE UPDATE OF record ON players WHEN NEW.id = {} "
         "BEGIN SELECT RAISE(ABORT, 'disk full'); END",
         false},
        {"a record that does not read", "UPDATE players SET record = x'00' WHERE id = {}", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Queued before the damage, with a new mail for each case.
        const int32_t mailId = Queue(playerId, "10000_1002_40");
        {
            SQLite::Database db(loopback.DbPath().string(), SQLite::OPEN_READWRITE);
            // A trigger left from the case before would abort the UPDATE that damages the record
            // in the next one.
            db.exec("DROP TRIGGER IF EXISTS fail_store");
            // fmt::runtime is needed because the SQL comes from the table and is not a
            // compile-time format string.
            db.exec(fmt::format(fmt::runtime(c.damage), playerId));
        }
        // Taken after the damage: in the second case the unreadable bytes themselves must stay as
        // they are.
        const std::vector<uint8_t> record = RecordBytes();
        // Asks for deletion as well, so a mark that survived the failure would show as a state
        // other than None.
        const QvNwkPacket reply = Read(mailId, true);
        EXPECT_NE(reply.GetPacketResult(), protocol::kResultOk);
        // Only a refusal by the handler has a fixed code; for the failing store it is enough that
        // the result is not OK.
        if (c.answered) {
            EXPECT_EQ(reply.GetPacketResult(), protocol::kUserNotExists);
        }
        EXPECT_EQ(RecordBytes(), record);
        const auto mail = mails.Find(mailId);
        EXPECT_EQ(mail->state, MailState::None);
        EXPECT_FALSE(mail->claimed);
    }
}

TEST_F(MailTest, TheWelcomeAwardIsOneTheMailCommandAccepts) {
    const MailAwardsCheck check = CheckMailAwards(kWelcomeAwards);
    ASSERT_TRUE(check.awards) << check.problem;
    // One award item for each entry, which fits because no id occurs twice in the welcome award.
    EXPECT_EQ(check.awards->getAwardItems().size(), kWelcomeRewards.size());
}

// ---------------------------------------------------------------- the mail command

struct CommandCase {
    const char* name;
    std::string db;  // "" for the server's own file
    int32_t player;  // 0 for the fixture's player
    std::string awards;
    int exitCode;
    // A part of the error text that points at the cause, such as the option or the entry at fault.
    std::string errorHolds;
};

TEST_F(MailTest, TheMailCommandQueuesBesideTheRunningServerOrSaysWhyNot) {
    // "Counts beyond 32 bits" adds up within one mail: 2147483647 + 1 is one more than an int32_t
    // holds. Two separate mails of 2147483647 each are fine, as the test of reading every mail
    // shows.
    const CommandCase cases[] = {
        {"queued", "", 0, "10000_1002_500,30000_60001_3,40000_10101_1", kMailQueued, ""},
        {"no such file", "missing.db", 0, "10000_1002_1", kMailNoDatabase, "--db"},
        {"no such player", "", 424242, "10000_1002_1", kMailRefused, "--player"},
        {"a short entry", "", 0, "10000_1002_1,30000_60001", kMailRefused, "30000_60001"},
        {"a trailing comma", "", 0, "10000_1002_1,", kMailRefused, "--award"},
        {"not a number", "", 0, "30000_abc_1", kMailRefused, "30000_abc_1"},
        {"an unknown item", "", 0, "30000_424242_1", kMailRefused, "no such item"},
        {"an unknown piece", "", 0, "40000_424242_1", kMailRefused, "no such equipment"},
        {"an unpaid attribute", "", 0, "10000_1010_1", kMailRefused, "attribute"},
        {"a skill", "", 0, "50000_1_1", kMailRefused, "types"},
        {"a zero count", "", 0, "10000_1002_0", kMailRefused, "above 0"},
        {"counts beyond 32 bits", "", 0, "10000_1002_2147483647,10000_1002_1", kMailRefused, "32 bits"},
        {"no entry", "", 0, "none", kMailRefused, "--award"},
    };
    for (const CommandCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Counted for the fixture's player in every case, so a refusal must leave that mailbox as
        // it was, even when the command named someone else.
        const size_t before = mails.Listed(playerId).size();
        MailCommand command;
        command.dbPath =
            c.db.empty() ? loopback.DbPath().string() : (loopback.DbPath().parent_path() / c.db).string();
        command.playerId = c.player == 0 ? playerId : c.player;
        command.title = "补偿";
        command.content = "维护补偿";
        command.awards = c.awards;
        command.assetsDir = support::AssetsDir().string();
        std::ostringstream out;
        std::ostringstream err;
        EXPECT_EQ(RunMailCommand(command, out, err), c.exitCode);
        EXPECT_NE(err.str().find(c.errorHolds), std::string::npos) << err.str();
        EXPECT_EQ(mails.Listed(playerId).size(), before + (c.exitCode == kMailQueued ? 1 : 0));
        // SQLite can create a file that it is asked to open; a mistyped path must not leave a new,
        // empty database behind.
        EXPECT_FALSE(std::filesystem::exists(loopback.DbPath().parent_path() / "missing.db"));
    }
    // The queued mail reaches the player through the running server, and pays.
    const auto listed = List();
    // The welcome mail and the one queued case; the refused cases added nothing.
    ASSERT_EQ(listed.size(), 2u);
    EXPECT_EQ(listed.front().title, "补偿");
    EXPECT_EQ(RewardsOf(listed.front()),
              (std::map<int32_t, int32_t>{{kCoin, 500}, {kEnhanceStone, 3}, {10101, 1}}));
    // Counted before the read, because the equipment entry arrives as a new piece in the player's
    // record and not as an item count.
    const size_t pieces = Stored()->getEquipEntities().size();
    const ReadReply read = Parse(Read(listed.front().id));
    EXPECT_EQ(read.reward.EquipEntitys.size(), 1u);
    EXPECT_EQ(Stored()->getEquipEntities().size(), pieces + 1);
}

TEST_F(MailTest, TheProgramRunsTheMailCommand) {
    const std::filesystem::path program = support::BuildDir() / "server/arpg-server";
    // The program is a separate build target, so its absence skips the test instead of failing it.
    if (!std::filesystem::exists(program)) GTEST_SKIP() << "arpg-server not built in " << support::BuildDir();
    // Ends with the player option, so each run appends only the id and the award. The paths are in
    // single quotes because the line goes through a shell.
    const std::string base = "'" + program.string() + "' mail --db '" + loopback.DbPath().string() +
                             "' --assets '" + support::AssetsDir().string() + "' --title 'hi' --player ";
    const auto run = [](const std::string& line) {
        // std::system gives a wait status, not the exit code. WEXITSTATUS means something only
        // after a normal exit, so any other end becomes -1, which matches none of the expected
        // codes.
        const int status = std::system((line + " >/dev/null 2>&1").c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };
    EXPECT_EQ(run(base + std::to_string(playerId) + " --award 10000_1002_5"), kMailQueued);
    EXPECT_EQ(run(base + "424242 --award 10000_1002_5"), kMailRefused);
    EXPECT_NE(run(base + "0 --award 10000_1002_5"), 0);
    // Of the three runs only the first queued a mail, which joins the welcome mail.
    EXPECT_EQ(List().size(), 2u);
}

}  // namespace
}  // namespace arpg::server
