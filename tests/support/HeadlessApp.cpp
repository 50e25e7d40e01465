/*
 * Gives a test a repeatable engine: the constructor resets the context, then fixes the clock, the
 * random seed and an empty preference folder, and the destructor resets again and deletes the
 * folder. Time moves through engine::Loop::Frame with an explicit delta.
 */
#include "support/HeadlessApp.h"

#include <unistd.h>

#include <atomic>
#include <string>

#include "platform/engine/Clock.h"
#include "platform/engine/Loop.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/Scenes.h"
#include "platform/runtime/Random.h"

namespace arpg::support {

namespace {

// The process id separates programs running side by side and the counter separates fixtures within
// one; remove_all clears what an earlier process with the same id left.
std::filesystem::path FreshDataDir() {
    static std::atomic<int> counter{0};
    auto dir = std::filesystem::temp_directory_path() /
               ("arpg-headless-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

}  // namespace

HeadlessApp::HeadlessApp(int frameRate)
    : frameDelta_(1.0f / float(frameRate > 0 ? frameRate : 30)), dataDir_(FreshDataDir()) {
    // The singletons outside the context may hold what an earlier test left.
    context_.Reset();
    engine::Clock::SetUtcOffsetMinutes(0);
    engine::Clock::SetWallClock(kStartMillis);
    runtime::Random::Seed(1);
    engine::Prefs::Open(dataDir_);
}

HeadlessApp::~HeadlessApp() {
    // Before the folder goes: the teardown closes the preference store.
    context_.Reset();
    // The error_code overload keeps a failed delete from throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(dataDir_, ec);
}

void HeadlessApp::Step(int frames) {
    for (int i = 0; i < frames; ++i)
        engine::Loop::Frame(frameDelta_);
}

void HeadlessApp::StepBy(float seconds) {
    engine::Loop::Frame(seconds);
}

void HeadlessApp::StepSeconds(double seconds) {
    // The small slack absorbs rounding that would otherwise cost an extra frame: at 4 frames a
    // second, 0.5 seconds takes two.
    const double end = engine::Clock::UnscaledTime() + seconds - 1e-9;
    while (engine::Clock::UnscaledTime() < end)
        engine::Loop::Frame(frameDelta_);
}

void HeadlessApp::FlushLoad() {
    engine::Scenes::FlushLoad();
}

}  // namespace arpg::support
