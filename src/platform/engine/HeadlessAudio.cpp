#include "platform/engine/HeadlessAudio.h"

namespace arpg::engine {

void HeadlessAudio::DoPlay(const PlayedClip& /*clip*/, const AudioSource* /*source*/) {}
void HeadlessAudio::DoStop(const AudioSource* /*source*/) {}

}  // namespace arpg::engine
