#pragma once
// The few threads that run password hashes for the login service, so a hash (tens of
// milliseconds and tens of MiB each) never holds the service thread, and at most
// `workers` hashes hold their memory at once whatever the number of clients. Owned by
// the Server; Submit from any thread; jobs run in submission order.

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "server/PasswordCost.h"

namespace arpg::server {

class HashPool {
public:
    // Run on a pool thread before each job; tests hold jobs back with it.
    using Hook = std::function<void()>;

    HashPool(std::size_t workers, Hook beforeEach = {});
    // Joins the threads once the jobs already running end; queued jobs are dropped.
    ~HashPool();
    HashPool(const HashPool&) = delete;
    HashPool& operator=(const HashPool&) = delete;

    void Submit(std::function<void()> job);

    // How many hashes of this cost fit in `memoryBudget` bytes, at least 1 and at
    // most kMaxWorkers (more threads than that would only queue for the cores).
    static constexpr std::size_t kMaxWorkers = 4;
    [[nodiscard]] static std::size_t WorkersFor(const PasswordCost& cost, std::size_t memoryBudget);

private:
    void Work();

    Hook beforeEach_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> jobs_;
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};

}  // namespace arpg::server
