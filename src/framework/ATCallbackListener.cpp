/*
 * Passes the advert service's notifications on to ADInit, logging most of them. Load answers end
 * the load pending there; play answers drop the show request or give up an offline claim. Nothing
 * is rewarded here: a rewarded close changes no state, since ADInit's Reward event handler calls
 * AdClose.
 */
#include "framework/ATCallbackListener.h"

#include "framework/ADInit.h"
#include "platform/runtime/Log.h"

namespace arpg::framework {

void ATCallbackListener::onRewardedVideoAdLoaded(const std::string& placementId) {
    // ADInit's Loaded event handler makes this call too; whichever comes first clears isloadVideo,
    // so the second cannot show the advert again.
    ADInit::OnAdvertLoaded(placementId);
    runtime::LogInfo("Developer onRewardedVideoAdLoaded------");
}

void ATCallbackListener::onRewardedVideoAdLoadFail(const std::string& /*placementId*/, int32_t code,
                                                   const std::string& message) {
    ADInit::OnAdvertLoadFailed();
    runtime::LogInfo("Developer onRewardedVideoAdLoadFail------:code{}--message:{}", code, message);
}

void ATCallbackListener::onRewardedVideoAdPlayStart(const std::string& /*placementId*/,
                                                    const sdk::RewardedAdvertInfo& /*info*/) {
    runtime::LogInfo("Developer onRewardedVideoAdPlayStart------");
    // Left set, the request would make the next successful load show its advert unasked.
    ADInit::isOPenAd = false;
}

void ATCallbackListener::onRewardedVideoAdPlayEnd(const std::string& /*placementId*/,
                                                  const sdk::RewardedAdvertInfo& /*info*/) {
    runtime::LogInfo("Developer onRewardedVideoAdPlayEnd------");
}

void ATCallbackListener::onRewardedVideoAdPlayFail(const std::string& /*placementId*/, int32_t code,
                                                   const std::string& message) {
    runtime::LogInfo("Developer onRewardedVideoAdPlayFail------code:{}---message:{}", code, message);
    ADInit::AdFailed();
}

void ATCallbackListener::onRewardedVideoAdPlayClosed(const std::string& /*placementId*/, bool isReward,
                                                     const sdk::RewardedAdvertInfo& /*info*/) {
    runtime::LogInfo("Developer onRewardedVideoAdPlayClosed------isReward:{}", isReward ? "True" : "False");
    // After a reward, AdFailed could clear isOffline before AdClose reads it, losing the doubled
    // claim.
    if (!isReward) ADInit::AdFailed();
}

void ATCallbackListener::onRewardedVideoAdPlayClicked(const std::string& /*placementId*/,
                                                      const sdk::RewardedAdvertInfo& /*info*/) {
    runtime::LogInfo("Developer onRewardVideoAdPlayClicked------");
}

void ATCallbackListener::onReward(const std::string& /*placementId*/,
                                  const sdk::RewardedAdvertInfo& /*info*/) {
    runtime::LogInfo("Developer onReward------");
}

void ATCallbackListener::failToLoadADSource(const std::string& /*placementId*/,
                                            const sdk::RewardedAdvertInfo& /*info*/, int32_t /*code*/,
                                            const std::string& /*message*/) {
    // One failed source ends the whole pending load: an advert loaded afterwards stays ready but
    // is not shown by itself. A later onRewardedVideoAdLoadFail then shows no second toast.
    ADInit::OnAdvertLoadFailed();
}

}  // namespace arpg::framework
