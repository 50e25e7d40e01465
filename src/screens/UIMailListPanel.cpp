/*
 * Draws the mailbox from the static list of mails, sends the claims and polls the server for a
 * fresh list. Flush sets the row count, which renders rows through the factory given in Bind. Each
 * row remembers its index and its mail's id, and looks the mail up again at every tap, because a
 * reply can replace the list between the drawing and the tap. Requests are sent without waiting,
 * so what is on screen is the list held at that moment.
 */
#include "screens/UIMailListPanel.h"

#include <fmt/format.h>

#include "battle/GameManage2d.h"
#include "net/ItemRequests.h"
#include "platform/runtime/DateTime.h"
#include "platform/ui/Button.h"
#include "platform/ui/List.h"
#include "platform/ui/Panel.h"
#include "platform/ui/TextField.h"
#include "screens/RowTemplateCheck.h"
#include "screens/UIMailInfoPanel.h"

namespace arpg::screens {

namespace {

// The short date of the mail's creation, "2026/12/31"; empty when the date is unreadable.
std::string ShortDate(const model::MailInst& mail) {
    const auto date = mail.CreateTime();
    return date ? fmt::format("{0}/{1}/{2}", date->year, date->month, date->day) : std::string();
}

}  // namespace

// The id has to be taken before Init, which finds the mail through Mail() and would otherwise draw
// empty texts. An index outside the list, such as the -1 of the template check, gives a row
// without a mail.
UIMailItem::UIMailItem(ui::Widget& row, int32_t index) : obj(&row), _index(index) {
    const auto& list = UIMailListPanel::mails;
    if (index >= 0 && size_t(index) < list.size() && list[size_t(index)]) {
        hasMail = true;
        mailId = list[size_t(index)]->ID;
    }
    Init(row);
}

void UIMailItem::Init(ui::Widget& row) {
    Title_Text = &ui::Bind<ui::TextField>(row, "邮件标题");
    Content_Text = &ui::Bind<ui::TextField>(row, "内容");
    Date_Text = &ui::Bind<ui::TextField>(row, "时间");
    row.SetVisible(true);
    const model::MailInst* mail = Mail();
    Title_Text->SetText(mail ? mail->Title : std::string());
    Content_Text->SetText(mail ? mail->Content : std::string());
    Date_Text->SetText(mail ? ShortDate(*mail) : std::string());
}

model::MailInst* UIMailItem::Mail() const {
    const auto& list = UIMailListPanel::mails;
    if (!hasMail || _index < 0 || size_t(_index) >= list.size()) return nullptr;
    model::MailInst* mail = list[size_t(_index)].get();
    // If index 2 was drawn for mail 57 and a new list has mail 58 there, the ids differ and the
    // tap does nothing, instead of claiming the wrong mail.
    return mail && mail->ID == mailId ? mail : nullptr;
}

void UIMailItem::OnShowMail() {
    const model::MailInst* mail = Mail();
    if (!mail) return;
    if (auto* detail = UIMailInfoPanel::Instance()) detail->OpenPanel(mail);
}

void UIMailItem::OnReadMail() {
    model::MailInst* mail = Mail();
    if (!mail || mail->IsDelete) return;
    // Marked before sending, so a second tap on the same mail stops at the test above. The mark
    // sits on the mail and not on the row, so it survives a redraw of the row.
    mail->IsDelete = true;
    (void)net::ItemRequests::SubmitReadMail(mail->ID, true);
}

void UIMailListPanel::Bind(PanelBinder& binder) {
    binder.OnTap("返回按钮", [this] { ClosePanel(); });
    _list = &binder.Bind<ui::List>("邮箱列表");
    CheckRowTemplate(kName, *_list, [](ui::Widget& row) {
        (void)ui::Bind<ui::Button>(row, "丢弃按钮");
        (void)ui::Bind<ui::Button>(row, "阅读按钮");
        return UIMailItem(row, -1);
    });
    _listObj.Attach(*_list, [this](int32_t index, ui::Widget& row) {
        UIMailItem view(row, index);
        // Rows are kept across renders: each binding replaces the handlers of the last, and
        // a tap acts on the view kept for the row now.
        ui::Bind<ui::Button>(row, "丢弃按钮").SetOnTap([this, index] {
            if (UIMailItem* current = _listObj.At(index)) current->OnReadMail();
        });
        ui::Bind<ui::Button>(row, "阅读按钮").SetOnTap([this, index] {
            if (UIMailItem* current = _listObj.At(index)) current->OnShowMail();
        });
        return view;
    });
    OnReadAllMail_Button = &binder.Bind<ui::Button>("一键领取按钮");
    OnReadAllMail_Button->OnTap([this] { OnReadAllMail(); });
    JoinCloseAll(&UIMailListPanel::ClosePanel);
    // Binding ends with the mailbox hidden and its backdrop released.
    ClosePanel();
}

void UIMailListPanel::OpenPanel() {
    (void)net::ItemRequests::SubmitGetTribeMailList();
    Flush();
    HoldBackdrop();
    ShowPanel();
}

void UIMailListPanel::ClosePanel() {
    ReleaseBackdrop();
    HidePanel();
}

void UIMailListPanel::Flush() {
    redraws.Note("Flush");
    rowCount = static_cast<int32_t>(mails.size());
    claimAllEnabled = !mails.empty();
    _listObj.SetCount(rowCount);
    // The button is null until Bind has run; the count and flag above are kept either way.
    if (OnReadAllMail_Button) OnReadAllMail_Button->SetEnabled(claimAllEnabled);
}

void UIMailListPanel::OnReadAllMail() {
    if (!lastClickTime.TryPass()) return;
    (void)net::ItemRequests::SubmitReadMail(0, true);
}

void UIMailListPanel::MailUpdate() {
    const int64_t now = runtime::MillisFromDateTime(battle::GameManage2d::CurDateTime());
    // The starting value is the smallest int64, so the first frame passes. A poll at time T sets T
    // + 300,000 ms, and the next goes out on the first frame strictly later than that, whether or
    // not a reply came.
    if (now <= UpDtaeTime) return;
    (void)net::ItemRequests::SubmitGetTribeMailList();
    UpDtaeTime = now + kPollMillis;
}

}  // namespace arpg::screens
