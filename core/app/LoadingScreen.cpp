/*
 * Keeps one shared handle to the loading view's host; a later Register replaces the earlier one.
 */
#include "core/app/LoadingScreen.h"

namespace Tenvar {
namespace {
Rv::Ref<ILoadingViewHost> g_host;
}

void LoadingScreen::Register(ILoadingViewHost& host, const Rv::Object& owner) {
    g_host = Rv::Ref<ILoadingViewHost>(&host, owner);
}

void LoadingScreen::Unregister(const ILoadingViewHost& host) {
    // A host that was already replaced must not clear its successor's registration.
    if (g_host.Get() == &host) g_host.Reset();
}

ILoadingViewHost* LoadingScreen::Host() noexcept { return g_host.Get(); }

}  // namespace Tenvar
