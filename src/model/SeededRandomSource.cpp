#include "model/SeededRandomSource.h"

namespace arpg::model {

int32_t SeededRandomSource::DoRandomNumber(int32_t lower, int32_t upper) {
    const uint64_t span = uint64_t(int64_t(upper) - int64_t(lower));
    // Multiply-shift maps 64 random bits onto the span with a bias below 2^-32, and unlike the
    // library's distributions it gives the same numbers with every standard library.
    __extension__ using Wide = unsigned __int128;
    const auto pick = static_cast<uint64_t>((Wide(engine_()) * span) >> 64);
    return static_cast<int32_t>(int64_t(lower) + int64_t(pick));
}

}  // namespace arpg::model
