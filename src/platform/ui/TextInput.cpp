/*
 * Applies typed text to the field and tells the handlers when it differs from before.
 */
#include "platform/ui/TextInput.h"

#include "platform/runtime/Text.h"

namespace arpg::ui {

bool TextInput::Type(std::string text) {
    if (!TakesInput()) return false;
    // Cut before comparing: with limit 3 and "abc" in the field, typing "abcd" raises no change.
    if (maxLength_ > 0) text = runtime::Utf16Prefix(text, maxLength_);
    if (text == Text()) return true;
    SetText(std::move(text));
    auto handlers = handlers_;
    for (auto& h : handlers)
        h(Text());
    return true;
}

void TextInput::OnChange(std::function<void(const std::string&)> handler) {
    if (handler) handlers_.push_back(std::move(handler));
}

}  // namespace arpg::ui
