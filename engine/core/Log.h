#pragma once
// The one log of the process. Sinks are replaceable so that tests can capture lines and assert
// the system's texts exactly.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Rv {

enum class LogLevel { Info, Warning, Error };

std::string_view ToString(LogLevel level) noexcept;

struct LogLine {
    LogLevel level = LogLevel::Info;
    std::string text;
    int64_t frame = 0;  ///< Time::FrameCount() when the line was written.
};

using LogSink = std::function<void(const LogLine&)>;

class Log {
public:
    /// Adds a sink; the returned id removes it again.
    static int AddSink(LogSink sink);
    static void RemoveSink(int id);
    static void Write(LogLevel level, std::string_view text);
};

/// Collects every line written while it lives; the usual way tests read the log.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    [[nodiscard]] const std::vector<LogLine>& Lines() const noexcept { return _lines; }
    [[nodiscard]] std::vector<std::string> Texts() const;
    [[nodiscard]] std::vector<std::string> Texts(LogLevel level) const;
    [[nodiscard]] bool Contains(std::string_view text) const;
    [[nodiscard]] int Count(std::string_view text) const;
    void Clear() noexcept { _lines.clear(); }

private:
    std::vector<LogLine> _lines;
    int _sink = 0;
};

namespace Debug {
void Log(std::string_view text);
void LogWarning(std::string_view text);
void LogError(std::string_view text);
}  // namespace Debug

}  // namespace Rv
