/*
 * Looks up a help row by id, writes its title and content into the popup and then shows it.
 */
#include "screens/UIHelpInfoPanel.h"

#include <fmt/format.h>

#include "gamedata/SmallTables.h"
#include "platform/ui/RichTextField.h"
#include "platform/ui/TextField.h"

namespace arpg::screens {

void UIHelpInfoPanel::Bind(PanelBinder& binder) {
    binder.OnTap("差", [this] { ClosePanel(); });
    titleTxt = &binder.Bind<ui::TextField>("标题");
    contentTxt = &binder.Bind<ui::RichTextField>("描述");
    JoinCloseAll(&UIHelpInfoPanel::ClosePanelByOther);
}

void UIHelpInfoPanel::OpenPanel(int32_t id) {
    if (!IsBound()) return;
    if (const auto* row = gamedata::helpCfgDBModel::Instance().Get(id)) {
        titleTxt->SetText(row->title);
        contentTxt->SetText(row->content);
    } else {
        // The fallback text names the id, so a missing row can be identified from the screen: id
        // 14 gives "帮助信息14未配置".
        titleTxt->SetText("帮助");
        contentTxt->SetText(fmt::format("帮助信息{0}未配置", id));
    }
    ShowPanel();
}

void UIHelpInfoPanel::ClosePanel() {
    ReleaseBackdrop();
    HidePanel();
}

// The close-all path only hides and does not release the backdrop.
void UIHelpInfoPanel::ClosePanelByOther() {
    HidePanel();
}

}  // namespace arpg::screens
