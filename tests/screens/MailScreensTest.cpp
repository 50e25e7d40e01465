// The mailbox and the mail detail over the game scene: the poll on the server's clock, the
// rows bound to the mails the list holds, and the reward rows of the detail, with every
// request counted at the scripted game server.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "HubFixture.h"
#include "gamedata/ItemTables.h"
#include "model/MailInst.h"
#include "net/ItemRequests.h"
#include "platform/engine/Clock.h"
#include "platform/runtime/OleDate.h"
#include "platform/ui/Button.h"
#include "platform/ui/List.h"
#include "platform/ui/Loader.h"
#include "platform/ui/Panel.h"
#include "protocol/ItemMessages.h"
#include "protocol/MailRecords.h"
#include "screens/UIMailInfoPanel.h"
#include "screens/UIMailListPanel.h"

namespace arpg::screens {
namespace {

constexpr uint32_t kMailList = 100034;
constexpr uint32_t kReadMail = 100012;
constexpr int64_t kMinute = 60'000;
constexpr int32_t kStone = 1002;     // an item of the table below
constexpr int32_t kEquipId = 10101;  // an equipment id: no item row

struct Mail {
    int32_t id;
    std::string title;
    std::vector<int32_t> ids;
    std::vector<int32_t> nums;
};

protocol::MailRecord Record(const Mail& m) {
    protocol::MailRecord record;
    record.id = m.id;
    record.title = m.title;
    record.content = m.title + "的内容";
    record.createdOle = runtime::OleFromDateTime(runtime::DateTime{.year = 2026, .month = 12, .day = 31});
    record.rewardIds = m.ids;
    record.rewardNums = m.nums;
    return record;
}

class MailScreens : public HubTest {
protected:
    void SetUp() override {
        HubTest::SetUp();
        assets_.WriteTable(
            "itemCfg",
            "Id\tname\titemType\tlevelLimit\tprofLimit\tprice\tDropLimit\tcontainItem\ticon\tdesc\t"
            "quality\tiNotShow\n"
            "1002\t灵石\t0\t0\t0\t0\t\t\ticon灵气石\t常用货币\t2\t1\n");
        gamedata::itemCfgDBModel::Instance().LoadData();
        mailbox = UIMailListPanel::Instance();
        detail = UIMailInfoPanel::Instance();
        ASSERT_TRUE(mailbox && mailbox->IsBound());
        ASSERT_TRUE(detail && detail->IsBound());
    }
    // The server's mail list as it arrives: its parser replaces the list and redraws the mailbox.
    void Deliver(const std::vector<Mail>& list) {
        std::vector<protocol::MailRecord> records;
        for (const Mail& m : list)
            records.push_back(Record(m));
        transport::QvNwkPacket packet(transport::NPT_MESSAGE);
        packet.SetPacketID(kMailList);
        protocol::WriteMailList(packet, records);
        ASSERT_TRUE(packet.SetReadOffset(packet.GetDataPos()));
        net::ItemRequests::OnParseMailList(packet, nullptr);
        ASSERT_EQ(UIMailListPanel::mails.size(), list.size());
    }
    // The (mail id, delete) of every read request that reached the server.
    std::vector<std::pair<int32_t, bool>> Reads() {
        std::vector<std::pair<int32_t, bool>> out;
        for (transport::QvNwkPacket& packet : Received(kReadMail)) {
            protocol::MessageReader in(packet);
            const protocol::ReadMailRequest read = protocol::ReadReadMail(in);
            out.emplace_back(read.mailId, read.remove);
        }
        return out;
    }
    // A widget of a popup's layout by path, shown or not.
    static ui::Widget* In(std::string_view popup, const std::string& path) {
        ui::Panel* panel = ui::Stage::Main().FindPanel(popup);
        ui::Widget* w = panel ? panel->Root().Find(path) : nullptr;
        EXPECT_NE(w, nullptr) << popup << ": " << path;
        return w;
    }
    static ui::Widget* Row(int row, std::string_view name) {
        return In("UIMailListPanel", "邮箱列表/" + std::to_string(row) + "/" + std::string(name));
    }
    static ui::Widget* RewardRow(int row, std::string_view name) {
        return In("UIMailInfoPanel", "n10/" + std::to_string(row) + "/" + std::string(name));
    }
    static std::string TextOf(const ui::Widget* w) {
        return w && w->TextOrNull() ? *w->TextOrNull() : std::string("<none>");
    }

