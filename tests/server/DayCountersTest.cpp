// The server day: where it starts, under both keys, and that the server's reset of a
// record is the client's own reset of it at the same local time.

#include "server/game/DayCounters.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "model/SysBasicCfg.h"
#include "platform/runtime/OleDate.h"
#include "server/GameSessionFixture.h"

namespace arpg::server {
namespace {

using model::SysBasicCfg;

constexpr double kMillisecond = 1.0 / 86'400'000.0;  // in OLE days

TEST(DayCounters, TheServerDayStartsAtMidnightUnderBothKeys) {
    struct Case {
        const char* name;
        double ole;
        int32_t oleDay;
        int32_t dayOfYear;
    };
    // 36526 is 2000-01-01; 2000 is a leap year, so its last day is day 366, OLE 36891.
    const Case cases[] = {
        {"midnight", 36526.0, 36526, 1},
        {"a millisecond before midnight", 36527.0 - kMillisecond, 36526, 1},
        // The clock's dates are whole milliseconds: this rounds to midnight, so it is the
        // next day under both keys (a whole-day floor of the OLE value would say 36526).
        {"under half a millisecond before midnight", 36527.0 - 0.4 * kMillisecond, 36527, 2},
        {"leap day", 36526.0 + 59.5, 36585, 60},
        {"the last day of a leap year", 36891.75, 36891, 366},
        {"new year after it", 36892.0, 36892, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto day = ServerDayAt(c.ole);
        ASSERT_TRUE(day.has_value());
        EXPECT_EQ(day->oleDay, c.oleDay);
        EXPECT_EQ(day->dayOfYear, c.dayOfYear);
    }
    EXPECT_FALSE(ServerDayAt(std::nan("")).has_value());
    model::StateEntity state(runtime::DateTime{});
    state.ADFlushDay = 7;
    EXPECT_FALSE(StartServerDay(state, std::nan("")));
    EXPECT_EQ(state.ADFlushDay, 7);
}

// A record whose day counters are all spent, last reset on `day` of the year.
model::StateEntity SpentState(int32_t day) {
    model::StateEntity state(runtime::DateTime{2000, 1, 1, 0, 0, 0, 0});
    state.ADFlushDay = day;
    state.equipSmeltRefeshDay = day;
    state.AdCount = SysBasicCfg::ADCount;
    state.RefreshfEquipSellRateCount = 9;
    state.pvpDayTimes = 0;
    state.pvpDayBuyTimes = SysBasicCfg::pvpBuyCount;
    state.TiaoZhanDayTimes = 0;
    state.TiaoZhanDayBuyTimes = SysBasicCfg::TiaoZhanBuyCount;
    state.equipSmeltRefesh = 0;
    state.NextRefreshfEquipSellRateTime = 36530.0;
    return state;
}

std::vector<uint8_t> BytesOf(model::StateEntity& state) {
    transport::QvBuffer out;
    state.WriteData(out, model::StateEntity::kVersionWithMapDifficulty + 1);
    return {out.Bytes().begin(), out.Bytes().end()};
}

TEST(DayCounters, TheServerResetsARecordAsTheClientDoesAtTheSameLocalTime) {
    struct Case {
        const char* name;
        runtime::DateTime now;
        int32_t lastDay;
        bool resets;
    };
    const Case cases[] = {
        {"the next morning", {2000, 1, 2, 8, 0, 0, 0}, 1, true},
        {"at midnight", {2000, 1, 2, 0, 0, 0, 0}, 1, true},
        {"later the same day", {2000, 1, 1, 23, 59, 59, 999}, 1, false},
        {"new year", {2001, 1, 1, 0, 0, 0, 0}, 366, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        model::StateEntity client = SpentState(c.lastDay);
        {
            const ClientClockAt clock(c.now);
            client.Flush();
            (void)client.getEquipSmeltRefesh();
        }
        model::StateEntity server = SpentState(c.lastDay);
        EXPECT_EQ(StartServerDay(server, runtime::OleFromDateTime(c.now)), c.resets);
        EXPECT_EQ(BytesOf(server), BytesOf(client));
        EXPECT_EQ(server.AdCount == 0, c.resets);
        EXPECT_EQ(server.equipSmeltRefesh == SysBasicCfg::INIT_EQUIP_SMELT_REFRESH, c.resets);
        // The sale rate runs for its own 24 hours; the day does not touch it.
        EXPECT_EQ(server.NextRefreshfEquipSellRateTime, 36530.0);
    }
}

}  // namespace
}  // namespace arpg::server
