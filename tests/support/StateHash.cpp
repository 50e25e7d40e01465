/*
 * Folds values into one running 64-bit number. The Add methods turn their input into integers or
 * text, and the bytes all pass through Mix, the one place where the number changes. Each Add call
 * returns the object, so calls chain, and their order is part of the result. AddWorld and AddClock
 * only read engine state, while AddNextRandom moves the generator on.
 */
#include "support/StateHash.h"

#include <fmt/format.h>

#include <bit>

#include "platform/engine/Clock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/engine/physics/Body.h"
#include "platform/runtime/Random.h"

namespace arpg::support {

namespace {

constexpr uint64_t kFnvPrime = 0x100000001b3ull;

}  // namespace

void StateHash::Mix(const void* bytes, std::size_t size) {
    const auto* p = static_cast<const unsigned char*>(bytes);
    for (std::size_t i = 0; i < size; ++i) {
        // XOR before multiply is what makes this FNV-1a; swapping the two would change the golden
        // values. The product wraps modulo 2^64 on purpose.
        value_ ^= p[i];
        value_ *= kFnvPrime;
    }
}

StateHash& StateHash::AddText(std::string_view text) {
    // The length first, so "ab" + "c" and "a" + "bc" differ.
    AddInt(int64_t(text.size()));
    Mix(text.data(), text.size());
    return *this;
}

StateHash& StateHash::AddInt(int64_t value) {
    // Little-endian whatever the machine, so a golden value travels.
    const uint64_t bits = uint64_t(value);
    unsigned char bytes[8];
    // The lowest byte goes first: 258 (0x102) is mixed as 2, 1 and then six zeros.
    for (int i = 0; i < 8; ++i)
        bytes[i] = static_cast<unsigned char>(bits >> (8 * i));
    Mix(bytes, sizeof bytes);
    return *this;
}

StateHash& StateHash::AddFloat(float value) {
    // The 32 bits are widened with zeros, so a float also mixes eight bytes: 1.0f goes in as
    // 0x3f800000. Equal values with different bits, such as 0.0 and -0.0, give different hashes.
    return AddInt(int64_t(std::bit_cast<uint32_t>(value)));
}

StateHash& StateHash::AddDouble(double value) {
    return AddInt(int64_t(std::bit_cast<uint64_t>(value)));
}

StateHash& StateHash::AddWorld() {
    const auto vec3 = [this](engine::Vec3 v) { AddFloat(v.x).AddFloat(v.y).AddFloat(v.z); };
    for (const engine::GameObject* o : engine::World::Objects()) {
        AddText(o->Name()).AddInt(o->ActiveInHierarchy() ? 1 : 0);
        const engine::Transform& t = o->GetTransform();
        vec3(t.Position());
        vec3(t.EulerAngles());
        vec3(t.LocalScale());
        // The body's own position is added beside the transform's, so a change in either one
        // shows.
        if (const auto* body = o->Get<engine::Body>()) {
            AddFloat(body->Position().x).AddFloat(body->Position().y);
            AddFloat(body->Velocity().x).AddFloat(body->Velocity().y);
        }
    }
    return *this;
}

StateHash& StateHash::AddClock() {
    return AddInt(engine::Clock::FrameCount())
        .AddInt(engine::Clock::FixedStepCount())
        .AddDouble(engine::Clock::Time());
}

StateHash& StateHash::AddNextRandom() {
    return AddInt(int64_t(runtime::Random::NextU64()));
}

std::string StateHash::Hex() const {
    // Zero padding keeps the width fixed: 0xab prints as 0x00000000000000ab.
    return fmt::format("0x{:016x}", value_);
}

}  // namespace arpg::support
