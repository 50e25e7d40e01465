/*
 * Sends the requests for buying and using items, job and name changes, gift codes, offline and
 * advertisement rewards, settings and mail, and applies the replies to the player model. A sender
 * packs its arguments through SendGame; the reply reaches its parser through the hub once
 * RegisterItemParsers has run. The parsers read a reply to its end and call Finish before they
 * write the model, so one that fails to read leaves the model as it was. After that they get the
 * player from ReplyPlayer, store the new values and redraw whichever screens are open.
 */
#include "net/ItemRequests.h"

#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "battle/GameManage2d.h"
#include "model/AwardItems.h"
#include "model/MailInst.h"
#include "model/MapRewardNet.h"
#include "model/SkillEntity.h"
#include "model/SysBasicCfg.h"
#include "model/UserData.h"
#include "net/GameProtocol.h"
#include "net/GameReply.h"
#include "net/NetworkDispatcher.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/OleDate.h"
#include "protocol/ItemMessages.h"
#include "protocol/MailRecords.h"
#include "screens/UIBag.h"
#include "screens/UIMailListPanel.h"
#include "screens/UIPVE.h"
#include "screens/UIPVPPanel.h"
#include "screens/UIPlayerInfo.h"
#include "screens/UIRewardPanel.h"
#include "screens/UIShopPanel.h"
#include "screens/UIXiuXing.h"

