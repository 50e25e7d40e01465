#pragma once
// A fingerprint of a run's state for determinism tests: a seeded scene must end
// in the same value at every run speed, and a golden value recorded in a test
// shows any change in the simulation. FNV-1a (64 bits) over the exact bytes of
// what is added, in the order it is added; floats go in by their bit patterns,
// so the smallest drift shows. Main thread only.

#include <cstdint>
#include <string>
#include <string_view>

namespace arpg::support {

class StateHash {
public:
    StateHash& AddText(std::string_view text);
    StateHash& AddInt(int64_t value);
    StateHash& AddFloat(float value);
    StateHash& AddDouble(double value);

    // Every object of the current world in creation order: name, whether it is
    // active, world position, rotation and scale; for one with a Body, the
    // body's position and velocity too.
    StateHash& AddWorld();
    // The clock's frame and fixed-step counts and its game time.
    StateHash& AddClock();
    // The run's random generator's next draw. It is drawn: add it last.
    StateHash& AddNextRandom();

    [[nodiscard]] uint64_t Value() const { return value_; }
    // "0x" and 16 hex digits, the form golden values are written in.
    [[nodiscard]] std::string Hex() const;

private:
    void Mix(const void* bytes, std::size_t size);

    uint64_t value_ = 0xcbf29ce484222325ull;  // the FNV-1a offset basis
};

}  // namespace arpg::support
