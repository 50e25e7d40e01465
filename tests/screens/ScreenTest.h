#pragma once
// The fixture of the screens' tests: a headless engine with an empty main stage and
// no layout cached, so each test binds its screens from the files (or from layouts
// it registers), and taps that reach widgets by screen and name as a player's do.

#include <gtest/gtest.h>

#include <string_view>

#include "platform/ui/Layouts.h"
#include "platform/ui/Stage.h"
#include "platform/ui/Widget.h"
#include "screens/UITanChuangPanel.h"
#include "support/HeadlessApp.h"

namespace arpg::screens {

class ScreenTest : public ::testing::Test {
protected:
    explicit ScreenTest(int frameRate = 30) : app(frameRate) {
        ui::Stage::Main().Reset();
        ui::Layouts::ClearCache();
    }

    // Taps the shown widget `widget` of the screen; false when it is not there or refuses.
    static bool Tap(std::string_view screen, std::string_view widget) {
        ui::Widget* w = ui::Stage::Main().FindIn(screen, widget);
        return w && w->Tap();
    }
    static bool BackdropShown() {
        const UITanChuangPanel* backdrop = UITanChuangPanel::Instance();
        return backdrop && backdrop->IsShown();
    }

    support::HeadlessApp app;
};

}  // namespace arpg::screens
