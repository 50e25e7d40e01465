/*
 * Logs a failed assertion once per call site and counts the sites that have reported, across all
 * threads.
 */
#include "platform/runtime/Assert.h"

#include "platform/runtime/Log.h"

namespace arpg::runtime {

namespace {

std::atomic<uint64_t> reportedSites{0};

}  // namespace

bool AssertFailed(std::atomic<bool>& site, const char* expression, const char* file, int line) {
    // exchange gives back the old flag, so of several threads failing here together just one logs.
    if (!site.exchange(true, std::memory_order_relaxed)) {
        reportedSites.fetch_add(1, std::memory_order_relaxed);
        LogError("assertion failed: {} at {}:{} (reported once; the caller takes its safe path)", expression,
                 file, line);
    }
    return false;
}

uint64_t ReportedAssertions() {
    return reportedSites.load(std::memory_order_relaxed);
}

}  // namespace arpg::runtime
