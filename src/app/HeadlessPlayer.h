#pragma once
// The headless player's watchers: what a person would read off the screens
// while the input script (PlayScript) taps them, printed line by line, and the
// runs that cannot go on ended with a reason. Scene components; main thread only.

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/Component.h"

namespace arpg::app {

// Watches the fatal popup in every scene: the popup's only button quits, so a
// headless run prints its text and ends with kFatalExitCode.
class FatalWatch : public engine::Component {
public:
    static constexpr int kFatalExitCode = 5;
    void OnFrame() override;
};

// Lives in "2.Login": prints the server list ("server ..."), the notices, the
// server entered and the character created. A store login that stops, or a login
// server that cannot be reached, ends the run at once with the reason and
// kStalledExitCode, as does a login that has not reached the game scene after
// kLoginTimeout real seconds.
class LoginReport : public engine::Component {
public:
    static constexpr int kStalledExitCode = 4;
    // Real seconds the login may take before the run gives up.
    static constexpr double kLoginTimeout = 30.0;

    void OnStart() override;
    void OnFrame() override;
    void OnDestroy() override;

private:
    void Subscribe();
    void SayEntered();

    std::chrono::steady_clock::time_point started_;
    bool subscribed_ = false;
    uint64_t listTicket_ = 0;
    uint64_t noticeTicket_ = 0;
    uint64_t loginFailedTicket_ = 0;
    uint64_t storeStoppedTicket_ = 0;
    int32_t created_ = 0;  // creation requests already printed
};

// Lives in "3.Game": prints the player, the offline estimate and the pending
// offline award once, enters the player's current map and prints the answer when
// it has been applied, and prints the ping whenever it changes; reads the death
// overlay's countdown as it shows and again when the overlay goes and the battle has
// restarted; feeds the status line (the top bar's name, level, fight power and coins and
// the hub's ping as shown; the experience, kills reported and experience per minute; a
// hunter's companion kills and skills cast per minute); ends the run
// `run.stayInGame` game seconds after entering (default: stay). An enter-map
// request the server leaves unanswered prints nothing and holds nothing up. Later
// moves to another map print "map: moved to"; a challenge floor prints its start and
// its result ("floor: 5101 won, the server records floor 1 beaten", "floor: 5101 lost"),
// an arena fight its opponent and result with the honour toast ("arena: fight against
// <name> won, 获得 荣耀5").
class GameReport : public engine::Component {
public:
    void OnStart() override;
    void OnFrame() override;
    void OnDestroy() override;

private:
    void EnterCurrentMap();
    void WatchMapAnswer();
    void MapAnswered(const std::string& line);
    void WatchDeath();
    [[nodiscard]] std::optional<std::string> Status() const;

    std::string lastPing_;
    double enteredAt_ = 0.0;
    bool mapAsked_ = false;
    int32_t mapTimerStarts_ = 0;  // the hub's count when the request went
    uint64_t errorTicket_ = 0;
    uint64_t deathTicket_ = 0;
    int64_t kills_ = 0;           // monster kills reported to the server since entering
    int64_t companionKills_ = 0;  // monsters whose last hit came from the hunter's companion
    std::string countdown_;       // the death overlay's text while it shows, else empty
    int32_t battleStartsAtDeath_ = 0;

    // A challenge floor or an arena fight from its start to the server's answer.
    struct Fight {
        std::string what;      // "floor: 5101", "arena: fight against <name>"; empty: none
        bool running = false;  // until the battle leaves the fight's mode
        bool heroDied = false;
        bool won = false;    // the arena opponent died
        int32_t kills = 0;   // floor bosses killed
        int32_t bosses = 0;  // floor bosses placed
        int32_t rounds = 0;  // arena rounds counted
        int32_t beatenAtStart = 0;
        double endedAt = 0.0;  // game seconds
        std::string result;    // "won", "lost", ... while the server's answer is awaited
    };
    void WatchMapMove();
    void WatchFloor();
    void WatchArena();
    // Starts `fight` afresh as `what`, clears the toast and prints "<what> started".
    static void StartFight(Fight& fight, std::string what);
    // Prints `fight`'s result with `answer` and forgets the fight.
    static void SayResult(Fight& fight, const std::string& answer);
    int32_t mapShown_ = 0;  // the current map last printed
    int32_t mapNanduShown_ = 0;
    Fight floor_;
    Fight arena_;
};

// Ends a run after its frame loop: a run whose frame or time bound ran out
// before the game scene was in did not do its job, so it says where it was (and
// where its script stands) and ends with kStoppedEarlyExitCode; any other run ends
// with the exit code it asked for.
inline constexpr int kStoppedEarlyExitCode = 6;
[[nodiscard]] int FinishRun();

// The profession a new character gets: `play.profession` (1 剑客, 2 猎手, 3 法师;
// another number picks one at random), 剑客 when unset.
inline constexpr int32_t kDefaultProfession = 1;
// The profession of its name or number ("剑客" or "1"), or 0 for neither.
[[nodiscard]] int32_t ProfessionId(std::string_view name);
// The name of a profession id ("剑客"), or "?".
[[nodiscard]] const char* ProfessionName(int32_t prof);
// The profession `play.profession` asks for, a random one for an unknown number.
[[nodiscard]] int32_t ChosenProfession();

}  // namespace arpg::app
