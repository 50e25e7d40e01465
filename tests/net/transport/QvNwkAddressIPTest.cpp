/*
 * Checks how dotted-decimal text becomes an IPv4 address, with one table run against both Parse
 * and IsNumericIPv4, and how StrTo fills an address the caller already holds.
 */
#include "net/transport/QvNwkAddressIP.h"

#include <gtest/gtest.h>

namespace arpg::transport {
namespace {

TEST(QvNwkAddressIP, ParsesDottedDecimalOnly) {
    struct Case {
        const char* text;
        bool parses;       // Parse: the first four of at least four parts
        bool numericIPv4;  // exactly four parts, what a server address must be
    };
    // The two columns differ in one row only, the five-part text. A part fails above 255, when
    // empty, or with a sign or space; "0001" fails although its value would be 1.
    const Case cases[] = {
        {"127.0.0.1", true, true},  {"10.1.2.255", true, true}, {"10.1.2.256", false, false},
        {"1.2.3.4.5", true, false}, {"1.2.3", false, false},    {"localhost", false, false},
        {"1.2.3.-4", false, false}, {"1.2..4", false, false},   {" 1.2.3.4", false, false},
        {"1.2.3.4 ", false, false}, {"", false, false},         {"0001.2.3.4", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(QvNwkAddressIP::Parse(c.text).has_value(), c.parses);
        EXPECT_EQ(QvNwkAddressIP::IsNumericIPv4(c.text), c.numericIPv4);
    }
    EXPECT_EQ(QvNwkAddressIP::Parse("1.2.3.4.5")->GetIP(), "1.2.3.4");
}

TEST(QvNwkAddressIP, StrToLeavesTheTargetAloneOnFailure) {
    QvNwkAddressIP target(9, 9, 9, 9);
    // Three good parts must not be half written: the target stays 9.9.9.9.
    EXPECT_FALSE(QvNwkAddressIP::StrTo("1.2.3", target));
    EXPECT_EQ(target.GetIP(), "9.9.9.9");
    EXPECT_TRUE(QvNwkAddressIP::StrTo("192.168.0.20", target));
    EXPECT_EQ(target, QvNwkAddressIP(192, 168, 0, 20));
    EXPECT_EQ(QvNwkAddressIP().GetIP(), "127.0.0.1");
}

}  // namespace
}  // namespace arpg::transport
