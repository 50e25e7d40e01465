#pragma once
// Slows down password guessing: failed name logins are counted per account name and
// per peer address, and each count forgives itself as the server clock runs on. A few
// failures cost nothing, more make the next attempt wait longer and longer, and past a
// limit attempts are refused without spending a hash until enough time has passed.
// Nothing locks an account for good. Owned by the login service; safe from any
// thread (its pool threads record outcomes).

#include <cstddef>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

namespace arpg::server {

class LoginThrottle {
public:
    // How one kind of key (names or addresses) is slowed down.
    struct Rule {
        double freeFailures;    // failures that cost no wait
        double refuseAt;        // failures from which attempts are refused
        double forgiveSeconds;  // server seconds after which one failure is forgiven
        double firstDelay;      // wait after the first failure beyond the free ones
        double maxDelay;        // the wait doubles per failure up to this
    };
    // A guessed name is worth less than an address: all local clients share one.
    // Server seconds come from an OLE date (days), whose last bits do not survive the
    // trip: a time worked out as "last failure + 1 s" or a minute measured on it may
    // read as a hair off. Waits and forgiveness allow this much.
    static constexpr double kClockSlack = 1e-3;

    static constexpr Rule kNameRule{3, 10, 60, 1, 60};
    static constexpr Rule kAddressRule{10, 30, 60, 1, 60};

    enum class Verdict {
        Go,      // verify now, or at `startAt`
        Refuse,  // too many recent failures: answer with a refusal, hash nothing
    };
    struct Decision {
        Verdict verdict = Verdict::Go;
        double startAt = 0;   // server seconds; not before this
        double failures = 0;  // the larger count of the two keys, after forgiveness
    };

    LoginThrottle(Rule nameRule = kNameRule, Rule addressRule = kAddressRule);

    // What to do with a name login at `now` (server seconds).
    [[nodiscard]] Decision Check(std::string_view name, std::string_view address, double now);
    // A verified login clears the name's count (the address keeps its own: one
    // right password does not excuse guesses at other names).
    void RecordSuccess(std::string_view name, double now);
    void RecordFailure(std::string_view name, std::string_view address, double now);

private:
    struct Entry {
        double failures = 0;
        double last = 0;  // server seconds of the last failure
    };
    using Map = std::unordered_map<std::string, Entry>;

    static double Forgiven(const Entry& entry, const Rule& rule, double now);
    static double StartAt(const Entry& entry, const Rule& rule, double now, double failures);
    void Add(Map& map, std::string_view key, const Rule& rule, double now);
    void Prune(double now);

    Rule nameRule_;
    Rule addressRule_;
    std::mutex mutex_;
    Map names_;
    Map addresses_;
    std::size_t pruneAt_ = 1024;
};

}  // namespace arpg::server
