#pragma once
// The older equipment operation confirmation: a title and a text, and a confirm that,
// once per opening, sends the operation it was opened for. Of the operations only the
// sale of one piece (message 100013) is sent; any other only closes. Nothing in the game
// opens it. A scene singleton on the popup layer; main thread only.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/ui/Fwd.h"
#include "screens/UIScreen.h"

namespace arpg::screens {

class UIEquipOpCheck : public UIScreen<UIEquipOpCheck> {
public:
    static constexpr std::string_view kName = "UIEquipOpCheck";
    static constexpr std::string_view kLayout = "Older/EquipOpCheck";
    static constexpr ui::Layer kLayer = ui::Layer::Popups;
    static constexpr uint32_t kSellMessage = 100013;

    // Binding step: the texts "条件" and "打造"; "关闭" and "n135" close, "n137" confirms.
    void Bind(PanelBinder& binder);
    // `title` into "打造", `content` into "条件"; the piece and the message the confirm sends.
    void OpenPanel(const std::string& title, const std::string& content, int64_t pieceId, uint32_t porotid);
    void ClosePanel() { HidePanel(); }
    // Closes; the first confirm after an opening sells piece `id` when that is the operation.
    void OnBuy();

    ui::TextField* 条件 = nullptr;
    ui::TextField* 打造 = nullptr;
    int64_t id = 0;
    uint32_t proto = 0;
    bool isOnClick = false;
};

}  // namespace arpg::screens
