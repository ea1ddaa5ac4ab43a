/*
 * Writes events as lines of JSON and answers questions through a queue. The constructor registers
 * with the current runtime, whose input phase then delivers the queued answers, while the LogEvent
 * overloads all funnel into Append, which writes at once. Collection starts off, so events are
 * dropped until it is enabled. Write failures are counted and reported once when they start and
 * once when writing works again.
 */
#include "services/analytics/JsonLinesAnalyticsService.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/storage/Storage.h"
#include "engine/platform/Application.h"

namespace Tenvar {

JsonLinesAnalyticsService::JsonLinesAnalyticsService(std::filesystem::path file, DependencyStatus status,
                                                     std::string privacyPageUrl)
    : _file(std::move(file)),
      _status(status),
      _privacyPageUrl(std::move(privacyPageUrl)),
      _runtime(Rv::Runtime::Current()) {
    if (_runtime) _runtime->AddSystem(*this);
}

JsonLinesAnalyticsService::~JsonLinesAnalyticsService() {
    // The stored pointer is used only while that runtime is still the current one; after a change
    // it may no longer point to a live object.
    if (_runtime && Rv::Runtime::Current() == _runtime) _runtime->RemoveSystem(*this);
}

std::filesystem::path JsonLinesAnalyticsService::DefaultFile() {
    return std::filesystem::path(Rv::Application::PersistentDataPath()) / "analytics.jsonl";
}

void JsonLinesAnalyticsService::CheckAndFixDependencies(std::function<void(DependencyStatus)> onResult) {
    if (!_runtime) Rv::Debug::LogWarning("[Analytics] no frame loop: the dependency check is never answered");
    // The status is copied when the question is asked, so the answer does not depend on later
    // state.
    _answers.push_back([onResult = std::move(onResult), status = _status] {
        if (onResult) onResult(status);
    });
}

void JsonLinesAnalyticsService::FetchDataPrivacyPage(std::function<void(std::string)> onSuccess,
                                                     std::function<void(std::string)> onFailure) {
    // The queue is a member, so answers still waiting are discarded together with the service they
    // capture.
    _answers.push_back([this, onSuccess = std::move(onSuccess), onFailure = std::move(onFailure)] {
        if (!_privacyPageUrl.empty()) {
            if (onSuccess) onSuccess(_privacyPageUrl);
        } else if (onFailure) {
            onFailure("no data-privacy page is configured");
        }
    });
}

void JsonLinesAnalyticsService::OnInputPhase() {
    if (_answers.empty()) return;
    // Answers asked for while these run wait for the next frame.
    std::vector<std::function<void()>> due;
    // Swapping first lets a callback ask again: its push_back goes to the emptied member and
    // cannot invalidate the loop's iterators.
    due.swap(_answers);
    for (auto& answer : due) answer();
}

void JsonLinesAnalyticsService::LogEvent(std::string_view name) {
    Append(name, {});
}

void JsonLinesAnalyticsService::LogEvent(std::string_view name, std::string_view parameterName,
                                         int64_t value) {
    const AnalyticsParameter p{std::string(parameterName), value};
    Append(name, std::span<const AnalyticsParameter>(&p, 1));
}

void JsonLinesAnalyticsService::LogEvent(std::string_view name,
                                         std::span<const AnalyticsParameter> parameters) {
    Append(name, parameters);
}

void JsonLinesAnalyticsService::Append(std::string_view name,
                                       std::span<const AnalyticsParameter> parameters) {
    // Events dropped here do not count as lost lines.
    if (!_collecting) return;
    // An explicit object makes an event without parameters write {} instead of null.
    nlohmann::ordered_json params = nlohmann::ordered_json::object();
    // Parameters are keyed by name, so a repeated name keeps its first position but takes the last
    // value.
    for (const AnalyticsParameter& p : parameters)
        std::visit([&](const auto& v) { params[p.name] = v; }, p.value);
    nlohmann::ordered_json line;
    line["event"] = std::string(name);
    line["params"] = std::move(params);
    // Replacement of invalid UTF-8 keeps one bad page name from throwing out of the logger.
    const std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + '\n';
    std::string error;
    if (Rv::Storage::AppendText(_file, text, &error)) {
        // After three failed writes, the next success reports 3 lost lines and resets the count,
        // so a later failure warns afresh.
        if (_writeFailed) {
            Rv::Debug::LogWarning(Rv::Str("[Analytics] writing again; ", _lostLines, " lines lost"));
            _writeFailed = false;
            _lostLines = 0;
        }
        return;
    }
    ++_lostLines;
    if (!_writeFailed) {
        _writeFailed = true;  // said once per run of failures; analytics must never flood the log
        Rv::Debug::LogWarning(Rv::Str("[Analytics] cannot write ", _file.string(), ": ", error));
    }
}

}  // namespace Tenvar
