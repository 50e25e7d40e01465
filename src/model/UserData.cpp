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

}  // namespace

UserData::UserData()
    : PVPGamePlayer(std::make_unique<::arpg::model::GamePlayer>()),
      GamePlayer(std::make_unique<::arpg::model::GamePlayer>()),
      HpUseTime(MinDate()),
      MpUseTime(MinDate()) {}

UserData* UserData::Instance() {
    return Slot().get();
}

UserData& UserData::CreateInstance() {
    auto& slot = Slot();
    if (!slot) slot = std::make_unique<UserData>();
    return *slot;
}

void UserData::ResetForTests() {
    Slot().reset();
}

::arpg::model::GamePlayer& UserData::NewGamePlayer() {
    GamePlayer = std::make_unique<::arpg::model::GamePlayer>();
    offlineAward = OfflineAward{};
    return *GamePlayer;
}

}  // namespace arpg::model
