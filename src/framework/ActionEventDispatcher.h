#pragma once
// The integer-keyed event bus: listeners register a callback taking one argument
// under an action id, and posting the id calls every callback registered under
// it. A scene singleton; main thread only.
//
// Callbacks are compared by identity, as handles: an ActionCallback and its
// copies are one callback, so registering a copy twice and removing it once
// leaves one registration.

#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "platform/engine/Singleton.h"

namespace arpg::framework {

class ActionEnums {
public:
    enum class ActionID : int32_t {
        None,
        RefreshInventoryCount,
        UpgradeItemCell,
        RefreshCoin,
        RefreshDiamond,
        RefreshAds,
        AddDiamondUI,
        AddCoinUI,
        RefreshAbility,
        RefreshGear,
        RefreshBoost,
        EquipItem,
    };
};

class ActionCallback {
public:
    ActionCallback() = default;
    explicit ActionCallback(std::function<void(const std::any&)> callback)
        : callback_(std::make_shared<const std::function<void(const std::any&)>>(std::move(callback))) {}

    void operator()(const std::any& param) const {
        if (callback_ && *callback_) (*callback_)(param);
    }
    [[nodiscard]] bool SameAs(const ActionCallback& other) const { return callback_ == other.callback_; }

private:
    std::shared_ptr<const std::function<void(const std::any&)>> callback_;
};

class ActionEventDispatcher : public engine::Singleton<ActionEventDispatcher> {
public:
    // Appends the callback to the id's list, making the entry when there is none.
    ActionEventDispatcher& RegisterEvent(int32_t actionID, const ActionCallback& callback);
    // Removes the last registration of `callback` under the id; the entry stays,
    // possibly empty, until a post finds it empty.
    ActionEventDispatcher& RemoveEvent(int32_t actionID, const ActionCallback& callback);
    // Calls the id's callbacks in registration order, those registered when the
    // post began; an empty entry is removed instead.
    ActionEventDispatcher& PostEvent(int32_t actionID, const std::any& param = {});
    void Clear();

    [[nodiscard]] bool HasEntry(int32_t actionID) const { return _PoolEvent.contains(actionID); }

private:
    std::map<int32_t, std::vector<ActionCallback>> _PoolEvent;
};

// Forwards to the dispatcher found by InstanceAwake; without one nothing happens
// and null comes back.
class ActionExtension {
public:
    static ActionEventDispatcher* RegisterActionEvent(int32_t actionID, const ActionCallback& callback);
    static ActionEventDispatcher* RemoveActionEvent(int32_t actionID, const ActionCallback& callback);
    static ActionEventDispatcher* PostActionEvent(int32_t actionID, const std::any& param = {});
};

}  // namespace arpg::framework
