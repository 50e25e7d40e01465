/*
 * Reads the model clock for all client time, whole seconds cut from its milliseconds.
 */
#include "model/TimeHelper.h"

#include "model/ModelClock.h"

namespace arpg::model {

int64_t TimeHelper::ClientNow() {
    return ModelClock::NowMillis();
}

int64_t TimeHelper::ClientNowSeconds() {
    return ClientNow() / 1000;
}

}  // namespace arpg::model
