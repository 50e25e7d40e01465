// Selling, recycling and buying against the bundled server in-process on loopback: the
// equipment popup sells one piece, the recycling popup sells a quality group and the other
// profession's pieces (a locked piece stays), and the shop buys a potion through its count
// picker; the server's stored record agrees with the client's model each time.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ScreenTest.h"
#include "battle/GameManage2d.h"
#include "framework/UIMessage.h"
#include "model/EquipEntity.h"
#include "model/GamePlayer.h"
#include "model/ItemEntity.h"
#include "model/PlayerData.h"
#include "model/UserData.h"
#include "platform/engine/World.h"
#include "platform/ui/List.h"
#include "platform/ui/TextField.h"
#include "screens/ClientOnServer.h"
#include "screens/GameScreens.h"
#include "screens/UIBuyPanel.h"
#include "screens/UIEquipInfo.h"
#include "screens/UIItemInfoPanel.h"
#include "screens/UISellMorePanel.h"
#include "screens/UIShopPanel.h"
#include "support/GameTables.h"

namespace arpg::screens {
namespace {

constexpr const char* kAccount = "e2e-shop";
// Shipped rows: 10101 初阳盔 and 10201 初阳戒 (quality 1, sell price 12), 10301 初阳腰带
// (quality 1), 10102 精制初阳盔 (quality 2, 14), 10514 传说初阳剑 (a warrior's, 18).
constexpr int32_t kPlainHelmet = 10101, kPlainRing = 10201, kPlainBelt = 10301, kFineHelmet = 10102,
                  kWarriorSword = 10514;
constexpr int32_t kPotion = 700001;  // slot 101 of the coin shop: 1 for 200 coin
constexpr int64_t kCoin = 1000;

class ShopRecycleEndToEnd : public ScreenTest {
protected:
    void SetUp() override {
        support::LoadGameTables();
        model::UserData::ResetForTests();
        battle::GameManage2d::CurDateTimeOA = 0.0;  // the local clock until the server answers
        client = std::make_unique<ClientOnServer>(kAccount, "商店猎手", 2, [this] { app.StepBy(0.02f); });
        ASSERT_TRUE(client->Ok()) << client->error;
        MakeHunter();
        engine::World::Create("UIMessage").Add<framework::UIMessage>();
        AddGameScreens();
        Enter();
    }
    void TearDown() override {
        client.reset();
        UIShopPanel::openBuyPanel = nullptr;
        UIItemInfoPanel::openUseItemPanel = nullptr;
        battle::GameManage2d::CurDateTimeOA = 0.0;
        model::UserData::ResetForTests();
        support::ResetGameTables();
    }

    // A hunter with coin and, in the bag, two plain pieces, a locked plain one, a fine one
    // and a warrior's sword.
    void MakeHunter() {
        ASSERT_TRUE(client->Change([&](model::GamePlayer& player) {
            player.setCoin(kCoin);
            auto add = [&](int32_t row, bool locked) {
                auto piece = std::make_unique<model::EquipEntity>();
                piece->equipId = row;
                piece->IsILock = locked;
                return player.getPlayerData().addEquipEntity(std::move(piece), false, player)->Id;
            };
            plain = {add(kPlainHelmet, false), add(kPlainRing, false)};
            locked = add(kPlainBelt, true);
            fine = add(kFineHelmet, false);
            sword = add(kWarriorSword, false);
        }));
    }

    void Enter() {
        ASSERT_TRUE(client->Enter()) << client->error;
        // The server's clock, as the hub's once-a-second time sync keeps it: the recycling
        // popup's countdown runs on it.
        client->hub->SubmitSyncDateTime();
        ASSERT_TRUE(client->PumpUntil([] { return battle::GameManage2d::CurDateTimeOA > 0.0; }));
    }

    static int64_t Held(const model::GamePlayer& player, int32_t itemId) {
        const model::ItemEntity* stack = player.getPlayerData().getItemByItemId(itemId);
        return stack ? stack->itemCount : 0;
    }
    static ui::Widget& SaleRow(int index) { return *UISellMorePanel::Instance()->Sell_List->RowAt(index); }
    static std::string SaleName(int index) {
        return SaleRow(index).FindAs<ui::TextField>("装备名字")->Text();
    }

