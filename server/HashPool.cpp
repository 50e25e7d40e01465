/*
 * Runs queued jobs on a fixed set of threads that share one queue, guarded by mutex_. Submit adds
 * a job and wakes one thread; Work takes jobs from the front until the destructor sets stopping_.
 */
#include "server/HashPool.h"

#include <algorithm>

#include "platform/runtime/Log.h"

namespace arpg::server {

HashPool::HashPool(std::size_t workers, Hook beforeEach) : beforeEach_(std::move(beforeEach)) {
    // Zero workers would leave every job queued forever, so at least one is made.
    workers = std::clamp<std::size_t>(workers, 1, kMaxWorkers);
    for (std::size_t i = 0; i < workers; ++i)
        threads_.emplace_back([this] { Work(); });
}

HashPool::~HashPool() {
    {
        std::lock_guard lock(mutex_);
        // Set under the lock, so a worker about to sleep cannot miss the wake-up and hang the
        // join.
        stopping_ = true;
        jobs_.clear();
    }
    wake_.notify_all();
    for (std::thread& thread : threads_)
        thread.join();
}

void HashPool::Submit(std::function<void()> job) {
    {
        std::lock_guard lock(mutex_);
        if (stopping_) return;
        jobs_.push_back(std::move(job));
    }
    wake_.notify_one();
}

std::size_t HashPool::WorkersFor(const PasswordCost& cost, std::size_t memoryBudget) {
    // Avoids dividing by zero. With 64 MiB a hash, a budget of 200 MiB gives 3 workers and 32 MiB
    // still gives 1.
    const std::size_t each = std::max<std::size_t>(cost.memLimit, 1);
    return std::clamp<std::size_t>(memoryBudget / each, 1, kMaxWorkers);
}

void HashPool::Work() {
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            if (stopping_) return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        if (beforeEach_) beforeEach_();
        try {
            job();
        } catch (const std::exception& e) {
            // Jobs answer their own failures; this is the last guard of the thread.
            runtime::LogError("hash pool: job failed: {}", e.what());
        }
    }
}

}  // namespace arpg::server
