#include "platform/sdk/LocalRewardedAdverts.h"

#include <cmath>
#include <vector>

namespace arpg::sdk {

namespace {

float Seconds(float s) {
    return std::isfinite(s) && s > 0.0f ? s : 0.0f;
}

// Steps of float seconds do not add up exactly (100 x 0.02f falls short of 2);
// a timer within a tenth of a millisecond of its end has ended.
constexpr float kTimerSlack = 1e-4f;

}  // namespace

void LocalRewardedAdverts::DoInit(std::string_view /*appId*/, std::string_view /*appKey*/) {}

void LocalRewardedAdverts::DoLoad(const std::string& placement,
                                  const std::map<std::string, std::string>& extra) {
    ++loads_;
    lastExtra_ = extra;
    bool fails = settings_.failingLoads != 0;
    if (settings_.failingLoads > 0) --settings_.failingLoads;
    ReportSourceAttempt(placement, Info());
    if (!settings_.answerLoads) return;
    loading_[placement] = {placement, Seconds(settings_.loadSeconds), fails};
}

RewardedAdvertInfo LocalRewardedAdverts::Info() const {
    return {settings_.adSourceId, settings_.rewardName, settings_.rewardAmount};
}

void LocalRewardedAdverts::DoShow(const std::string& placement) {
    ReportPlayStarted(placement, Info());
    const float length = Seconds(settings_.playSeconds);
    playing_[placement] = {placement, settings_.failPlays ? length * 0.5f : length, settings_.failPlays};
}

void LocalRewardedAdverts::DoTick(float dt) {
    const float step = Seconds(dt);
    // Timers that run out report in placement order, loads before plays.
    std::vector<Timer> done;
    for (auto it = loading_.begin(); it != loading_.end();) {
        it->second.left -= step;
        if (it->second.left <= kTimerSlack) {
            done.push_back(it->second);
            it = loading_.erase(it);
        } else {
            ++it;
        }
    }
    for (const Timer& t : done) {
        if (t.fails) {
            ReportSourceFailed(t.placement, Info(), settings_.loadFailCode, settings_.loadFailMessage);
            ReportLoadFailed(t.placement, settings_.loadFailCode, settings_.loadFailMessage);
        } else {
            ReportSourceFilled(t.placement, Info());
            ReportLoaded(t.placement);
        }
    }
    done.clear();
    for (auto it = playing_.begin(); it != playing_.end();) {
        it->second.left -= step;
        if (it->second.left <= kTimerSlack) {
            done.push_back(it->second);
            it = playing_.erase(it);
        } else {
            ++it;
        }
    }
    for (const Timer& t : done) {
        if (t.fails) {
            ReportPlayFailed(t.placement, settings_.playFailCode, settings_.playFailMessage);
        } else {
            ReportPlayFinished(t.placement, settings_.watchToEnd, Info());
        }
    }
}

}  // namespace arpg::sdk
