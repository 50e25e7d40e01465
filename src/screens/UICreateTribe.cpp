/*
 * Collects a profession and a name for a new character and sends the creation request. Bind ends
 * with Load, which fills the two name lists and rolls a first proposal through OnBtnRandomClick.
 * Choose and OpenPanel keep the controller page, prof and the description in step. The confirm
 * button passes prof and the input's text to OnClickConfirm, which also takes them directly from
 * code.
 */
#include "screens/UICreateTribe.h"

#include "framework/IllegalWordsDetection.h"
#include "framework/MessageExtension.h"
#include "gamedata/RoleTables.h"
#include "model/SysBasicCfg.h"
#include "net/EnterGame.h"
#include "platform/engine/Resources.h"
#include "platform/ui/PageController.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextInput.h"

namespace arpg::screens {

namespace {

const gamedata::RoleCfgEntity* RoleRow(int32_t id) {
    return gamedata::RoleCfgDBModel::Instance().Get(id);
}

// Splits at every `separator`, keeping empty pieces.
std::vector<std::string_view> Pieces(std::string_view text, std::string_view separator) {
    // The result has at least one piece, even for empty text, which is why LoadNames may read
    // fields[0] unchecked. "a,,b" gives "a", "" and "b". The separator must not be empty, or start
    // would never advance. The pieces are views into the text and live only as long as it does.
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(separator, start);
        if (end == std::string_view::npos) {
            pieces.push_back(text.substr(start));
            return pieces;
        }
        pieces.push_back(text.substr(start, end - start));
        start = end + separator.size();
    }
}

}  // namespace

void UICreateTribe::Bind(PanelBinder& binder) {
    // A label the role table lacks keeps its layout text.
    const std::pair<const char*, int32_t> labels[] = {{"剑客", model::SysBasicCfg::ZhanShi},
                                                      {"猎手", model::SysBasicCfg::GongShou},
                                                      {"法师", model::SysBasicCfg::FaShi}};
    for (const auto& [name, id] : labels) {
        auto& label = binder.Bind<ui::TextField>(name);
        if (const auto* row = RoleRow(id)) label.SetText(row->name);
    }
    Desc_Text = &binder.Bind<ui::TextField>("描述");
    controller = &binder.Controller("c1");
    controller->SetSelectedIndex(kWarriorPage);
    nameInput = &binder.Bind<ui::TextInput>("角色名字输入");
    binder.OnTap("骰子", [this] { OnBtnRandomClick(); });
    binder.OnTap("剑客按钮", [this] { Choose(kWarriorPage, model::SysBasicCfg::ZhanShi); });
    binder.OnTap("猎手按钮", [this] { Choose(kHunterPage, model::SysBasicCfg::GongShou); });
    binder.OnTap("法师按钮", [this] { Choose(kMagePage, model::SysBasicCfg::FaShi); });
    binder.OnTap("进入按钮", [this] { (void)onClick(); });
    binder.OnTap("返回", [this] { ClosePanel(); });
    // Comes last because the proposal is written into nameInput, which must be bound by then.
    Load();
}

// Page and profession are passed separately because the page numbers are the controller's own and
// are not derived from the role ids.
void UICreateTribe::Choose(int page, int32_t profession) {
    if (!IsBound()) return;
    controller->SetSelectedIndex(page);
    prof = profession;
    Flush();
}

void UICreateTribe::Load() {
    // Without the resource the lists stay empty and the input as it is.
    if (auto text = engine::Resources::ReadText(kNameResource)) LoadNames(*text);
}

void UICreateTribe::LoadNames(std::string_view text) {
    // Cleared first, so loading again replaces the lists instead of doubling them.
    _firstNameList.clear();
    _maleNameList.clear();
    for (std::string_view line : Pieces(text, "\r\n")) {
        const auto fields = Pieces(line, ",");
        // A text ending in "\r\n" yields a last empty line; its single empty field is dropped
        // here.
        if (!fields[0].empty()) _firstNameList.emplace_back(fields[0]);
        for (std::size_t i = 1; i < fields.size() && i <= 2; ++i) {
            if (!fields[i].empty()) _maleNameList.emplace_back(fields[i]);
        }
    }
    OnBtnRandomClick();
}

void UICreateTribe::OnBtnRandomClick() {
    // Also called while binding, before the screen counts as bound.
    if (!nameInput || _firstNameList.empty() || _maleNameList.empty()) return;
    // The bounds are inclusive, hence size - 1; on an empty list that would wrap to a huge index,
    // which the check above prevents.
    std::uniform_int_distribution<std::size_t> first(0, _firstNameList.size() - 1);
    std::uniform_int_distribution<std::size_t> second(0, _maleNameList.size() - 1);
    // Drawn in two statements so the first part always takes the earlier number; inside one
    // expression the order would be unspecified and a seeded roll could differ between compilers.
    const std::size_t i = first(dice_);
    const std::size_t j = second(dice_);
    nameInput->SetText(_firstNameList[i] + _maleNameList[j]);
}

void UICreateTribe::OpenPanel() {
    if (!IsBound()) return;
    prof = model::SysBasicCfg::ZhanShi;
    controller->SetSelectedIndex(kWarriorPage);
    Flush();
    ShowPanel();
}

void UICreateTribe::ClosePanel() {
    HidePanel();
}

void UICreateTribe::Flush() {
    if (!IsBound()) return;
    const auto* row = RoleRow(prof);
    Desc_Text->SetText(row ? row->desc : std::string());
}

bool UICreateTribe::onClick() {
    if (!IsBound()) return false;
    return OnClickConfirm(prof, nameInput->Text());
}

bool UICreateTribe::OnClickConfirm(int32_t profession, const std::string& name) {
    // Asked before the name is looked at, so taps with an empty or banned name go through the
    // debounce too.
    if (!lastClickTime.TryPass()) return false;
    if (name.empty()) return false;
    if (framework::IllegalWordsDetection::IsExistIllegalWords(name)) {
        framework::MessageExtension::DisplayMessage(kIllegalNameText);
        return false;
    }
    if (!net::EnterGame::SubmitCreateTribe(profession, name)) return false;
    // Recorded only once the request was accepted for sending, so a failed submit leaves the
    // previous values. The popup is not closed here.
    ++sent_;
    sentProf_ = profession;
    sentName_ = name;
    return true;
}

}  // namespace arpg::screens
