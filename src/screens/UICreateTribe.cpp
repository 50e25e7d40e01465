#include "screens/UICreateTribe.h"

#include "framework/IllegalWordsDetection.h"
#include "framework/MessageExtension.h"
#include "net/EnterGame.h"
#include "platform/engine/Clock.h"

namespace arpg::screens {

void UICreateTribe::OpenPanel() {
    showing_ = true;
}

bool UICreateTribe::OnClickConfirm(int32_t prof, const std::string& name) {
    const double now = engine::Clock::UnscaledTime();
    if (now - lastConfirm_ < kConfirmInterval) return false;
    lastConfirm_ = now;
    if (name.empty()) return false;
    if (framework::IllegalWordsDetection::IsExistIllegalWords(name)) {
        framework::MessageExtension::DisplayMessage(kIllegalNameText);
        return false;
    }
    return net::EnterGame::SubmitCreateTribe(prof, name);
}

}  // namespace arpg::screens
