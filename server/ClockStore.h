#pragma once
// Where the server's clock stood when it last stopped, kept in the server's database so a
// restarted server goes on from there instead of from the machine's clock. One row; the
// owning thread and the service thread may both use it.

#include <memory>
#include <optional>
#include <string>

#include "server/ServerClock.h"

namespace arpg::server {

class ClockStore {
public:
    // Opens the database AccountStore made and adds the clock table when missing. Throws
    // std::runtime_error naming the file when it cannot be opened or has no players yet.
    explicit ClockStore(const std::string& dbPath);
    ~ClockStore();
    ClockStore(const ClockStore&) = delete;
    ClockStore& operator=(const ClockStore&) = delete;

    // The last mark; nullopt when none was written, or when the stored values are not a
    // time (logged, and left for the next Save to replace).
    [[nodiscard]] std::optional<ClockMark> Load();
    // Replaces the mark. A failure (full disk, locked file) is logged and the mark lost:
    // the next start then begins at the local time.
    void Save(const ClockMark& mark);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace arpg::server
