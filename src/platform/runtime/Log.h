#pragma once
// The logging front: every subsystem writes through these; the sink is the
// engine's debug log (spdlog). Safe from any thread.

#include <fmt/format.h>

#include <string_view>

namespace arpg::runtime {

enum class LogLevel { Debug, Info, Warn, Error };

void WriteLog(LogLevel level, std::string_view text);
// Quiets everything below `level` (tests and benchmarks keep the output short).
void SetLogLevel(LogLevel level);

template <typename... Args>
void LogInfo(fmt::format_string<Args...> pattern, Args&&... args) {
    WriteLog(LogLevel::Info, fmt::format(pattern, std::forward<Args>(args)...));
}
template <typename... Args>
void LogWarn(fmt::format_string<Args...> pattern, Args&&... args) {
    WriteLog(LogLevel::Warn, fmt::format(pattern, std::forward<Args>(args)...));
}
template <typename... Args>
void LogError(fmt::format_string<Args...> pattern, Args&&... args) {
    WriteLog(LogLevel::Error, fmt::format(pattern, std::forward<Args>(args)...));
}
template <typename... Args>
void LogDebug(fmt::format_string<Args...> pattern, Args&&... args) {
    WriteLog(LogLevel::Debug, fmt::format(pattern, std::forward<Args>(args)...));
}

}  // namespace arpg::runtime
