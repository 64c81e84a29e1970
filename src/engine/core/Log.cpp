/*
 * Sets up spdlog's default logger and lets a capture object copy its output into memory. InitLog
 * installs the logger once; a LogCapture adds its own sink to whatever logger is the default at
 * that moment, and its destructor takes that sink out of the current default. The first InitLog
 * call must therefore come before a capture, or the capture stays on the replaced logger.
 */
#include "engine/core/Log.h"

#include <spdlog/sinks/base_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <algorithm>

namespace Engine
{

void InitLog(bool verbose)
{
    static std::once_flag once;
    std::call_once(once,
                   []
                   {
                       auto console = std::make_shared<spdlog::sinks::stderr_color_sink_mt>();
                       auto logger = std::make_shared<spdlog::logger>("engine", console);
                       logger->set_pattern("[%H:%M:%S.%e] [%l] %v");
                       spdlog::set_default_logger(logger);
                   });
    // Outside the once block, so a later call can still change the level.
    spdlog::set_level(verbose ? spdlog::level::debug : spdlog::level::info);
}

struct LogCapture::Sink : spdlog::sinks::base_sink<std::mutex>
{
    std::mutex linesMutex;
    std::vector<std::string> lines;

protected:
    void sink_it_(const spdlog::details::log_msg& msg) override
    {
        const char* level = msg.level == spdlog::level::err        ? "error"
                            : msg.level == spdlog::level::warn     ? "warning"
                            : msg.level == spdlog::level::critical ? "error"
                                                                   : "info";
        // The mutex of base_sink covers logging calls only; this one also guards against Lines and
        // Clear, which read or empty the list directly.
        std::lock_guard lock(linesMutex);
        lines.push_back(std::string(level) + ": " + std::string(msg.payload.data(), msg.payload.size()));
    }
    void flush_() override {}
};

LogCapture::LogCapture() : sink(std::make_shared<Sink>())
{
    spdlog::default_logger()->sinks().push_back(sink);
}

LogCapture::~LogCapture()
{
    auto& sinks = spdlog::default_logger()->sinks();
    sinks.erase(std::remove(sinks.begin(), sinks.end(), sink), sinks.end());
}

std::vector<std::string> LogCapture::Lines() const
{
    std::lock_guard lock(sink->linesMutex);
    return sink->lines;
}

bool LogCapture::Contains(const std::string& text) const
{
    for (const auto& line : Lines())
    {
        if (line.find(text) != std::string::npos)
        {
            return true;
        }
    }
    return false;
}

void LogCapture::Clear()
{
    std::lock_guard lock(sink->linesMutex);
    sink->lines.clear();
}

} // namespace Engine
