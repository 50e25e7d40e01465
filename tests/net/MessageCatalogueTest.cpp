#include "net/MessageCatalogue.h"

#include <gtest/gtest.h>

#include <set>

#include "net/NetworkDefine.h"

namespace arpg::net {
namespace {

TEST(MessageCatalogue, HoldsEachIdOnceAndRegistersOnlyCataloguedParsers) {
    std::set<uint32_t> ids;
    for (const auto& m : MessageCatalogue())
        EXPECT_TRUE(ids.insert(m.id).second) << m.name;
    EXPECT_EQ(ids.size(), 58u);

    std::set<uint32_t> order;
    for (uint32_t id : ParserRegistrationOrder()) {
        EXPECT_TRUE(order.insert(id).second) << id;
        const MessageInfo* info = FindMessage(id);
        ASSERT_NE(info, nullptr) << id;
        EXPECT_TRUE(info->hasParser) << info->name;
    }
    EXPECT_EQ(order.size(), 50u);

    // The ids that are sent but never answered through a parser.
    std::set<uint32_t> unparsed;
    for (const auto& m : MessageCatalogue()) {
        if (!m.hasParser) unparsed.insert(m.id);
    }
    EXPECT_EQ(unparsed, (std::set<uint32_t>{100002, 100029, 100033, 0x640000A8, 0x640000B4, 0x65000006,
                                            0x65000008, 0x65000022}));
    EXPECT_EQ(FindMessage(100003), nullptr);
}

TEST(NetworkDefine, ShowsWordsForFourCodesAndTheNumberForTheRest) {
    NetworkDefine::Init();
    NetworkDefine::Init();  // a second run adds nothing
    EXPECT_EQ(NetworkDefine::ErrorStrings().size(), 57u);
    EXPECT_EQ(NetworkDefine::ToastText(0x65000007), "用户名已存在");
    EXPECT_EQ(NetworkDefine::ToastText(0x65000001), "用户名不存在");
    EXPECT_EQ(NetworkDefine::ToastText(0x64000009), "1677721609");
    // A code no DBRetType names: the toast shows the number, the lookup says so.
    EXPECT_EQ(NetworkDefine::ToastText(12345), "12345");
    EXPECT_EQ(NetworkDefine::GetErrorString(12345), "ErrorCode Not Found!");
}

}  // namespace
}  // namespace arpg::net
