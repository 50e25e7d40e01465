/*
 * Keeps a list of callbacks per action id and calls them in registration order when that id is
 * posted. The ActionExtension functions forward to the shared bus; when InstanceAwake gives null
 * they do nothing and return null, so a registration made then is not kept.
 */
#include "framework/ActionEventDispatcher.h"

#include <algorithm>

namespace arpg::framework {

ActionEventDispatcher& ActionEventDispatcher::RegisterEvent(int32_t actionID,
                                                            const ActionCallback& callback) {
    // Duplicates are kept: a callback registered twice runs twice per post and needs two removals.
    _PoolEvent[actionID].push_back(callback);
    return *this;
}

ActionEventDispatcher& ActionEventDispatcher::RemoveEvent(int32_t actionID, const ActionCallback& callback) {
    auto entry = _PoolEvent.find(actionID);
    if (entry == _PoolEvent.end()) return *this;
    auto& list = entry->second;
    auto last =
        std::find_if(list.rbegin(), list.rend(), [&](const ActionCallback& c) { return c.SameAs(callback); });
    // Removes the newest match only. A reverse iterator's base lies one past its element, hence
    // the step: in A, B, A the match's own base is 3, the next one's is 2, the last A.
    if (last != list.rend()) list.erase(std::next(last).base());
    return *this;
}

ActionEventDispatcher& ActionEventDispatcher::PostEvent(int32_t actionID, const std::any& param) {
    auto entry = _PoolEvent.find(actionID);
    if (entry == _PoolEvent.end()) return *this;
    if (entry->second.empty()) {
        _PoolEvent.erase(entry);
        return *this;
    }
    // A copy: a callback may register or remove callbacks, or clear the bus.
    const std::vector<ActionCallback> callbacks = entry->second;
    // A callback removed during this loop still runs; one added waits for the next post.
    for (const ActionCallback& callback : callbacks)
        callback(param);
    return *this;
}

void ActionEventDispatcher::Clear() {
    _PoolEvent.clear();
}

ActionEventDispatcher* ActionExtension::RegisterActionEvent(int32_t actionID,
                                                            const ActionCallback& callback) {
    auto* bus = ActionEventDispatcher::InstanceAwake();
    if (bus) bus->RegisterEvent(actionID, callback);
    return bus;
}

ActionEventDispatcher* ActionExtension::RemoveActionEvent(int32_t actionID, const ActionCallback& callback) {
    auto* bus = ActionEventDispatcher::InstanceAwake();
    if (bus) bus->RemoveEvent(actionID, callback);
    return bus;
}

ActionEventDispatcher* ActionExtension::PostActionEvent(int32_t actionID, const std::any& param) {
    auto* bus = ActionEventDispatcher::InstanceAwake();
    if (bus) bus->PostEvent(actionID, param);
    return bus;
}

}  // namespace arpg::framework
