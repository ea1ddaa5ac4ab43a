#include "app/runner/Runner.h"

#include <filesystem>
#include <optional>
#include <fstream>
#include <iostream>
#include <limits>
#include <map>
#include <sstream>

#include "app/runner/ArScriptActions.h"
#include "app/runner/QuizScriptActions.h"
#include "app/runner/Script.h"
#include "app/runner/SlideshowScriptActions.h"
#include "app/runner/TimelineScriptActions.h"
#include "app/runner/UiScriptActions.h"
#include "app/scenes/AppScenes.h"
#include "core/scenes/ScenesConfig.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Strings.h"
#include "engine/core/Time.h"
#include "engine/headless/HeadlessPlatform.h"
#include "engine/platform/Application.h"
#include "engine/render/ScreenCapture.h"
#include "engine/video/VideoPlayer.h"
#ifdef REDVALE_HAS_DESKTOP
#include "engine/desktop/DesktopPlatform.h"
#endif
#ifdef REDVALE_HAS_VIDEO_DECODER
#include "engine/desktop/video/DecodingVideoBackend.h"
#endif

namespace Redvale {
namespace {

constexpr double kDefaultSessionSeconds = 5.0;
constexpr double kScriptCapSeconds = 600.0;  // a script or --until that never ends still ends

std::string FormatLine(const Rv::LogLine& line, bool trace) {
    std::string out;
    if (trace) out = "[" + std::to_string(line.frame) + "] ";
    if (line.level != Rv::LogLevel::Info) out += std::string(Rv::ToString(line.level)) + ": ";
    return out + line.text;
}

// A name from the command line: a scene file name, or a SceneID name mapped through the table.
std::string ResolveSceneName(const std::string& name) {
    if (Rv::SceneManager::HasScene(name)) return name;
    for (const auto& c : ShippedScenesConfig()->Scenes())
        if (Rv::EnumText(c.sceneID) == name && Rv::SceneManager::HasScene(c.sceneFileName)) return c.sceneFileName;
    return {};
}

enum class Backend { Headless, Window, Auto };

// The video players' backend for one run; the one before comes back however the run ends.
class VideoBackendScope {
public:
    explicit VideoBackendScope(Rv::VideoPlayer::BackendFactory factory) noexcept
        : _previous(Rv::VideoPlayer::GetBackendFactory()) {
        Rv::VideoPlayer::SetBackendFactory(factory);
    }
    ~VideoBackendScope() { Rv::VideoPlayer::SetBackendFactory(_previous); }
    VideoBackendScope(const VideoBackendScope&) = delete;
    VideoBackendScope& operator=(const VideoBackendScope&) = delete;

private:
    Rv::VideoPlayer::BackendFactory _previous;
};

int RunWith(Backend backend, const Options& options, std::ostream& out, std::ostream& err) {
    RegisterUiScriptActions();
    RegisterArScriptActions();
    RegisterSlideshowScriptActions();
    RegisterQuizScriptActions();
    RegisterTimelineScriptActions();
    std::unique_ptr<Script> script;
    std::optional<std::string> scriptPath = options.script;
    const bool limitedRun = options.frames || options.seconds || options.until;
    bool headlessRun = backend == Backend::Headless;
#ifdef REDVALE_HAS_DESKTOP
    headlessRun = headlessRun || (backend == Backend::Auto && !Rv::DesktopPlatform::DisplayAvailable());
#else
    headlessRun = headlessRun || backend == Backend::Auto;
#endif
    if (!scriptPath && !limitedRun && headlessRun) {
        // The default headless session is the tour, when the source tree's scenarios are there.
        const auto tour = std::filesystem::path(options.contentDir).parent_path() / "scenarios" / "tour.json";
        std::error_code exists;
        if (std::filesystem::is_regular_file(tour, exists)) scriptPath = tour.string();
    }
    if (scriptPath) {
        std::ifstream in(*scriptPath);
        if (!in) {
            err << "redvale: cannot read script '" << *scriptPath << "'\n";
            return 2;
        }
        std::stringstream text;
        text << in.rdbuf();
        std::string error;
        script = Script::Parse(text.str(), error);
        if (!script) {
            err << "redvale: script '" << *scriptPath << "': " << error << "\n";
            return 2;
        }
    }

    RegisterAppScenes();
    std::string startScene = "Initialization";
    std::optional<std::string> wanted = options.scene;
    if (!wanted && script && !script->StartScene().empty()) wanted = script->StartScene();
    if (wanted) {
        startScene = ResolveSceneName(*wanted);
        if (startScene.empty()) {
            err << "redvale: no scene named '" << *wanted << "'\n";
            return 2;
        }
    }

    if (options.screenshotDir) {
        std::error_code made;
        std::filesystem::create_directories(*options.screenshotDir, made);
        if (made) {
            err << "redvale: cannot create screenshot folder '" << *options.screenshotDir << "': " << made.message() << "\n";
            return 2;
        }
    }

    std::filesystem::path dataDir = options.dataDir;
    if (options.tempData) dataDir = Rv::HeadlessPlatform::MakeTemporaryRoot("redvale-data");
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    if (ec) {
        err << "redvale: cannot create data folder '" << dataDir.string() << "': " << ec.message() << "\n";
        return 2;
    }

    Rv::Application::s = Rv::ApplicationState{};
    Rv::Application::s.persistentDataPath = dataDir.string();
    Rv::Application::s.temporaryCachePath = (dataDir / "cache").string();
    Rv::Application::s.contentPath = options.contentDir;
    if (options.language) {
        // The device's language as the platform names it; the app picks its own from that.
        static const std::map<std::string, std::string> kDeviceNames = {
            {"en", "English"}, {"zh", "Chinese"}, {"es", "Spanish"}, {"pt", "Portuguese"}, {"pl", "Polish"}};
        Rv::Application::s.systemLanguage = kDeviceNames.at(*options.language);
    }

    std::vector<Rv::LogLine> lines;
    const int sink = Rv::Log::AddSink([&](const Rv::LogLine& line) {
        lines.push_back(line);
        out << FormatLine(line, options.trace) << '\n';
    });

    int exitCode = 0;
    {
        Rv::HeadlessPlatform headless;
        Rv::IPlatform* platform = &headless;
        Rv::HeadlessPlatform* scripted = &headless;
#ifdef REDVALE_HAS_DESKTOP
        std::unique_ptr<Rv::DesktopPlatform> desktop;
        if (backend == Backend::Window || (backend == Backend::Auto && Rv::DesktopPlatform::DisplayAvailable())) {
            std::string problem;
            desktop = Rv::DesktopPlatform::Create(Rv::DesktopSettings{.fixedStep = options.fixedStep}, problem);
            if (!desktop && backend == Backend::Window) {
                err << "redvale: " << problem << "\n";
                Rv::Log::RemoveSink(sink);
                if (options.tempData) std::filesystem::remove_all(dataDir, ec);
                return 2;
            }
            if (!desktop) err << "redvale: " << problem << "; running headless\n";
        }
        if (desktop) {
            platform = desktop.get();
            scripted = &desktop->Scripted();
        }
        // In a window videos decode their pictures; headless runs keep time by the clock alone.
        // Set before the runtime makes any player, put back after the last one is gone.
        std::optional<VideoBackendScope> videoBackend;
#ifdef REDVALE_HAS_VIDEO_DECODER
        if (desktop) videoBackend.emplace(&Rv::MakeDecodingVideoBackend);
#endif
        const bool windowed = desktop != nullptr;
#else
        if (backend == Backend::Window) {
            err << "redvale: this build has no desktop backend (install SDL2 and epoxy: scripts/setup.sh)\n";
            Rv::Log::RemoveSink(sink);
            if (options.tempData) std::filesystem::remove_all(dataDir, ec);
            return 2;
        }
        const bool windowed = false;
#endif
        Rv::Runtime runtime(*platform);
        Rv::AudioMixer mixer(runtime);  // mixes for real; the window plays it, headless does not
        mixer.AddGroup("UI");
        mixer.AddGroup("Enviro");
#ifdef REDVALE_HAS_DESKTOP
        if (desktop) desktop->AttachMixer(&mixer);
#endif
        ScriptContext ctx{runtime, *scripted, lines, {}, options.screenshotDir.value_or(""), options.checkLayout};

        // Development start in another scene: the hub's scene first, without its initializer.
        Startup().runInitializer = startScene == "Initialization";
        runtime.LoadSceneNow("Initialization", Rv::LoadSceneMode::Single);
        if (startScene != "Initialization") runtime.LoadSceneNow(startScene, Rv::LoadSceneMode::Single);
        Startup().runInitializer = true;

        const bool limited = options.frames || options.seconds || options.until;
        // A window with nothing to stop it runs until it is closed.
        const double cap = limited || script ? kScriptCapSeconds
                           : windowed        ? std::numeric_limits<double>::infinity()
                                             : kDefaultSessionSeconds;
        size_t untilChecked = 0;
        for (long frame = 0;; ++frame) {
            if (options.frames && frame >= *options.frames) break;
            if (options.seconds && Rv::Time::UnscaledTime() + 1e-9 >= *options.seconds) break;
            if (script && !script->Tick(ctx)) {
                err << "redvale: " << ctx.failure << "\n";
                exitCode = 1;
                break;
            }
            if (script && script->Finished() && !limited) break;
            if (Rv::Time::UnscaledTime() >= cap) {
                if (options.until) {
                    err << "redvale: no log line containing \"" << *options.until << "\" within " << cap << " s\n";
                    exitCode = 1;
                } else if (script && !script->Finished()) {
                    err << "redvale: the script did not finish within " << cap << " s\n";
                    exitCode = 1;
                }
                break;
            }
            runtime.Frame();
            if (Rv::Application::IsQuitRequested()) break;
            if (options.until) {
                bool seen = false;
                for (; untilChecked < lines.size(); ++untilChecked)
                    seen = seen || lines[untilChecked].text.find(*options.until) != std::string::npos;
                if (seen) break;
            }
        }
        if (options.dumpUi) {
            DumpUi(out);
            DumpTimeline(out);
        }
        if (ctx.layoutProblems > 0 && exitCode == 0) {
            err << "redvale: " << ctx.layoutProblems << " layout problem(s) on the screenshots\n";
            exitCode = 1;
        }
        if (script && exitCode == 0 && !script->Finished() && limited) {
            err << "redvale: stopped before the script finished\n";
        }
        if (options.screenshot && !Rv::ScreenCapture::CaptureScreenshot(*options.screenshot)) {
            err << "redvale: cannot write the screenshot '" << *options.screenshot << "'\n";
            if (exitCode == 0) exitCode = 1;
        }
#ifdef REDVALE_HAS_DESKTOP
        if (desktop) desktop->AttachMixer(nullptr);
#endif
    }
    out << "redvale: ran " << Rv::Time::FrameCount() << " frames (" << Rv::FloatText(Rv::Time::UnscaledTime())
        << " s of app time)\n";
    Rv::Log::RemoveSink(sink);
    if (options.tempData) std::filesystem::remove_all(dataDir, ec);
    return exitCode;
}

}  // namespace

int RunHeadless(const Options& options, std::ostream& out, std::ostream& err) {
    return RunWith(Backend::Headless, options, out, err);
}

int Run(const Options& options, std::ostream& out, std::ostream& err) {
    const Backend backend = options.window ? Backend::Window : options.headless ? Backend::Headless : Backend::Auto;
    return RunWith(backend, options, out, err);
}

}  // namespace Redvale
