#pragma once
// The engine's log: spdlog's default logger at information, warning and error, with the console as
// one sink. Tests attach a LogCapture to read what was written.

#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace Engine
{

/// Sets up the default logger once (console sink, "[time] [level] text" lines). Safe to call again.
void InitLog(bool verbose = false);

/// Collects the lines written to the log while it exists (attached to the default logger).
class LogCapture
{
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    /// The lines so far, as "level: text" (level is info, warning or error).
    std::vector<std::string> Lines() const;
    /// True when some line contains the text.
    bool Contains(const std::string& text) const;
    /// Forgets the lines so far.
    void Clear();

private:
    struct Sink;
    std::shared_ptr<Sink> sink;
};

} // namespace Engine
