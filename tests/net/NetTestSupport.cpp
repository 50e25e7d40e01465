/*
 * Puts the state shared by the whole process (engine context, clock, settings, server date, login
 * event) at a known start before a test and clears most of it afterwards. Time moves only when a
 * test steps frames, either for a number of seconds or until a condition holds. The remaining
 * helpers create the controller, look up its dispatcher and describe a local peer to the code
 * under test.
 */
#include "NetTestSupport.h"

#include <thread>

#include "battle/GameManage2d.h"
#include "framework/ModelWiring.h"
#include "net/AccountInfo.h"
#include "net/CommonNetwork.h"
#include "net/NetworkDefine.h"
#include "net/NetworkDispatcher.h"
#include "platform/engine/App.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Context.h"
#include "platform/engine/Loop.h"
#include "platform/engine/World.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Settings.h"

namespace arpg::nettest {

void NetWorld::SetUp() {
    runtime::SetLogLevel(runtime::LogLevel::Error);
    engine::Context::Current().Reset();
    engine::Clock::Reset();
    // 480 minutes is UTC+8.
    engine::Clock::SetUtcOffsetMinutes(480);
    engine::Clock::SetWallClock(runtime::DateTime{2026, 12, 31, 12, 0, 0, 0});
    runtime::Settings::Clear();
    battle::GameManage2d::CurDateTimeOA = 0.0;
    net::CommonNetwork::OnLoginSucess().Clear();
    // Installed last, over state that is already cleared; TearDown takes it off first, before the
    // context goes.
    framework::ModelWiring::Install();
}

void NetWorld::TearDown() {
    framework::ModelWiring::Uninstall();
    engine::Context::Current().Reset();
    net::CommonNetwork::OnLoginSucess().Clear();
    runtime::Settings::Clear();
}

void NetWorld::Frame(float dt) {
    engine::Loop::Frame(dt);
}

void NetWorld::Advance(double seconds, float dt) {
    // Rounds to the nearest frame. One second at the default dt gives about 29.999998, because
    // 1/30 as a float is slightly too large; truncation alone would run 29 frames instead of 30.
    const auto frames = int64_t(seconds / double(dt) + 0.5);
    for (int64_t i = 0; i < frames; ++i)
        Frame(dt);
}

bool NetWorld::PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
    const auto end = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        // The frame comes before the test of `done`, so at least one frame runs even with a
        // timeout of zero.
        Frame(0.001f);
        if (done()) return true;
        const auto left = end - std::chrono::steady_clock::now();
        if (left <= std::chrono::milliseconds(0)) return false;
        if (auto* hub = net::NetworkDispatcher::Instance()) {
            // The wait is capped at 5 ms so that a condition which does not depend on the queue is
            // still looked at often.
            hub->EventQueue().WaitForEvents(std::min<std::chrono::milliseconds>(
                std::chrono::duration_cast<std::chrono::milliseconds>(left), std::chrono::milliseconds(5)));
        }
    }
}

net::CommonNetwork& NetWorld::MakeController() {
    auto& object = engine::World::Create("CommonNetwork");
    auto& controller = object.Add<net::CommonNetwork>();
    Frame(0.001f);  // OnStart: the controller subscribes to the hub's events
    return controller;
}

net::NetworkDispatcher& NetWorld::Hub() {
    // Dereferences the instance unchecked: a dispatcher must exist before this is called.
    return *net::NetworkDispatcher::Instance();
}

net::ServerInfo::ServerPtr NetWorld::ServerAt(int32_t port, uint32_t id, std::string ip) {
    auto server = std::make_shared<net::GameServerInfo>();
    server->ID = id;
    server->Name = "本地服";
    server->IP = std::move(ip);
    server->Port = port;
    server->State = 2;
    return server;
}

void NetWorld::UseLoginPort(int32_t port) {
    // The address carries its own quotes inside the value, while the port is written as bare
    // digits.
    runtime::Settings::Set("net.loginAddress2", "\"127.0.0.1\"");
    runtime::Settings::Set("net.loginPort", std::to_string(port));
}

}  // namespace arpg::nettest
