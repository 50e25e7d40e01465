/*
 * Keeps the modal backdrop up while at least one popup name is on its list, and closes the joined
 * popups when it is tapped. Popups reach it through the free functions: the hold and release calls
 * do nothing without a backdrop instance, while JoinCloseAll only needs the shared closer table,
 * which a reset hook empties.
 */
#include "screens/UITanChuangPanel.h"

#include <algorithm>
#include <functional>
#include <map>

#include "platform/runtime/Assert.h"
#include "platform/runtime/ResetHooks.h"

namespace arpg::screens {

namespace {

// How the close-all closes each popup that joined it, by name. Popups may wake before
// the backdrop, so the table lives beside it rather than on it.
std::map<std::string, std::function<void()>, std::less<>>& Closers() {
    static std::map<std::string, std::function<void()>, std::less<>> closers;
    return closers;
}

const runtime::ResetHook kReset{[] { Closers().clear(); }};

}  // namespace

void HoldBackdrop(std::string_view popup) {
    if (auto* backdrop = UITanChuangPanel::Instance()) backdrop->OpenPanel(popup);
}

void ReleaseBackdrop(std::string_view popup) {
    if (auto* backdrop = UITanChuangPanel::Instance()) backdrop->ClosePanel(popup);
}

void JoinCloseAll(std::string_view popup, std::function<void()> close) {
    const auto& order = UITanChuangPanel::kCloseAllOrder;
    if (!ARPG_ASSERT(std::find(order.begin(), order.end(), popup) != order.end())) return;
    // A second join under the same name replaces the first closer.
    Closers().insert_or_assign(std::string(popup), std::move(close));
}

void CloseAsForAll(std::string_view popup) {
    const auto& closers = Closers();
    auto it = closers.find(popup);
    if (it == closers.end() || !it->second) return;
    const auto close = it->second;  // a closer may join again, replacing itself
    close();
}

void UITanChuangPanel::Bind(PanelBinder& binder) {
    binder.Panel().SetModal(true);
    binder.Root().OnTap([this] { CloseAllTianChuanPanel(); });
}

void UITanChuangPanel::OpenPanel(std::string_view opener) {
    if (!IsBound()) return;
    // A name is listed once, so opening A, A, B and then closing A leaves B, and the backdrop
    // stays up.
    if (std::find(openers_.begin(), openers_.end(), opener) == openers_.end()) {
        openers_.emplace_back(opener);
    }
    ShowPanel();
}

void UITanChuangPanel::ClosePanel(std::string_view opener) {
    std::erase(openers_, opener);
    if (openers_.empty()) HidePanel();
}

void UITanChuangPanel::CloseAllTianChuanPanel() {
    // Emptied before the closers run, so one that releases the backdrop finds nothing of its own
    // left to erase.
    openers_.clear();
    HidePanel();
    for (std::string_view popup : kCloseAllOrder)
        CloseAsForAll(popup);
}

}  // namespace arpg::screens
