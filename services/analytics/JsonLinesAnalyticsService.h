#pragma once
// The default analytics service: each event becomes one JSON line {"event": name, "params": {...}}
// appended to a file (parameters in the order sent). Its answers come at the start of the next
// frame, as a remote service's would, never inside the asking call.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "services/analytics/IAnalyticsService.h"

namespace Tenvar {

class JsonLinesAnalyticsService final : public IAnalyticsService, public Rv::IFrameSystem {
public:
    /// `privacyPageUrl` is a setting; empty means the service has no such page.
    explicit JsonLinesAnalyticsService(std::filesystem::path file,
                                       DependencyStatus status = DependencyStatus::Available,
                                       std::string privacyPageUrl = {});
    ~JsonLinesAnalyticsService() override;
    JsonLinesAnalyticsService(const JsonLinesAnalyticsService&) = delete;
    JsonLinesAnalyticsService& operator=(const JsonLinesAnalyticsService&) = delete;

    /// `<persistent data>/analytics.jsonl`
    [[nodiscard]] static std::filesystem::path DefaultFile();

    void CheckAndFixDependencies(std::function<void(DependencyStatus)> onResult) override;
    void SetAnalyticsCollectionEnabled(bool enabled) override { _collecting = enabled; }
    void LogEvent(std::string_view name) override;
    void LogEvent(std::string_view name, std::string_view parameterName, int64_t value) override;
    void LogEvent(std::string_view name, std::span<const AnalyticsParameter> parameters) override;
    void FetchDataPrivacyPage(std::function<void(std::string)> onSuccess,
                              std::function<void(std::string)> onFailure) override;

    [[nodiscard]] const std::filesystem::path& File() const noexcept { return _file; }
    [[nodiscard]] bool IsCollecting() const noexcept { return _collecting; }

    void OnInputPhase() override;

private:
    void Append(std::string_view name, std::span<const AnalyticsParameter> parameters);

    std::filesystem::path _file;
    DependencyStatus _status;
    std::string _privacyPageUrl;
    bool _collecting = false;
    bool _writeFailed = false;
    long _lostLines = 0;  ///< lines lost since writing last failed
    Rv::Runtime* _runtime;
    std::vector<std::function<void()>> _answers;  // delivered next frame
};

}  // namespace Tenvar
