#pragma once
// The mailbox popup (over the backdrop): one row per mail with its title, content and
// date, a read and a discard button, and claim-all. Its list of mails is static: the
// mail-list reply replaces it whether the popup is open or not, and every frame the
// mailbox asks for the list when the server clock passes UpDtaeTime (at once, then every
// 5 minutes), so the hub's mail dot follows the server. A scene singleton; main thread.

#include <cstdint>
#include <limits>
#include <memory>
#include <string_view>
#include <vector>

#include "model/MailInst.h"
#include "platform/ui/Fwd.h"
#include "screens/RedrawLog.h"
#include "screens/RowViews.h"
#include "screens/TapGuard.h"
#include "screens/UIScreen.h"

namespace arpg::screens {

// One mailbox row, bound to the mail at its index when the row was rendered. It keeps
// the mail's id, not a pointer: a tap acts only while that mail is still the one at its
// index of the list. A plain row view owned by the mailbox's row map.
class UIMailItem {
public:
    UIMailItem(ui::Widget& row, int32_t index);
    // Binds the texts of the row and shows its mail.
    void Init(ui::Widget& row);

    // "阅读按钮": the detail popup for this mail.
    void OnShowMail();
    // "丢弃按钮": claims and removes the mail, once per mail.
    void OnReadMail();

    // The mail this row shows, or null once the list no longer holds it there.
    [[nodiscard]] model::MailInst* Mail() const;

    ui::Widget* obj = nullptr;
    ui::TextField* Title_Text = nullptr;
    ui::TextField* Content_Text = nullptr;
    ui::TextField* Date_Text = nullptr;
    int32_t _index = 0;
    bool hasMail = false;
    int32_t mailId = 0;
};

class UIMailListPanel : public UIScreen<UIMailListPanel> {
public:
    static constexpr std::string_view kName = "UIMailListPanel";
    static constexpr std::string_view kLayout = "Mail/MailListPanel";
    static constexpr ui::Layer kLayer = ui::Layer::Popups;
    static constexpr int64_t kPollMillis = 5 * 60 * 1000;
    static constexpr int64_t kClaimAllMillis = 1000;

    // Binding step: "返回按钮", "邮箱列表" (count set per refresh), "一键领取按钮".
    void Bind(PanelBinder& binder);
    // The poll, every frame, shown or not.
    void OnFrame() override { MailUpdate(); }

    // Asks for the list, shows the mails held so far, the backdrop and the mailbox.
    void OpenPanel();
    void ClosePanel();
    // One row per mail; claim-all only with a mail.
    void Flush();
    // Claim-all (mail id 0), at most once a second of the local clock.
    void OnReadAllMail();
    // Asks for the list when the server clock is past UpDtaeTime, then 5 minutes on.
    void MailUpdate();

    [[nodiscard]] int32_t Flushes() const { return redraws.Count("Flush"); }

    // The mailbox as the server last sent it, in its order.
    static inline std::vector<std::unique_ptr<model::MailInst>> mails;

    // The server clock's time of the next poll, ms since 1970: the first frame polls.
    int64_t UpDtaeTime = std::numeric_limits<int64_t>::min();
    RowViews<UIMailItem> _listObj;
    ui::List* _list = nullptr;
    ui::Button* OnReadAllMail_Button = nullptr;
    TapGuard lastClickTime{kClaimAllMillis};

    int32_t rowCount = 0;
    bool claimAllEnabled = false;
    RedrawLog redraws;
};

}  // namespace arpg::screens
