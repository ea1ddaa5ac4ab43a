/*
 * Remembers the desktop window's rectangle in the data folder's settings file, and runs the
 * window's keys and title while the app is open. Loading and saving both go through ReadSettings,
 * which tells an absent file, a normal first run, from one that cannot be used. Loading turns any
 * doubt into nullopt, so the caller gets either four checked numbers or none. Update() is separate
 * from the file: it polls the keys on each call, but rebuilds the title only when the active
 * scene's name changes.
 */
#include "app/runner/WindowSession.h"

#include <exception>

#include <nlohmann/json.hpp>

#include "core/app/AppManager.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Strings.h"
#include "engine/input/Input.h"
#include "engine/storage/Storage.h"
#include "services/content/ContentManager.h"
#include "services/localization/ZarodoRirodozozevoDaduvur.h"

namespace Redvale {
namespace {

using nlohmann::json;

constexpr std::string_view kAppTitle = "Redvale";
// The settings file is small; anything larger is not ours.
constexpr size_t kMaxSettingsBytes = size_t{64} << 10;
// A size beyond these is a damaged file, not a window someone had.
constexpr int kMinSide = 100;
constexpr int kMaxSide = 16384;
constexpr int kMaxOffset = 100000;

// The settings object; `sound` false when the file is there but cannot serve (already said).
json ReadSettings(const std::filesystem::path& file, bool& sound) {
    // An absent file leaves this true: an empty object is a proper starting point, so a first run
    // gets no warning and a save simply creates the file.
    sound = true;
    const Rv::TextResult text = Rv::Storage::ReadAllText(file, kMaxSettingsBytes);
    if (!text) {
        if (text.notFound) return json::object();
        Rv::Debug::LogWarning(Rv::Str("[Window] ", text.error, "; the window opens at its default size"));
        sound = false;
        return json::object();
    }
    // Two failures meet at the warning below: text that is not JSON throws, and valid JSON of
    // another kind, such as `[1, 2]`, parses but is not returned.
    try {
        json parsed = json::parse(*text.text);
        if (parsed.is_object()) return parsed;
    } catch (const std::exception&) {
    }
    Rv::Debug::LogWarning(
        Rv::Str("[Window] ", file.string(), " is not a settings object; the window opens at its default size"));
    sound = false;
    return json::object();
}

bool IsHubScene(std::string_view name) { return name == "Initialization" || name == "MainMenu"; }

}  // namespace

std::optional<Rv::WindowPlacement> LoadWindowPlacement(const std::filesystem::path& dataDir) {
    const std::filesystem::path file = dataDir / kSettingsFileName;
    bool sound = true;
    const json settings = ReadSettings(file, sound);
    if (!sound) return std::nullopt;
    const auto window = settings.find("window");
    if (window == settings.end()) {
        Rv::Debug::Log("[Window] no window remembered yet; it opens at its default size");
        return std::nullopt;
    }
    // Reads one integer field within inclusive bounds. A value written as 800.0 or "800" is
    // refused, as is a missing one. The range is checked in long long before narrowing, so
    // 5000000000 is rejected instead of wrapping to some plausible int.
    auto number = [&](const char* name, int low, int high) -> std::optional<int> {
        if (!window->is_object()) return std::nullopt;
        const auto found = window->find(name);
        if (found == window->end() || !found->is_number_integer()) return std::nullopt;
        const auto value = found->get<long long>();
        if (value < low || value > high) return std::nullopt;
        return static_cast<int>(value);
    };
    // Offsets may be negative, since a desktop can extend left of or above its origin: x = -1920
    // passes, while a width of 99 does not.
    const auto x = number("x", -kMaxOffset, kMaxOffset), y = number("y", -kMaxOffset, kMaxOffset);
    const auto width = number("width", kMinSide, kMaxSide), height = number("height", kMinSide, kMaxSide);
    // One bad field discards all four, so a remembered position is never paired with a made-up
    // size.
    if (!x || !y || !width || !height) {
        Rv::Debug::LogWarning(Rv::Str("[Window] the window remembered in ", file.string(),
                                      " is damaged; the window opens at its default size"));
        return std::nullopt;
    }
    return Rv::WindowPlacement{*x, *y, *width, *height};
}

bool SaveWindowPlacement(const std::filesystem::path& dataDir, const Rv::WindowPlacement& placement) {
    const std::filesystem::path file = dataDir / kSettingsFileName;
    bool sound = true;
    json settings = ReadSettings(file, sound);  // a damaged file is replaced, not kept
    // Replaces the "window" entry alone; other keys read from a sound file are written back with
    // it.
    settings["window"] = {{"x", placement.x}, {"y", placement.y}, {"width", placement.width}, {"height", placement.height}};
    std::string problem;
    if (Rv::Storage::WriteAllTextAtomic(file, settings.dump(2) + "\n", &problem)) return true;
    Rv::Debug::LogWarning(Rv::Str("[Window] cannot remember the window: ", problem));
    return false;
}

// The name falls back in steps: the localized page name if a page with a scene is current and
// localization is up, otherwise the scene's own name. "Portal" without a page gives "Redvale -
// Portal".
std::string WindowTitle(std::string_view sceneName) {
    if (sceneName.empty() || IsHubScene(sceneName)) return std::string(kAppTitle);
    std::string experience(sceneName);
    const auto* content = Tenvar::Engine::AppManager::Content();
    const auto* localization = Tenvar::Engine::AppManager::Localization();
    const Tenvar::CMSPage* page = content ? content->CurrentPage() : nullptr;
    if (page && page->sceneID != Tenvar::SceneID::None && localization) experience = localization->GetPageName(page->id);
    return Rv::Str(kAppTitle, " - ", experience);
}

void WindowConveniences::Update() {
    using Rv::Input;
    using Rv::KeyCode;
    if (Input::GetKeyDown(KeyCode::F11)) _window.SetFullscreen(!_window.Fullscreen());
    // Ctrl+M is a developer key of the levels; M alone mutes.
    const bool control = Input::GetKey(KeyCode::LeftControl) || Input::GetKey(KeyCode::RightControl);
    if (Input::GetKeyDown(KeyCode::M) && !control) {
        _window.SetMuted(!_window.Muted());
        Rv::Debug::Log(_window.Muted() ? "[Window] sound off" : "[Window] sound on");
    }
    const Rv::Scene* scene = Rv::SceneManager::GetActiveScene();
    const std::string_view name = scene ? std::string_view(scene->Name()) : std::string_view();
    // The flag matters on the first call: with no active scene the name is empty, equal to the
    // initial _sceneShown, and the title would otherwise not be set.
    if (_titled && name == _sceneShown) return;
    // Kept as a copy, because `name` only views text owned by a scene that may be gone by the next
    // call.
    _sceneShown.assign(name);
    _titled = true;
    _window.SetTitle(WindowTitle(name));
}

}  // namespace Redvale
