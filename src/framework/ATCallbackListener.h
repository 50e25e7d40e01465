#pragma once
// The listener object the advert controller hands to the advert service: it logs each
// notification and keeps the controller's load and show state (ADInit) up to date.
// Main thread only.

#include <cstdint>
#include <string>

#include "platform/sdk/RewardedAdverts.h"

namespace arpg::framework {

class ATCallbackListener final : public sdk::RewardedVideoListener {
public:
    void onRewardedVideoAdLoaded(const std::string& placementId) override;
    void onRewardedVideoAdLoadFail(const std::string& placementId, int32_t code,
                                   const std::string& message) override;
    void onRewardedVideoAdPlayStart(const std::string& placementId,
                                    const sdk::RewardedAdvertInfo& info) override;
    void onRewardedVideoAdPlayEnd(const std::string& placementId,
                                  const sdk::RewardedAdvertInfo& info) override;
    void onRewardedVideoAdPlayFail(const std::string& placementId, int32_t code,
                                   const std::string& message) override;
    void onRewardedVideoAdPlayClosed(const std::string& placementId, bool isReward,
                                     const sdk::RewardedAdvertInfo& info) override;
    void onRewardedVideoAdPlayClicked(const std::string& placementId,
                                      const sdk::RewardedAdvertInfo& info) override;
    // Only logged: the reward is granted by the reward event's handler.
    void onReward(const std::string& placementId, const sdk::RewardedAdvertInfo& info) override;
    void failToLoadADSource(const std::string& placementId, const sdk::RewardedAdvertInfo& info, int32_t code,
                            const std::string& message) override;
};

}  // namespace arpg::framework
