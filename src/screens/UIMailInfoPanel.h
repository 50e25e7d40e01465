#pragma once
// The mail detail popup and its reward rows.

#include <cstdint>
#include <string_view>

#include "model/MailInst.h"
#include "platform/ui/Fwd.h"
#include "screens/RowViews.h"
#include "screens/UIScreen.h"

namespace arpg::screens {

// One reward row of the mail detail: the item's icon "道具", name "物件名字" and count
// "数量". A plain row view owned by the detail's row map.
class UIMailRewardItem {
public:
    explicit UIMailRewardItem(ui::Widget& row);
    // Id 0, or an id without an item row (an equipment id), shows an empty row.
    void Show(int32_t itemId, int32_t count);

    ui::TextField* Name_Text = nullptr;
    ui::TextField* Count_Text = nullptr;
    ui::Loader* image = nullptr;
};

// The mail detail: title, content, the reward rows and OK, which claims the mail. It
// sits over the mailbox without a backdrop of its own. A scene singleton; main thread.
class UIMailInfoPanel : public UIScreen<UIMailInfoPanel> {
public:
    static constexpr std::string_view kName = "UIMailInfoPanel";
    static constexpr std::string_view kLayout = "Mail/MailInfoPanel";
    static constexpr ui::Layer kLayer = ui::Layer::Popups;

    // Binding step: "返回按钮", the reward list "n10" (count set per opening), "标题",
    // "内容", "确定按钮".
    void Bind(PanelBinder& binder);

    // Shows the mail; one reward row per position both reward arrays have.
    void OpenPanel(const model::MailInst* mail);
    // Hides the detail only.
    void ClosePanel();
    // "确定按钮": claims and removes the mail shown, then hides.
    void OnReadMail();

    ui::TextField* Title_Text = nullptr;
    ui::TextField* Content_Text = nullptr;
    ui::List* _list = nullptr;
    RowViews<UIMailRewardItem> rewardItems;
    bool hasMail = false;
    int32_t mailId = 0;
};

}  // namespace arpg::screens
