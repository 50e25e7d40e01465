#pragma once
// What a player's changes tell whoever shows them: a level-up, a toast, a changed bag. The
// model raises them and calls no screen; the client subscribes its screens and toasts on the
// logged-in player (UserData wires each new one), so a player built anywhere else raises them
// to nobody. Owned by its GamePlayer; main thread.

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "model/SysBasicCfg.h"

namespace arpg::model {

class PlayerEvents {
public:
    using LevelUpHandler = std::function<void(int32_t oldLevel, int32_t newLevel)>;
    // Without a colour the toast keeps the colour it has.
    using ToastHandler = std::function<void(std::string_view text, const std::optional<RgbaColor>& colour)>;
    using BagChangedHandler = std::function<void()>;

    // Handlers run in subscription order.
    void OnLevelUp(LevelUpHandler handler) { levelUp_.push_back(std::move(handler)); }
    void OnToast(ToastHandler handler) { toast_.push_back(std::move(handler)); }
    void OnBagChanged(BagChangedHandler handler) { bagChanged_.push_back(std::move(handler)); }

    void RaiseLevelUp(int32_t oldLevel, int32_t newLevel) const;
    void RaiseToast(std::string_view text, const std::optional<RgbaColor>& colour = std::nullopt) const;
    void RaiseBagChanged() const;

private:
    std::vector<LevelUpHandler> levelUp_;
    std::vector<ToastHandler> toast_;
    std::vector<BagChangedHandler> bagChanged_;
};

}  // namespace arpg::model
