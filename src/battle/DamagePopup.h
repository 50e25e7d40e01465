#pragma once
// The floating number of a hit, heal or mana gain: it shoots up and to the right,
// curves down and shrinks back to its template size, and is gone after half a second
// (or, as a plain float, rises slowly). Its text is a headless stand-in for the screen
// text: what it shows, in which colour and size. A component on the number's object;
// main thread only.

#include <cstdint>
#include <optional>
#include <string>

#include "battle/NumberPopup.h"
#include "platform/engine/Component.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/engine/Vec.h"

namespace arpg::battle {

// The text a floating number shows.
struct PopupText {
    std::string text;
    engine::Color color;
    int32_t fontSize = 0;
};

class DamagePopup : public engine::Component, public NumberPopup {
public:
    std::optional<PopupText> textSource;  // none: nothing is shown
    std::string damage;
    engine::Color fontColor;  // white
    float duration = 0.5f;    // seconds
    float wait = 0.0f;
    engine::Vec3 velocity{1.0f, 5.0f, 0.0f};  // units per second
    bool normalFloat = false;

    // The writers set these right after creating the number; a write after it started
    // shows at once too.
    void SetDamage(std::string text) override;
    void SetFontColor(engine::Color colour) override;
    // Shows `damage` in `fontColor`.
    void SetText();

    void OnStart() override;
    void OnFrame() override;

private:
    engine::Routine RemoveAfter(float seconds);
};

}  // namespace arpg::battle
