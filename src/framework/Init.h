#pragma once
// The start-up component of the init scene "1.Scene-Init": once per process it
// loads the game constants and the twenty start-up config tables, checks the
// references between them, builds the bad-word filter, the client display constants and the skill script
// registry, configures the store login kit, and moves on to the login scene. Lives on a scene object of the
// init scene; main thread only.

#include "platform/engine/Component.h"

namespace arpg::framework {

class Init : public engine::Component {
public:
    static constexpr const char* kLoginScene = "2.Login";
    // The process exit code asked for when the start-up fails.
    static constexpr int kStartupFailedExitCode = 3;
    // What the fatal popup says when the start-up fails; the failure follows on a
    // second line.
    static constexpr const char* kStartupFailedText = "游戏数据加载失败,请重新安装游戏";

    // The start-up sequence. A failure in any step stops it there: it is logged,
    // shown in the fatal popup (when the scene has one) and the app is asked to
    // quit with kStartupFailedExitCode; the login scene is not loaded.
    void OnStart() override;
    void OnFrame() override {}

private:
    static void RunStartup();
};

}  // namespace arpg::framework
