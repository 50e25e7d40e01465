#pragma once
// The fixture of the screens' tests: a headless engine with an empty main stage and
// no layout cached, so each test binds its screens from the files (or from layouts
// it registers), and taps that reach widgets by screen and name as a player's do.

#include <gtest/gtest.h>

#include "platform/ui/Layouts.h"
#include "platform/ui/Stage.h"
#include "screens/StageWidgets.h"
#include "support/HeadlessApp.h"

namespace arpg::screens {

class ScreenTest : public ::testing::Test {
protected:
    explicit ScreenTest(int frameRate = 30) : app(frameRate) {
        ui::Stage::Main().Reset();
        ui::Layouts::ClearCache();
    }

    support::HeadlessApp app;
};

}  // namespace arpg::screens
