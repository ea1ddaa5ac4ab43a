#pragma once
// An AR scene as the app builds one: the hub (analytics with a page name, save, global input), an
// AR session, the rig with its managers and the scene manager, the ground, marker and content,
// and the AR level. Tests set the scene manager's fields through `configure` before any hook.
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "ar/ARLevelController.h"
#include "ar/ARSceneManager.h"
#include "core/save/RedvaleSaveManager.h"
#include "engine/ar/ARRig.h"
#include "engine/ar/ARTypes.h"
#include "services/analytics/AnalyticsController.h"
#include "tests/support/UiFixture.h"

namespace Tenvar::Testing {

/// Ready at once; remembers the names of the events it was sent.
class RecordingAnalyticsService final : public IAnalyticsService {
public:
    std::vector<std::string>* sent = nullptr;
    void CheckAndFixDependencies(std::function<void(DependencyStatus)> onResult) override {
        onResult(DependencyStatus::Available);
    }
    void SetAnalyticsCollectionEnabled(bool) override {}
    void LogEvent(std::string_view name) override { sent->emplace_back(name); }
    void LogEvent(std::string_view name, std::string_view, int64_t) override { sent->emplace_back(name); }
    void LogEvent(std::string_view name, std::span<const AnalyticsParameter>) override { sent->emplace_back(name); }
    void FetchDataPrivacyPage(std::function<void(std::string)>, std::function<void(std::string)>) override {}
};

class ARFixture : public Rv::Testing::UiFixture {
protected:
    static constexpr int kGroundLayer = 8;

    ARFixture();

    /// Builds the AR scene; `withSceneManager` false gives a level without placement.
    void Build(const std::function<void(ARSceneManager&)>& configure = nullptr, bool withSceneManager = true);
    /// Enables the scene manager with raycasting, as the AR screens do when placement starts.
    void StartPlacement();
    /// Runs frames until the device has found the room's planes.
    void Scan();
    /// Events the page analytics sent, by name, in order.
    [[nodiscard]] int Sent(std::string_view name) const;
    [[nodiscard]] static Rv::Vector2 Centre();

    void Tap(int holdFrames);
    /// Two fingers: the first still at `a`, the second from `from` to `to` in one move.
    void TwoFingerMove(Rv::Vector2 a, Rv::Vector2 from, Rv::Vector2 to);

    std::vector<std::string> sent;    // analytics events that reached the service
    std::vector<std::string> relayed; // level events, in order
    std::string page = "apollo_11";
    bool infoToggle = false;
    Rv::Ref<ARLevelController> level;
    Rv::Ref<ARSceneManager> manager;
    Rv::Ref<Rv::ARRig> rig;
    Rv::Ref<Rv::GameObject> content, marker, markerValid, markerInvalid, ground;
    Rv::Ref<Engine::RedvaleSaveManager> save;
};

}  // namespace Tenvar::Testing
