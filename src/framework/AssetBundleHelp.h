#pragma once
// Puts a copy of a template under a parent, reset to its parent's origin at
// scale 1 and active. Main thread only.

#include <functional>
#include <string_view>

#include "platform/engine/Fwd.h"

namespace arpg::framework {

class AssetBundleHelp {
public:
    // An empty reference does nothing; one that names no template is logged and
    // does nothing. Headless the template is at hand, so `onCompleted` runs
    // before the call returns.
    static void LoadPrefab(std::string_view reference, engine::Transform* parent,
                           const std::function<void(engine::Transform&)>& onCompleted);
};

}  // namespace arpg::framework
