#include "net/transport/NetworkEventQueue.h"

#include <mutex>

namespace arpg::transport {

void NetworkEventQueue::Push(NetworkEvent evt) {
    {
        std::unique_lock lock(lock_);
        events_.push_back(std::move(evt));
    }
    arrived_.notify_all();
}

std::vector<NetworkEvent> NetworkEventQueue::TakeAll() {
    std::vector<NetworkEvent> taken;
    std::unique_lock lock(lock_);
    taken.swap(events_);
    return taken;
}

bool NetworkEventQueue::WaitForEvents(std::chrono::milliseconds timeout) {
    std::unique_lock lock(lock_);
    return arrived_.wait_for(lock, timeout, [this] { return !events_.empty(); });
}

std::size_t NetworkEventQueue::Size() const {
    std::shared_lock lock(lock_);
    return events_.size();
}

}  // namespace arpg::transport
