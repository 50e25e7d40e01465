/*
 * Checks the stored player options both ways: what the getters return for an empty store and for
 * odd values, and what the setters write under which key.
 */
#include <gtest/gtest.h>

#include "framework/Contains.h"
#include "platform/engine/Prefs.h"
#include "support/HeadlessApp.h"

namespace arpg::framework {
namespace {

TEST(Contains, EmptyStoreReadsTheDefaults) {
    support::HeadlessApp app;
    EXPECT_TRUE(Contains::IsSoundOn());
    EXPECT_TRUE(Contains::IsMusicOn());
    EXPECT_EQ(Contains::SoundMount(), 1.0f);
    EXPECT_EQ(Contains::MusicMount(), 1.0f);
    // The battery flag is the one that is off by default.
    EXPECT_FALSE(Contains::IsBatteryOn());
    EXPECT_TRUE(Contains::IsNotificationOn());
}

TEST(Contains, FlagsReadTrueOnlyForAStoredOne) {
    support::HeadlessApp app;
    struct Case {
        const char* key;
        bool (*read)();
    };
    const Case flags[] = {{"IsSoundOn", &Contains::IsSoundOn},
                          {"IsMusicOn", &Contains::IsMusicOn},
                          {"IsBatteryOn", &Contains::IsBatteryOn},
                          {"IsNotificationOn", &Contains::IsNotificationOn}};
    for (const auto& c : flags) {
        SCOPED_TRACE(c.key);
        // Any stored number but 1 reads as off, even for the flags that are on when nothing is
        // stored.
        for (int32_t stored : {2, -1, 0}) {
            engine::Prefs::SetInt(c.key, stored);
            EXPECT_FALSE(c.read()) << stored;
        }
        engine::Prefs::SetInt(c.key, 1);
        EXPECT_TRUE(c.read());
    }
}

TEST(Contains, WritesGoToTheStoreUnderTheirKeys) {
    support::HeadlessApp app;
    Contains::SetIsSoundOn(false);
    Contains::SetIsBatteryOn(true);
    Contains::SetSoundMount(0.25f);
    Contains::SetMusicMount(0.0f);
    // Reopening the store proves that the setters reached the file.
    engine::Prefs::Open(app.DataDir());  // read back from the file, not a cache
    // The fallback of -1 tells a missing key from a stored 0.
    EXPECT_EQ(engine::Prefs::GetInt("IsSoundOn", -1), 0);
    EXPECT_EQ(engine::Prefs::GetInt("IsBatteryOn", -1), 1);
    EXPECT_EQ(engine::Prefs::GetFloat("SoundMount", -1), 0.25f);
    EXPECT_EQ(Contains::MusicMount(), 0.0f);
    EXPECT_FALSE(Contains::IsSoundOn());
}

}  // namespace
}  // namespace arpg::framework
