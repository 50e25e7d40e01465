#pragma once
// The headless audio backend: plays nothing; Audio's record is all there is.

#include "platform/engine/Audio.h"

namespace arpg::engine {

class HeadlessAudio : public Audio {
protected:
    void DoPlay(const PlayedClip& clip, const AudioSource* source) override;
    void DoStop(const AudioSource* source) override;
};

}  // namespace arpg::engine
