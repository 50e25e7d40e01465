#pragma once
// The list of network events between the socket threads (producers, one event
// at a time) and the main thread (takes the whole list once per frame). The lock
// is held only to append or to take the list, never while an event is handled.

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <mutex>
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
    // The same into `batch`, whose old events are dropped first: the queue keeps the
    // batch's storage for the next events, so a caller that keeps its batch from frame to
    // frame swaps two lists and allocates none once they have grown.
    void TakeAll(std::vector<NetworkEvent>& batch);
    // Blocks until at least one event is queued or the time-out passes; true
    // when events are waiting. For tests and tools: the game never blocks.
    bool WaitForEvents(std::chrono::milliseconds timeout);
    [[nodiscard]] std::size_t Size() const;

private:
    mutable std::mutex lock_;
    std::condition_variable arrived_;
    std::vector<NetworkEvent> events_;
    int waiters_ = 0;  // threads in WaitForEvents: a push wakes someone only when there is one
};

}  // namespace arpg::transport
