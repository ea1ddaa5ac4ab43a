#pragma once
// The loading view seen from the core: the common UI controller (a higher layer) registers itself
// here, and levels show and hide the view through it.
#include <functional>

#include "engine/core/Object.h"

namespace Tenvar {

class ILoadingViewHost {
public:
    virtual ~ILoadingViewHost() = default;
    /// `completeCallback` runs once the view is fully shown.
    virtual void ShowLoadingView(std::function<void()> completeCallback) = 0;
    virtual void HideLoadingView(std::function<void()> completeCallback) = 0;
    /// Tells the user that a scene could not be opened (the common dialog, localized).
    virtual void ShowSceneLoadFailed() = 0;
};

class LoadingScreen {
public:
    /// `owner` is the object whose life bounds the registration.
    static void Register(ILoadingViewHost& host, const Rv::Object& owner);
    static void Unregister(const ILoadingViewHost& host);
    /// The registered host, or nullptr when no common UI exists.
    [[nodiscard]] static ILoadingViewHost* Host() noexcept;
};

}  // namespace Tenvar
