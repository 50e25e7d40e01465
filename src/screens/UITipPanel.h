#pragma once
// The tip and confirmation dialog of the game scene: one dialog for the plain notices,
// the connection layer's notices and the confirmations, told apart by its mode.
// A scene singleton; main thread only.

#include <string>
#include <string_view>

#include "platform/engine/Singleton.h"
#include "screens/TianChuangEnumType.h"

namespace arpg::screens {

class UITipPanel : public engine::Singleton<UITipPanel> {
public:
    // Shows the dialog with that title and content, records the mode and labels the
    // buttons "确 定" and "取 消".
    void OpenPanel(std::string_view titleStr, std::string_view contentStr, TianChuangEnumType mode);
    // Closes the dialog; with `isnet` only when it shows the network mode.
    void ClosePanelByMySelf(bool isnet);

    [[nodiscard]] bool IsShowing() const { return showing_; }
    [[nodiscard]] TianChuangEnumType Mode() const { return tianChuangEnumType; }
    [[nodiscard]] const std::string& TitleText() const { return title_; }
    [[nodiscard]] const std::string& ContentText() const { return content_; }
    [[nodiscard]] const std::string& OkLabel() const { return okBtnName_; }
    [[nodiscard]] const std::string& NoLabel() const { return noBtnName_; }

    TianChuangEnumType tianChuangEnumType = TianChuangEnumType::None;

private:
    bool showing_ = false;
    std::string title_;
    std::string content_;
    std::string okBtnName_;
    std::string noBtnName_;
};

}  // namespace arpg::screens
