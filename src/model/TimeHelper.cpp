#include "model/TimeHelper.h"

#include "platform/engine/Clock.h"

namespace arpg::model {

int64_t TimeHelper::ClientNow() {
    return engine::Clock::NowMillis();
}

int64_t TimeHelper::ClientNowSeconds() {
    return ClientNow() / 1000;
}

}  // namespace arpg::model
