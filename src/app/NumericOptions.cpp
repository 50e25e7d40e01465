/*
 * Decides whether a text keeps the rule for its number and words the refusal when it does not. The
 * command line arrives through the validator that NumberCheck builds, the configuration through
 * CheckNumericSettings, and both end in CheckNumberText, so limits and wording stay the same. The
 * value read is dropped: callers learn only nullopt or the reason.
 */
#include "app/NumericOptions.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

#include "platform/runtime/LoadError.h"
#include "platform/runtime/Settings.h"

namespace arpg::app {

namespace {

struct SettingRule {
    std::string_view path;
    NumberRule rule;
};

// The settings read as numbers at start; others are read by their subsystems
// with their own fallbacks.
constexpr std::array kSettingRules{
    SettingRule{"run.frames", NumberRule::Count},        SettingRule{"run.seconds", NumberRule::Duration},
    SettingRule{"run.speed", NumberRule::Speed},         SettingRule{"run.seed", NumberRule::Seed},
    SettingRule{"run.stayInGame", NumberRule::Duration}, SettingRule{"net.loginPort", NumberRule::Port},
    SettingRule{"net.loginTestPort", NumberRule::Port},
};

// Picks both the parser for a text and the JSON type a setting must have, so a new fractional rule
// has to be named here.
bool Whole(NumberRule rule) {
    return rule != NumberRule::Duration && rule != NumberRule::Speed;
}

std::string_view Expected(NumberRule rule) {
    switch (rule) {
        case NumberRule::Count:
            return "a whole number, 0 or more";
        case NumberRule::Duration:
            return "a finite number of seconds, 0 or more";
        case NumberRule::Speed:
            return "a finite number, 0 or more";
        case NumberRule::Seed:
            return "a whole number from 0 to 18446744073709551615";
        case NumberRule::Port:
            return "a port number from 1 to 65535";
    }
    return "a number";
}

std::optional<std::string> Refuse(std::string_view text, NumberRule rule) {
    return fmt::format("{} is not {}", text, Expected(rule));
}

// Whole numbers are read as what they fit, signed first so "-5" is seen as a
// negative number rather than as text.
std::optional<std::string> CheckWhole(std::string_view text, NumberRule rule) {
    const char* first = text.data();
    const char* last = text.data() + text.size();
    int64_t signedValue = 0;
    // from_chars takes neither leading blanks nor a plus sign, and the test of `end` refuses
    // leftovers, as in "12abc" or "1.5".
    if (auto [end, ec] = std::from_chars(first, last, signedValue); ec == std::errc() && end == last) {
        if (signedValue < 0) return Refuse(text, rule);
        if (rule == NumberRule::Port && (signedValue < 1 || signedValue > 65535)) return Refuse(text, rule);
        return std::nullopt;
    }
    // Reached by text that is no whole number or does not fit int64. Only a seed gets the unsigned
    // reading: 9223372036854775808 passes as a seed and is refused as a count.
    if (rule != NumberRule::Seed || text.empty() || text.front() == '-') return Refuse(text, rule);
    uint64_t unsignedValue = 0;
    auto [end, ec] = std::from_chars(first, last, unsignedValue);
    if (ec != std::errc() || end != last) return Refuse(text, rule);
    return std::nullopt;
}

std::optional<std::string> CheckReal(std::string_view text, NumberRule rule) {
    double value = 0.0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars reads "nan" and "inf" without an error, and NaN is not below 0, so isfinite has
    // to catch them; "1e999" already fails as out of range.
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value) || value < 0.0) {
        return Refuse(text, rule);
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> CheckNumberText(std::string_view text, NumberRule rule) {
    if (text.empty()) return fmt::format("an empty value is not {}", Expected(rule));
    return Whole(rule) ? CheckWhole(text, rule) : CheckReal(text, rule);
}

CLI::Validator NumberCheck(NumberRule rule) {
    // CLI11 takes an empty string as acceptance and any other as the error text. The rule is
    // captured by value because the validator outlives this call.
    return CLI::Validator(
        [rule](std::string& text) {
            const auto error = CheckNumberText(text, rule);
            return error ? *error : std::string();
        },
        std::string(Expected(rule)));
}

void CheckNumericSettings() {
    for (const SettingRule& s : kSettingRules) {
        if (!runtime::Settings::Has(s.path)) continue;
        // With exceptions off, malformed JSON gives a discarded value, which is no number and so
        // ends in Refuse.
        const nlohmann::json value =
            nlohmann::json::parse(runtime::Settings::GetJson(s.path), nullptr, false);
        // A JSON number is checked by its own text; anything else (a text such as
        // "nan", a list) cannot be the number the setting needs.
        const bool number = Whole(s.rule) ? value.is_number_integer() : value.is_number();
        // The JSON type counts as well as the value: 60.0 for run.frames is a float and is
        // refused, though 60 passes.
        const std::optional<std::string> error =
            number ? CheckNumberText(value.dump(), s.rule) : Refuse(value.dump(), s.rule);
        // The first setting that breaks its rule ends the check; later ones are not reported.
        if (error) throw runtime::LoadError(fmt::format("setting {}: {}", s.path, *error));
    }
}

}  // namespace arpg::app
