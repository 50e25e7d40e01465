#pragma once
// The local stand-in for the advert service: a simulated advert whose load
// delay, play length, failures and reward are settings, driven by Tick so tests
// reach every path without waiting. A load tries one ad source: attempt, then
// filled and loaded, or failed and load failed. Owned by app/ or a test; main
// thread only.

#include <cstdint>
#include <map>
#include <string>

#include "platform/sdk/RewardedAdverts.h"

namespace arpg::sdk {

struct LocalAdvertSettings {
    float loadSeconds = 1.0f;   // from Load to its answer
    float playSeconds = 15.0f;  // from Show to the end of the video
    // How many of the next loads fail (negative: every load), and how.
    int32_t failingLoads = 0;
    int32_t loadFailCode = 2001;
    std::string loadFailMessage = "no fill";
    // A play that breaks off halfway reports a play failure and no reward.
    bool failPlays = false;
    int32_t playFailCode = 3001;
    std::string playFailMessage = "video playback error";
    // False: the viewer closes the video before the end and earns nothing.
    bool watchToEnd = true;
    // False: loads are never answered, as from a service that hangs.
    bool answerLoads = true;
    // What the notifications name as the ad source and the reward of a watched video.
    std::string adSourceId = "local";
    std::string rewardName = "reward";
    int32_t rewardAmount = 1;
};

class LocalRewardedAdverts final : public RewardedAdverts {
public:
    explicit LocalRewardedAdverts(LocalAdvertSettings settings = {}) : settings_(std::move(settings)) {}

    // Changes apply to loads and plays started afterwards.
    [[nodiscard]] LocalAdvertSettings& Settings() { return settings_; }
    // What the last load asked for (tests read the extra data back).
    [[nodiscard]] const std::map<std::string, std::string>& LastExtra() const { return lastExtra_; }
    [[nodiscard]] int32_t LoadCount() const { return loads_; }

protected:
    void DoInit(std::string_view appId, std::string_view appKey) override;
    void DoLoad(const std::string& placement, const std::map<std::string, std::string>& extra) override;
    void DoShow(const std::string& placement) override;
    void DoTick(float dt) override;

private:
    struct Timer {
        std::string placement;
        float left = 0.0f;
        bool fails = false;
    };
    [[nodiscard]] RewardedAdvertInfo Info() const;

    LocalAdvertSettings settings_;
    std::map<std::string, std::string> lastExtra_;
    int32_t loads_ = 0;
    std::map<std::string, Timer> loading_;  // by placement
    std::map<std::string, Timer> playing_;
};

}  // namespace arpg::sdk
