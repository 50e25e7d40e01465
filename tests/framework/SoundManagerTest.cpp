/*
 * Checks the two sound channels, effects and music: volume and mute from stored preferences,
 * fades, clip choice, pausing and the components that follow the effect channel. A manager reads
 * the stored values when it wakes and fades towards them, so tests write preferences before adding
 * it. Most checks step through half or all of a fade and read the volume of the source. What was
 * actually played is read from the audio log, in order.
 */
#include "framework/SoundManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "framework/Contains.h"
#include "framework/SoundComponent.h"
#include "platform/engine/App.h"
#include "platform/engine/Audio.h"
#include "platform/engine/World.h"
#include "support/HeadlessApp.h"
#include "support/LogLines.h"

namespace arpg::framework {
namespace {

constexpr int kFadeFrames = 8;  // 0.5 s of 0.0625 s frames

// Adds no manager by itself, so a test can fill the store first or do without a manager
// altogether.
class Sound : public ::testing::Test {
protected:
    SoundManager& AddManager() {
        engine::World::Create("SoundManager").Add<SoundManager>();
        SoundManager* m = SoundManager::Instance();
        // An ASSERT macro returns without a value, so it cannot be used in a function that returns
        // a reference.
        EXPECT_NE(m, nullptr);
        return *m;
    }
    // Reduces the play log to clip names in the order they were started, repeats included.
    [[nodiscard]] static std::vector<std::string> PlayedClips() {
        std::vector<std::string> clips;
        for (const auto& p : engine::Audio::Current().Played())
            clips.push_back(p.clip);
        return clips;
    }

