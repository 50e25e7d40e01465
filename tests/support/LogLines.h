#pragma once
// Captures what the client's logger writes while it lives, so a test can tell that a
// refusal was logged. Main thread.

#include <spdlog/sinks/ringbuffer_sink.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>

#include "platform/runtime/Log.h"

namespace arpg::support {

class LogLines {
public:
    LogLines() {
        runtime::LogDebug("log capture starts");  // the logger exists from here on
        logger_ = spdlog::get("arpg");
        if (logger_) logger_->sinks().push_back(sink_);
    }
    ~LogLines() {
        if (logger_) std::erase(logger_->sinks(), sink_);
    }
    LogLines(const LogLines&) = delete;
    LogLines& operator=(const LogLines&) = delete;

    // A captured line holds `part`.
    [[nodiscard]] bool Has(std::string_view part) const {
        const auto lines = sink_->last_formatted();
        return std::any_of(lines.begin(), lines.end(),
                           [&](const std::string& line) { return line.find(part) != std::string::npos; });
    }
    // The captured lines, joined.
    [[nodiscard]] std::string Text() const {
        std::string all;
        for (const std::string& line : sink_->last_formatted())
            all += line;
        return all;
    }

private:
    std::shared_ptr<spdlog::sinks::ringbuffer_sink_mt> sink_ =
        std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(64);
    std::shared_ptr<spdlog::logger> logger_;
};

}  // namespace arpg::support
