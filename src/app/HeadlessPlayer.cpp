/*
 * Turns what happens in a client run into printed lines, and asks the engine to quit with an exit
 * code when the run meets a fatal popup, stalls before the game or has stayed its set time. Before
 * the game, subscriptions to store and network events do most of the work, with a frame check for
 * the timeout. In the game, each frame compares screens, player state and battle manager with
 * values kept from earlier frames, while death events fill counters in between. Anything awaiting
 * an answer first records a baseline, so an old toast or count cannot pass for the reply. Each
 * quit is guarded by QuitRequested, so the first exit code stands.
 */
#include "app/HeadlessPlayer.h"

#include <fmt/format.h>

#include <algorithm>
#include <map>
#include <utility>

#include "app/ClientScenes.h"
#include "app/PlayScript.h"
#include "app/StatusLine.h"
#include "battle/AiSkeleton.h"
#include "battle/FighterDeath.h"
#include "battle/GameManage2d.h"
#include "framework/StoreKitManage.h"
#include "framework/UIMessage.h"
#include "gamedata/RoleTables.h"
#include "model/CellText.h"
#include "model/Const.h"
#include "model/GamePlayer.h"
#include "model/ModelClock.h"
#include "model/OfflineAward.h"
#include "model/PlayerBattleModule.h"
#include "model/StateEntity.h"
#include "model/SysBasicCfg.h"
#include "model/UserData.h"
#include "net/MapRequests.h"
#include "net/NetworkDispatcher.h"
#include "net/ServerInfo.h"
#include "platform/engine/App.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Scenes.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/Settings.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Stage.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Widget.h"
#include "screens/Login.h"
#include "screens/UICreateTribe.h"
#include "screens/UIDeadPanel.h"
#include "screens/UIIErrorInfoPanel.h"
#include "screens/UIMain.h"

namespace arpg::app {

namespace {

// Real time from a monotonic clock, so a change of the system's time cannot trip or delay the
// login timeout. GameReport measures with engine::Clock instead.
double SecondsSince(std::chrono::steady_clock::time_point t) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t).count();
}

// Indexed by profession id minus one; ids run from 1 to 3, and 0 stands for no match.
constexpr const char* kProfessionNames[] = {"剑客", "猎手", "法师"};

std::string DifficultyName(int32_t nandu) {
    switch (nandu) {
        case 0:
            return "normal";
        case 1:
            return "hard";
        default:
            return fmt::format("difficulty {}", nandu);
    }
}

// The estimate of idle fighting where the player stands, as the hub will show it.
void SayOfflineEstimate(model::GamePlayer& player) {
    model::OfflineBattleOptions options;
    // With no battle manager the options keep their default map.
    if (const auto* battle = battle::GameManage2d::Instance()) options.battleMapId = battle->MapId;
    const model::OfflineBattleEstimate estimate =
        model::PlayerBattleModule::EstimateOffline(player, options, model::ModelClock::LocalNow());
    // Zero or less means no kill rate could be worked out, so no figures are printed.
    if (estimate.secondsPerKill <= 0) {
        Say("offline: no estimate on this map");
        return;
    }
    Say(fmt::format("offline: {} exp/min, {:.2f} s a kill", estimate.expPerMinute, estimate.secondsPerKill));
}

// ", items 60001x2 60002x1": what a list of (id, count) holds; empty when nothing.
std::string Listed(const char* what, const std::map<int32_t, int32_t>& counts) {
    // The leading comma belongs to the result, so a caller can append it directly and an empty
    // list leaves no stray separator.
    if (counts.empty()) return {};
    std::string out = fmt::format(", {}", what);
    for (const auto& [id, count] : counts)
        out += fmt::format(" {}x{}", id, count);
    return out;
}

void SayOfflineAward(const model::OfflineAward& award) {
    Say(fmt::format("offline award: {} s away, +{} exp, +{} coin{}{}", award.time, award.exp, award.cion,
                    Listed("items", award.Items), Listed("equipment", award.Equips)));
}

// What a person reads on the hub at `path` (its top bar is "顶栏"): the shown widget's
// text, empty when the hub or the widget is not shown.
std::string HubText(std::string_view path) {
    const ui::Widget* widget = ui::Stage::Main().FindIn(screens::UIMain::kName, path);
    const std::string* text = widget ? widget->TextOrNull() : nullptr;
    return text ? *text : std::string();
}

