#pragma once
// The persistent key/value preference store: int, float and text values by key,
// one SQLite file in the user data folder. Every write is committed in its own
// transaction, so a killed process loses nothing written before it died.
// A file that is locked or corrupt is reported once in the log and left
// untouched; reads then give the defaults (or what this run wrote, kept in
// memory), and nothing crashes. Main thread only.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace arpg::engine {

class Prefs {
public:
    static constexpr const char* kFileName = "prefs.sqlite";

    // Opens (or creates) <dataDir>/prefs.sqlite; closes the file open before.
    // The folder and the files (with the -wal and -shm beside) are made
    // owner-only: the prefs hold the device id. Until a folder is opened the
    // store lives in memory only.
    static void Open(const std::filesystem::path& dataDir);
    static void Close();
    // False while the store runs from memory (no folder, or a bad file).
    [[nodiscard]] static bool UsingFile();
    [[nodiscard]] static std::filesystem::path FilePath();

    // A key stored with another kind reads as the default.
    [[nodiscard]] static int32_t GetInt(std::string_view key, int32_t fallback = 0);
    [[nodiscard]] static float GetFloat(std::string_view key, float fallback = 0.0f);
    [[nodiscard]] static std::string GetText(std::string_view key, std::string_view fallback = "");
    static void SetInt(std::string_view key, int32_t value);
    static void SetFloat(std::string_view key, float value);
    static void SetText(std::string_view key, std::string_view value);
    [[nodiscard]] static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    // Writes are committed one by one already; kept for callers that ask.
    static void Save() {}
};

}  // namespace arpg::engine
