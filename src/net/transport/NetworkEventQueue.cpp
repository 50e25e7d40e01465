/*
 * Appends events to one vector under a mutex and hands the whole vector over by swapping it, so
 * taking a thousand events costs the same as taking one.
 */
#include "net/transport/NetworkEventQueue.h"

#include <mutex>

namespace arpg::transport {

void NetworkEventQueue::Push(NetworkEvent evt) {
    bool wake = false;
    {
        std::unique_lock lock(lock_);
        events_.push_back(std::move(evt));
        // Read under the lock: a waiter is either counted here or has yet to test the list, where
        // it will find this event.
        wake = waiters_ > 0;
    }
    if (wake) arrived_.notify_all();
}

std::vector<NetworkEvent> NetworkEventQueue::TakeAll() {
    std::vector<NetworkEvent> taken;
    std::unique_lock lock(lock_);
    taken.swap(events_);
    return taken;
}

void NetworkEventQueue::TakeAll(std::vector<NetworkEvent>& batch) {
    batch.clear();  // outside the lock: the old events' buffers are freed here
    std::unique_lock lock(lock_);
    batch.swap(events_);
}

bool NetworkEventQueue::WaitForEvents(std::chrono::milliseconds timeout) {
    std::unique_lock lock(lock_);
    ++waiters_;
    const bool ready = arrived_.wait_for(lock, timeout, [this] { return !events_.empty(); });
    --waiters_;
    return ready;
}

std::size_t NetworkEventQueue::Size() const {
    std::unique_lock lock(lock_);
    return events_.size();
}

}  // namespace arpg::transport