// Null when there is no toast component or its text field is not set, so callers test it before
// use.
ui::TextField* ToastField() {
    auto* toast = framework::UIMessage::Instance();
    return toast ? toast->text_message : nullptr;
}

}  // namespace

// Accepts the name or the plain digit: "猎手" and "2" both give 2. Anything else, "02" included,
// gives 0.
int32_t ProfessionId(std::string_view name) {
    for (int32_t prof = 1; prof <= 3; ++prof)
        if (name == kProfessionNames[prof - 1] || name == std::to_string(prof)) return prof;
    return 0;
}

const char* ProfessionName(int32_t prof) {
    return prof >= 1 && prof <= 3 ? kProfessionNames[prof - 1] : "?";
}

int32_t ChosenProfession() {
    const int64_t prof = runtime::Settings::GetInt("play.profession", kDefaultProfession);
    // The range is tested on the 64-bit value before narrowing; otherwise 4294967297 would wrap to
    // 1 and pass as a valid id. A setting outside 1 to 3 asks for a random draw.
    return prof >= 1 && prof <= 3 ? int32_t(prof) : runtime::Random::Range(1, 4);
}

// Runs every frame while the popup may stay open; the quit request made here also stops the line
// from being printed again.
void FatalWatch::OnFrame() {
    auto* popup = screens::UIIErrorInfoPanel::Instance();
    if (!popup || !popup->IsShowing() || engine::App::QuitRequested()) return;
    Say(fmt::format("fatal: {}", popup->Message()));
    engine::App::Quit(kFatalExitCode);
}

void LoginReport::OnStart() {
    started_ = std::chrono::steady_clock::now();
    // Subscribed before any tap: a login without a kit stops inside the tap.
    storeStoppedTicket_ =
        framework::StoreKitManage::OnLoginStopped().Subscribe([](const std::string& reason) {
            if (engine::App::QuitRequested()) return;
            Say(fmt::format("login: the store login stopped: {}", reason));
            engine::App::Quit(kStalledExitCode);
        });
    // The dispatcher may not exist yet; OnFrame repeats this call until it does.
    Subscribe();
    // Read after the screen's own handler has asked for the connection.
    if (auto* login = screens::Login::Instance(); login && login->IsBound()) {
        if (ui::Widget* enter = login->panel->Root().Find("服务器面板/进入按钮"))
            enter->OnTap([this] { SayEntered(); });
    }
}

// The dispatcher can be gone before this component, and its three tickets hold values only once
// subscribed_ is set, so both are checked before unsubscribing.
void LoginReport::OnDestroy() {
    if (storeStoppedTicket_) framework::StoreKitManage::OnLoginStopped().Unsubscribe(storeStoppedTicket_);
    if (auto* hub = net::NetworkDispatcher::Instance(); hub && subscribed_) {
        hub->OnGetGameServerList.Unsubscribe(listTicket_);
        hub->OnGetBoardCastMsg.Unsubscribe(noticeTicket_);
        hub->OnConnectLoginServerFailed.Unsubscribe(loginFailedTicket_);
    }
}

// Called from OnStart and again on each frame; subscribed_ makes the repeats harmless, since a
// second pass would print every server and notice twice and lose the first tickets.
void LoginReport::Subscribe() {
    auto* hub = net::NetworkDispatcher::Instance();
    if (subscribed_ || !hub) return;
    subscribed_ = true;
    // A person would read the failure and give up; so does the headless run.
    loginFailedTicket_ = hub->OnConnectLoginServerFailed.Subscribe([] {
        if (engine::App::QuitRequested()) return;
        Say("login: the login server cannot be reached");
        engine::App::Quit(kStalledExitCode);
    });
    listTicket_ =
        hub->OnGetGameServerList.Subscribe([](const std::vector<net::ServerInfo::ServerPtr>& servers) {
            for (const auto& server : servers) {
                Say(fmt::format("server {} {} {}:{}{}", server->ID, server->Name, server->IP, server->Port,
                                server == net::ServerInfo::GameServerCurrent() ? " (current)" : ""));
            }
        });
    noticeTicket_ =
        hub->OnGetBoardCastMsg.Subscribe([](const std::vector<net::BoardCastItemInfo>& items, bool) {
            for (const auto& item : items)
                Say(fmt::format("notice: {} {}", item.Title, item.Content));
        });
}

