#pragma once
// An object's own effect source that follows the sound manager's effect volume
// and mute state; and SoundRegister, which lends the manager its clips while it
// is enabled. Main thread only.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Audio.h"
#include "platform/engine/Component.h"

namespace arpg::framework {

class SoundComponent : public engine::Component {
public:
    // This object's source, added in the wake step when none is set.
    engine::AudioSource* audio_source = nullptr;

    // Wake step: registers with the manager, takes the stored effect volume and is
    // muted unless effect sounds are on. Destroy step: unregisters.
    void OnCreate() override;
    void OnDestroy() override;

    void Register();
    void Remove();
    // Completes running fades, then fades over 0.5 s or sets at once.
    void SetVolume(float volume, bool animate);
    void SetMute(bool mute);
    void PlaySound(bool loop);
    void StopSound();
};

class SoundRegister : public engine::Component {
public:
    struct SoundItem {
        int32_t SoundId = 0;
        std::string AudioClip;
    };
    struct MusicItem {
        int32_t MusicId = 0;
        std::string AudioClip;
    };
    std::vector<SoundItem> soundItems;
    std::vector<MusicItem> musicItems;
    bool IsAutomaticClear = false;

    void OnEnable() override;
    void OnDisable() override;
    // Takes this register's clips back from the manager.
    void Clear();

private:
    void Lend(bool lend);
};

}  // namespace arpg::framework
