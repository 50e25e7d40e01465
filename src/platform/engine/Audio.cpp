/*
 * Routes clip requests from sources to the backend held by the current context. The shared entry
 * point checks and records a request before the backend's hook runs. Replacing the backend also
 * drops its record of plays.
 */
#include "platform/engine/Audio.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/BoundedRecord.h"
#include "platform/engine/Context.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/HeadlessAudio.h"
#include "platform/runtime/Log.h"

namespace arpg::engine {

namespace {

struct AudioState {
    std::unique_ptr<Audio> backend = std::make_unique<HeadlessAudio>();
};

std::unique_ptr<Audio>& Slot() {
    return Context::Current().Get<AudioState>(Service::Audio).backend;
}

}  // namespace

Audio& Audio::Current() {
    return *Slot();
}

// Null is ignored, so Current() keeps a backend to dereference.
void Audio::Install(std::unique_ptr<Audio> backend) {
    if (backend) Slot() = std::move(backend);
}

void Audio::Play(std::string_view clip, float volume, bool loop, const AudioSource* source) {
    const std::string owner = source ? source->Object().Name() : std::string();
    if (clip.empty()) {
        runtime::LogWarn("audio: {} asked to play without a clip", owner.empty() ? "a caller" : owner);
        return;
    }
    // std::clamp passes NaN through, so non-finite volumes become 0 first; infinity is silent too,
    // not 1.
    if (!std::isfinite(volume)) volume = 0.0f;
    PlayedClip played{std::string(clip), std::clamp(volume, 0.0f, 1.0f), loop, owner};
    // Copied, since DoPlay needs the entry too. At 1024 entries the oldest 512 go, leaving 513.
    AppendBounded(played_, played, kMaxPlayed);
    DoPlay(played, source);
}

void Audio::Stop(const AudioSource* source) {
    DoStop(source);
}

void AudioSource::Play() {
    if (mute) return;
    Audio::Current().Play(clip, volume, loop, this);
    playing_ = !clip.empty();
}

void AudioSource::PlayOneShot(std::string_view oneShotClip, float volumeScale) {
    if (mute) return;
    Audio::Current().Play(oneShotClip, volume * volumeScale, false, this);
}

void AudioSource::Stop() {
    // OnDisable on an idle source ends here without reaching the backend.
    if (!playing_) return;
    playing_ = false;
    Audio::Current().Stop(this);
}

}  // namespace arpg::engine