    support::HeadlessApp app{16};
};

TEST_F(Sound, AnEmptyStoreStartsBothChannelsFullAndUnmuted) {
    SoundManager& m = AddManager();
    app.Step(kFadeFrames);
    EXPECT_FLOAT_EQ(m._SoundAudioSource->volume, 1.0f);
    EXPECT_FLOAT_EQ(m._MusicAudioSource->volume, 1.0f);
    EXPECT_FALSE(m._SoundAudioSource->mute);
    EXPECT_FALSE(m._MusicAudioSource->mute);
}

// The mute flags apply as soon as the manager wakes, while the volumes take a whole fade to
// arrive.
TEST_F(Sound, StoredPreferencesSetTheVolumesByAFadeAndTheMuteFlags) {
    Contains::SetSoundMount(0.4f);
    Contains::SetMusicMount(0.25f);
    Contains::SetIsSoundOn(false);
    SoundManager& m = AddManager();
    EXPECT_TRUE(m._SoundAudioSource->mute);
    EXPECT_FALSE(m._MusicAudioSource->mute);
    app.Step(kFadeFrames / 2);  // halfway through the linear fade from 1
    // Halfway from 1 to 0.4 is 0.7, and halfway from 1 to 0.25 is 0.625.
    EXPECT_FLOAT_EQ(m._SoundAudioSource->volume, 0.7f);
    EXPECT_FLOAT_EQ(m._MusicAudioSource->volume, 0.625f);
    app.Step(kFadeFrames / 2);
    EXPECT_FLOAT_EQ(m._SoundAudioSource->volume, 0.4f);
    EXPECT_FLOAT_EQ(m._MusicAudioSource->volume, 0.25f);

    // A muted effect channel plays nothing, and a new component follows the store.
    m.RegisterSound(3, "sfx/click");
    m.PlaySound(3);
    EXPECT_TRUE(PlayedClips().empty());
    auto& component = engine::World::Create("voice").Add<SoundComponent>();
    EXPECT_FLOAT_EQ(component.audio_source->volume, 0.4f);
    EXPECT_TRUE(component.audio_source->mute);
}

// Values above 1 become 1 and negative ones 0, for the manager and for a component that reads the
// store itself.
TEST_F(Sound, AnOutOfRangeStoredVolumeIsClamped) {
    Contains::SetSoundMount(7.0f);
    Contains::SetMusicMount(-2.0f);
    SoundManager& m = AddManager();
    auto& component = engine::World::Create("voice").Add<SoundComponent>();
    app.Step(kFadeFrames);
    EXPECT_FLOAT_EQ(m._SoundAudioSource->volume, 1.0f);
    EXPECT_FLOAT_EQ(m._MusicAudioSource->volume, 0.0f);
    EXPECT_FLOAT_EQ(component.audio_source->volume, 1.0f);
    // NaN compares false with everything and can slip through a plain range check; here it has to
    // end up as 0.
    m.SetVolumeSound(std::nanf(""), false);
    EXPECT_FLOAT_EQ(m._SoundAudioSource->volume, 0.0f);
    EXPECT_FLOAT_EQ(component.audio_source->volume, 0.0f);
}

// Muting at the start would cut the sound off and make the fade inaudible, so the flag stays down
// until the volume reaches 0. The component goes through the same values as the manager's own
// source.
TEST_F(Sound, DisablingWithAFadeMutesOnlyAtTheEndAndReachesTheComponents) {
    SoundManager& m = AddManager();
    auto& component = engine::World::Create("voice").Add<SoundComponent>();
    app.Step(kFadeFrames);
    m.DisableSound(true);
    app.Step(kFadeFrames / 2);
    EXPECT_FLOAT_EQ(m._SoundAudioSource->volume, 0.5f);
    EXPECT_FLOAT_EQ(component.audio_source->volume, 0.5f);
    EXPECT_FALSE(m._SoundAudioSource->mute);
    app.Step(kFadeFrames / 2);
    EXPECT_FLOAT_EQ(m._SoundAudioSource->volume, 0.0f);
    EXPECT_TRUE(m._SoundAudioSource->mute);
    EXPECT_TRUE(component.audio_source->mute);
    EXPECT_FLOAT_EQ(component.audio_source->volume, 0.0f);

    // Without a fade the flag and the volume change within the call, so no step is needed before
    // the checks.
    m.EnableSound(false);
    EXPECT_FALSE(m._SoundAudioSource->mute);
    EXPECT_FLOAT_EQ(m._SoundAudioSource->volume, 1.0f);
    EXPECT_FLOAT_EQ(component.audio_source->volume, 1.0f);
    m.DisableMusic(false);
    EXPECT_TRUE(m._MusicAudioSource->mute);
    EXPECT_FLOAT_EQ(m._MusicAudioSource->volume, 0.0f);
}

// Two of eight frames into the fade to 0, a direct value is set. If the old fade went on, it would
// overwrite 0.8 with its own steps.
TEST_F(Sound, ANewVolumeStopsTheFadeRunningOnItsSource) {
    SoundManager& m = AddManager();
    app.Step(kFadeFrames);
    m.SetVolumeMusic(0.0f, true);
    app.Step(2);
    m.SetVolumeMusic(0.8f, false);
    app.Step(kFadeFrames);
    EXPECT_FLOAT_EQ(m._MusicAudioSource->volume, 0.8f);
}

// A change of music first fades out what is there, even when nothing plays yet, and starts the
// clip when that fade ends. The start event fires once for each clip that really starts.
TEST_F(Sound, MusicChangesFadeOutThenInAndKeepTheSameClip) {
    SoundManager& m = AddManager();
    app.Step(kFadeFrames);
    m.RegisterMusic(0, "music/hub");
    m.RegisterMusic(1, "music/boss");
    int started = 0;
    m.OnMusicStart.Subscribe([&] { ++started; });

    m.PlayMusic(0, true, false, true);
    app.Step(kFadeFrames - 1);
    EXPECT_TRUE(PlayedClips().empty());
    app.Step();  // the fade out ends: the clip starts and fades in
    ASSERT_EQ(PlayedClips(), (std::vector<std::string>{"music/hub"}));
    EXPECT_TRUE(engine::Audio::Current().Played().back().loop);
    EXPECT_EQ(started, 1);
    EXPECT_FLOAT_EQ(m.GetBpm(), 181.0f);
    // Seconds per beat are 60 divided by the beats per minute: 60 / 181 is about 0.33 s.
    EXPECT_FLOAT_EQ(m.GetSecPerBeat(), 60.0f / 181.0f);
    app.Step(kFadeFrames);
    EXPECT_FLOAT_EQ(m._MusicAudioSource->volume, 1.0f);

    m.PlayMusic(0, true, false, false);  // the same clip without reset: it goes on
    app.Step(kFadeFrames * 2);
    EXPECT_EQ(PlayedClips().size(), 1u);
    EXPECT_FLOAT_EQ(m._MusicAudioSource->volume, 1.0f);
    m.PlayMusic(0, false, true, false);   // reset: starts again
    // This call arrives while the reset above is still fading out. It completes that fade first,
    // which starts the hub clip once more, and then begins its own; hence two hub entries and
    // three starts in total.
    m.PlayMusic(1, false, false, false);  // finishes the fade before choosing
    app.Step(kFadeFrames);
    EXPECT_EQ(PlayedClips(), (std::vector<std::string>{"music/hub", "music/hub", "music/boss"}));
    EXPECT_EQ(started, 3);

    m.StopMusic();
    // Stopping fades as well, so the source still plays right after the call and falls silent when
    // the fade is over.
    EXPECT_TRUE(m._MusicAudioSource->IsPlaying());
    app.Step(kFadeFrames);
    EXPECT_FALSE(m._MusicAudioSource->IsPlaying());
}

// An id without clips logs a line and plays nothing, both before any clip is registered and after
// the last one is removed.
TEST_F(Sound, EffectsPickAClipOfTheIdAtRandomAndAnIdWithoutClipsPlaysNothing) {
    SoundManager& m = AddManager();
    const support::LogLines log;
    m.PlaySound(5);
    m.PlayMusic(1, true, false, false);
    app.Step(kFadeFrames);
    EXPECT_TRUE(PlayedClips().empty());
    EXPECT_TRUE(log.Has("sound manager: no clip registered for sound 5"));
    EXPECT_TRUE(log.Has("sound manager: no clip registered for music 1"));

    for (const char* clip : {"sfx/a", "sfx/b", "sfx/c"})
        m.RegisterSound(5, clip);
    // If the three clips are equally likely, the chance that one is missing after 60 draws is
    // about 3 * (2/3)^60, below one in ten billion.
    for (int i = 0; i < 60; ++i)
        m.PlaySound(5);
    const std::vector<std::string> played = PlayedClips();
    EXPECT_EQ(played.size(), 60u);
    EXPECT_EQ(std::set<std::string>(played.begin(), played.end()),
              (std::set<std::string>{"sfx/a", "sfx/b", "sfx/c"}));

    for (const char* clip : {"sfx/a", "sfx/b", "sfx/c"})
        m.RemoveSound(5, clip);
    m.PlaySound(5);
    EXPECT_EQ(PlayedClips().size(), 60u);
}

// Resuming goes back to the stored volumes, not to full: music returns to 0.5, while effects, with
// nothing stored, return to 1. The fades keep running while the app is paused.
TEST_F(Sound, PausingFadesBothChannelsOutAndResumingBackToTheStore) {
    Contains::SetMusicMount(0.5f);
    SoundManager& m = AddManager();
    app.Step(kFadeFrames);
    engine::App::SetPaused(true);
    app.Step(kFadeFrames);
    EXPECT_FLOAT_EQ(m._SoundAudioSource->volume, 0.0f);
    EXPECT_FLOAT_EQ(m._MusicAudioSource->volume, 0.0f);
    engine::App::SetPaused(false);
    app.Step(kFadeFrames);
    EXPECT_FLOAT_EQ(m._SoundAudioSource->volume, 1.0f);
    EXPECT_FLOAT_EQ(m._MusicAudioSource->volume, 0.5f);
}

TEST_F(Sound, ARegisterLendsItsClipsWhileEnabled) {
    SoundManager& m = AddManager();
    auto& holder = engine::World::Create("clips");
    // The holder is off while the register is added and filled, so its clips are complete when it
    // becomes enabled and passes them on.
    holder.SetActive(false);
    auto& r = holder.Add<SoundRegister>();
    r.soundItems = {{2, "sfx/coin"}};
    r.IsAutomaticClear = true;
    holder.SetActive(true);
    m.PlaySound(2);
    EXPECT_EQ(PlayedClips(), (std::vector<std::string>{"sfx/coin"}));
    // With the automatic clear set, switching the holder off takes its clips out of the manager,
    // and the next play finds none.
    holder.SetActive(false);
    m.PlaySound(2);
    EXPECT_EQ(PlayedClips().size(), 1u);
}

// The static fronts must be callable in scenes that have no manager; a component then works on its
// own source at full volume.
TEST_F(Sound, WithoutAManagerTheFrontsDoNothing) {
    SoundManagerExtension::PlayAudioSound(1);
    SoundManagerExtension::SetVolumeMusic(0.3f, false);
    auto& component = engine::World::Create("voice").Add<SoundComponent>();
    EXPECT_FLOAT_EQ(component.audio_source->volume, 1.0f);
    component.PlaySound(false);
    EXPECT_EQ(PlayedClips().size(), 0u);  // no clip set on the component's source
}

}  // namespace
}  // namespace arpg::framework
