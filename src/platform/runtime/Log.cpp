/*
 * Sends finished messages to one shared stderr logger. The header's templates format the text
 * before WriteLog runs, so a message below the set level still costs its formatting.
 */
#include "platform/runtime/Log.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

namespace arpg::runtime {

namespace {

spdlog::logger& Logger() {
    // Created on first use so logging works before main() has wired anything.
    static std::shared_ptr<spdlog::logger> logger = [] {
        auto l = spdlog::stderr_color_mt("arpg");
        l->set_pattern("[%H:%M:%S.%e] [%^%l%$] %v");
        return l;
    }();
    return *logger;
}

}  // namespace

void WriteLog(LogLevel level, std::string_view text) {
    switch (level) {
        case LogLevel::Debug:
            // The text is passed as an argument, so braces inside it are printed and not parsed as
            // a pattern.
            Logger().debug("{}", text);
            break;
        case LogLevel::Info:
            Logger().info("{}", text);
            break;
        case LogLevel::Warn:
            Logger().warn("{}", text);
            break;
        case LogLevel::Error:
            Logger().error("{}", text);
            break;
    }
}

void SetLogLevel(LogLevel level) {
    // Indexed by the enum's value, so the order must match LogLevel.
    static constexpr spdlog::level::level_enum kMap[] = {spdlog::level::debug, spdlog::level::info,
                                                         spdlog::level::warn, spdlog::level::err};
    Logger().set_level(kMap[static_cast<int>(level)]);
}

}  // namespace arpg::runtime
