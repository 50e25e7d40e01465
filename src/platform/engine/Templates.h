#pragma once
// Templates: factories registered by resource path ("qelt/juese/guaiwu/Guai/12")
// that fill a fresh object with its components and children. Spawned objects
// wake after the factory returns. Main thread only.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Fwd.h"
#include "platform/engine/Vec.h"

namespace arpg::engine {

// Fills `root` (already named after the path's last segment, active, at the origin).
using TemplateFactory = std::function<void(GameObject& root)>;

class Templates {
public:
    // Registering a path again replaces its factory.
    static void Register(std::string path, TemplateFactory factory);
    [[nodiscard]] static bool Exists(std::string_view path);
    // Throws runtime::LoadError "template not found: <path>" for an unknown path.
    static GameObject& Spawn(std::string_view path, Transform* parent = nullptr);
    static GameObject& Spawn(std::string_view path, Vec3 position, Vec3 eulerDegrees = {},
                             Transform* parent = nullptr);
    // Null (and a logged error) instead of the throw, for per-frame code.
    static GameObject* TrySpawn(std::string_view path, Vec3 position = {});
    [[nodiscard]] static std::vector<std::string> Paths();  // sorted
    static void ClearRegistry();
};

}  // namespace arpg::engine
