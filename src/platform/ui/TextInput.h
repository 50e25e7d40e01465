#pragma once
// A text field the user types into. Code sets the text quietly; what the user
// types (Type) is cut to the length limit and raises the change event.

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "platform/ui/TextField.h"

namespace arpg::ui {

class TextInput : public TextField {
public:
    static constexpr WidgetKind kKind = WidgetKind::TextInput;
    static constexpr bool Accepts(WidgetKind k) { return k == WidgetKind::TextInput; }

    explicit TextInput(std::string name = {}) : TextField(kKind, std::move(name)) {}

    // Shown while the text is empty.
    [[nodiscard]] const std::string& Prompt() const { return prompt_; }
    void SetPrompt(std::string prompt) { prompt_ = std::move(prompt); }
    // In UTF-16 code units; 0 for no limit.
    [[nodiscard]] std::size_t MaxLength() const { return maxLength_; }
    void SetMaxLength(std::size_t units) { maxLength_ = units; }

    // The user replaces the text. False (and nothing changes) when the field is
    // out of reach of input (TakesInput), as for a tap.
    bool Type(std::string text);
    void OnChange(std::function<void(const std::string&)> handler);

private:
    std::string prompt_;
    std::size_t maxLength_ = 0;
    std::vector<std::function<void(const std::string&)>> handlers_;
};

}  // namespace arpg::ui
