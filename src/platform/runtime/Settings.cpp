/*
 * Keeps one JSON object for the whole process and answers lookups on it by dotted path. Loading
 * and merging share a parser that throws before the document is touched, so a bad text leaves the
 * old settings in force. The getters share one walk down the tree and fall back when the value is
 * absent or of another kind. Nothing here locks the document.
 */
#include "platform/runtime/Settings.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "platform/runtime/LoadError.h"

namespace arpg::runtime {

namespace {

using nlohmann::json;

json& Doc() {
    static json doc = json::object();
    return doc;
}

// Walks one object level per key: "advert.appId" looks up "advert", then continues at index 7 with
// "appId". Arrays are not entered, so "list.0" finds nothing. The pointer refers into the document
// and must not be kept across a change to it.
const json* Find(std::string_view path) {
    const json* node = &Doc();
    size_t start = 0;
    while (start <= path.size()) {
        const size_t dot = path.find('.', start);
        const std::string key(
            path.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start));
        if (!node->is_object()) return nullptr;
        auto it = node->find(key);
        if (it == node->end()) return nullptr;
        node = &*it;
        if (dot == std::string_view::npos) return node;
        start = dot + 1;
    }
    return nullptr;
}

json Parse(std::string_view text, std::string_view origin) {
    json parsed = json::parse(text, nullptr, false);
    if (parsed.is_discarded()) throw LoadError(fmt::format("{}: not valid JSON", origin));
    if (!parsed.is_object()) throw LoadError(fmt::format("{}: the settings must be a JSON object", origin));
    return parsed;
}

}  // namespace

void Settings::LoadText(std::string_view text, std::string_view origin) {
    Doc() = Parse(text, origin);
}

void Settings::MergeText(std::string_view text, std::string_view origin) {
    // Merge-patch rules apply: a null member removes the setting of that name, and an array
    // replaces the old one whole.
    Doc().merge_patch(Parse(text, origin));
}

void Settings::Set(std::string_view path, std::string_view value) {
    json parsed = json::parse(value, nullptr, false);
    // So 12 becomes a number and true a boolean, while 1.2.3 does not parse and stays a text.
    if (parsed.is_discarded()) parsed = std::string(value);
    json* node = &Doc();
    size_t start = 0;
    for (;;) {
        const size_t dot = path.find('.', start);
        const std::string key(
            path.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start));
        // Covers a level just created, which starts as null, and a plain value in the way: with
        // "a" at 5, setting "a.b" to 1 leaves {"a":{"b":1}}.
        if (!node->is_object()) *node = json::object();
        if (dot == std::string_view::npos) {
            (*node)[key] = std::move(parsed);
            return;
        }
        node = &(*node)[key];
        start = dot + 1;
    }
}

void Settings::Clear() {
    Doc() = json::object();
}

bool Settings::Has(std::string_view path) {
    return Find(path) != nullptr;
}

std::string Settings::GetText(std::string_view path, std::string_view fallback) {
    const json* v = Find(path);
    return v && v->is_string() ? v->get<std::string>() : std::string(fallback);
}

int64_t Settings::GetInt(std::string_view path, int64_t fallback) {
    const json* v = Find(path);
    // A number written as 3.0 is stored as floating point and gives the fallback here; GetNumber
    // takes both forms.
    return v && v->is_number_integer() ? v->get<int64_t>() : fallback;
}

double Settings::GetNumber(std::string_view path, double fallback) {
    const json* v = Find(path);
    return v && v->is_number() ? v->get<double>() : fallback;
}

bool Settings::GetBool(std::string_view path, bool fallback) {
    const json* v = Find(path);
    return v && v->is_boolean() ? v->get<bool>() : fallback;
}

std::string Settings::GetJson(std::string_view path) {
    const json* v = Find(path);
    return v ? v->dump() : "null";
}

std::string Settings::Dump() {
    return Doc().dump(2);
}

}  // namespace arpg::runtime
