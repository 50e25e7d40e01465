/*
 * Checks that a template exists, spawns a copy under the parent, resets it and hands its transform
 * to the caller's callback.
 */
#include "framework/AssetBundleHelp.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Templates.h"
#include "platform/runtime/Log.h"

namespace arpg::framework {

void AssetBundleHelp::LoadPrefab(std::string_view reference, engine::Transform* parent,
                                 const std::function<void(engine::Transform&)>& onCompleted) {
    if (reference.empty()) return;
    if (!engine::Templates::Exists(reference)) {
        runtime::LogWarn("asset load: no template \"{}\"", reference);
        return;
    }
    engine::GameObject& copy = engine::Templates::Spawn(reference, parent);
    engine::Transform& t = copy.GetTransform();
    // Rotation is not touched here. The reset comes before the callback, so a position or scale
    // set there stands.
    t.SetLocalPosition({});
    t.SetLocalScale({1.0f, 1.0f, 1.0f});
    copy.SetActive(true);
    if (onCompleted) onCompleted(t);
}

}  // namespace arpg::framework