    UIMailListPanel* mailbox = nullptr;
    UIMailInfoPanel* detail = nullptr;
};

TEST_F(MailScreens, RowsFollowTheListAndClaimAllNeedsAMail) {
    mailbox->OpenPanel();
    auto* claimAll = ui::Stage::Main().FindIn("UIMailListPanel", "一键领取按钮")->As<ui::Button>();
    EXPECT_EQ(mailbox->_list->RowCount(), 0);
    EXPECT_FALSE(claimAll->Enabled());

    Deliver({{7, "第一封", {kStone}, {5}}, {8, "第二封", {}, {}}});
    ASSERT_EQ(mailbox->_list->RowCount(), 2);
    EXPECT_TRUE(claimAll->Enabled());
    EXPECT_EQ(TextOf(Row(0, "邮件标题")), "第一封");
    EXPECT_EQ(TextOf(Row(0, "内容")), "第一封的内容");
    EXPECT_EQ(TextOf(Row(0, "时间")), "2026/12/31");
    EXPECT_EQ(TextOf(Row(1, "邮件标题")), "第二封");

    Deliver({});
    EXPECT_EQ(mailbox->_list->RowCount(), 0);
    EXPECT_FALSE(claimAll->Enabled());
}

TEST_F(MailScreens, TheListIsPolledOnTheServerClockWhetherTheMailboxIsOpenOrNot) {
    // The device runs ten minutes ahead of the server; the server's clock stands between syncs.
    const int64_t server = DeviceMillis() - 10 * kMinute;
    SetServerClock(server);
    app_.Step();
    EXPECT_EQ(Received(kMailList).size(), 1u);  // the first frame, never opened
    EXPECT_FALSE(mailbox->IsShown());
    app_.Step(50 * 60);  // a device minute: the server's clock has not moved
    EXPECT_EQ(Received(kMailList).size(), 1u);
    SetServerClock(server + 5 * kMinute);
    app_.Step();
    EXPECT_EQ(Received(kMailList).size(), 1u);  // not yet past
    SetServerClock(server + 5 * kMinute + 1000);
    app_.Step(10);
    EXPECT_EQ(Received(kMailList).size(), 2u);
    // Opening asks once more, outside the poll.
    mailbox->OpenPanel();
    app_.Step(10);
    EXPECT_EQ(Received(kMailList).size(), 3u);
}

TEST_F(MailScreens, ADiscardActsOnceOnTheMailTheRowShowsNow) {
    mailbox->OpenPanel();
    Deliver({{7, "第一封", {}, {}}, {8, "第二封", {}, {}}});
    ASSERT_TRUE(Row(0, "丢弃按钮")->Tap());
    ASSERT_TRUE(Row(0, "丢弃按钮")->Tap());  // before the reply: sent already
    EXPECT_EQ(Reads(), (std::vector<std::pair<int32_t, bool>>{{7, true}}));

    // The claim removed mail 7; the list comes back, several times over.
    for (int i = 0; i < 3; ++i)
        Deliver({{8, "第二封", {}, {}}});
    ASSERT_TRUE(Row(0, "丢弃按钮")->Tap());
    EXPECT_EQ(Reads(), (std::vector<std::pair<int32_t, bool>>{{7, true}, {8, true}}));

    // A view whose mail has left its index does nothing.
    UIMailItem stale = *mailbox->_listObj.At(0);
    Deliver({{9, "第三封", {}, {}}});
    stale.OnReadMail();
    stale.OnShowMail();
    EXPECT_EQ(Reads().size(), 2u);
    EXPECT_FALSE(detail->IsShown());
}

TEST_F(MailScreens, ClaimAllTapsWithinASecondSendOneRequest) {
    mailbox->OpenPanel();
    Deliver({{7, "第一封", {}, {}}});
    ASSERT_TRUE(Tap("UIMailListPanel", "一键领取按钮"));
    app_.Step(25);  // 0.5 s
    ASSERT_TRUE(Tap("UIMailListPanel", "一键领取按钮"));
    EXPECT_EQ(Reads().size(), 1u);
    app_.Step(50);  // 1.5 s after the first
    ASSERT_TRUE(Tap("UIMailListPanel", "一键领取按钮"));
    EXPECT_EQ(Reads(), (std::vector<std::pair<int32_t, bool>>{{0, true}, {0, true}}));
}

TEST_F(MailScreens, TheDetailShowsARewardRowPerPairAndClaimsTheMail) {
    struct Case {
        const char* what;
        std::vector<int32_t> ids;
        std::vector<int32_t> nums;
        size_t rows;
    };
    const Case cases[] = {
        {"more ids than counts", {kStone, kStone, kEquipId}, {3, 4}, 2},
        {"more counts than ids", {kStone}, {3, 4, 5}, 1},
        {"no counts", {kStone}, {}, 0},
        {"an equipment id and id 0", {kEquipId, 0, kStone}, {1, 1, 9}, 3},
    };
    mailbox->OpenPanel();
    int32_t id = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Deliver({{++id, "附件", c.ids, c.nums}});
        ASSERT_TRUE(Row(0, "阅读按钮")->Tap());
        ASSERT_TRUE(detail->IsShown());
        EXPECT_EQ(TextIn("UIMailInfoPanel", "标题"), "附件");
        EXPECT_EQ(TextIn("UIMailInfoPanel", "内容"), "附件的内容");
        ASSERT_EQ(size_t(detail->_list->RowCount()), c.rows);
        for (size_t k = 0; k < c.rows; ++k) {
            SCOPED_TRACE(k);
            const bool item = c.ids[k] == kStone;
            EXPECT_EQ(RewardRow(int(k), "物件名字")->Visible(), item);
            EXPECT_EQ(RewardRow(int(k), "数量")->Visible(), item);
            const auto* icon = RewardRow(int(k), "道具")->As<ui::Loader>();
            EXPECT_EQ(icon->Visible(), item);
            if (item) {
                EXPECT_EQ(TextOf(RewardRow(int(k), "物件名字")), "灵石");
                EXPECT_EQ(TextOf(RewardRow(int(k), "数量")), "X" + std::to_string(c.nums[k]));
                EXPECT_EQ(icon->Url(), "qelt/Icon/icon灵气石");
            } else if (c.ids[k] != 0) {
                EXPECT_TRUE(icon->Empty());
            }
        }
        detail->ClosePanel();
    }

    // OK claims the mail shown and closes the detail over the mailbox, even once a poll's
    // list has replaced the mail records.
    ASSERT_TRUE(Row(0, "阅读按钮")->Tap());
    Deliver({});
    ASSERT_TRUE(Tap("UIMailInfoPanel", "确定按钮"));
    EXPECT_FALSE(detail->IsShown());
    EXPECT_TRUE(mailbox->IsShown());
    EXPECT_EQ(Reads(), (std::vector<std::pair<int32_t, bool>>{{id, true}}));
}

}  // namespace
}  // namespace arpg::screens
