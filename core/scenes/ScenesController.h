#pragma once
// Loads scenes asynchronously by file name and reports when they are in.
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace Tenvar::Commons {

class ScenesController : public Rv::Component {
public:
    using CompleteCallback = std::function<void(bool)>;

    /// Single mode replaces every scene but the persistent one; additive keeps them. Asking while
    /// a load runs is refused (warning, callback false): one load at a time.
    void LoadScene(const std::string& sceneName, bool additive, CompleteCallback completeCallback);
    [[nodiscard]] bool IsSceneLoaded(std::string_view sceneName) const;

    [[nodiscard]] bool IsLoading() const noexcept { return _isLoading; }
    [[nodiscard]] const std::string& CurrentMainScene() const noexcept { return _currentMainScene; }

    Rv::Event<> onSceneUnload;

private:
    Rv::Routine LoadRoutine(std::string sceneName, bool additive, CompleteCallback completeCallback);

    bool _isLoading = false;
    std::string _currentMainScene;
};

}  // namespace Tenvar::Commons
