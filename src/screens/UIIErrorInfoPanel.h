#pragma once
// The fatal error popup of the whole client: a message and one button, which quits
// the app. A scene singleton; main thread only.

#include <string>
#include <string_view>

#include "platform/engine/Singleton.h"

namespace arpg::screens {

class UIIErrorInfoPanel : public engine::Singleton<UIIErrorInfoPanel> {
public:
    void OpenPanel(std::string_view message);
    // The popup's only button.
    void OnClickQuit();

    [[nodiscard]] bool IsShowing() const { return showing_; }
    [[nodiscard]] const std::string& Message() const { return mess_; }

private:
    bool showing_ = false;
    std::string mess_;
};

}  // namespace arpg::screens
