#pragma once
// The floating number of a hit, heal or mana gain, as the battle writes it: the text
// and, when the writer gives one, the colour. The popup component of the number
// templates implements it; Show makes one from its template. Main thread only.

#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/Fwd.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/engine/Vec.h"

namespace arpg::battle {

class NumberPopup {
public:
    virtual ~NumberPopup() = default;
    virtual void SetDamage(std::string text) = 0;
    virtual void SetFontColor(engine::Color colour) = 0;

    // A copy of template `path` at `position`, with rotation `euler` or, without one, the
    // template's own; its popup gets `text` and, when given, `colour` (else it keeps the
    // template's). Null, logged with the path, for an empty path or one without a factory.
    static engine::GameObject* Show(std::string_view path, engine::Vec3 position,
                                    std::optional<engine::Vec3> euler, std::string text,
                                    std::optional<engine::Color> colour);
};

// Spawns template `path` at `position` with rotation `euler` or the template's own.
// Null for an empty path; for a path without a factory null too, logged with `what`.
engine::GameObject* SpawnTemplate(std::string_view path, engine::Vec3 position,
                                  std::optional<engine::Vec3> euler, std::string_view what);

}  // namespace arpg::battle
