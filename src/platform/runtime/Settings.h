#pragma once
// The client configuration: one JSON document of settings (servers, ids and keys
// of the local SDKs) loaded by the program at start, with defaults, and read by
// the subsystems by dotted path ("advert.appId"). Main thread; set before the
// first frame.

#include <cstdint>
#include <string>
#include <string_view>

namespace arpg::runtime {

class Settings {
public:
    // Replaces the whole document with `json` (an object). Throws LoadError
    // naming `origin` when the text is not a JSON object.
    static void LoadText(std::string_view json, std::string_view origin);
    // Merges an object into the document: its members replace those of the same
    // path, other settings stay.
    static void MergeText(std::string_view json, std::string_view origin);
    // Sets one value by path; `value` is read as JSON when it parses, else as a text.
    static void Set(std::string_view path, std::string_view value);
    static void Clear();

    [[nodiscard]] static bool Has(std::string_view path);
    // The setting at `path`, or `fallback` when absent or of another kind.
    [[nodiscard]] static std::string GetText(std::string_view path, std::string_view fallback = "");
    [[nodiscard]] static int64_t GetInt(std::string_view path, int64_t fallback = 0);
    [[nodiscard]] static double GetNumber(std::string_view path, double fallback = 0.0);
    [[nodiscard]] static bool GetBool(std::string_view path, bool fallback = false);
    // The value at `path` as JSON text ("null" when absent), for lists and objects.
    [[nodiscard]] static std::string GetJson(std::string_view path);
    // The whole document as indented JSON.
    [[nodiscard]] static std::string Dump();
};

}  // namespace arpg::runtime