void LoginReport::SayEntered() {
    const auto* login = screens::Login::Instance();
    // Mixing the member with nullptr makes the conditional yield a temporary, and binding it to a
    // const reference keeps it alive to the end of the function.
    const auto& server = login ? login->m_cur_gameserver : nullptr;
    if (server) Say(fmt::format("enter: server {} {}", server->ID, server->Name));
}

void LoginReport::OnFrame() {
    if (engine::App::QuitRequested()) return;
    // The timeout covers everything from this component's start, including server choice and
    // character creation, not just the connection.
    if (SecondsSince(started_) > kLoginTimeout) {
        Say(fmt::format("login: no game scene after {:.0f} s; giving up ({})", kLoginTimeout,
                        PlayScript::Where()));
        engine::App::Quit(kStalledExitCode);
        return;
    }
    Subscribe();  // when the dispatcher came after this component started
    // Sent() is compared as a running count: going from 0 to 1 prints one line, later frames see 1
    // > 1 and stay silent, and another attempt raises it to 2 and prints again.
    if (const auto* creation = screens::UICreateTribe::Instance(); creation && creation->Sent() > created_) {
        created_ = creation->Sent();
        Say(fmt::format("create: {} {}", ProfessionName(creation->SentProfession()), creation->SentName()));
    }
}

// Picks the process exit code in order of precedence: a requested quit keeps its own code,
// reaching the game scene counts as success, and any other end is reported with the scene and
// script position.
int FinishRun() {
    if (engine::App::QuitRequested()) return engine::App::ExitCode();
    const std::string& scene = engine::Scenes::Current();
    if (scene == kGameScene) return 0;
    std::string where =
        scene.empty() ? std::string("before the first scene") : fmt::format("in scene {}", scene);
    where += fmt::format(", {}", PlayScript::Where());
    Say(fmt::format("stopped before the game scene: {}", where));
    return kStoppedEarlyExitCode;
}

void GameReport::OnStart() {
    // Start of the stay, and the base for the per-minute figures in Status.
    enteredAt_ = engine::Clock::Time();
    deathTicket_ = battle::FighterDeath::Subscribe([this](battle::Status& fighter, battle::FighterSide side) {
        // Every monster death outside a challenge floor is a kill the manager reports.
        const auto* fight = battle::GameManage2d::Instance();
        if (side == battle::FighterSide::Monster && fight && !fight->IsTiaoZhan()) ++kills_;
        // Goes by the tag of the last hit alone, so unlike kills_ it also counts deaths on
        // challenge floors.
        if (side == battle::FighterSide::Monster && fighter.lastHitByTag == battle::GameManage2d::ZhaoHuanTag)
            ++companionKills_;
        // Who fell while a challenge floor or an arena fight runs (as this report saw it
        // start: the battle manager may have ended it already when this runs).
        if (floor_.running && side == battle::FighterSide::Monster) ++floor_.kills;
        if (floor_.running && side == battle::FighterSide::Hero) floor_.heroDied = true;
        if (arena_.running && side == battle::FighterSide::Opponent) arena_.won = true;
        if (arena_.running && side == battle::FighterSide::Hero) arena_.heroDied = true;
    });
    // The source captures this component, so OnDestroy has to replace it with an empty one before
    // the object goes away.
    StatusLine::SetSource([this] { return Status(); });
    const model::UserData* user = model::UserData::Instance();
    if (!user || !user->GamePlayer) {
        Say("game: no player in memory");
        return;
    }
    const model::GamePlayer& player = *user->GamePlayer;
    Say(fmt::format("player: {} {} level {} fight power {} coin {}", player.getName(),
                    ProfessionName(player.getProf()), player.getLevel(),
                    model::GamePlayer::getFightValue(player.getPlayerData()), player.getCoin()));
    SayOfflineEstimate(*user->GamePlayer);
    SayOfflineAward(user->offlineAward);
    EnterCurrentMap();
}

// The death and error handlers also capture this component. A zero ticket means that subscription
// was never made, as when OnStart returned early for want of a player.
void GameReport::OnDestroy() {
    StatusLine::SetSource({});
    if (deathTicket_) battle::FighterDeath::Unsubscribe(deathTicket_);
    if (auto* hub = net::NetworkDispatcher::Instance(); hub && errorTicket_)
        hub->OnError.Unsubscribe(errorTicket_);
}

