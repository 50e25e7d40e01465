// A player change that also writes rows of its own tables keeps or drops them together
// with the record, in the one transaction of the request.

#include <SQLiteCpp/SQLiteCpp.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "model/SysBasicCfg.h"
#include "server/GameSessionFixture.h"
#include "server/PlayerStore.h"

namespace arpg::server {
namespace {

class PlayerTableChange : public GameSessionTest {
protected:
    // Rows of the change's table, or -1 when the table does not exist.
    int64_t Rows() {
        int64_t rows = -1;
        loopback.Players().WithDatabase([&](SQLite::Database& db) {
            if (db.tableExists("side_rows"))
                rows = db.execAndGet("SELECT COUNT(*) FROM side_rows").getInt64();
        });
        return rows;
    }

    // Writes a row and a new coin balance, then ends as `end` says.
    ChangeStatus Run(int end) {
        return loopback.Players().ChangeWithTables(
            playerId, [end](model::GamePlayer& player, SQLite::Database& db) {
                db.exec("CREATE TABLE IF NOT EXISTS side_rows (x INTEGER)");
                db.exec("INSERT INTO side_rows VALUES (1)");
                player.setCoin(5);
                if (end == kThrow) throw std::runtime_error("the change failed");
                return end == kKeep;
            });
    }

    static constexpr int kKeep = 0, kRefuse = 1, kThrow = 2;
};

TEST_F(PlayerTableChange, RowsAreKeptOnlyWithTheRecord) {
    const std::vector<uint8_t> before = RecordBytes();
    EXPECT_EQ(Run(kRefuse), ChangeStatus::Refused);
    EXPECT_EQ(Rows(), -1);
    EXPECT_THROW((void)Run(kThrow), std::runtime_error);
    EXPECT_EQ(Rows(), -1);
    EXPECT_EQ(RecordBytes(), before);

    EXPECT_EQ(Run(kKeep), ChangeStatus::Saved);
    EXPECT_EQ(Rows(), 1);
    EXPECT_EQ(StoredPlayer()->getCoin(), 5);
}

}  // namespace
}  // namespace arpg::server
