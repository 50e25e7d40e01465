#pragma once
// Character creation of the login scene: the chosen profession and name, checked
// against the bad-word filter before the creation request goes out. A scene
// singleton; main thread only.

#include <cstdint>
#include <string>

#include "platform/engine/Singleton.h"

namespace arpg::screens {

class UICreateTribe : public engine::Singleton<UICreateTribe> {
public:
    // Seconds between two confirms that act.
    static constexpr double kConfirmInterval = 3.0;
    static constexpr const char* kIllegalNameText = "无法创建角色,存在非法字符";

    void OpenPanel();
    // The confirm button. Acts at most once every kConfirmInterval seconds; an
    // empty name does nothing, a name holding a banned word gets a toast,
    // otherwise the creation request is sent. True when it sent the request.
    bool OnClickConfirm(int32_t prof, const std::string& name);

    [[nodiscard]] bool IsShowing() const { return showing_; }

private:
    bool showing_ = false;
    double lastConfirm_ = -kConfirmInterval;  // unscaled seconds of the last confirm that acted
};

}  // namespace arpg::screens