    std::unique_ptr<ClientOnServer> client;
    std::vector<int64_t> plain;
    int64_t locked = 0, fine = 0, sword = 0;
};

TEST_F(ShopRecycleEndToEnd, SellOnePieceRecycleAQualityAndBuyAPotion) {
    const int32_t rate = ClientOnServer::Client().getPlayerData().getStateEntity().RefreshfEquipSellRate;
    ASSERT_GE(rate, 1);
    int64_t coin = ClientOnServer::Client().getCoin();
    ASSERT_EQ(coin, kCoin);

    // One piece from its popup.
    auto* info = UIEquipInfo::Instance();
    info->Show(ClientOnServer::Client().getPlayerData().getEquipById(fine), false);
    ASSERT_TRUE(Tap("UIEquipInfo", "批量按钮"));
    ASSERT_TRUE(client->PumpUntil(
        [&] { return ClientOnServer::Client().getPlayerData().getEquipById(fine) == nullptr; }));
    coin += 14 * rate / 100;
    EXPECT_EQ(ClientOnServer::Client().getCoin(), coin);
    EXPECT_EQ(client->Stored()->getPlayerData().getEquipById(fine), nullptr);

    // The plain group: the locked plain piece is neither counted nor sold.
    auto* sale = UISellMorePanel::Instance();
    sale->OpenPanel();
    ASSERT_TRUE(sale->IsShown());
    EXPECT_EQ(SaleName(0), "凡品X2");
    EXPECT_EQ(SaleRow(0).FindAs<ui::TextField>("金币值")->Text(), std::to_string(24 * rate / 100));
    EXPECT_EQ(SaleName(5), "非本职业X1");
    ASSERT_TRUE(SaleRow(0).Find("回收按钮")->Tap());
    ASSERT_TRUE(client->PumpUntil(
        [&] { return ClientOnServer::Client().getPlayerData().getEquipById(plain[1]) == nullptr; }));
    EXPECT_EQ(ClientOnServer::Client().getPlayerData().getEquipById(plain[0]), nullptr);
    coin += 24 * rate / 100;
    EXPECT_EQ(ClientOnServer::Client().getCoin(), coin);
    EXPECT_EQ(SaleName(0), "凡品X0");  // the reply refreshed the popup
    ASSERT_TRUE(SaleRow(5).Find("回收按钮")->Tap());
    ASSERT_TRUE(client->PumpUntil(
        [&] { return ClientOnServer::Client().getPlayerData().getEquipById(sword) == nullptr; }));
    coin += 18 * rate / 100;
    EXPECT_EQ(ClientOnServer::Client().getCoin(), coin);
    {
        const auto stored = client->Stored();
        const model::PlayerData& data = stored->getPlayerData();
        for (int64_t id : {plain[0], plain[1], sword})
            EXPECT_EQ(data.getEquipById(id), nullptr) << id;
        ASSERT_NE(data.getEquipById(locked), nullptr);
        EXPECT_EQ(stored->getCoin(), coin);
    }
    EXPECT_NE(ClientOnServer::Client().getPlayerData().getEquipById(locked), nullptr);
    ASSERT_TRUE(Tap("UISellMorePanel", "返回按钮"));

    // A potion from the coin shop through its count picker.
    auto* shop = UIShopPanel::Instance();
    shop->OpenPanel();
    ASSERT_TRUE(Tap("UIShopPanel", "金币坊按钮"));
    ASSERT_TRUE(shop->_list->RowAt(0)->Find("购买按钮")->Tap());
    ASSERT_TRUE(UIBuyPanel::Instance()->IsShown());
    ASSERT_TRUE(Tap("UIBuyPanel", "确定按钮"));
    ASSERT_TRUE(client->PumpUntil([&] { return Held(ClientOnServer::Client(), kPotion) == 1; }));
    coin -= 200;
    EXPECT_EQ(ClientOnServer::Client().getCoin(), coin);
    const auto stored = client->Stored();
    EXPECT_EQ(Held(*stored, kPotion), 1);
    EXPECT_EQ(stored->getCoin(), coin);
}

}  // namespace
}  // namespace arpg::screens
