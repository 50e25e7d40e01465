#pragma once
// A multicast event: handlers subscribe and receive a ticket to unsubscribe with.
// Main thread only. A handler may subscribe or unsubscribe others while the event is
// raised: raising works on a copy of the list, and a handler removed meanwhile is skipped.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace arpg::net {

template <typename... Args>
class Multicast {
public:
    using Handler = std::function<void(Args...)>;
    using Ticket = uint64_t;

    Ticket Subscribe(Handler handler) {
        const Ticket ticket = ++lastTicket_;
        handlers_.push_back(std::make_shared<Entry>(Entry{ticket, std::move(handler), true}));
        return ticket;
    }

    void Unsubscribe(Ticket ticket) {
        auto it = std::find_if(handlers_.begin(), handlers_.end(),
                               [ticket](const auto& e) { return e->ticket == ticket; });
        if (it == handlers_.end()) return;
        (*it)->live = false;
        handlers_.erase(it);
    }

    [[nodiscard]] bool HasSubscribers() const { return !handlers_.empty(); }
    [[nodiscard]] size_t Count() const { return handlers_.size(); }
    void Clear() {
        for (auto& e : handlers_)
            e->live = false;
        handlers_.clear();
    }

    void Raise(Args... args) const {
        const auto snapshot = handlers_;
        for (const auto& e : snapshot) {
            if (e->live) e->fn(args...);
        }
    }

private:
    struct Entry {
        Ticket ticket;
        Handler fn;
        bool live;
    };
    std::vector<std::shared_ptr<Entry>> handlers_;
    Ticket lastTicket_ = 0;
};

}  // namespace arpg::net
