#pragma once
// The mailbox screen. Its list of mails is static: the mail-list reply replaces it whether
// the screen is open or not, and the screen shows it when it opens. A scene singleton;
// main thread only. So far only what the mail-list reply fills and calls.

#include <cstdint>
#include <memory>
#include <vector>

#include "model/MailInst.h"
#include "platform/engine/Singleton.h"
#include "screens/RedrawLog.h"

namespace arpg::screens {

class UIMailListPanel : public engine::Singleton<UIMailListPanel> {
public:
    // Shows the screen (the hub's menu button); so far it only counts the openings.
    void OpenPanel() { ++opens; }
    int32_t opens = 0;
    // Sets the row count from the list; claiming all is offered only when there is a mail.
    void Flush() {
        rowCount = static_cast<int32_t>(mails.size());
        claimAllEnabled = !mails.empty();
        redraws.Note("Flush");
    }

    [[nodiscard]] int32_t Flushes() const { return redraws.Count("Flush"); }

    // The mailbox as the server last sent it, in its order.
    static inline std::vector<std::unique_ptr<model::MailInst>> mails;

    int32_t rowCount = 0;
    bool claimAllEnabled = false;
    RedrawLog redraws;
};

}  // namespace arpg::screens
