#pragma once
// Audio: the output service that plays clips by resource path, and AudioSource,
// the component that plays through it. The base class validates and records
// the latest plays; a backend overrides DoPlay/DoStop. The headless backend
// (HeadlessAudio.h) only records. Main thread only.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"

namespace arpg::engine {

struct PlayedClip {
    std::string clip;
    float volume = 1.0f;
    bool loop = false;
    std::string sourceObject;  // name of the playing object, "" for none
    friend bool operator==(const PlayedClip&, const PlayedClip&) = default;
};

class Audio {
public:
    virtual ~Audio() = default;

    // The installed backend (headless until the program installs another).
    [[nodiscard]] static Audio& Current();
    static void Install(std::unique_ptr<Audio> backend);

    // An empty clip path is refused (logged); volume is clamped to 0..1.
    void Play(std::string_view clip, float volume = 1.0f, bool loop = false,
              const AudioSource* source = nullptr);
    void Stop(const AudioSource* source);
    // The latest plays, in order: a bounded record (BoundedRecord.h) of kMaxPlayed.
    static constexpr std::size_t kMaxPlayed = 1024;
    [[nodiscard]] const std::vector<PlayedClip>& Played() const { return played_; }
    void ClearPlayed() { played_.clear(); }

protected:
    virtual void DoPlay(const PlayedClip& clip, const AudioSource* source) = 0;
    virtual void DoStop(const AudioSource* source) = 0;

private:
    std::vector<PlayedClip> played_;
};

class AudioSource : public Component {
public:
    std::string clip;
    float volume = 1.0f;
    bool loop = false;
    bool mute = false;

    // Plays `clip`; a muted source plays nothing.
    void Play();
    void PlayOneShot(std::string_view oneShotClip, float volumeScale = 1.0f);
    void Stop();
    [[nodiscard]] bool IsPlaying() const { return playing_; }

    void OnDisable() override { Stop(); }

private:
    bool playing_ = false;
};

}  // namespace arpg::engine
