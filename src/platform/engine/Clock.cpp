/*
 * Keeps game, real and wall time in one state per context, whose times advance as the frame loop
 * steps them. BeginFrame moves the frame times; the fixed-step pair moves fixed time and switches
 * what Delta() and Time() report in between. Wall time is an origin plus stepped real time, so
 * setting it moves just the origin.
 */
#include "platform/engine/Clock.h"

#include <chrono>
#include <cmath>
#include <ctime>

#include "platform/engine/Context.h"
#include "platform/engine/WorldState.h"

namespace arpg::engine {

namespace {

int64_t MachineNowMillis() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

struct ClockState {
    float delta = 0.0f;
    float unscaledDelta = 0.0f;
    double time = 0.0;
    double unscaledTime = 0.0;
    double real = 0.0;
    double fixedTime = 0.0;
    int64_t frames = 0;
    int64_t fixedSteps = 0;
    bool inFixed = false;
    float scale = 1.0f;
    double accumulator = 0.0;
    // Wall clock = wallOrigin + real seconds stepped (in ms).
    double wallOrigin = double(MachineNowMillis());
    std::optional<int32_t> utcOffset;
};

ClockState& S() {
    return Context::Current().Get<ClockState>(Service::Clock);
}

}  // namespace

double& FixedAccumulator() {
    return S().accumulator;
}

float Clock::Delta() {
    return S().inFixed ? kFixedStep : S().delta;
}
float Clock::UnscaledDelta() {
    return S().inFixed ? kFixedStep : S().unscaledDelta;
}
double Clock::Time() {
    return S().inFixed ? S().fixedTime : S().time;
}
double Clock::UnscaledTime() {
    return S().unscaledTime;
}
double Clock::RealTimeSinceStart() {
    return S().real;
}
double Clock::FixedTime() {
    return S().fixedTime;
}
int64_t Clock::FrameCount() {
    return S().frames;
}
int64_t Clock::FixedStepCount() {
    return S().fixedSteps;
}
bool Clock::InFixedStep() {
    return S().inFixed;
}
float Clock::TimeScale() {
    return S().scale;
}

void Clock::SetTimeScale(float scale) {
    // NaN, infinity and negatives all become 0. The new scale reaches the frame's delta at the
    // next BeginFrame.
    S().scale = (std::isfinite(scale) && scale > 0.0f) ? scale : 0.0f;
}

int64_t Clock::NowMillis() {
    // Floor rounds down before 1970 too, where a plain cast would round towards zero.
    return int64_t(std::floor(S().wallOrigin + S().real * 1000.0));
}

int32_t Clock::UtcOffsetMinutes() {
    if (S().utcOffset) return *S().utcOffset;
    std::time_t seconds = std::time_t(NowMillis() / 1000);
    std::tm local{};
    if (!localtime_r(&seconds, &local)) return 0;
    return int32_t(local.tm_gmtoff / 60);
}

runtime::DateTime Clock::LocalNow() {
    return runtime::DateTimeFromMillis(NowMillis() + int64_t(UtcOffsetMinutes()) * 60'000);
}

runtime::DateTime Clock::UtcNow() {
    return runtime::DateTimeFromMillis(NowMillis());
}

void Clock::SetWallClock(int64_t millisSince1970) {
    // With 10 s stepped, setting 50,000 stores 40,000, so NowMillis() returns 50,000 at once and
    // counts on from there.
    S().wallOrigin = double(millisSince1970) - S().real * 1000.0;
}

void Clock::SetWallClock(const runtime::DateTime& local) {
    // Local time minus the offset is UTC: 12:00 at +120 minutes is stored as 10:00.
    SetWallClock(runtime::MillisFromDateTime(local) - int64_t(UtcOffsetMinutes()) * 60'000);
}

void Clock::SetUtcOffsetMinutes(std::optional<int32_t> minutes) {
    S().utcOffset = minutes;
}

void Clock::BeginFrame(float unscaledDelta) {
    ClockState& s = S();
    // A bad delta counts as a frame of no length, so NaN cannot stick in the running totals and
    // time never runs backwards.
    if (!std::isfinite(unscaledDelta) || unscaledDelta < 0.0f) unscaledDelta = 0.0f;
    ++s.frames;
    s.unscaledDelta = unscaledDelta;
    s.delta = unscaledDelta * s.scale;
    s.unscaledTime += double(unscaledDelta);
    s.real += double(unscaledDelta);
    s.time += double(s.delta);
}

void Clock::BeginFixedStep() {
    ClockState& s = S();
    ++s.fixedSteps;
    // Time advances on entry, so the first step already reads 0.02 from Time().
    s.fixedTime += double(kFixedStep);
    s.inFixed = true;
}

void Clock::EndFixedStep() {
    S().inFixed = false;
}

void Clock::Reset() {
    // Saved across the reset, so a fixed zone survives it; the fresh state reads the machine clock
    // again for wallOrigin.
    auto offset = S().utcOffset;
    S() = ClockState{};
    S().utcOffset = offset;
}

}  // namespace arpg::engine
