#pragma once
// The sound service: one channel for effects and one for music, clip lists
// registered by id, volumes and mute flags from the stored preferences (Contains),
// 0.5 s fades, and silence while the app is paused. A scene singleton; its two
// channels are audio sources on child objects. Main thread only.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "net/Multicast.h"
#include "platform/engine/Audio.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Singleton.h"

namespace arpg::framework {

class SoundComponent;

// Clip lists are kept by these ids; the clips themselves are scene data.
class AudioEnums {
public:
    static constexpr int32_t kSoundIdCount = 14;
    static constexpr int32_t kMusicIdCount = 2;
};

class SoundManager : public engine::Singleton<SoundManager> {
public:
    static constexpr float kFadeSeconds = 0.5f;
    static constexpr float kAnalyzedBpm = 181.0f;

    // Set in the scene builder to play through given sources; the wake step makes
    // a child object with a source for each channel left null.
    engine::AudioSource* _MusicAudioSource = nullptr;
    engine::AudioSource* _SoundAudioSource = nullptr;
    net::Multicast<> OnMusicStart;
    float DspTime = 0.0f;
    float Bpm = 0.0f;
    float secPerBeat = 0.0f;

    // Volumes come from the preference file too: NaN is silence, the rest is clamped to 0-1.
    [[nodiscard]] static float ClampVolume(float volume);
    // Fades `source`'s volume to `volume` over kFadeSeconds, stopping any fade
    // running on it first; `done` runs at the end while the source lives.
    static void FadeVolume(engine::AudioSource& source, float volume, std::function<void()> done = nullptr);

    // Wake step: the base step, the channels, then the stored volumes (faded in)
    // and mute flags. Volumes read from the store are clamped to 0-1.
    void OnCreate() override;
    void OnDestroy() override;

    // Effect volume and mute changes reach every registered SoundComponent too.
    void SetVolumeSound(float volume, bool animate);
    void SetVolumeMusic(float volume, bool animate);
    void SetStateSound(bool enabled);
    void SetStateMusic(bool enabled);
    void EnableSound(bool animate);
    void DisableSound(bool animate);
    void EnableMusic(bool animate);
    void DisableMusic(bool animate);

    // One clip of the id, chosen at random, once on the effect channel. An id
    // without clips is logged and plays nothing.
    void PlaySound(int32_t soundId);
    // Changes the music with a fade out and in; the clip playing is kept when the
    // chosen one has the same name and `reset` is not set.
    void PlayMusic(int32_t musicId, bool loop, bool reset, bool analyze);
    void StopMusic();

    void RegisterSound(int32_t soundId, std::string clip);
    void RemoveSound(int32_t soundId, std::string_view clip);
    void RegisterMusic(int32_t musicId, std::string clip);
    void RemoveMusic(int32_t musicId, std::string_view clip);
    void RegisterSoundComponent(SoundComponent& component);
    void RemoveSoundComponent(SoundComponent& component);

    [[nodiscard]] float GetDspTime() const { return DspTime; }
    [[nodiscard]] float GetBpm() const { return Bpm; }
    [[nodiscard]] float GetSecPerBeat() const { return secPerBeat; }

private:
    void OnApplicationPause(bool paused);
    void SetVolume(engine::AudioSource* source, float volume, bool animate);
    // Without animation: muted and silent at once; with it, muted once faded out.
    void DisableChannel(engine::AudioSource* source, void (SoundManager::*setState)(bool),
                        void (SoundManager::*setVolume)(float, bool), bool animate);
    template <typename Each>
    void ForEachComponent(Each each);

    std::vector<engine::Ref<SoundComponent>> sound_component;
    std::map<int32_t, std::vector<std::string>> _SoundDictionary;
    std::map<int32_t, std::vector<std::string>> _MusicDictionary;
};

// Forwards to the manager found by InstanceAwake; without one nothing happens.
class SoundManagerExtension {
public:
    static void PlayAudioSound(int32_t soundId);
    static void PlayAudioMusic(int32_t musicId, bool loop = true, bool reset = false, bool analyze = false);
    static void SetVolumeSound(float volume, bool animate);
    static void SetVolumeMusic(float volume, bool animate);
    static void SetStateSound(bool enabled);
    static void SetStateMusic(bool enabled);
    static void RegisterSoundComponent(SoundComponent& component);
    static void RemoveSoundComponent(SoundComponent& component);
};

}  // namespace arpg::framework
