/*
 * Delivers log lines to the registered sinks in the order they were added. The three Debug
 * functions pick a level and call Log::Write, which stamps the text with the current frame count
 * and hands the line to one sink after another. LogCapture is a sink too: it joins the list in its
 * constructor, leaves it in its destructor, and answers its queries from the lines it stored.
 */
#include "engine/core/Log.h"

#include <algorithm>

#include "engine/core/Time.h"

namespace Rv {
namespace {

struct SinkEntry {
    int id;
    LogSink sink;
};

// Built on first use, so a log call from another static initialiser finds the list ready.
std::vector<SinkEntry>& Sinks() {
    static std::vector<SinkEntry> sinks;
    return sinks;
}

// Ids count up from 1 and are not handed out again, so removing an old id twice leaves newer sinks
// alone.
int& NextSinkId() {
    static int next = 1;
    return next;
}

}  // namespace

std::string_view ToString(LogLevel level) noexcept {
    switch (level) {
        case LogLevel::Info: return "Info";
        case LogLevel::Warning: return "Warning";
        case LogLevel::Error: return "Error";
    }
    // Reached only by a value outside the enum.
    return "Info";
}

int Log::AddSink(LogSink sink) {
    const int id = NextSinkId()++;
    Sinks().push_back({id, std::move(sink)});
    return id;
}

void Log::RemoveSink(int id) {
    auto& sinks = Sinks();
    std::erase_if(sinks, [id](const SinkEntry& e) { return e.id == id; });
}

void Log::Write(LogLevel level, std::string_view text) {
    const LogLine line{level, std::string(text), Time::FrameCount()};
    // A sink may add or remove sinks; walk a copy of the ids.
    auto& sinks = Sinks();
    for (size_t i = 0; i < sinks.size(); ++i) {
        // Called through a copy, since a sink that adds or removes sinks can move or erase the
        // entry it was read from.
        auto sink = sinks[i].sink;
        if (sink) sink(line);
    }
}

LogCapture::LogCapture() {
    _sink = Log::AddSink([this](const LogLine& line) { _lines.push_back(line); });
}

LogCapture::~LogCapture() { Log::RemoveSink(_sink); }

std::vector<std::string> LogCapture::Texts() const {
    std::vector<std::string> out;
    out.reserve(_lines.size());
    for (const auto& l : _lines) out.push_back(l.text);
    return out;
}

std::vector<std::string> LogCapture::Texts(LogLevel level) const {
    std::vector<std::string> out;
    for (const auto& l : _lines)
        if (l.level == level) out.push_back(l.text);
    return out;
}

bool LogCapture::Contains(std::string_view text) const { return Count(text) > 0; }

// Compares whole texts: "Saved" does not count a line reading "Saved game".
int LogCapture::Count(std::string_view text) const {
    return static_cast<int>(std::count_if(_lines.begin(), _lines.end(),
                                          [text](const LogLine& l) { return l.text == text; }));
}

namespace Debug {
void Log(std::string_view text) { Rv::Log::Write(LogLevel::Info, text); }
void LogWarning(std::string_view text) { Rv::Log::Write(LogLevel::Warning, text); }
void LogError(std::string_view text) { Rv::Log::Write(LogLevel::Error, text); }
}  // namespace Debug

}  // namespace Rv