std::optional<std::string> GameReport::Status() const {
    const model::UserData* user = model::UserData::Instance();
    if (!user || !user->GamePlayer) return std::nullopt;
    const model::GamePlayer& player = *user->GamePlayer;
    StatusFigures figures;
    figures.name = HubText("顶栏/名字");
    figures.level = HubText("顶栏/等级");
    figures.power = HubText("顶栏/战力");
    figures.coin = HubText("顶栏/金币值");
    figures.diamonds = HubText("顶栏/钻石值");
    figures.ping = HubText("ping");
    // No screen shows the day's adverts but the diamond advert's dialog: the day state.
    figures.advertsPerDay = model::SysBasicCfg::ADCount;
    // Clamped so that a used count above the daily limit shows 0 left, not a negative number.
    figures.advertsLeft =
        std::max(0, model::SysBasicCfg::ADCount - player.getPlayerData().stateEntity.AdCount);
    figures.exp = player.getExp();
    const auto& levels = gamedata::roleLevelExpDBModel::Instance();
    // At the top level, or when the level has no row, expToNext keeps its default.
    if (const auto* row = levels.Get(player.getLevel()); row && player.getLevel() < levels.getMaxLevel())
        figures.expToNext = row->exp;
    figures.kills = kills_;
    const model::RoleEntity& role = player.getPlayerData().getMainRole();
    // Parts count from 1 and the container from 0, so parts 1 to 10 add up entries 0 to 9.
    for (int32_t part = 1; part <= 10; ++part)
        figures.enhance += role.Enhances[size_t(part - 1)];
    figures.smeltValue = player.getSmeltValue();
    if (player.getProf() == static_cast<int32_t>(model::Const::prof::HUNTER)) {
        figures.companion = true;
        figures.companionKills = companionKills_;
        const auto* fight = battle::GameManage2d::Instance();
        const engine::GameObject* hero = fight ? fight->spawnPlayer.Get() : nullptr;
        const auto* ai = hero ? hero->Get<battle::AiSkeleton>() : nullptr;
        const double minutes = (engine::Clock::Time() - enteredAt_) / 60.0;
        // Casts over game minutes since entry: 30 casts after 90 s are 30 / 1.5 = 20 a minute. The
        // check on minutes avoids dividing by zero in the frame of entry.
        if (ai && minutes > 0.0) figures.skillsPerMinute = double(ai->skillsCast) / minutes;
    }
    if (const auto* hub = screens::UIMain::Instance()) {
        const double minutes = (engine::Clock::Time() - enteredAt_) / 60.0;
        // The cast drops the fraction: 500 exp over 90 s is 333.3 and shows as 333.
        if (minutes > 0.0) figures.expPerMinute = int64_t(double(hub->OnlineExp()) / minutes);
    }
    return FormatStatus(figures);
}

// Asks the server to enter the map the player's state already names. The error handler, the timer
// baseline, the cleared toast and mapAsked_ are all set before the request goes out, because
// MapAnswered ignores any answer that arrives while mapAsked_ is false.
void GameReport::EnterCurrentMap() {
    auto* hub = net::NetworkDispatcher::Instance();
    auto* hubScreen = screens::UIMain::Instance();
    const model::UserData* user = model::UserData::Instance();
    if (!hub || !hubScreen || !user || !user->GamePlayer) return;
    const model::StateEntity& state = user->GamePlayer->getPlayerData().getStateEntity();
    // The dispatcher reports errors for other requests too; the id keeps those from being taken
    // for the map's answer.
    errorTicket_ = hub->OnError.Subscribe([this](int32_t code, uint32_t id) {
        if (id == net::MapRequests::kEnterMapId) MapAnswered(fmt::format("map: refused (result {})", code));
    });
    // An accepted reply restarts the hub's map timer; a refused one shows its toast,
    // which must not be mistaken for an earlier one.
    mapTimerStarts_ = hubScreen->MapTimerStarts();
    if (auto* toast = ToastField()) toast->SetText("");
    mapAsked_ = true;
    hub->EnterMap(state.getCurBattleMap(), state.curBattleMapNadu);
}

// An answer can arrive through the error event, the restarted map timer or the failure toast. The
// first one clears mapAsked_, so a refusal seen by two routes prints one line.
void GameReport::MapAnswered(const std::string& line) {
    if (!mapAsked_) return;
    mapAsked_ = false;
    Say(line);
}

