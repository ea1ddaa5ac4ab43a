#pragma once
// The analytics service as the app uses it. Answers arrive later, on the main thread.
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace Tenvar {

/// The service's readiness.
enum class DependencyStatus : int32_t {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdating,
    UnavailableUpdaterequired,
    UnavailableOther,
};

std::string_view EnumName(DependencyStatus s) noexcept;

struct AnalyticsParameter {
    std::string name;
    std::variant<std::string, int64_t> value;
};

class IAnalyticsService {
public:
    virtual ~IAnalyticsService() = default;
    /// Checks (and where it can, fixes) what the service needs; `onResult` comes a frame or more later.
    virtual void CheckAndFixDependencies(std::function<void(DependencyStatus)> onResult) = 0;
    virtual void SetAnalyticsCollectionEnabled(bool enabled) = 0;
    virtual void LogEvent(std::string_view name) = 0;
    virtual void LogEvent(std::string_view name, std::string_view parameterName, int64_t value) = 0;
    virtual void LogEvent(std::string_view name, std::span<const AnalyticsParameter> parameters) = 0;
    /// The address of the service's data-privacy page, or the reason there is none.
    virtual void FetchDataPrivacyPage(std::function<void(std::string)> onSuccess,
                                      std::function<void(std::string)> onFailure) = 0;
    /// The name of the service's standard login event.
    [[nodiscard]] virtual std::string_view LoginEventName() const noexcept { return "login"; }
};

}  // namespace Tenvar