namespace arpg::net {

namespace {

using transport::NPT_MESSAGE;
using transport::NPT_REQUEST;
using transport::QvNwkPacket;
using G = GameProtocol;

// Sender, parser and registration table share these ids, so a request and the parser of its reply
// cannot drift apart.
constexpr uint32_t kBuy = Id(G::BuyItem);
constexpr uint32_t kShopInfo = Id(G::GetShopBuyInfo);
constexpr uint32_t kUse = Id(G::UseItem);
constexpr uint32_t kAutoUse = Id(G::AutoUseItem);
constexpr uint32_t kJob = Id(G::ChangeJob);
constexpr uint32_t kName = Id(G::ChangeName);
constexpr uint32_t kGift = Id(G::UseGift);
constexpr uint32_t kOffline = Id(G::LeaveTime2Reward);
constexpr uint32_t kSetting = Id(G::SystemSetting);
constexpr uint32_t kAdEnd = Id(G::ADEnd);
constexpr uint32_t kMailList = Id(G::GetMailList);
constexpr uint32_t kReadMail = Id(G::EVENT_MGS_READ_MAIL2);

// An OLE date of a reply as a date; one the calendar cannot hold fails the reply.
runtime::DateTime DateOf(const protocol::MessageReader& in, double ole) {
    auto date = runtime::DateTimeFromOle(ole);
    // The dereference below relies on Fail not returning, since the optional is empty here.
    // Callers convert their dates before they touch the model, so a bad date changes nothing.
    if (!date) in.Fail(fmt::format("{} is no date", ole));
    return *date;
}

// The replies that begin with a bool and carry a refusal text when it is false: false
// reads the text, ends the reply and shows the text.
bool ReadOkOrRefusal(protocol::MessageReader& in) {
    // On true the reader stands just after the bool and the caller goes on with the payload. On
    // false the reply is already finished and its text shown, so the caller has to return without
    // reading further.
    if (in.ReadBoolean()) return true;
    const std::string text = in.ReadString();
    in.Finish();
    Toast(text);
    return false;
}

// The replies that begin with a bool whose false carries nothing more: it ends the reply
// and shows `refusal`.
bool ReadOkOr(protocol::MessageReader& in, std::string_view refusal) {
    // Unlike ReadOkOrRefusal, no text is read on false, because these replies carry none; reading
    // one would fail a valid refusal. The caller returns at once on false here too.
    if (in.ReadBoolean()) return true;
    in.Finish();
    Toast(refusal);
    return false;
}

void RedrawBag() {
    if (auto* bag = screens::UIBag::Instance()) bag->Flush();
}

void RedrawShop() {
    if (auto* shop = screens::UIShopPanel::Instance()) shop->Flush();
}

}  // namespace

// ---------------------------------------------------------------- senders

bool ItemRequests::SubmiteBuyItem(int32_t itemId, int32_t count) {
    return SendGame(kBuy, NPT_REQUEST, [&](QvNwkPacket& p) { protocol::WriteItemCount(p, {itemId, count}); });
}

bool ItemRequests::onGetShopBuyInfo() {
    return SendGame(kShopInfo, NPT_REQUEST, [](QvNwkPacket&) {});
}

bool ItemRequests::SubmiteUseItem(int32_t itemId, int32_t count) {
    return SendGame(kUse, NPT_REQUEST, [&](QvNwkPacket& p) { protocol::WriteItemCount(p, {itemId, count}); });
}

bool ItemRequests::SubmiteAutoUseItem(int32_t itemId) {
    return SendGame(kAutoUse, NPT_REQUEST, [&](QvNwkPacket& p) { protocol::WriteInt32Field(p, itemId); });
}

bool ItemRequests::SubmitChangeJob(int32_t profession) {
    return SendGame(kJob, NPT_REQUEST, [&](QvNwkPacket& p) { protocol::WriteInt32Field(p, profession); });
}

bool ItemRequests::SubmitTribeNameChange(const std::string& name) {
    // The name is cleaned before the packet is built, so the payload holds the cleaned text and
    // not what the player typed. The lambda may hold it by reference because SendGame calls it
    // before returning.
    const std::string cleaned = NetworkDispatcher::CheckStringValidate(name, kCleanedLength);
    return SendGame(kName, NPT_REQUEST, [&](QvNwkPacket& p) { protocol::WriteTextField(p, cleaned); });
}

bool ItemRequests::SubmitTribeUseGiftCard(const std::string& code) {
    const std::string cleaned = NetworkDispatcher::CheckStringValidate(code, kCleanedLength);
    return SendGame(kGift, NPT_REQUEST, [&](QvNwkPacket& p) { protocol::WriteTextField(p, cleaned); });
}

bool ItemRequests::LeaveTime2Reward(int32_t multiplier) {
    return SendGame(kOffline, NPT_REQUEST, [&](QvNwkPacket& p) { protocol::WriteInt32Field(p, multiplier); });
}

bool ItemRequests::SetSysSetting(const std::map<int32_t, int32_t>* settings) {
    // A null map sends nothing and returns false, while an empty map still sends a message with no
    // pairs.
    if (!settings) return false;
    // The map is copied into the pair list the protocol writer takes, in ascending order of
    // setting id.
    const protocol::IdValues pairs(settings->begin(), settings->end());
    return SendGame(kSetting, NPT_MESSAGE, [&](QvNwkPacket& p) { protocol::WriteIdValues(p, pairs); });
}

bool ItemRequests::SubmitADEnd() {
    return SendGame(kAdEnd, NPT_REQUEST, [](QvNwkPacket&) {});
}

bool ItemRequests::SubmitGetTribeMailList() {
    return SendGame(kMailList, NPT_MESSAGE, [](QvNwkPacket&) {});
}

bool ItemRequests::SubmitReadMail(int32_t mailId, bool remove) {
    return SendGame(kReadMail, NPT_REQUEST, [&](QvNwkPacket& p) {
        protocol::WriteReadMail(p, {mailId, remove});
    });
}

// ---------------------------------------------------------------- parsers

void ItemRequests::OnParseBuyItem(QvNwkPacket& pkt, QvNwkPacket*) {
    // The text and the kind come first in both layouts, and the kind decides what follows. Arena
    // fights and challenges carry their counters only on success; a shop slot carries its day
    // count in either case and the balances only on success.
    protocol::MessageReader in(pkt);
    const std::string text = in.ReadString();
    const int32_t kind = in.ReadInt32();
    auto* user = model::UserData::Instance();
    if (kind == protocol::kBuyArenaFights || kind == protocol::kBuyChallenges) {
        std::optional<protocol::BoughtTimes> bought;
        // A refused purchase ends right after the kind, so the counters are read only behind the
        // success word. The empty optional then stands for the refusal, and the text is shown as
        // its reason.
        if (text == protocol::kSuccessWord) bought = protocol::ReadBoughtTimes(in);
        in.Finish();
        if (!bought) {
            Toast(text);
            return;
        }
        model::GamePlayer* player = ReplyPlayer(kBuy);
        if (!player) return;
        player->setGold(bought->gold);
        model::StateEntity& state = player->getPlayerData().stateEntity;
        // Both kinds use the same record, so only the kind tells which pair of day counters it
        // belongs to. The gold balance above is common to both.
        if (kind == protocol::kBuyChallenges) {
            state.TiaoZhanDayBuyTimes = bought->boughtToday;
            state.TiaoZhanDayTimes = bought->times;
            if (auto* challenges = screens::UIPVE::Instance()) challenges->FlushTiaoZhanMap();
        } else {
            state.pvpDayBuyTimes = bought->boughtToday;
            state.pvpDayTimes = bought->times;
            if (auto* arena = screens::UIPVPPanel::Instance()) arena->Flush();
        }
        return;
    }
    // A shop slot.
    const protocol::ShopDayCount day = protocol::ReadShopDayCount(in);
    // Decided before anything more is read, because the balances, the reward and the honour value
    // are present only on success.
    const bool succeeded = protocol::Succeeded(text);
    protocol::CoinGold balances;
    model::MapRewardNet reward;
    int64_t honour = 0;
    if (succeeded) {
        balances = protocol::ReadCoinGold(in);
        // The reward reads from the packet itself while the reader handles the fields around it.
        // Both move through the same payload, so these three reads have to keep the order of the
        // message.
        reward.ReadData(pkt);
        honour = in.ReadInt64();
    }
    in.Finish();
    // The count is stored even when the purchase was refused, but only if it belongs to the day
    // the counters were loaded for. With Day at 12 and a reply for day 13, it is dropped, so
    // counts of two days never mix in the dictionary. The kind serves as the slot key, so zero and
    // negative values are left out.
    if (kind > 0 && user && day.day == user->Day) user->DayBuyCountDic[kind] = day.boughtToday;
    Toast(text);
    if (!succeeded) return;
    model::GamePlayer* player = ReplyPlayer(kBuy);
    if (!player) return;
    // These are new balances that overwrite the old ones, not amounts to add. The redraws come
    // last, after LoadClient, so that the bag and the shop show the finished state.
    player->setCoin(balances.coin);
    player->setGold(balances.gold);
    player->setRongYu(honour);
    reward.LoadClient(*player);
    RedrawBag();
    RedrawShop();
}

void ItemRequests::OnParseShopBuyInfo(QvNwkPacket& pkt, QvNwkPacket*) {
    protocol::MessageReader in(pkt);
    const protocol::ShopBuyInfo info = protocol::ReadShopBuyInfo(in);
    in.Finish();
    // The player itself is not used; the check also proves that UserData exists, which the
    // dereference below depends on.
    if (!ReplyPlayer(kShopInfo)) return;
    model::UserData& user = *model::UserData::Instance();
    user.Day = info.day;
    // The reply replaces the whole dictionary. Without the clear, a slot bought on an earlier day
    // but absent from this reply would keep its old count.
    user.DayBuyCountDic.clear();
    for (const auto& [slot, bought] : info.bought)
        user.DayBuyCountDic[slot] = bought;
    RedrawShop();
}

void ItemRequests::OnParseUseItem(QvNwkPacket& pkt, QvNwkPacket*) {
    protocol::MessageReader in(pkt);
    if (!ReadOkOrRefusal(in)) return;
    const int32_t itemId = in.ReadInt32();
    std::optional<protocol::StackTime> use;
    std::optional<runtime::DateTime> buffEnd;
    // Only this item's reply carries a stack count and an end time. For another id the reply ends
    // after the id, and the parser does no more than redraw the bag.
    if (itemId == model::SysBasicCfg::expAddItem) {
        use = protocol::ReadStackTime(in);
        buffEnd = DateOf(in, use->time);
    }
    in.Finish();
    model::GamePlayer* player = ReplyPlayer(kUse);
    if (!player) return;
    if (use) {
        // The new count and the end of the experience effect come from one record and are stored
        // together. The date was converted before Finish, so it is known to be valid here.
        SetStack(player->getPlayerData(), itemId, use->count);
        player->getPlayerData().stateEntity.expTime = *buffEnd;
    }
    RedrawBag();
}

void ItemRequests::OnParseAutoUseItem(QvNwkPacket& pkt, QvNwkPacket*) {
    protocol::MessageReader in(pkt);
    const bool used = in.ReadBoolean();
    const int32_t itemId = in.ReadInt32();
    // False with item id 0 means there is nothing to update, and the reply ends here. False with a
    // real id still carries a count and a time, which are read and applied below.
    if (!used && itemId == 0) {
        in.Finish();
        return;
    }
    const protocol::StackTime use = protocol::ReadStackTime(in);
    const runtime::DateTime when = DateOf(in, use.time);
    in.Finish();
    model::GamePlayer* player = ReplyPlayer(kAutoUse);
    if (!player) return;
    auto* battle = battle::GameManage2d::Instance();
    // The stack and the use time are stored whether or not the item was used; only the healing
    // depends on the flag. For example, false with this id and a count of 0 sets the stack to 0
    // and updates HpUseTime, but does not call DoAddHpByItem. The MP item follows the same rule,
    // and another id changes no model value.
    if (itemId == model::SysBasicCfg::HPAddItem) {
        SetStack(player->getPlayerData(), itemId, use.count);
        model::UserData::Instance()->HpUseTime = when;
        if (used && battle) battle->DoAddHpByItem();
    } else if (itemId == model::SysBasicCfg::MPAddItem) {
        SetStack(player->getPlayerData(), itemId, use.count);
        model::UserData::Instance()->MpUseTime = when;
        if (used && battle) battle->DoAddMpByItem();
    }
    RedrawBag();
}

void ItemRequests::OnParseChangeJob(QvNwkPacket& pkt, QvNwkPacket*) {
    protocol::MessageReader in(pkt);
    if (!ReadOkOrRefusal(in)) return;
    const protocol::JobChangeHead head = protocol::ReadJobChangeHead(in);
    const int32_t n = in.ReadCount(8, "skill");
    // The skills are read into a separate list, so the player keeps the old ones if a later record
    // turns out to be broken.
    std::vector<std::unique_ptr<model::SkillEntity>> skills;
    for (int32_t i = 0; i < n; ++i) {
        auto skill = std::make_unique<model::SkillEntity>();
        skill->ReadData(pkt);
        skills.push_back(std::move(skill));
    }
    in.Finish();
    // The text is shown before the player lookup, so it appears even when no player is loaded and
    // nothing else is applied.
    Toast(kChangeJobText);
    model::GamePlayer* player = ReplyPlayer(kJob);
    if (!player) return;
    model::PlayerData& data = player->getPlayerData();
    model::RoleEntity& role = data.getMainRole();
    role.profession = head.profession;
    role.roleCfg = nullptr;  // the description of the old profession
    SetStack(data, head.itemId, head.itemCount);
    // The old skill entities are destroyed by this assignment, so pointers to them must not be
    // used afterwards.
    data.skillEntities = std::move(skills);
    auto* bag = screens::UIBag::Instance();
    // Changing the job takes off the equipment: each part from 1 to 10 gets equip id 0, and an
    // open bag redraws that slot straight after. The pieces themselves are not removed here.
    for (int32_t part = 1; part <= 10; ++part) {
        role.setPartEquipId(part, 0);
        if (bag) (void)bag->FlushEquip(part);
    }
    if (auto* screen = screens::UIXiuXing::Instance()) screen->Flush();
    // Comes after the profession, the skills and the emptied parts are in place, because the
    // totals are recomputed from the main role as it stands now.
    FlushAtt();
    RedrawBag();
    auto* battle = battle::GameManage2d::Instance();
    // Login runs only in a PvE battle and after FlushAtt, so it starts from the updated role.
    if (battle && battle->IsPve()) battle->Login();
}

void ItemRequests::OnParseChangeName(QvNwkPacket& pkt, QvNwkPacket*) {
    protocol::MessageReader in(pkt);
    if (!ReadOkOr(in, kRenameFailedText)) return;
    const std::string name = in.ReadString();
    const int64_t gold = in.ReadInt64();
    in.Finish();
    model::GamePlayer* player = ReplyPlayer(kName);
    if (!player) return;
    // The name is stored before the profile screen is flushed, so the redraw shows the new one.
    player->setName(name);
    Toast(kRenameText);
    if (auto* profile = screens::UIPlayerInfo::Instance()) profile->Flush();
    player->setGold(gold);
}

void ItemRequests::OnParseUseGift(QvNwkPacket& pkt, QvNwkPacket*) {
    protocol::MessageReader in(pkt);
    // The text has two meanings: on false it is the message to show, on true it is the award list
    // that is parsed further down. Both cases carry it, so it is read before the branch.
    const bool ok = in.ReadBoolean();
    const std::string text = in.ReadString();
    if (!ok) {
        in.Finish();
        Toast(text);
        return;
    }
    model::MapRewardNet reward;
    reward.ReadData(pkt);
    const runtime::DateTime adEnd = DateOf(in, in.ReadDouble());
    in.Finish();
    model::GamePlayer* player = ReplyPlayer(kGift);
    if (!player) return;
    // The reward record also holds the coin and gold balances, which are set as totals before
    // LoadClient applies the record to the player.
    player->setCoin(reward.coin);
    player->setGold(reward.gold);
    reward.LoadClient(*player);
    std::optional<model::AwardItems> awards;
    // The reward has already been applied at this point, so an unreadable award list may only cost
    // the popup. Letting the exception out would also skip the AdTime update at the end, so it is
    // logged and a plain text is shown instead.
    try {
        awards = model::AwardItems::valueOf(text);
    } catch (const std::exception& e) {
        runtime::LogWarn("gift-code reply's award list \"{}\" cannot be read: {}", text, e.what());
    }
    if (awards) {
        if (auto* popup = screens::UIRewardPanel::Instance()) popup->OpenPanel(kGiftTitle, *awards);
    } else {
        Toast(kGiftBadListText);
    }
    player->getPlayerData().stateEntity.AdTime = adEnd;
}

void ItemRequests::OnParseOfflineAward(QvNwkPacket& pkt, QvNwkPacket*) {
    protocol::MessageReader in(pkt);
    if (!ReadOkOr(in, kOfflineTakenText)) return;
    const int64_t exp = in.ReadInt64();
    const int64_t coin = in.ReadInt64();
    in.Finish();
    model::GamePlayer* player = ReplyPlayer(kOffline);
    if (!player) return;
    // The two values are applied differently: experience is an amount to add, coin is the new
    // balance. With 500 coins held, a reply of exp 100 and coin 800 adds 100 experience and leaves
    // 800 coins, not 1300.
    player->increaseExp(exp);
    player->setCoin(coin);
    Toast(kOfflineText);
}

void ItemRequests::OnParseADEnd(QvNwkPacket& pkt, QvNwkPacket*) {
    protocol::MessageReader in(pkt);
    if (!ReadOkOr(in, kAdFailedText)) return;
    const protocol::AdEndReply reply = protocol::ReadAdEndReply(in);
    in.Finish();
    model::GamePlayer* player = ReplyPlayer(kAdEnd);
    if (!player) return;
    model::StateEntity& state = player->getPlayerData().stateEntity;
    state.AdCount = reply.adCount;
    state.ADFlushDay = reply.flushDay;
    // The gold is the balance after the reward. The diamonds value serves only the text below, so
    // a reply with 20 shows \"获得钻石X20\" and adds nothing more.
    player->setGold(reply.gold);
    Toast(fmt::format("获得钻石X{0}", reply.diamonds));
}

// Message: the whole mailbox. Every record is read before the list is replaced, so a
// broken list keeps the mails shown before.
void ItemRequests::OnParseMailList(QvNwkPacket& pkt, QvNwkPacket*) {
    protocol::MessageReader in(pkt);
    std::vector<protocol::MailRecord> records = protocol::ReadMailList(in);
    in.Finish();
    std::vector<std::unique_ptr<model::MailInst>> mails;
    mails.reserve(records.size());
    for (protocol::MailRecord& record : records)
        mails.push_back(model::MailInst::FromRecord(std::move(record)));
    // The list belongs to the panel class and not to an open panel, so it is stored even while the
    // mailbox is closed. The old mails are destroyed here, and the flush follows at once so that
    // an open mailbox redraws from the new list.
    screens::UIMailListPanel::mails = std::move(mails);
    if (auto* mailbox = screens::UIMailListPanel::Instance()) mailbox->Flush();
}

void ItemRequests::OnParseReadMail(QvNwkPacket& pkt, QvNwkPacket*) {
    protocol::MessageReader in(pkt);
    const protocol::CoinGold balances = protocol::ReadCoinGold(in);
    model::MapRewardNet reward;
    reward.ReadData(pkt);
    // These pairs are used only for the popup; what the player gains is applied through the
    // balances and the reward record.
    const protocol::IdValues items = protocol::ReadIdValues(in, "mail reward");
    in.Finish();
    model::GamePlayer* player = ReplyPlayer(kReadMail);
    if (!player) return;
    player->setCoin(balances.coin);
    player->setGold(balances.gold);
    reward.LoadClient(*player);
    RedrawShop();
    RedrawBag();
    if (auto* arena = screens::UIPVPPanel::Instance()) arena->FlushData();
    // An empty list opens no popup. The mailbox is then requested again in either case, because
    // this reply does not carry the mail list; OnParseMailList will replace it when the answer
    // arrives.
    if (!items.empty()) ShowRewards(kMailTitle, items);
    (void)SubmitGetTribeMailList();
}

void RegisterItemParsers(NetworkDispatcher& hub) {
    // The order of the rows does not matter, since each id appears once. The settings id has no
    // row, because its sender has no parser here.
    const std::pair<uint32_t, DgtParsePacket> parsers[] = {
        {kReadMail, &ItemRequests::OnParseReadMail},    {kMailList, &ItemRequests::OnParseMailList},
        {kAdEnd, &ItemRequests::OnParseADEnd},          {kBuy, &ItemRequests::OnParseBuyItem},
        {kName, &ItemRequests::OnParseChangeName},      {kGift, &ItemRequests::OnParseUseGift},
        {kShopInfo, &ItemRequests::OnParseShopBuyInfo}, {kOffline, &ItemRequests::OnParseOfflineAward},
        {kUse, &ItemRequests::OnParseUseItem},          {kAutoUse, &ItemRequests::OnParseAutoUseItem},
        {kJob, &ItemRequests::OnParseChangeJob},
    };
    AddParsers(hub, parsers);
}

}  // namespace arpg::net
