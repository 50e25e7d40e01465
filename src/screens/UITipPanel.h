#pragma once
// The tip and confirmation dialog of the game and login scenes: one dialog for the
// plain notices, the connection layer's notices, the recycle and smelting
// confirmations and the offer to watch an advert for diamonds, told apart by its
// mode. One dialog, no queue: an opening replaces what shows. A scene singleton on
// the popup layer; main thread only.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/runtime/DateTime.h"
#include "platform/ui/Fwd.h"
#include "screens/TianChuangEnumType.h"
#include "screens/UIScreen.h"

namespace arpg::screens {

class UITipPanel : public UIScreen<UITipPanel> {
public:
    static constexpr std::string_view kName = "UITipPanel";
    static constexpr std::string_view kLayout = "Common/TipPanel";
    static constexpr ui::Layer kLayer = ui::Layer::Popups;

    static constexpr const char* kOkLabel = "确 定";  // one ordinary space between the two characters
    static constexpr const char* kNoLabel = "取 消";
    static constexpr const char* kConfirmLabel = "确定";  // the two confirmations' own OK label

    // What the advert offer needs of the advert controller: the end of the cool-down
    // its OK button shows, the reward without an advert (an advert-free period) and
    // the watch action. Set by the scene wiring; an action left empty does nothing.
    struct Adverts {
        std::function<runtime::DateTime()> coolDownEnd;
        std::function<void()> adClose;
        std::function<void()> openAd;
    };
    static void SetAdverts(Adverts adverts);

    // Binding step: "标题", "描述", the labels "确定" and "取消", the buttons "确定按钮",
    // "取消按钮" and the close "差".
    void Bind(PanelBinder& binder);
    // The advert offer's live counter and OK button, while the dialog shows.
    void OnFrame() override;

    // Shows the dialog with that title and content in `mode`, labels the buttons
    // "确 定" and "取 消" and shows the backdrop.
    void OpenPanel(std::string_view titleStr, std::string_view contentStr, TianChuangEnumType mode);
    // The recycle confirmation (a piece's unique id with 0, or 0 with a quality, -1
    // or -2) and the smelting confirmation. Opened over a popup that holds the
    // backdrop already, they leave it, and the cancel label, as they are.
    void OpenEquipSellPanel(int64_t id, int32_t quality, int32_t lostCount);
    void OpenPanelRongLian(int32_t lostCount);

    void OnClickOk();
    void OnClickNo();
    // Closes the dialog and lets the backdrop go; with `isnet` only a dialog in the
    // network mode, so the connection layer never closes a confirmation.
    void ClosePanelByMySelf(bool isnet);
    // Hides the dialog only (the backdrop's close-all).
    void ClosePanelByOther();

    [[nodiscard]] bool IsShowing() const { return IsShown(); }
    [[nodiscard]] TianChuangEnumType Mode() const { return tianChuangEnumType; }
    [[nodiscard]] const std::string& TitleText() const;
    [[nodiscard]] const std::string& ContentText() const;
    [[nodiscard]] const std::string& OkLabel() const;
    [[nodiscard]] const std::string& NoLabel() const;

    ui::TextField* title = nullptr;
    ui::RichTextField* content = nullptr;
    ui::TextField* okBtnName = nullptr;
    ui::TextField* noBtnName = nullptr;
    ui::Button* okBtn = nullptr;
    ui::Button* noBtn = nullptr;

    TianChuangEnumType tianChuangEnumType = TianChuangEnumType::None;
    int64_t EquipSellId = 0;
    int32_t EquipSellquality = 0;

private:
    void ShowConfirmation(std::string_view titleStr, std::string content, TianChuangEnumType mode);
    void Close();
    // The advert offer's content and OK label; `live` is the per-frame form, which
    // writes the cool-down with two decimals and sets the button's enabled state.
    void ShowAdvertOffer(bool live);

    bool adClaimed_ = false;  // the advert-free reward was claimed in this opening
};

}  // namespace arpg::screens
