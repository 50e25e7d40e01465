/*
 * Fills the mail detail popup from one mail and sends the claim when OK is tapped. OpenPanel
 * copies the texts and rewards into widgets and keeps only a flag and the mail's id, so the later
 * tap needs no pointer into a mail list that may have been replaced meanwhile. A call made before
 * binding records the flag and id but draws nothing.
 */
#include "screens/UIMailInfoPanel.h"

#include <fmt/format.h>

#include <algorithm>

#include "gamedata/ItemTables.h"
#include "net/ItemRequests.h"
#include "platform/ui/List.h"
#include "platform/ui/Loader.h"
#include "platform/ui/Panel.h"
#include "platform/ui/TextField.h"
#include "screens/RowTemplateCheck.h"

namespace arpg::screens {

UIMailRewardItem::UIMailRewardItem(ui::Widget& row)
    : Name_Text(&ui::Bind<ui::TextField>(row, "物件名字")),
      Count_Text(&ui::Bind<ui::TextField>(row, "数量")),
      image(&ui::Bind<ui::Loader>(row, "道具")) {}

void UIMailRewardItem::Show(int32_t itemId, int32_t count) {
    const gamedata::itemCfgEntity* item =
        itemId != 0 ? gamedata::itemCfgDBModel::Instance().Get(itemId) : nullptr;
    // An equipment id has no item row: the row stays empty rather than showing a bare count.
    const bool shown = item != nullptr;
    // Set in both directions, because the same row view is reused for the next mail opened.
    Name_Text->SetVisible(shown);
    Count_Text->SetVisible(shown);
    image->SetVisible(shown);
    if (!shown) {
        if (itemId != 0) image->SetUrl({});
        return;
    }
    Count_Text->SetText(fmt::format("X{0}", count));
    image->SetUrl(item->GetUrl());
    Name_Text->SetText(item->name);
}

void UIMailInfoPanel::Bind(PanelBinder& binder) {
    binder.OnTap("返回按钮", [this] { ClosePanel(); });
    _list = &binder.Bind<ui::List>("n10");
    auto make = [](int32_t, ui::Widget& row) { return UIMailRewardItem(row); };
    CheckRowTemplate(kName, *_list, [&](ui::Widget& row) { return make(0, row); });
    rewardItems.Attach(*_list, make);
    Title_Text = &binder.Bind<ui::TextField>("标题");
    Content_Text = &binder.Bind<ui::TextField>("内容");
    binder.OnTap("确定按钮", [this] { OnReadMail(); });
    // Left hidden by the binding: it shows only over a mail.
}

void UIMailInfoPanel::OpenPanel(const model::MailInst* mail) {
    hasMail = mail != nullptr;
    // The mailbox's claim-all sends id 0 through the same request, so OnReadMail goes by hasMail
    // and not by the id: without the flag, a null mail would turn into a claim of everything.
    mailId = mail ? mail->ID : 0;
    if (!mail || !IsBound()) return;
    Title_Text->SetText(mail->Title);
    Content_Text->SetText(mail->Content);
    // Arrays of different lengths pair only the positions both have.
    const size_t rows = std::min(mail->RewardIDs.size(), mail->RewardNums.size());
    // The count comes first so that the loop finds a view for each position: 3 ids with 2 counts
    // give 2 rows.
    rewardItems.SetCount(static_cast<int32_t>(rows));
    for (int32_t k = 0; k < rewardItems.Count(); ++k) {
        if (UIMailRewardItem* row = rewardItems.At(k))
            row->Show(mail->RewardIDs[size_t(k)], mail->RewardNums[size_t(k)]);
    }
    ShowPanel();
}

void UIMailInfoPanel::ClosePanel() {
    HidePanel();
}

void UIMailInfoPanel::OnReadMail() {
    if (hasMail) (void)net::ItemRequests::SubmitReadMail(mailId, true);
    ClosePanel();
}

}  // namespace arpg::screens
