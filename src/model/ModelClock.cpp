/*
 * Answers time queries from an installed source, or from the machine's clock where the matching
 * function is null. Both readers look the source up on each call, so a new Install applies from
 * the next read.
 */
#include "model/ModelClock.h"

#include <chrono>
#include <ctime>

namespace arpg::model {
namespace {

ModelClock::Source& Installed() {
    static ModelClock::Source source;
    return source;
}

int64_t MachineNowMillis() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

runtime::DateTime MachineLocalNow() {
    const int64_t millis = MachineNowMillis();
    const std::time_t seconds = std::time_t(millis / 1000);
    std::tm local{};
    // The zone offset is added before conversion, for example 28800000 ms at UTC+8. If localtime_r
    // fails, the result is UTC.
    const int64_t offsetMillis = localtime_r(&seconds, &local) ? int64_t(local.tm_gmtoff) * 1000 : 0;
    return runtime::DateTimeFromMillis(millis + offsetMillis);
}

}  // namespace

void ModelClock::Install(Source source) {
    Installed() = source;
}

int64_t ModelClock::NowMillis() {
    const auto read = Installed().nowMillis;
    return read ? read() : MachineNowMillis();
}

runtime::DateTime ModelClock::LocalNow() {
    const auto read = Installed().localNow;
    return read ? read() : MachineLocalNow();
}

}  // namespace arpg::model
