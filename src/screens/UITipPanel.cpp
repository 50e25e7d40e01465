#include "screens/UITipPanel.h"

namespace arpg::screens {

void UITipPanel::OpenPanel(std::string_view titleStr, std::string_view contentStr, TianChuangEnumType mode) {
    tianChuangEnumType = mode;
    title_ = std::string(titleStr);
    content_ = std::string(contentStr);
    okBtnName_ = "确 定";
    noBtnName_ = "取 消";
    showing_ = true;
}

void UITipPanel::ClosePanelByMySelf(bool isnet) {
    // The connection layer closes its own notices only, never a dialog of another mode.
    if (isnet && tianChuangEnumType != TianChuangEnumType::Net) return;
    showing_ = false;
}

}  // namespace arpg::screens
