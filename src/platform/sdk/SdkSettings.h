#pragma once
// Reads the settings of the SDK stand-ins from the client configuration
// (runtime::Settings), each with its default when absent. Keys:
//   advert.appId, advert.appKey, advert.placementId      ids of the advert service
//   advert.local.loadSeconds, .playSeconds, .failingLoads, .loadFailCode,
//     .loadFailMessage, .failPlays, .playFailCode, .playFailMessage, .watchToEnd,
//     .answerLoads, .adSourceId, .rewardName, .rewardAmount
//   storeKit.clientId, .clientToken, .serviceAddress, .region, .antiAddictionGameId
//   storeKit.local.nickname, .answerSeconds, .loginErrorCode, .loginErrorMessage,
//     .updateAvailable, .antiAddiction (a list of {"code": int, "message": text})
// Main thread, after the configuration is loaded.

#include <filesystem>

#include "platform/sdk/LocalRewardedAdverts.h"
#include "platform/sdk/LocalStoreKit.h"
#include "platform/sdk/StoreKit.h"

namespace arpg::sdk {

[[nodiscard]] LocalAdvertSettings LocalAdvertSettingsFromConfig();
[[nodiscard]] StoreKitConfig StoreKitConfigFromConfig();
[[nodiscard]] LocalStoreKitSettings LocalStoreKitSettingsFromConfig(
    const std::filesystem::path& userDataFolder);

}  // namespace arpg::sdk