void GameReport::WatchMapAnswer() {
    if (!mapAsked_) return;
    if (auto* hubScreen = screens::UIMain::Instance();
        hubScreen && hubScreen->MapTimerStarts() != mapTimerStarts_) {
        const model::UserData* user = model::UserData::Instance();
        // mapAsked_ stays set here, so the next frame looks again.
        if (!user || !user->GamePlayer) return;
        const model::StateEntity& state = user->GamePlayer->getPlayerData().getStateEntity();
        MapAnswered(fmt::format("map: entered {} ({})", state.getCurBattleMap(),
                                DifficultyName(state.curBattleMapNadu)));
        return;
    }
    if (const auto* toast = ToastField(); toast && toast->Text() == net::MapRequests::kEnterMapFailedText)
        MapAnswered("map: refused");
}

// Follows the death overlay by its countdown text: countdown_ is empty while no death is being
// followed and otherwise holds the last text seen.
void GameReport::WatchDeath() {
    const ui::Widget* shown = ui::Stage::Main().FindIn(screens::UIDeadPanel::kName, "n1");
    const std::string* text = shown ? shown->TextOrNull() : nullptr;
    const auto* battle = battle::GameManage2d::Instance();
    if (text && !text->empty()) {
        if (countdown_.empty()) {
            Say(fmt::format("death: the overlay counts down {}", *text));
            // Baseline for the revive: if the count was 3 at death and differs once the overlay
            // has gone, the battle was started anew in between.
            battleStartsAtDeath_ = battle ? battle->InitGameCount() : 0;
        }
        // Updated every frame, so the revive line can tell at which figure the overlay vanished.
        countdown_ = *text;
        return;
    }
    if (countdown_.empty()) return;
    if (battle && battle->InitGameCount() != battleStartsAtDeath_)
        Say(fmt::format("revive: the countdown went at {}; the battle restarts on map {}", countdown_,
                        battle->MapId));
    // Cleared even when no restart was seen, so the next death is announced afresh.
    countdown_.clear();
}

// Game seconds a fight's result waits for the server's answer before it is printed
// without one.
constexpr double kFightAnswerWait = 30.0;

void GameReport::StartFight(Fight& fight, std::string what) {
    // Wipes kills, death flags and the old result; fields particular to one kind of fight, such as
    // beatenAtStart, must therefore be set after this call.
    fight = Fight{};
    fight.what = std::move(what);
    fight.running = true;
    // The server's answer may come as a toast (the floor's refusal, the arena's honour):
    // an earlier toast must not pass for it.
    if (auto* toast = ToastField()) toast->SetText("");
    Say(fmt::format("{} started", fight.what));
}

void GameReport::SayResult(Fight& fight, const std::string& answer) {
    Say(fmt::format("{} {}{}", fight.what, fight.result, answer));
    // An empty result together with running false is the idle state, which lets the next fight be
    // recorded.
    fight = Fight{};
}

void GameReport::WatchMapMove() {
    if (mapAsked_) return;  // the first entry prints its own line
    const model::UserData* user = model::UserData::Instance();
    if (!user || !user->GamePlayer) return;
    const model::StateEntity& state = user->GamePlayer->getPlayerData().getStateEntity();
    const int32_t map = state.getCurBattleMap();
    const int32_t nandu = state.curBattleMapNadu;
    // A mapShown_ of 0 means nothing has been noted yet, so the first sighting only sets the
    // baseline. A change of difficulty on the same map counts as a move.
    if (mapShown_ != 0 && (map != mapShown_ || nandu != mapNanduShown_))
        Say(fmt::format("map: moved to {} ({})", map, DifficultyName(nandu)));
    mapShown_ = map;
    mapNanduShown_ = nandu;
}

