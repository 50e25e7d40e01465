/*
 * Gives an object its own effect source that takes part in the manager's volume and mute changes,
 * and passes a register's clips to the manager. A component registers in its wake step and leaves
 * in its destroy step; in between, the manager calls SetVolume and SetMute on it. SoundRegister
 * uses the same manager to add its clips or take them back.
 */
#include "framework/SoundComponent.h"

#include "framework/Contains.h"
#include "framework/SoundManager.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/Tween.h"

namespace arpg::framework {

void SoundComponent::OnCreate() {
    if (!audio_source) {
        audio_source = Get<engine::AudioSource>();
        if (!audio_source) audio_source = &Object().Add<engine::AudioSource>();
    }
    // Registering only covers later changes, so the present volume and mute state are read from
    // Contains right after.
    Register();
    SetVolume(Contains::SoundMount(), false);
    SetMute(!Contains::IsSoundOn());
}

void SoundComponent::OnDestroy() {
    Remove();
}

void SoundComponent::Register() {
    SoundManagerExtension::RegisterSoundComponent(*this);
}

void SoundComponent::Remove() {
    // Not InstanceAwake: a manager going away with the scene is not looked for again.
    if (auto* manager = SoundManager::Instance()) manager->RemoveSoundComponent(*this);
}

void SoundComponent::SetVolume(float volume, bool animate) {
    if (!audio_source) return;
    // A fade still running would go on writing the volume over the value chosen below.
    tween::CompleteAll(audio_source);
    if (animate) {
        SoundManager::FadeVolume(*audio_source, volume);
    } else {
        audio_source->volume = SoundManager::ClampVolume(volume);
    }
}

void SoundComponent::SetMute(bool mute) {
    if (audio_source) audio_source->mute = mute;
}

void SoundComponent::PlaySound(bool loop) {
    if (!audio_source) return;
    audio_source->loop = loop;
    audio_source->Play();
}

void SoundComponent::StopSound() {
    if (audio_source) audio_source->Stop();
}

void SoundRegister::OnEnable() {
    Lend(true);
}

void SoundRegister::OnDisable() {
    // Without the flag the clips stay registered after disabling, until Clear is called.
    if (IsAutomaticClear) Clear();
}

void SoundRegister::Clear() {
    Lend(false);
}

// Items are passed on one by one, so a clip listed twice is added twice and taken back twice.
void SoundRegister::Lend(bool lend) {
    auto* manager = SoundManager::InstanceAwake();
    if (!manager) return;
    for (const SoundItem& item : soundItems) {
        if (lend) {
            manager->RegisterSound(item.SoundId, item.AudioClip);
        } else {
            manager->RemoveSound(item.SoundId, item.AudioClip);
        }
    }
    for (const MusicItem& item : musicItems) {
        if (lend) {
            manager->RegisterMusic(item.MusicId, item.AudioClip);
        } else {
            manager->RemoveMusic(item.MusicId, item.AudioClip);
        }
    }
}

}  // namespace arpg::framework
