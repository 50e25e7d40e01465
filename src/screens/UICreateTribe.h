#pragma once
// Character creation, the popup of the login scene that the token check opens
// for an account without a character: a profession (剑客, 猎手 or 法师) with its
// description, a name typed or rolled from the text resource "Name", checked
// against the bad-word filter before the creation request goes out. A screen of
// the layout "Login/CreateTribe" on the popup layer; it does not use the
// backdrop. Main thread only.
//
// The dice draws from a generator of its own, seeded once when the screen is
// made, so rolling names never moves the run's shared generator that battles
// replay from.

#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Clock.h"
#include "platform/ui/Fwd.h"
#include "screens/TapGuard.h"
#include "screens/UIScreen.h"

namespace arpg::screens {

class UICreateTribe : public UIScreen<UICreateTribe> {
public:
    static constexpr std::string_view kName = "UICreateTribe";
    static constexpr std::string_view kLayout = "Login/CreateTribe";
    static constexpr ui::Layer kLayer = ui::Layer::Popups;
    // Seconds between two taps on "进入按钮" that act.
    static constexpr double kConfirmInterval = 3.0;
    static constexpr const char* kIllegalNameText = "无法创建角色,存在非法字符";
    static constexpr const char* kNameResource = "Name";
    // Controller pages of "c1".
    static constexpr int kWarriorPage = 0;
    static constexpr int kMagePage = 1;
    static constexpr int kHunterPage = 2;

    // Binding step: the profession labels from the role table, "描述", "c1" and
    // "角色名字输入", the dice, the three profession buttons, "进入按钮" and "返回";
    // then the name lists, which propose a first name.
    void Bind(PanelBinder& binder);

    // Opens on the warrior's page; the name input keeps what it holds.
    void OpenPanel();
    void ClosePanel();
    // Shows the description of `prof` (empty when the role table lacks it).
    void Flush();
    // Reads the text resource "Name" into the name lists and proposes a name.
    void Load();
    // The name lists from the resource's text: lines split at "\r\n", fields at
    // ","; field 0 a first part, fields 1 and 2 second parts; empty fields skipped.
    void LoadNames(std::string_view text);
    // The dice: a random first part and a random second part, each drawn over
    // the whole list; nothing when either list is empty.
    void OnBtnRandomClick();
    // "进入按钮": the typed name (as typed, not trimmed) with the chosen profession.
    bool onClick();
    // The confirm with a profession and name given by code. Acts at most once every
    // kConfirmInterval seconds of the local clock; an empty name does nothing, a
    // name holding a banned word gets a toast, otherwise the creation request is
    // sent. True when it sent the request.
    bool OnClickConfirm(int32_t profession, const std::string& name);
    // Reseeds the dice's own generator (tests).
    void SeedDice(uint32_t seed) { dice_.seed(seed); }

    [[nodiscard]] bool IsShowing() const { return IsShown(); }
    // Creation requests sent, and what the last one asked for.
    [[nodiscard]] int32_t Sent() const { return sent_; }
    [[nodiscard]] int32_t SentProfession() const { return sentProf_; }
    [[nodiscard]] const std::string& SentName() const { return sentName_; }

    ui::PageController* controller = nullptr;
    ui::TextInput* nameInput = nullptr;
    ui::TextField* Desc_Text = nullptr;
    int32_t prof = 1;
    // The button's debounce starts 5 s before the screen was made, so a first tap passes.
    TapGuard lastClickTime{int64_t(kConfirmInterval * 1000), engine::Clock::NowMillis() - 5000};
    std::vector<std::string> _firstNameList;
    std::vector<std::string> _maleNameList;

private:
    void Choose(int page, int32_t profession);

    std::mt19937 dice_{static_cast<uint32_t>(engine::Clock::NowMillis())};
    int32_t sent_ = 0;
    int32_t sentProf_ = 0;
    std::string sentName_;
};

}  // namespace arpg::screens
