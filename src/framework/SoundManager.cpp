/*
 * Plays effects and music on two audio channels and keeps their volume and mute state. Clips are
 * registered under ids, and playing an id picks one of its clips at random. Volume changes are set
 * at once or go through FadeVolume, whose end callback carries the follow-up step, such as muting,
 * stopping or swapping the music clip. Effect volume and mute changes are also passed on to the
 * registered components, which are held by Ref and may disappear at any time.
 */
#include "framework/SoundManager.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "framework/Contains.h"
#include "framework/SoundComponent.h"
#include "platform/engine/App.h"
#include "platform/engine/Clock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Random.h"
#include "platform/tween/Tween.h"

namespace arpg::framework {

namespace {

engine::AudioSource* MakeChannel(engine::GameObject& parent, const char* name) {
    return &engine::World::Create(name, &parent.GetTransform()).Add<engine::AudioSource>();
}

// Gives null for an unknown id or an empty list. The pointer leads into the map's own list, so it
// is good only until that list changes; copy the name to keep it longer.
const std::string* PickClip(const std::map<int32_t, std::vector<std::string>>& clips, int32_t id) {
    auto list = clips.find(id);
    if (list == clips.end() || list->second.empty()) return nullptr;
    return &list->second[std::size_t(runtime::Random::Range(0, int32_t(list->second.size())))];
}

// Duplicates are kept, so a clip registered twice under an id takes two of the places PickClip
// draws from.
void AddClip(std::map<int32_t, std::vector<std::string>>& clips, int32_t id, std::string clip) {
    clips[id].push_back(std::move(clip));
}

void RemoveClip(std::map<int32_t, std::vector<std::string>>& clips, int32_t id, std::string_view clip) {
    auto list = clips.find(id);
    if (list == clips.end()) return;
    auto& names = list->second;
    // Takes out one entry only: removing a from a, b, a leaves b, a.
    if (auto it = std::find(names.begin(), names.end(), clip); it != names.end()) names.erase(it);
    if (names.empty()) clips.erase(list);
}

}  // namespace

float SoundManager::ClampVolume(float volume) {
    // NaN is tested first because it fails every comparison in std::clamp and would come out
    // unchanged. 1.7 gives 1 and -0.2 gives 0.
    return std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
}

void SoundManager::FadeVolume(engine::AudioSource& source, float volume, std::function<void()> done) {
    // Two fades on one source would both write its volume, so the old one has to go first.
    tween::KillAll(&source);
    // The tween can outlive the source, so its callbacks hold a Ref and test it on each use.
    const engine::Ref<engine::AudioSource> ref = &source;
    // Starts from the volume the source has now. The target set below is what KillAll and
    // CompleteAll find the fade by, and unscaled time keeps it running while game time is slowed
    // or stopped.
    tween::To<float>([ref] { return ref ? ref->volume : 0.0f; },
                     [ref](float v) {
                         if (ref) ref->volume = v;
                     },
                     ClampVolume(volume), kFadeSeconds)
        .SetTarget(&source)
        .SetUnscaledTime()
        .OnComplete([ref, done = std::move(done)] {
            if (ref && done) done();
        });
}

void SoundManager::OnCreate() {
    Singleton<SoundManager>::OnCreate();
    if (Object().IsDestroyPending()) return;  // a second manager: turned away
    if (!_MusicAudioSource) _MusicAudioSource = MakeChannel(Object(), "MusicAudioSource");
    if (!_SoundAudioSource) _SoundAudioSource = MakeChannel(Object(), "SoundAudioSource");
    Handle(engine::App::kPauseMessage, &SoundManager::OnApplicationPause);
    // The channels must exist by now, since the volume and mute setters skip a null source.
    SetVolumeSound(Contains::SoundMount(), true);
    SetVolumeMusic(Contains::MusicMount(), true);
    SetStateSound(Contains::IsSoundOn());
    SetStateMusic(Contains::IsMusicOn());
}

void SoundManager::OnDestroy() {
    // The fades' callbacks reach this manager.
    if (_MusicAudioSource) tween::KillAll(_MusicAudioSource);
    if (_SoundAudioSource) tween::KillAll(_SoundAudioSource);
    Singleton<SoundManager>::OnDestroy();
}

template <typename Each>
void SoundManager::ForEachComponent(Each each) {
    // Drops components already gone, then walks a copy, because a callback that registers or
    // removes a component would invalidate a loop over the member itself. The test inside the loop
    // covers a component destroyed by an earlier call of the same walk.
    std::erase_if(sound_component, [](const auto& c) { return !c; });
    const auto components = sound_component;
    for (const auto& c : components)
        if (c) each(*c);
}

void SoundManager::SetVolume(engine::AudioSource* source, float volume, bool animate) {
    if (!source) return;
    if (animate) {
        FadeVolume(*source, volume);
    } else {
        // A fade left running would overwrite this value on its next step.
        tween::KillAll(source);
        source->volume = ClampVolume(volume);
    }
}

void SoundManager::SetVolumeSound(float volume, bool animate) {
    SetVolume(_SoundAudioSource, volume, animate);
    ForEachComponent([&](SoundComponent& c) { c.SetVolume(volume, animate); });
}

void SoundManager::SetVolumeMusic(float volume, bool animate) {
    SetVolume(_MusicAudioSource, volume, animate);
}

void SoundManager::SetStateSound(bool enabled) {
    if (_SoundAudioSource) _SoundAudioSource->mute = !enabled;
    ForEachComponent([&](SoundComponent& c) { c.SetMute(!enabled); });
}

void SoundManager::SetStateMusic(bool enabled) {
    if (_MusicAudioSource) _MusicAudioSource->mute = !enabled;
}

// Unmutes first so that the fade-in can be heard. The target is full volume, not the stored
// preference.
void SoundManager::EnableSound(bool animate) {
    SetStateSound(true);
    SetVolumeSound(1.0f, animate);
}

// Shared by DisableSound and DisableMusic, which pass their own setters. With animation the mute
// waits for the end of the fade, as muting at the start would cut it off.
void SoundManager::DisableChannel(engine::AudioSource* source, void (SoundManager::*setState)(bool),
                                  void (SoundManager::*setVolume)(float, bool), bool animate) {
    if (!animate) {
        (this->*setState)(false);
        (this->*setVolume)(0.0f, false);
        return;
    }
    if (!source) return;
    // The manager may be destroyed during the half second of the fade, so the callback tests a
    // Ref.
    const engine::Ref<SoundManager> self = this;
    FadeVolume(*source, 0.0f, [self, setState] {
        if (self) (self.Get()->*setState)(false);
    });
}

void SoundManager::DisableSound(bool animate) {
    DisableChannel(_SoundAudioSource, &SoundManager::SetStateSound, &SoundManager::SetVolumeSound, animate);
    // Without animation SetVolumeSound has already reached the components. The animated path fades
    // only the channel, so they are faded here; SetStateSound then mutes them together with the
    // channel.
    if (animate) ForEachComponent([](SoundComponent& c) { c.SetVolume(0.0f, true); });
}

void SoundManager::EnableMusic(bool animate) {
    SetStateMusic(true);
    SetVolumeMusic(1.0f, animate);
}

void SoundManager::DisableMusic(bool animate) {
    DisableChannel(_MusicAudioSource, &SoundManager::SetStateMusic, &SoundManager::SetVolumeMusic, animate);
}

void SoundManager::PlaySound(int32_t soundId) {
    const std::string* clip = PickClip(_SoundDictionary, soundId);
    if (!clip) {
        runtime::LogWarn("sound manager: no clip registered for sound {}", soundId);
        return;
    }
    if (_SoundAudioSource) _SoundAudioSource->PlayOneShot(*clip);
}

// Works in two halves: the fade-out starts now, while the clip swap, the start and the fade-in
// happen in its end callback. OnMusicStart therefore comes about 0.5 s after the call, not during
// it.
void SoundManager::PlayMusic(int32_t musicId, bool loop, bool reset, bool analyze) {
    if (!_MusicAudioSource) return;
    engine::AudioSource& music = *_MusicAudioSource;
    // Finishes a change still in its fade-out, so that music.clip below names the clip asked for
    // last and not the one it was replacing.
    tween::CompleteAll(&music);
    const std::string* picked = PickClip(_MusicDictionary, musicId);
    if (!picked) {
        runtime::LogWarn("sound manager: no clip registered for music {}", musicId);
        return;
    }
    // The pick is random: for an id with clips A and B, a repeated call while A plays keeps it
    // only if A is picked again.
    if (!music.clip.empty() && !reset && music.clip == *picked) return;
    const engine::Ref<SoundManager> self = this;
    // The name is copied into the callback because picked points into a list that can change
    // during the fade.
    FadeVolume(music, 0.0f, [self, clip = *picked, loop, analyze] {
        if (!self || !self->_MusicAudioSource) return;
        engine::AudioSource& source = *self->_MusicAudioSource;
        source.Stop();
        source.clip = clip;
        source.loop = loop;
        if (analyze) {
            // The tempo is the fixed kAnalyzedBpm, so secPerBeat becomes 60 / 181, about 0.331 s.
            // DspTime is taken just before Play to mark the start of the music. Without analyze
            // all three keep their earlier values.
            self->Bpm = kAnalyzedBpm;
            self->DspTime = float(engine::Clock::RealTimeSinceStart());
            self->secPerBeat = 60.0f / self->Bpm;
        }
        source.Play();
        FadeVolume(source, 1.0f);
        // Raised after Play, so handlers find the new clip and timing values in place.
        self->OnMusicStart.Raise();
    });
}

void SoundManager::StopMusic() {
    if (!_MusicAudioSource) return;
    // A change of music still fading out is completed first, so the fade below acts on the clip it
    // brought in.
    tween::CompleteAll(_MusicAudioSource);
    const engine::Ref<engine::AudioSource> music = _MusicAudioSource;
    FadeVolume(*_MusicAudioSource, 0.0f, [music] {
        if (music) music->Stop();
    });
}

// Fades the two channels directly and leaves registered components as they are. Resuming goes back
// to the stored volumes, even if a setter had chosen another value before the pause.
void SoundManager::OnApplicationPause(bool paused) {
    if (paused) {
        SetVolume(_SoundAudioSource, 0.0f, true);
        SetVolume(_MusicAudioSource, 0.0f, true);
    } else {
        SetVolume(_SoundAudioSource, Contains::SoundMount(), true);
        SetVolume(_MusicAudioSource, Contains::MusicMount(), true);
    }
}

void SoundManager::RegisterSound(int32_t soundId, std::string clip) {
    AddClip(_SoundDictionary, soundId, std::move(clip));
}
void SoundManager::RemoveSound(int32_t soundId, std::string_view clip) {
    RemoveClip(_SoundDictionary, soundId, clip);
}
void SoundManager::RegisterMusic(int32_t musicId, std::string clip) {
    AddClip(_MusicDictionary, musicId, std::move(clip));
}
void SoundManager::RemoveMusic(int32_t musicId, std::string_view clip) {
    RemoveClip(_MusicDictionary, musicId, clip);
}

// Registering a component again keeps one entry, so each change reaches it once.
void SoundManager::RegisterSoundComponent(SoundComponent& component) {
    if (std::none_of(sound_component.begin(), sound_component.end(),
                     [&](const auto& c) { return c.SameAs(&component); }))
        sound_component.emplace_back(&component);
}

void SoundManager::RemoveSoundComponent(SoundComponent& component) {
    std::erase_if(sound_component, [&](const auto& c) { return c.SameAs(&component); });
}

// A call made without a manager is dropped, not kept for later; the same holds for the other
// forwards.
void SoundManagerExtension::PlayAudioSound(int32_t soundId) {
    if (auto* m = SoundManager::InstanceAwake()) m->PlaySound(soundId);
}
void SoundManagerExtension::PlayAudioMusic(int32_t musicId, bool loop, bool reset, bool analyze) {
    if (auto* m = SoundManager::InstanceAwake()) m->PlayMusic(musicId, loop, reset, analyze);
}
void SoundManagerExtension::SetVolumeSound(float volume, bool animate) {
    if (auto* m = SoundManager::InstanceAwake()) m->SetVolumeSound(volume, animate);
}
void SoundManagerExtension::SetVolumeMusic(float volume, bool animate) {
    if (auto* m = SoundManager::InstanceAwake()) m->SetVolumeMusic(volume, animate);
}
void SoundManagerExtension::SetStateSound(bool enabled) {
    if (auto* m = SoundManager::InstanceAwake()) m->SetStateSound(enabled);
}
void SoundManagerExtension::SetStateMusic(bool enabled) {
    if (auto* m = SoundManager::InstanceAwake()) m->SetStateMusic(enabled);
}
void SoundManagerExtension::RegisterSoundComponent(SoundComponent& component) {
    if (auto* m = SoundManager::InstanceAwake()) m->RegisterSoundComponent(component);
}
void SoundManagerExtension::RemoveSoundComponent(SoundComponent& component) {
    if (auto* m = SoundManager::InstanceAwake()) m->RemoveSoundComponent(component);
}

}  // namespace arpg::framework
