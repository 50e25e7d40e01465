#pragma once
// Arena fights on the shipped tables and templates, for the arena test and benchmark: the
// headless battle's level-30 hunter and its summon against a copy of another level-30 hunter
// who knows the summon too, under the arena hero AI. Both sides' life can be multiplied so a
// fight lasts to the round limit. A stand-in for the hub adds a round once a second and checks
// the limit every frame, as the hub screen does, and starts the next fight as soon as the
// battle is back in the map battle with the hero alive. No network: the results go nowhere,
// and are counted here by how each fight ended. One at a time; main thread only.

#include <algorithm>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>

#include "battle/FighterDeath.h"
#include "battle/GameManage2d.h"
#include "battle/HeadlessBattle.h"
#include "battle/Status.h"
#include "model/BattleType.h"
#include "model/GamePlayer.h"
#include "model/PlayerUtil.h"
#include "model/SkillEntity.h"
#include "model/UserData.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Component.h"
#include "platform/engine/World.h"

namespace arpg::battle::replay {

inline constexpr int32_t kOpponentId = 20002;
inline constexpr int32_t kOpponentSkills[] = {2002, 2003, kSummonSkill};

// How the fights ended, and the most of each side's summons seen on the field at once.
struct ArenaTally {
    int32_t started = 0;
    int32_t won = 0;       // the copy died
    int32_t lost = 0;      // the hero died
    int32_t timedOut = 0;  // the rounds ran out
    size_t heroSummons = 0;
    size_t opponentSummons = 0;
    int64_t lastEndFrame = -1;
};

// The hub's part in an arena fight, and the next fight's start.
class ArenaHub : public engine::Component {
public:
    ArenaTally* tally = nullptr;
    void OnFrame() override {
        auto* manager = GameManage2d::Instance();
        if (!manager || !tally) return;
        if (manager->IsPve() && !manager->IsGameEnd) {
            Start(*manager);
            return;
        }
        if (engine::Clock::FrameCount() % kFrameRate == 0) manager->AddBattleRound(1);
        if (manager->CheckPvpRound()) {
            ++tally->timedOut;
            tally->lastEndFrame = engine::Clock::FrameCount();
            return;
        }
        tally->heroSummons = std::max(tally->heroSummons, HeadlessBattle::Count(GameManage2d::ZhaoHuanTag));
        tally->opponentSummons =
            std::max(tally->opponentSummons, HeadlessBattle::Count(GameManage2d::ZhaoHuanPVPTag));
    }
    // As the arena-start reply does.
    void Start(GameManage2d& manager) {
        manager.SetBattleType(model::BattleType::battleType::BATTLE_PVP_ARENA);
        manager.InitGame();
        ++tally->started;
    }
};

class HeadlessArena {
public:
    // Builds the field and starts the first fight; Error() says what failed.
    HeadlessArena(uint64_t seed, int64_t lifeScale) : battle_(seed) {
        if (!battle_.Ok()) return;
        try {
            Build(lifeScale);
        } catch (const std::exception& e) {
            error_ = e.what();
        }
    }
    ~HeadlessArena() {
        if (subscription_) FighterDeath::Unsubscribe(subscription_);
    }
    HeadlessArena(const HeadlessArena&) = delete;
    HeadlessArena& operator=(const HeadlessArena&) = delete;

    [[nodiscard]] const std::string& Error() const { return battle_.Ok() ? error_ : battle_.Error(); }
    [[nodiscard]] bool Ok() const { return battle_.Ok() && error_.empty(); }
    void Run(double seconds) {
        if (Ok()) battle_.Run(seconds);
    }
    [[nodiscard]] const ArenaTally& Tally() const { return tally_; }
    [[nodiscard]] GameManage2d* Manager() const { return battle_.Manager(); }
    [[nodiscard]] static Status* Opponent() {
        for (engine::GameObject* o : engine::World::FindAllByTag(GameManage2d::PlayerPVPTag))
            if (!o->IsDestroyPending()) return o->Get<Status>();
        return nullptr;
    }

private:
    void Build(int64_t lifeScale) {
        GameManage2d& manager = *battle_.Manager();
        // The arena places no monsters: the map's top-up stops.
        if (auto* topUp = manager.Object().Get<MonsterTopUp>()) topUp->rotation.clear();
        auto& users = *model::UserData::Instance();
        ScaleLife(*users.GamePlayer, lifeScale);
        users.PVPGamePlayer = std::make_unique<model::GamePlayer>();
        model::GamePlayer& copy = *users.PVPGamePlayer;
        model::PlayerData& data = copy.getPlayerData();
        data.playerEntity.Id = kOpponentId;
        copy.setName("落雁");
        data.MainRoleEntity.level = 30;
        data.MainRoleEntity.profession = kHunter;
        for (const int32_t skill : kOpponentSkills)
            data.skillEntities.push_back(std::make_unique<model::SkillEntity>(skill, 1));
        (void)model::PlayerUtil::refreshAttribute(&copy, data.MainRoleEntity);
        ScaleLife(copy, lifeScale);

        subscription_ = FighterDeath::Subscribe([this](Status&, FighterSide side) {
            // Only arena fights run here, so every death of either side ends one.
            if (side != FighterSide::Hero && side != FighterSide::Opponent) return;
            ++(side == FighterSide::Opponent ? tally_.won : tally_.lost);
            tally_.lastEndFrame = engine::Clock::FrameCount();
        });
        auto& hub = manager.Object().Add<ArenaHub>();
        hub.tally = &tally_;
        hub.Start(manager);
        if (!Opponent()) throw std::runtime_error("the arena opponent was not placed");
    }
    static void ScaleLife(model::GamePlayer& player, int64_t scale) {
        model::RoleAttribute& totals = player.getPlayerData().MainRoleEntity.attribute;
        const int64_t hp = totals.getValue(model::Const::attr::HP);
        totals.set(model::Const::attr::HP, hp * scale);
    }

    HeadlessBattle battle_;
    ArenaTally tally_;
    uint64_t subscription_ = 0;
    std::string error_;
};

}  // namespace arpg::battle::replay
