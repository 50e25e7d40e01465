/*
 * Layers settings from a document, a merged document and single overrides, where the later source
 * wins. The store is static, so each test loads its own start and clears it at the end.
 */
#include <gtest/gtest.h>

#include "platform/runtime/LoadError.h"
#include "platform/runtime/Settings.h"

namespace arpg::runtime {
namespace {

TEST(Settings, FileThenMergeThenCommandLineOverrides) {
    Settings::LoadText(R"({"advert": {"appId": "a1", "placement": "p"}, "login": {"port": 7000}})",
                       "defaults");
    // The merge goes key by key inside "advert": appId is replaced and placement stays.
    Settings::MergeText(R"({"advert": {"appId": "from-file"}})", "client.json");
    // The text parses as a JSON number, which is why GetInt can read it below.
    Settings::Set("login.port", "7100");
    Settings::Set("login.host", "127.0.0.1");  // not JSON: taken as text
    EXPECT_EQ(Settings::GetText("advert.appId"), "from-file");
    EXPECT_EQ(Settings::GetText("advert.placement"), "p");
    EXPECT_EQ(Settings::GetInt("login.port"), 7100);
    EXPECT_EQ(Settings::GetText("login.host"), "127.0.0.1");
    EXPECT_EQ(Settings::GetInt("login.host", -1), -1);  // other kind: fallback
    EXPECT_FALSE(Settings::Has("login.nothing"));
    Settings::Clear();
}

TEST(Settings, MalformedDocumentFailsNamingItsOriginAndKeepsTheOldOne) {
    Settings::LoadText(R"({"a": 1})", "defaults");
    try {
        Settings::MergeText("{not json", "conf/client.json");
        FAIL() << "no error";
    } catch (const LoadError& e) {
        EXPECT_NE(std::string(e.what()).find("conf/client.json"), std::string::npos);
    }
    // This is valid JSON, but the top level must be an object.
    EXPECT_THROW(Settings::LoadText("[1, 2]", "list.json"), LoadError);
    // Neither the failed merge nor the failed load may have touched the old value.
    EXPECT_EQ(Settings::GetInt("a"), 1);
    Settings::Clear();
}

}  // namespace
}  // namespace arpg::runtime
