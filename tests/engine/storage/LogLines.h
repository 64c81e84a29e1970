#pragma once
// Collects what is written to the default logger while it exists, one "level: text" line each.

#include <spdlog/sinks/ostream_sink.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>

namespace Engine::Testing
{

/// Attaches an extra sink to spdlog's default logger and removes it again on destruction.
class LogLines
{
public:
    LogLines() : sink(std::make_shared<spdlog::sinks::ostream_sink_mt>(text))
    {
        sink->set_pattern("%l: %v");
        spdlog::default_logger()->sinks().push_back(sink);
    }
    ~LogLines()
    {
        auto& sinks = spdlog::default_logger()->sinks();
        sinks.erase(std::remove(sinks.begin(), sinks.end(), sink), sinks.end());
    }
    LogLines(const LogLines&) = delete;
    LogLines& operator=(const LogLines&) = delete;

    /// Everything logged so far.
    std::string Text() const { return text.str(); }

private:
    std::ostringstream text;
    std::shared_ptr<spdlog::sinks::ostream_sink_mt> sink;
};

} // namespace Engine::Testing