// Steps a floor through three states: idle, running, and won but waiting for the server, which is
// a non-empty result with running false. Losses and unclear ends are printed at once and go
// straight back to idle.
void GameReport::WatchFloor() {
    const auto* battle = battle::GameManage2d::Instance();
    const model::UserData* user = model::UserData::Instance();
    if (!battle || !user || !user->GamePlayer) return;
    const model::StateEntity& state = user->GamePlayer->getPlayerData().getStateEntity();
    const double now = engine::Clock::Time();
    if (battle->IsTiaoZhan()) {
        // Starts a record only from idle, so a win still waiting for its answer is not
        // overwritten.
        if (!floor_.running && floor_.result.empty()) {
            StartFight(floor_, fmt::format("floor: {}", battle->MapId));
            floor_.beatenAtStart = state.TiaoZanMapId;
        }
        // Keeps the largest number seen, so a list that shrinks during the fight does not lower
        // the kills needed to win.
        floor_.bosses = std::max(floor_.bosses, int32_t(battle->TiaoZanEnemys.size()));
        return;
    }
    if (floor_.running) {
        floor_.running = false;
        floor_.endedAt = now;
        // Tested before the kills, so a floor on which the hero fell is lost even if every boss
        // fell too.
        if (floor_.heroDied) {
            floor_.result = "lost";
            SayResult(floor_, "");
            return;
        }
        // Without the test for 0, a floor left before any boss was listed would pass as won, since
        // 0 kills is not below 0. With 3 bosses seen and 2 kills there is no result either.
        if (floor_.bosses == 0 || floor_.kills < floor_.bosses) {
            floor_.result = "ended without a result";
            SayResult(floor_, "");
            return;
        }
        // Only stored here; the frames that follow look for the server's answer and print it with
        // the result.
        floor_.result = "won";
        return;
    }
    if (floor_.result.empty()) return;
    // Won: the server's answer records the floor, or its refusal toasts.
    if (state.TiaoZanMapId != floor_.beatenAtStart) {
        SayResult(floor_, fmt::format(", the server records floor {} beaten", state.TiaoZanMapId));
    } else if (const auto* toast = ToastField();
               toast && toast->Text() == net::MapRequests::kChallengeEndFailedText) {
        SayResult(floor_, ", but the server refused the result");
    } else if (now - floor_.endedAt > kFightAnswerWait) {
        SayResult(floor_, ", no answer from the server");
    }
}

// Follows the same states as WatchFloor, except that a loss also waits for the server's answer
// before it is printed.
void GameReport::WatchArena() {
    const auto* battle = battle::GameManage2d::Instance();
    const model::UserData* user = model::UserData::Instance();
    if (!battle || !user) return;
    const double now = engine::Clock::Time();
    if (battle->IsPvp()) {
        if (!arena_.running && arena_.result.empty()) {
            const std::string name = user->PVPGamePlayer ? user->PVPGamePlayer->getName() : std::string("?");
            StartFight(arena_, fmt::format("arena: fight against {}", name));
        }
        // Copied while the fight runs, because the outcome is judged on a later frame, when the
        // manager is no longer in the arena.
        arena_.rounds = battle->BattleRound;
        return;
    }
    if (arena_.running) {
        arena_.running = false;
        arena_.endedAt = now;
        // A fight counts as finished when either side fell or the last round was reached. A win
        // takes precedence over the hero's death, and reaching the round limit with neither is a
        // loss on time.
        if (arena_.won || arena_.heroDied || arena_.rounds >= battle->PvpRound) {
            arena_.result = arena_.won ? "won" : arena_.heroDied ? "lost" : "lost (time ran out)";
        } else {
            arena_.result = "ended without a result";
            SayResult(arena_, "");
        }
        return;
    }
    if (arena_.result.empty()) return;
    // The server's answer toasts the honour gained.
    constexpr std::string_view kHonourToast = "获得 荣耀";
    // Only the start is compared, because the rest of the toast varies; the whole text goes into
    // the printed line.
    if (const auto* toast = ToastField(); toast && toast->Text().starts_with(kHonourToast)) {
        SayResult(arena_, ", " + toast->Text());
    } else if (now - arena_.endedAt > kFightAnswerWait) {
        SayResult(arena_, ", no answer from the server");
    }
}

void GameReport::OnFrame() {
    // Must run before WatchMapMove: once the entry is answered, that call can note the map as its
    // baseline in the same frame without reporting a move.
    WatchMapAnswer();
    WatchMapMove();
    WatchFloor();
    WatchArena();
    WatchDeath();
    if (auto* hub = screens::UIMain::Instance(); hub && hub->PingText() != lastPing_) {
        lastPing_ = hub->PingText();
        Say(fmt::format("heartbeat: ping {}", lastPing_));
    }
    // Negative, the default, means no limit; 0 leaves on the first frame this runs. The time is
    // counted on the engine's clock from entry into the game scene.
    const double stay = runtime::Settings::GetNumber("run.stayInGame", -1.0);
    if (stay >= 0.0 && engine::Clock::Time() - enteredAt_ >= stay && !engine::App::QuitRequested()) {
        Say(fmt::format("game: left after {:.0f} s in the game scene", stay));
        engine::App::Quit(0);
    }
}

}  // namespace arpg::app
