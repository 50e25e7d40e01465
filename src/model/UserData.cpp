/*
 * Keeps the single UserData in a lazily made slot and runs the client's wiring callback on every
 * logged-in player put into it. The callback sits in its own static, so dropping the instance
 * leaves it set.
 */
#include "model/UserData.h"

#include "model/StateEntity.h"
#include "platform/runtime/ResetHooks.h"

namespace arpg::model {

namespace {

// The engine context's one reset (tests) clears it.
const runtime::ResetHook kReset{[] { UserData::ResetForTests(); }};

std::unique_ptr<UserData>& Slot() {
    static std::unique_ptr<UserData> slot;
    return slot;
}

UserData::PlayerWiring& Wiring() {
    static UserData::PlayerWiring wiring;
    return wiring;
}

::arpg::model::GamePlayer& Wired(::arpg::model::GamePlayer& player) {
    if (Wiring()) Wiring()(player);
    return player;
}

}  // namespace

UserData::UserData()
    : PVPGamePlayer(std::make_unique<::arpg::model::GamePlayer>()),
      GamePlayer(std::make_unique<::arpg::model::GamePlayer>()),
      HpUseTime(MinDate()),
      MpUseTime(MinDate()) {
    (void)Wired(*GamePlayer);
}

UserData* UserData::Instance() {
    return Slot().get();
}

UserData& UserData::CreateInstance() {
    auto& slot = Slot();
    // While the constructor wires its first player the slot is still empty, so Instance() gives
    // null inside that callback.
    if (!slot) slot = std::make_unique<UserData>();
    return *slot;
}

void UserData::ResetForTests() {
    Slot().reset();
}

::arpg::model::GamePlayer& UserData::NewGamePlayer() {
    GamePlayer = std::make_unique<::arpg::model::GamePlayer>();
    offlineAward = OfflineAward{};
    return Wired(*GamePlayer);
}

::arpg::model::GamePlayer& UserData::SetGamePlayer(std::unique_ptr<::arpg::model::GamePlayer> player) {
    // A null argument becomes a fresh player, so GamePlayer is not left empty. Unlike
    // NewGamePlayer, this keeps the offline reward.
    GamePlayer = player ? std::move(player) : std::make_unique<::arpg::model::GamePlayer>();
    return Wired(*GamePlayer);
}

void UserData::SetPlayerWiring(PlayerWiring wiring) {
    Wiring() = std::move(wiring);
}

}  // namespace arpg::model
