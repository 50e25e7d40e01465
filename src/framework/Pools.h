#pragma once
// The two pools of the scene, one for effects and one for interface pieces, with
// their keys, registers, pooled-object components and static fronts.

#include <cstdint>

#include "framework/PoolComponent.h"
#include "framework/PoolManager.h"

namespace arpg::framework {

class PoolEnums {
public:
    enum class PoolFxId : int32_t {
        None,
        fx_unbox,
        fx_diamond,
        fx_gold,
        fx_hit_damage_number,
        fx_smoke,
        fx_merge,
        fx_hit,
        fx_number_hp,
        fx_recover_hp,
    };
    enum class PoolGlobalId : int32_t {
        None,
        WeaponIcon,
        ArmorIcon,
        ShieldIcon,
        TrinketIcon,
        Box,
        Skill_property,
        Gear_property,
        Boost_property,
        Boost_Icon,
    };
};

class PoolFx : public PoolManager<PoolFx> {};
class PoolGlobal : public PoolManager<PoolGlobal> {};

using PoolFxRegister = PoolRegisterOf<PoolFx, PoolEnums::PoolFxId>;
using PoolGlobalRegister = PoolRegisterOf<PoolGlobal, PoolEnums::PoolGlobalId>;
using PoolFxComponent = PoolComponentOf<PoolFx>;
using PoolGlobalComponent = PoolComponentOf<PoolGlobal>;
using PoolFxExtension = PoolExtension<PoolFx>;
using PoolGlobalExtension = PoolExtension<PoolGlobal>;

}  // namespace arpg::framework
