#pragma once
// The list of network events between the socket threads (producers, one event
// at a time) and the main thread (takes the whole list once per frame). The lock
// is held only to append or to take the list, never while an event is handled.

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <shared_mutex>
#include <vector>

#include "net/transport/NetworkEvent.h"

namespace arpg::transport {

class NetworkEventQueue {
public:
    // Any thread.
    void Push(NetworkEvent evt);
    // Everything queued so far, oldest first; events pushed afterwards wait for
    // the next call.
    [[nodiscard]] std::vector<NetworkEvent> TakeAll();
    // Blocks until at least one event is queued or the time-out passes; true
    // when events are waiting. For tests and tools: the game never blocks.
    bool WaitForEvents(std::chrono::milliseconds timeout);
    [[nodiscard]] std::size_t Size() const;

private:
    mutable std::shared_mutex lock_;
    std::condition_variable_any arrived_;
    std::vector<NetworkEvent> events_;
};

}  // namespace arpg::transport
