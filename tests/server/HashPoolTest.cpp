// The hash pool: how many hashes the memory budget lets run at once, and that no
// more than that ever do, whatever is queued.

#include "server/HashPool.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>

#include "support/LoopbackPeer.h"

namespace arpg::server {
namespace {

TEST(HashPool, WorkersFollowTheMemoryBudget) {
    struct Case {
        const char* name;
        PasswordCost cost;
        std::size_t budget;
        std::size_t workers;
    };
    constexpr std::size_t kMiB = std::size_t{1} << 20;
    const PasswordCost interactive{2, 64 * kMiB};
    const Case cases[] = {
        {"the default budget fits one interactive hash", interactive, 96 * kMiB, 1},
        {"two fit exactly", interactive, 128 * kMiB, 2},
        {"a budget below one hash still runs one", interactive, 10 * kMiB, 1},
        {"no budget still runs one", interactive, 0, 1},
        {"cheap hashes stop at the thread cap", PasswordCost{1, 8192}, 96 * kMiB, HashPool::kMaxWorkers},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(HashPool::WorkersFor(c.cost, c.budget), c.workers);
    }
}

TEST(HashPool, NoMoreJobsRunAtOnceThanItHasWorkers) {
    std::mutex mutex;
    std::condition_variable changed;
    int running = 0;
    int most = 0;
    int done = 0;
    bool open = false;
    {
        HashPool pool(2, [&] {
            std::unique_lock lock(mutex);
            most = std::max(most, ++running);
            changed.notify_all();
            changed.wait(lock, [&] { return open; });
        });
        for (int i = 0; i < 6; ++i) {
            pool.Submit([&] {
                std::lock_guard lock(mutex);
                --running;
                ++done;
                changed.notify_all();
            });
        }
        std::unique_lock lock(mutex);
        // Expectations, not assertions: the hook must be opened whatever happens, or
        // the pool could not join its threads.
        EXPECT_TRUE(changed.wait_for(lock, support::kWait, [&] { return running == 2; }));
        EXPECT_EQ(done, 0);
        open = true;
        changed.notify_all();
        EXPECT_TRUE(changed.wait_for(lock, support::kWait, [&] { return done == 6; }));
    }
    EXPECT_EQ(most, 2);
}

}  // namespace
}  // namespace arpg::server
