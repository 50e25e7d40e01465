/*
 * Takes a gift code from the input and hands it to the server request, without judging the code
 * beyond its being non-empty. OpenPanel clears the input and takes the backdrop, which ClosePanel
 * gives back before hiding.
 */
#include "screens/UICDKPanel.h"

#include "framework/MessageExtension.h"
#include "net/ItemRequests.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextInput.h"

namespace arpg::screens {

void UICDKPanel::Bind(PanelBinder& binder) {
    binder.OnTap("返回按钮", [this] { ClosePanel(); });
    binder.OnTap("购买次数按钮", [this] { OnclickOK(); });
    binder.Bind<ui::TextField>("进入关卡").SetText("兑换礼包码");
    value = &binder.Bind<ui::TextInput>("输入信息");
    value2 = &binder.Bind<ui::TextField>("描述");
    value->SetText({});
    value2->SetText({});
    JoinCloseAll(&UICDKPanel::ClosePanelByOther);
}

void UICDKPanel::OpenPanel() {
    if (!IsBound()) return;
    value->SetText({});
    ShowPanel();
    HoldBackdrop();
}

void UICDKPanel::OnclickOK() {
    if (!IsBound() || !lastClickDateTime.TryPass()) return;
    const std::string& code = value->Text();
    if (code.empty()) {
        // The popup stays open here, so the player can type a code and tap again.
        framework::MessageExtension::DisplayMessage("CDK不能为空");
        return;
    }
    (void)net::ItemRequests::SubmitTribeUseGiftCard(code);
    ClosePanel();
}

void UICDKPanel::ClosePanel() {
    ReleaseBackdrop();
    HidePanel();
}

// The close-all callback registered in Bind: it only hides the popup and leaves the backdrop hold
// alone.
void UICDKPanel::ClosePanelByOther() {
    HidePanel();
}

}  // namespace arpg::screens
