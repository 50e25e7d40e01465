/*
 * Checks that the event queue hands over its events in push order and is empty afterwards, through
 * both forms of TakeAll: one fills a batch the caller keeps, the other returns a new vector.
 */
#include "net/transport/NetworkEventQueue.h"

#include <gtest/gtest.h>

#include <vector>

namespace arpg::transport {
namespace {

NetworkEvent Message(uint32_t id) {
    NetworkEvent evt;
    evt.Packet = QvNwkPacket(NPT_MESSAGE);
    evt.Packet.SetPacketID(id);
    return evt;
}

std::vector<uint32_t> Ids(const std::vector<NetworkEvent>& events) {
    std::vector<uint32_t> ids;
    for (const auto& evt : events)
        ids.push_back(evt.Packet.GetPacketID());
    return ids;
}

// A batch kept across frames: each take replaces what it held with what was queued since.
TEST(NetworkEventQueue, TakingIntoABatchReplacesItsEventsInArrivalOrder) {
    NetworkEventQueue queue;
    std::vector<NetworkEvent> batch;
    for (uint32_t id : {11u, 12u, 13u})
        queue.Push(Message(id));
    queue.TakeAll(batch);
    EXPECT_EQ(Ids(batch), (std::vector<uint32_t>{11, 12, 13}));
    EXPECT_EQ(queue.Size(), 0u);

    queue.Push(Message(14));
    queue.TakeAll(batch);
    EXPECT_EQ(Ids(batch), (std::vector<uint32_t>{14}));

    // Taking from an empty queue must still clear the batch; otherwise event 14 would be handled a
    // second time.
    queue.TakeAll(batch);
    EXPECT_TRUE(batch.empty());
    queue.Push(Message(15));
    EXPECT_EQ(Ids(queue.TakeAll()), (std::vector<uint32_t>{15}));
}

}  // namespace
}  // namespace arpg::transport
