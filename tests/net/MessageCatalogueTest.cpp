/*
 * Checks that the tables describing messages agree with one another: the full catalogue, the
 * client's share of it, the two id enumerations, the parser registration order and the error
 * texts. The tests collect ids into sets, which exposes duplicates on insertion and lets two
 * tables be compared without regard to order. Several expected numbers are written out as
 * literals, so adding or renumbering a message means changing them here on purpose.
 */
#include "net/MessageCatalogue.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "net/GameProtocol.h"
#include "net/NetProtocol.h"
#include "net/NetworkDefine.h"

namespace arpg::net {
namespace {

TEST(MessageCatalogue, HoldsEachIdAndEachNameOnce) {
    std::set<uint32_t> ids;
    std::set<std::string_view> names;
    for (const auto& m : protocol::AllMessages()) {
        // The second member of the result is false when the value was already in the set, so a
        // duplicate is reported under its message name.
        EXPECT_TRUE(ids.insert(m.id).second) << m.name;
        EXPECT_TRUE(names.insert(m.name).second) << m.name;
        EXPECT_FALSE(m.kind == MessageKind::Unused && m.HasParser()) << m.name;
    }
    // The client's share: the unused vocabulary stays out of it and out of the lookup.
    std::set<uint32_t> inUse;
    for (const auto& m : MessageCatalogue()) {
        EXPECT_NE(m.kind, MessageKind::Unused) << m.name;
        inUse.insert(m.id);
    }
    // Counts distinct ids in the client's share; it changes whenever a message is taken into use
    // or retired.
    EXPECT_EQ(inUse.size(), 58u);
    // An unused message is absent from the client's lookup but present in the full one, and an id
    // that neither knows gets a fixed name instead of null.
    EXPECT_EQ(FindMessage(Id(GameProtocol::KillMonster)), nullptr);
    EXPECT_NE(protocol::FindMessage(Id(GameProtocol::KillMonster)), nullptr);
    EXPECT_EQ(protocol::MessageName(0x7F000001), "unknown");
}

// Numbers from the game's own listing of the two enumerations, names as it spells them.
TEST(MessageCatalogue, EnumerationsAgreeWithTheCatalogue) {
    // Pairs an enumerator with its literal number and the name the catalogue gives that number.
    // The enumerator's own name may differ: GoToMapBoss is 100040, which the catalogue lists as
    // KillMonsterMsg.
    struct Case {
        uint32_t enumerated;
        uint32_t number;
        std::string_view nameInForce;
    };
    const Case cases[] = {
        {Id(NetProtocol::EVENT_MLS_VALIDATE_PHONEIDENTIFIER2), 1, "EVENT_MLS_VALIDATE_PHONEIDENTIFIER2"},
        {Id(NetProtocol::EVENT_MLS_SEND_GAMESERVER_SHUTDOWN), 0x64FFFFFF,
         "EVENT_MLS_SEND_GAMESERVER_SHUTDOWN"},
        {Id(NetProtocol::EVENT_MLS_GET_SERVERLIST), 0x65000025, "EVENT_MLS_GET_SERVERLIST"},
        {Id(NetProtocol::EVENT_MLS_GET_BOARDCAST_MESSAGE_LIST), 0x65000036,
         "EVENT_MLS_GET_BOARDCAST_MESSAGE_LIST"},
        {Id(NetProtocol::EVENT_MGS_CREATE_TRIBE), 0x64000002, "EVENT_MGS_CREATE_TRIBE"},
        {Id(NetProtocol::EVENT_MGS_CLIENT_ON_PAUSE), 0x640000B4, "EVENT_MGS_CLIENT_ON_PAUSE"},
        {Id(NetProtocol::onBuyChiBangMapFightTimes2), 200009, "onBuyChiBangMapFightTimes2"},
        {Id(GameProtocol::EVENT_MGS_VALIDATE_LOGIN_TOKEN), 10000, "EVENT_MGS_VALIDATE_LOGIN_TOKEN"},
        {Id(GameProtocol::SyncDateTimeMsg), 100033, "SyncDateTimeMsg"},
        {Id(GameProtocol::SkillUp), 3000002, "SkillUp"},
        {Id(GameProtocol::EVENT_MGS_GET_TRIBE_BY_TRIBEID), 0x64000003, "EVENT_MGS_GET_TRIBE_BY_TRIBEID"},
        // Older net names of numbers whose game name is in force.
        {Id(NetProtocol::EVENT_MGS_VALIDATE_LOGIN_TOKEN3), 100001, "EnterMap"},
        {Id(NetProtocol::EquipStoneDress), 100032, "SyncDateTimeRequest"},
        {Id(NetProtocol::GoToMapBoss), 100040, "KillMonsterMsg"},
        {Id(NetProtocol::EVENT_MGS_GET_MAIL_LIST), 0x640000B6, "EVENT_MGS_GET_MAIL_LIST"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.nameInForce));
        EXPECT_EQ(c.enumerated, c.number);
        const MessageInfo* info = protocol::FindMessage(c.number);
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(info->name, c.nameInForce);
    }
    EXPECT_EQ(protocol::Code(protocol::DBRetType::UsedSameTypeCDKey), 0x65000007u);
    EXPECT_EQ(protocol::Code(protocol::DBRetType::NotExistsActivity), 0x6400002Du);
}

TEST(MessageCatalogue, ParserOrderHoldsExactlyTheIdsWithAParser) {
    std::set<uint32_t> order;
    // This loop proves that the order has no repeats and that its entries all have parsers. The
    // set comparison further down adds the other half, that no message with a parser was left out.
    for (uint32_t id : ParserRegistrationOrder()) {
        EXPECT_TRUE(order.insert(id).second) << id;
        const MessageInfo* info = FindMessage(id);
        ASSERT_NE(info, nullptr) << id;
        EXPECT_TRUE(info->HasParser()) << info->name;
    }
    std::set<uint32_t> parsed;
    std::set<uint32_t> unparsed;
    for (const auto& m : MessageCatalogue())
        (m.HasParser() ? parsed : unparsed).insert(m.id);
    EXPECT_EQ(order, parsed);
    // The ids that are sent but never answered through a parser.
    EXPECT_EQ(unparsed, (std::set<uint32_t>{100002, 100029, 100033, 0x640000A8, 0x640000B4, 0x65000006,
                                            0x65000008, 0x65000022}));
}

TEST(NetworkDefine, ShowsWordsForFourCodesAndTheNumberForTheRest) {
    NetworkDefine::Init();
    NetworkDefine::Init();  // a second run adds nothing
    // The table is static, so this also holds after the repeated Init.
    EXPECT_EQ(NetworkDefine::ErrorStrings().size(), 57u);
    EXPECT_EQ(NetworkDefine::ToastText(0x65000007), "用户名已存在");
    EXPECT_EQ(NetworkDefine::ToastText(0x65000001), "用户名不存在");
    // This code falls back to its decimal form: 0x64000009 is 1677721600 + 9.
    EXPECT_EQ(NetworkDefine::ToastText(0x64000009), "1677721609");
    // A code no DBRetType names: the toast shows the number, the lookup says so.
    EXPECT_EQ(NetworkDefine::ToastText(12345), "12345");
    // The same missing code gives two answers: ToastText falls back to the number, while
    // GetErrorString returns its fixed text.
    EXPECT_EQ(NetworkDefine::GetErrorString(12345), "ErrorCode Not Found!");
}

}  // namespace
}  // namespace arpg::net
