#pragma once
// The refine target pool: the refine rows the player marked as wanted, per equipment
// config id. The marks live in the client's memory only. A scene singleton; so far only
// the query the refine reply asks. Main thread only.

#include <cstdint>
#include <map>
#include <set>

#include "platform/engine/Singleton.h"

namespace arpg::screens {

class UIXiLianPoolPanel : public engine::Singleton<UIXiLianPoolPanel> {
public:
    // True when the refine row `id` is marked as wanted for pieces of config `equipId`.
    [[nodiscard]] bool IsHaveXiLianId(int32_t equipId, int32_t id) const {
        auto it = wanted.find(equipId);
        return it != wanted.end() && it->second.contains(id);
    }

    std::map<int32_t, std::set<int32_t>> wanted;  // equipment config id -> marked refine rows
};

}  // namespace arpg::screens
