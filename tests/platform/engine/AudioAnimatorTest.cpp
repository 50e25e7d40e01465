/*
 * Runs audio and animation under a headless app and reads back the records that both keep of the
 * calls made on them. The last test floods both records to show that they drop old entries, not
 * new ones, and never grow past their maximum.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "platform/engine/Animator.h"
#include "platform/engine/Audio.h"
#include "platform/engine/World.h"
#include "support/HeadlessApp.h"

namespace arpg::engine {
namespace {

TEST(Audio, HeadlessRecordsWhatPlayedAndRefusesEmptyClips) {
    support::HeadlessApp app;
    auto& o = World::Create("hero");
    auto& source = o.Add<AudioSource>();
    source.clip = "Sound/attack";
    source.volume = 0.8f;
    source.Play();
    source.PlayOneShot("Sound/hurt", 2.0f);  // 1.6: clamped to 1
    source.PlayOneShot("");
    source.mute = true;
    source.Play();
    // Only two entries: neither the empty clip nor the Play on a muted source leaves a record.
    EXPECT_EQ(Audio::Current().Played(), (std::vector<PlayedClip>{{"Sound/attack", 0.8f, false, "hero"},
                                                                  {"Sound/hurt", 1.0f, false, "hero"}}));
}

TEST(Animator, KeepsParametersAndStateTimeAndRecordsEveryCall) {
    support::HeadlessApp app(10);
    auto& anim = World::Create("hero").Add<Animator>();
    anim.SetStateLength("attack", 0.6f);
    anim.SetBool("run", true);
    anim.SetTrigger("dash");
    anim.Play("attack");
    app.Step(3);
    EXPECT_TRUE(anim.GetBool("run"));
    // A trigger stays set across frames here; stepping the app alone does not consume it.
    EXPECT_TRUE(anim.IsTriggerSet("dash"));
    EXPECT_FALSE(anim.IsTriggerSet("jump"));
    EXPECT_EQ(anim.CurrentState(), "attack");
    // Three frames at 10 a second give 0.3 s, still inside the 0.6 s state.
    EXPECT_NEAR(anim.StateTime(), 0.3f, 1e-5f);
    EXPECT_FLOAT_EQ(anim.StateLength("attack"), 0.6f);
    EXPECT_EQ(anim.StateLength("unknown"), 0.0f);
    // SetBool, SetTrigger and Play are recorded; SetStateLength is not.
    ASSERT_EQ(anim.Calls().size(), 3u);
    EXPECT_EQ(anim.Calls()[2], (Animator::Call{Animator::Call::Kind::Play, "attack", 0.0f}));
}

// A fighter sets "run" every frame and sounds every hit for as long as the battle runs:
// both records keep the latest entries, in order, and stay bounded.
TEST(HeadlessRecords, KeepTheLatestEntriesAndStayBounded) {
    support::HeadlessApp app(10);
    auto& anim = World::Create("hero").Add<Animator>();
    // Has to exceed both maxima for the bound to be tested. Values up to 99,999 are exact in a
    // float, so the recorded ones can be compared without a tolerance.
    constexpr int kEntries = 100'000;
    for (int i = 0; i < kEntries; ++i) {
        anim.SetInteger("frame", i);
        Audio::Current().Play("Sound/hit" + std::to_string(i));
    }
    EXPECT_EQ(anim.GetInteger("frame"), kEntries - 1);
    const auto& calls = anim.Calls();
    const auto& played = Audio::Current().Played();
    for (const auto& [size, max] :
         {std::pair{calls.size(), Animator::kMaxCalls}, {played.size(), Audio::kMaxPlayed}}) {
        EXPECT_LE(size, max);
        // Half the maximum is enough, which leaves a record free to drop old entries in blocks.
        EXPECT_GE(size, max / 2);
    }
    // Indexes count back from the newest entry: if 1,000 calls were left, calls[0] would hold
    // 99,000 and the last one 99,999.
    for (size_t k = 0; k < calls.size(); ++k)
        ASSERT_EQ(calls[k].value, float(kEntries - int(calls.size()) + int(k))) << k;
    for (size_t k = 0; k < played.size(); ++k)
        ASSERT_EQ(played[k].clip, "Sound/hit" + std::to_string(kEntries - int(played.size()) + int(k))) << k;
}

}  // namespace
}  // namespace arpg::engine
