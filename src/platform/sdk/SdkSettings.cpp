/*
 * Builds settings structs for the local advert service and the store kit from values looked up by
 * dotted path in runtime::Settings. The local readers start from a default-constructed struct and
 * hand a field's current value back as its fallback, so those defaults live in the struct alone.
 * Integers and durations pass through two helpers that also replace out-of-range values by the
 * fallback.
 */
#include "platform/sdk/SdkSettings.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <limits>
#include <string>

#include "platform/runtime/Log.h"
#include "platform/runtime/Settings.h"

namespace arpg::sdk {

namespace {

using runtime::Settings;

// Checked as 64 bits before narrowing, so 3000000000 gives the fallback and a warning instead of a
// wrapped negative number.
int32_t Int32(std::string_view path, int32_t fallback) {
    const int64_t v = Settings::GetInt(path, fallback);
    if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) {
        runtime::LogWarn("settings: {} is out of range; using {}", path, fallback);
        return fallback;
    }
    return int32_t(v);
}

// Zero is accepted; negative values and values from 1000000 up give the fallback without a
// warning. NaN fails the comparisons and gives it too.
float Seconds(std::string_view path, float fallback) {
    const double v = Settings::GetNumber(path, fallback);
    return v >= 0.0 && v < 1e6 ? float(v) : fallback;
}

}  // namespace

LocalAdvertSettings LocalAdvertSettingsFromConfig() {
    LocalAdvertSettings s;
    s.loadSeconds = Seconds("advert.local.loadSeconds", s.loadSeconds);
    s.playSeconds = Seconds("advert.local.playSeconds", s.playSeconds);
    s.failingLoads = Int32("advert.local.failingLoads", s.failingLoads);
    s.loadFailCode = Int32("advert.local.loadFailCode", s.loadFailCode);
    s.loadFailMessage = Settings::GetText("advert.local.loadFailMessage", s.loadFailMessage);
    s.failPlays = Settings::GetBool("advert.local.failPlays", s.failPlays);
    s.playFailCode = Int32("advert.local.playFailCode", s.playFailCode);
    s.playFailMessage = Settings::GetText("advert.local.playFailMessage", s.playFailMessage);
    s.watchToEnd = Settings::GetBool("advert.local.watchToEnd", s.watchToEnd);
    s.answerLoads = Settings::GetBool("advert.local.answerLoads", s.answerLoads);
    s.adSourceId = Settings::GetText("advert.local.adSourceId", s.adSourceId);
    s.rewardName = Settings::GetText("advert.local.rewardName", s.rewardName);
    s.rewardAmount = Int32("advert.local.rewardAmount", s.rewardAmount);
    return s;
}

StoreKitConfig StoreKitConfigFromConfig() {
    StoreKitConfig c;
    // StoreKit::Configure refuses a config whose id or token is empty.
    c.clientId = Settings::GetText("storeKit.clientId");
    c.clientToken = Settings::GetText("storeKit.clientToken");
    c.serviceAddress = Settings::GetText("storeKit.serviceAddress");
    c.region = Settings::GetText("storeKit.region", "mainland-china");
    return c;
}

LocalStoreKitSettings LocalStoreKitSettingsFromConfig(const std::filesystem::path& userDataFolder) {
    LocalStoreKitSettings s;
    s.userDataFolder = userDataFolder;
    s.nickname = Settings::GetText("storeKit.local.nickname", s.nickname);
    s.answerSeconds = Seconds("storeKit.local.answerSeconds", s.answerSeconds);
    s.loginErrorCode = Int32("storeKit.local.loginErrorCode", s.loginErrorCode);
    s.loginErrorMessage = Settings::GetText("storeKit.local.loginErrorMessage", s.loginErrorMessage);
    s.updateAvailable = Settings::GetBool("storeKit.local.updateAvailable", s.updateAvailable);
    if (Settings::Has("storeKit.local.antiAddiction")) {
        // With exceptions turned off, malformed text parses to a discarded value, which is not an
        // array and so ends in the warning below.
        const auto list =
            nlohmann::json::parse(Settings::GetJson("storeKit.local.antiAddiction"), nullptr, false);
        std::vector<StoreKitError> answers;
        if (list.is_array()) {
            for (const auto& item : list) {
                // A bad entry is skipped and the rest keep their order: [{"code": 1030}, {"code":
                // "500"}] leaves one answer, 1030 with an empty message.
                if (!item.is_object() || !item.contains("code") || !item["code"].is_number_integer())
                    continue;
                const int64_t code = item["code"].get<int64_t>();
                if (code < std::numeric_limits<int32_t>::min() || code > std::numeric_limits<int32_t>::max())
                    continue;
                // Fetched as json because value() with a string default would throw on a message
                // of another type; such a message becomes empty text.
                const auto message = item.value("message", nlohmann::json(""));
                answers.push_back({int32_t(code), message.is_string() ? message.get<std::string>() : ""});
            }
        }
        if (answers.empty()) {
            runtime::LogWarn(
                "settings: storeKit.local.antiAddiction holds no {{code, message}} entry; "
                "every check lets the user play");
        } else {
            s.antiAddictionAnswers = std::move(answers);
        }
    }
    return s;
}

}  // namespace arpg::sdk
