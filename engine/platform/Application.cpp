/*
 * Keeps the application's settings in one static object and implements the operations on it that
 * need logic: opening web addresses and asking for permissions. Permission requests queue up and
 * are answered together, at once if an answer is preset and otherwise by a later call. Permissions
 * are kept as a list of refusals, so one that was never refused counts as granted. Nothing here
 * locks the shared state.
 */
#include "engine/platform/Application.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Strings.h"

namespace Rv {
ApplicationState Application::s;

bool Application::IsWebAddress(std::string_view url) noexcept {
    const bool web = url.starts_with("https://") || url.starts_with("http://");
    // The scheme test is case-sensitive, and an address of exactly 2048 bytes still passes.
    if (!web || url.size() > 2048) return false;
    return std::all_of(url.begin(), url.end(), [](char c) {
        // Where char is signed, bytes from 0x80 up would be negative and fail the test below; the
        // cast lets UTF-8 text through.
        const auto u = static_cast<unsigned char>(c);
        return u > 0x20 && u != 0x7f;
    });
}

void Application::OpenURL(std::string url) {
    if (!IsWebAddress(url)) {
        Debug::LogWarning(Str("[Application] not a web address, not opened: ", url.substr(0, 80)));
        return;
    }
    Debug::Log(Str("[Application] open URL ", url));
    s.openedUrls.push_back(url);
    if (s.urlOpener) s.urlOpener(url);
}

bool Application::HasUserAuthorization(std::string_view permission) {
    return std::find(s.deniedPermissions.begin(), s.deniedPermissions.end(), permission) == s.deniedPermissions.end();
}

void Application::RequestUserPermission(std::string_view permission, std::function<void(bool)> onAnswer) {
    s.pendingPermissionRequests.emplace_back(std::string(permission), std::move(onAnswer));
    // This answers the whole queue, not just the new request, so `onAnswer` can run before this
    // function returns.
    if (s.permissionRequestAnswer) AnswerPermissionRequests(*s.permissionRequestAnswer);
}

void Application::AnswerPermissionRequests(bool granted) {
    // Taken out first: an answer's callback may ask again.
    auto requests = std::move(s.pendingPermissionRequests);
    s.pendingPermissionRequests.clear();
    for (auto& [permission, onAnswer] : requests) {
        auto& denied = s.deniedPermissions;
        // The list is updated before the callback, so the callback already sees the new state. A
        // second refusal of the same permission adds no duplicate.
        if (granted)
            denied.erase(std::remove(denied.begin(), denied.end(), permission), denied.end());
        else if (HasUserAuthorization(permission))
            denied.push_back(permission);
        if (onAnswer) onAnswer(granted);
    }
}

std::string_view EnumName(RuntimePlatform p) noexcept {
    switch (p) {
        case RuntimePlatform::LinuxPlayer:
            return "LinuxPlayer";
        case RuntimePlatform::WindowsPlayer:
            return "WindowsPlayer";
        case RuntimePlatform::OSXPlayer:
            return "OSXPlayer";
        case RuntimePlatform::Android:
            return "Android";
        case RuntimePlatform::IPhonePlayer:
            return "IPhonePlayer";
    }
    // Reached only by a value outside the enumerators.
    return {};
}

std::string_view EnumName(ScreenOrientation o) noexcept {
    switch (o) {
        case ScreenOrientation::Portrait: return "Portrait";
        case ScreenOrientation::PortraitUpsideDown: return "PortraitUpsideDown";
        case ScreenOrientation::LandscapeLeft: return "LandscapeLeft";
        case ScreenOrientation::LandscapeRight: return "LandscapeRight";
        case ScreenOrientation::AutoRotation: return "AutoRotation";
    }
    return {};
}
}  // namespace Rv
