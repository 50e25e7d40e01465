/*
 * Battle text is spawned in two layers: SpawnTemplate turns a path into a placed object and
 * reports failure as null, and Show then fills in the popup it finds on that object.
 */
#include "battle/NumberPopup.h"

#include <exception>

#include "platform/engine/GameObject.h"
#include "platform/engine/Templates.h"
#include "platform/runtime/Log.h"

namespace arpg::battle {

engine::GameObject* SpawnTemplate(std::string_view path, engine::Vec3 position,
                                  std::optional<engine::Vec3> euler, std::string_view what) {
    if (path.empty()) return nullptr;
    if (!engine::Templates::Exists(path)) {
        runtime::LogError("{}: no template {}", what, path);
        return nullptr;
    }
    // An exception from the spawn is logged and becomes null, so callers have a single failure to
    // check for.
    try {
        engine::GameObject& object =
            euler ? engine::Templates::Spawn(path, position, *euler) : engine::Templates::Spawn(path);
        // The spawn without a rotation takes only the path, so the position is set afterwards and
        // the template's rotation stays.
        if (!euler) object.GetTransform().SetPosition(position);
        return &object;
    } catch (const std::exception& e) {
        runtime::LogError("{}: {}", what, e.what());
        return nullptr;
    }
}

engine::GameObject* NumberPopup::Show(std::string_view path, engine::Vec3 position,
                                      std::optional<engine::Vec3> euler, std::string text,
                                      std::optional<engine::Color> colour) {
    engine::GameObject* object = SpawnTemplate(path, position, euler, "floating number");
    if (!object) return nullptr;
    // An object without a popup component is still returned, just without text.
    if (auto* popup = object->GetInChildren<NumberPopup>(true)) {
        popup->SetDamage(std::move(text));
        if (colour) popup->SetFontColor(*colour);
    }
    return object;
}

}  // namespace arpg::battle
