#include "platform/engine/Ref.h"

namespace arpg::engine {

namespace {
uint64_t nextSerial = 1;  // main thread only, like everything that makes objects
}

Lifetime::Lifetime() : token_(std::make_shared<bool>(true)), serial_(nextSerial++) {}

// A Lifetime freed without a flush (a GameObject's own components when the world
// frees it) still reads as dead through every Ref.
Lifetime::~Lifetime() {
    *token_ = false;
}

}  // namespace arpg::engine
