#include "app/runner/Runner.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <limits>
#include <map>
#include <optional>
#include <sstream>
#include <system_error>
#include <tuple>

#include <unistd.h>

#include "app/runner/ArScriptActions.h"
#include "app/runner/ExplorerScriptActions.h"
#include "app/runner/BackendModules.h"
#include "app/runner/QuizScriptActions.h"
#include "app/runner/RecordingScriptActions.h"
#include "app/runner/Script.h"
#include "app/runner/SessionRecorder.h"
#include "app/runner/SlideshowScriptActions.h"
#include "app/runner/TimelineScriptActions.h"
#include "app/runner/UiScriptActions.h"
#include "app/runner/WindowSession.h"
#include "app/scenes/AppScenes.h"
#include "core/app/AppManager.h"
#include "core/save/RedvaleSaveManager.h"
#include "core/scenes/ScenesConfig.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Strings.h"
#include "engine/core/Time.h"
#include "engine/headless/HeadlessPlatform.h"
#include "engine/math/Random.h"
#include "engine/platform/Application.h"
#include "engine/platform/WindowPlatform.h"
#include "engine/platform/ShareSheet.h"
#include "engine/render/ScreenCapture.h"
#include "engine/storage/Storage.h"
#include "engine/video/MP4Recorder.h"
#include "engine/video/VideoPlayer.h"
#include "services/content/ContentManager.h"
#include "services/localization/ZarodoRirodozozevoDaduvur.h"

namespace Redvale {
namespace {

constexpr double kDefaultSessionSeconds = 5.0;

// Why a folder given on the command line cannot serve, or "" when it can.
std::string FolderProblem(const std::string& folder, int access) {
    std::error_code ec;
    const auto status = std::filesystem::status(folder, ec);
    if (status.type() == std::filesystem::file_type::not_found) return "no such folder";
    if (ec) return ec.message();
    if (status.type() != std::filesystem::file_type::directory) return "not a folder";
    if (::access(folder.c_str(), access) != 0) return std::generic_category().message(errno);
    return {};
}

// The reason in a storage error ("Cannot read 'file': reason"), for lines that name the file already.
std::string ReasonOf(const std::string& error) {
    const size_t at = error.find("': ");
    return at == std::string::npos ? error : error.substr(at + 3);
}

std::string FormatLine(const Rv::LogLine& line, bool trace) {
    std::string out;
    if (trace) out = "[" + std::to_string(line.frame) + "] ";
    if (line.level != Rv::LogLevel::Info) out += std::string(Rv::ToString(line.level)) + ": ";
    return out + line.text;
}

void RegisterAllScriptActions() {
    RegisterUiScriptActions();
    RegisterArScriptActions();
    RegisterRecordingScriptActions();
    RegisterSlideshowScriptActions();
    RegisterQuizScriptActions();
    RegisterTimelineScriptActions();
    RegisterExplorerScriptActions();
}

// A name from the command line: a scene file name, or a SceneID name mapped through the table.
std::string ResolveSceneName(const std::string& name) {
    if (Rv::SceneManager::HasScene(name)) return name;
    for (const auto& c : ShippedScenesConfig()->Scenes())
        if (Rv::EnumText(c.sceneID) == name && Rv::SceneManager::HasScene(c.sceneFileName)) return c.sceneFileName;
    return {};
}

}  // namespace

void ListScenes(std::ostream& out) {
    RegisterAppScenes();
    for (const auto& c : DevelopmentScenesConfig()->Scenes()) {
        const bool built = Rv::SceneManager::HasScene(c.sceneFileName);
        const auto& shipped = ShippedScenesConfig()->Scenes();
        const bool development = std::none_of(shipped.begin(), shipped.end(),
                                              [&](const auto& s) { return s.sceneID == c.sceneID; });
        out << Rv::EnumText(c.sceneID) << ' ' << c.sceneFileName << ' ' << (built ? "built" : "not built")
            << (development ? " (development only)" : "") << '\n';
    }
}

namespace {

bool WillRunHeadless(Backend backend) {
#ifdef REDVALE_HAS_DESKTOP
    return backend == Backend::Headless || (backend == Backend::Auto && !Rv::DisplayAvailable());
#else
    return backend != Backend::Window;
#endif
}

// The script a session plays: the one asked for, else headless with no limit the tour, when it
// is there beside the content folder.
std::optional<std::string> ScriptToPlay(Backend backend, const Options& options, bool limited) {
    if (options.script || limited || !WillRunHeadless(backend)) return options.script;
    const auto tour = std::filesystem::path(options.contentDir).parent_path() / "scenarios" / "tour.json";
    std::error_code exists;
    if (std::filesystem::is_regular_file(tour, exists)) return tour.string();
    return std::nullopt;
}

std::unique_ptr<Script> ReadScript(const std::string& path, std::ostream& err) {
    // A regular file of bounded size: a FIFO must not hang the start, nor /dev/zero fill memory.
    const Rv::TextResult text = Rv::Storage::ReadAllText(path, Script::kMaxBytes);
    if (!text) {
        err << "redvale: cannot read script '" << path << "': " << ReasonOf(text.error) << "\n";
        return nullptr;
    }
    std::string error;
    std::unique_ptr<Script> script = Script::Parse(*text.text, error);
    if (!script) err << "redvale: script '" << path << "': " << error << "\n";
    return script;
}

/// The app's own folder under the system's temporary folder (photos to share live there).
std::filesystem::path AppTemporaryFolder() {
    std::error_code ec;
    std::filesystem::path base = std::filesystem::temp_directory_path(ec);
    if (ec) base = "/tmp";
    return base / ("redvale-" + std::to_string(::getuid()));
}

/// The screen recorder's encoder, its pacing and the share sheet for one run, put back after it.
class RecordingScope {
public:
    RecordingScope(bool reproducible, bool windowed, const std::optional<std::string>& shareDir) {
#ifdef REDVALE_HAS_MEDIA
        Rv::MP4Recorder::SetEncoderFactory(&MakeEncoderOnDemand);
#endif
        Rv::MP4Recorder::SetDeterministic(reproducible);
        if (shareDir) {
            Rv::ShareSheet::Set(std::make_shared<Rv::FolderShareSheet>(std::filesystem::path(*shareDir)));
        } else if (windowed) {
            const auto [pictures, videos] = Rv::FolderShareSheet::UserFolders();
            Rv::ShareSheet::Set(std::make_shared<Rv::FolderShareSheet>(pictures, videos));
        } else {
            Rv::ShareSheet::Set(std::make_shared<Rv::RecordingShareSheet>());
        }
    }
    ~RecordingScope() {
        Rv::MP4Recorder::SetEncoderFactory(nullptr);
        Rv::MP4Recorder::SetDeterministic(false);
        Rv::ShareSheet::Set(nullptr);
    }
    RecordingScope(const RecordingScope&) = delete;
    RecordingScope& operator=(const RecordingScope&) = delete;
};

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

// Whether the session's file writes wait for the disk; the setting before comes back after it.
class DurableWrites {
public:
    explicit DurableWrites(bool durable) noexcept : _previous(Rv::Storage::Durable()) {
        Rv::Storage::SetDurable(durable);
    }
    ~DurableWrites() { Rv::Storage::SetDurable(_previous); }
    DurableWrites(const DurableWrites&) = delete;
    DurableWrites& operator=(const DurableWrites&) = delete;

private:
    bool _previous;
};

// The log of one session: kept for the script's expectations and printed as it is written.
class SessionLog {
public:
    SessionLog(std::ostream& out, bool trace)
        : _sink(Rv::Log::AddSink([this, &out, trace](const Rv::LogLine& line) {
              _lines.push_back(line);
              out << FormatLine(line, trace) << '\n';
          })) {}
    ~SessionLog() { Rv::Log::RemoveSink(_sink); }
    SessionLog(const SessionLog&) = delete;
    SessionLog& operator=(const SessionLog&) = delete;

    [[nodiscard]] const std::vector<Rv::LogLine>& Lines() const noexcept { return _lines; }

private:
    std::vector<Rv::LogLine> _lines;
    int _sink;
};

// The backend a session plays on: the window when one is asked for or offered and it opens,
// else the headless one. Scripted input always goes through a headless platform's queue.
struct SessionPlatform {
    Rv::HeadlessPlatform headless;
    Rv::IPlatform* platform = &headless;
    Rv::HeadlessPlatform* scripted = &headless;
    std::unique_ptr<Rv::IWindowPlatform> desktop;
    // In a window videos decode their pictures; headless runs keep time by the clock alone. Set
    // before the runtime makes any player, put back after the last one is gone.
    std::optional<VideoBackendScope> videoBackend;

    [[nodiscard]] bool Windowed() const noexcept { return desktop != nullptr; }
};

// Opens the backend the plan asks for; false (after saying why) when `--window` cannot be had.
bool OpenPlatform(const SessionPlan& plan, const Options& options, [[maybe_unused]] SessionPlatform& opened, std::ostream& err) {
    const Backend backend = plan.backend;
#ifdef REDVALE_HAS_DESKTOP
    if (backend == Backend::Window || (backend == Backend::Auto && Rv::DisplayAvailable())) {
        std::string problem;
        Rv::WindowSettings settings{.fixedStep = options.fixedStep};
        // A size asked for on the command line is this run's; else the window as it was last time.
        if (options.windowSize)
            std::tie(settings.width, settings.height) = *options.windowSize;
        else
            settings.placement = LoadWindowPlacement(plan.dataDir);
        if (const Rv::WindowBackendModule* window = WindowBackend(problem))
            opened.desktop = window->open(settings, problem);
        else
            problem = "cannot load the window backend: " + problem;
        if (!opened.desktop && backend == Backend::Window) {
            err << "redvale: " << problem << "\n";
            return false;
        }
        if (!opened.desktop) err << "redvale: " << problem << "; running headless\n";
    }
    if (opened.desktop) {
        opened.platform = opened.desktop.get();
        opened.scripted = &opened.desktop->Scripted();
#ifdef REDVALE_HAS_MEDIA
        opened.videoBackend.emplace(&MakeDecoderOnDemand);
#endif
    }
    return true;
#else
    (void)options;
    (void)plan;
    if (backend == Backend::Window) {
        err << "redvale: this build has no desktop backend (install SDL2 and epoxy: scripts/setup.sh)\n";
        return false;
    }
    return true;
#endif
}

// The frames of a session, until a limit, the script's end or a failure; the exit code.
// The tutorials and tips that show once per install count as seen, once the hub has its save and
// catalogue; false until then.
bool MarkOnceScreensSeen() {
    auto* save = Tenvar::Engine::AppManager::Save();
    const auto* content = Tenvar::Engine::AppManager::Content();
    if (!save || !content) return false;
    for (const int id : content->TutorialIDs()) {
        if (!save->IsTutorialAutoLaunchComplete(id)) save->SaveTutorialAutoLaunchComplete(id);
        if (!save->IsTipAutoLaunchComplete(id)) save->SaveTipAutoLaunchComplete(id);
    }
    return true;
}

int PlayFrames(SessionPlan& plan, const Options& options, Rv::Runtime& runtime, ScriptContext& ctx,
               WindowConveniences* window, std::ostream& err) {
    const bool windowed = window != nullptr;
    Script* script = plan.script.get();
    // --frames and --seconds end a run where they say; a script or --until that never ends stops
    // at --max-seconds, with a line saying so; a window with nothing to stop it runs until it is
    // closed.
    // A recording ends where the run it records did: its last step is timed by frame.
    const bool recording = script && script->Recording();
    const double cap = options.frames || options.seconds || (recording && !options.until)
                           ? std::numeric_limits<double>::infinity()
                       : options.until || script         ? options.maxSeconds
                       : windowed                        ? std::numeric_limits<double>::infinity()
                                                         : kDefaultSessionSeconds;
    size_t untilChecked = 0;
    bool onceScreensSettled = !script || script->FirstStart();
    for (long frame = 0;; ++frame) {
        if (!onceScreensSettled) onceScreensSettled = MarkOnceScreensSeen();
        if (options.frames && frame >= *options.frames) break;
        if (options.seconds && Rv::Time::UnscaledTime() + 1e-9 >= *options.seconds) break;
        if (script && !script->Tick(ctx)) {
            err << "redvale: " << ctx.failure << "\n";
            return 1;
        }
        if (script && script->Finished() && !plan.limited) break;
        if (Rv::Time::UnscaledTime() >= cap) {
            if (options.until) {
                err << "redvale: no log line containing \"" << *options.until << "\" within " << cap << " s\n";
                return 1;
            }
            if (script && !script->Finished()) {
                err << "redvale: the script did not finish within " << cap << " s\n";
                return 1;
            }
            break;
        }
        runtime.Frame();
        if (window) window->Update();
        if (Rv::Application::IsQuitRequested()) break;
        if (options.until) {
            bool seen = false;
            for (; untilChecked < ctx.log.size(); ++untilChecked)
                seen = seen || ctx.log[untilChecked].text.find(*options.until) != std::string::npos;
            if (seen) break;
        }
    }
    return 0;
}

// What the options ask for once the frames are over; the exit code after it.
int FinishSession(const SessionPlan& plan, const Options& options, int exitCode, std::ostream& out, std::ostream& err) {
    if (options.dumpUi) {
        DumpUi(out);
        DumpTimeline(out);
    }
    if (plan.script && exitCode == 0 && !plan.script->Finished() && plan.limited) {
        err << "redvale: stopped before the script finished\n";
    }
    if (options.screenshot && !Rv::ScreenCapture::CaptureScreenshot(*options.screenshot)) {
        err << "redvale: cannot write the screenshot '" << *options.screenshot << "'\n";
        if (exitCode == 0) exitCode = 1;
    }
    return exitCode;
}

}  // namespace

SessionPlan::SessionPlan() = default;

SessionPlan::~SessionPlan() {
    std::error_code ec;
    if (removeDataDir) std::filesystem::remove_all(dataDir, ec);
}

std::vector<std::string> RunnerVerbs() {
    RegisterAllScriptActions();
    return ScriptActions::Verbs();
}

std::unique_ptr<SessionPlan> PlanSession(Backend backend, const Options& options, std::ostream& err) {
    RegisterAllScriptActions();
    if (const std::string problem = FolderProblem(options.contentDir, R_OK | X_OK); !problem.empty()) {
        err << "redvale: content folder '" << options.contentDir << "': " << problem << "\n";
        return nullptr;
    }
    auto plan = std::make_unique<SessionPlan>();
    plan->backend = backend;
    plan->limited = options.frames || options.seconds || options.until;
    plan->scriptPath = ScriptToPlay(backend, options, plan->limited);
    if (plan->scriptPath) {
        plan->script = ReadScript(*plan->scriptPath, err);
        if (!plan->script) return nullptr;
    }

    // A recording's options act as given when the command line does not give them.
    const auto* recorded = plan->script && plan->script->Recording() ? &*plan->script->Recording() : nullptr;
    const std::optional<std::string> lang = options.runLanguage ? options.runLanguage
                                            : recorded          ? recorded->lang
                                                                : std::nullopt;
    const auto runLanguage = lang ? Tenvar::LanguageFromCode(*lang) : std::nullopt;
    RegisterAppScenes(runLanguage.value_or(Tenvar::SupportedLanguage::none));
    std::optional<std::string> wanted = options.scene;
    if (!wanted && plan->script && !plan->script->StartScene().empty()) wanted = plan->script->StartScene();
    if (wanted) {
        plan->startScene = ResolveSceneName(*wanted);
        if (plan->startScene.empty()) {
            err << "redvale: no scene named '" << *wanted << "'\n";
            return nullptr;
        }
    }

    if (options.screenshotDir) {
        std::error_code made;
        std::filesystem::create_directories(*options.screenshotDir, made);
        if (made) {
            err << "redvale: cannot create screenshot folder '" << *options.screenshotDir << "': " << made.message() << "\n";
            return nullptr;
        }
    }

    plan->dataDir = options.dataDir;
    if (options.tempData) {
        plan->dataDir = Rv::HeadlessPlatform::MakeTemporaryRoot("redvale-data");
        if (plan->dataDir.empty()) {
            err << "redvale: cannot make a temporary data folder\n";
            return nullptr;
        }
        plan->removeDataDir = true;
    }
    std::string problem;
    if (!Rv::Storage::CreateDirectories(plan->dataDir, &problem)) {
        err << "redvale: cannot create data folder '" << plan->dataDir.string() << "': " << ReasonOf(problem) << "\n";
        return nullptr;
    }
    if (problem = FolderProblem(plan->dataDir.string(), R_OK | W_OK | X_OK); !problem.empty()) {
        err << "redvale: data folder '" << plan->dataDir.string() << "': " << problem << "\n";
        return nullptr;
    }
    // Two copies on one folder would clear each other's temporary files and race on the save.
    plan->lock = Rv::FolderLock::Acquire(plan->dataDir, problem);
    if (!plan->lock.Held()) {
        err << "redvale: " << problem << "; --temp-data runs beside it\n";
        return nullptr;
    }
    if (options.record) {
        plan->recorder = SessionRecorder::Open(*options.record, problem);
        if (!plan->recorder) {
            err << "redvale: " << problem << "\n";
            return nullptr;
        }
    }
    return plan;
}

int PlaySession(SessionPlan& plan, const Options& options, std::ostream& out, std::ostream& err) {
    Rv::Application::s = Rv::ApplicationState{};
    Rv::Application::s.persistentDataPath = plan.dataDir.string();
    // A fresh data folder already lies in the system's temporary folder; else the app's own one.
    const std::filesystem::path tempDir = options.tempData ? plan.dataDir / "cache" : AppTemporaryFolder();
    std::error_code ec;
    std::filesystem::create_directories(tempDir, ec);
    if (!ec && !options.tempData)
        std::filesystem::permissions(tempDir, std::filesystem::perms::owner_all, std::filesystem::perm_options::replace,
                                     ec);
    Rv::Application::s.temporaryCachePath = tempDir.string();
    Rv::Application::s.contentPath = options.contentDir;
    const auto* recorded = plan.script && plan.script->Recording() ? &*plan.script->Recording() : nullptr;
    const std::optional<std::string> deviceLanguage = options.language ? options.language
                                                      : recorded       ? recorded->language
                                                                       : std::nullopt;
    if (deviceLanguage) {
        // The device's language as the platform names it; the app picks its own from that.
        static const std::map<std::string, std::string> kDeviceNames = {
            {"en", "English"}, {"zh", "Chinese"}, {"es", "Spanish"}, {"pt", "Portuguese"}, {"pl", "Polish"}};
        Rv::Application::s.systemLanguage = kDeviceNames.at(*deviceLanguage);
    }
    const uint32_t seed = options.seed             ? *options.seed
                          : recorded && recorded->seed ? *recorded->seed
                                                       : Rv::Random::DefaultSeed;
    Rv::Random::InitState(seed);
    if (options.safeArea) {
        Rv::Application::s.safeInsetTop = options.safeArea->first;
        Rv::Application::s.safeInsetBottom = options.safeArea->second;
        Rv::Screen::SetResolution(Rv::Screen::Width(), Rv::Screen::Height());
    }

    SessionLog log(out, options.trace);
    if (plan.script && !plan.script->Warning().empty()) Rv::Debug::LogWarning("[script] " + plan.script->Warning());
    // A throwaway data folder is removed at the end: its saves need not wait for the disk.
    const DurableWrites durable(!options.tempData);
    int exitCode = 0;
    {
        SessionPlatform opened;
        if (!OpenPlatform(plan, options, opened, err)) return 2;
        // A throwaway session keeps its shares with its data, out of the user's folders.
        const std::optional<std::string> shareDir =
            options.shareDir ? options.shareDir
            : options.tempData ? std::optional<std::string>((plan.dataDir / "Shared").string())
                               : std::nullopt;
        const RecordingScope recording(!opened.Windowed() || options.fixedStep, opened.Windowed(), shareDir);
        std::optional<RecordingPlatform> recordingPlatform;
        if (plan.recorder) recordingPlatform.emplace(*opened.platform, *plan.recorder);
        Rv::Runtime runtime(recordingPlatform ? static_cast<Rv::IPlatform&>(*recordingPlatform) : *opened.platform);
        Rv::AudioMixer mixer(runtime);
        // Nothing in the app reads past output: samples are summed only while something listens
        // (the window's audio device, a recording); the voices advance alike either way.
        mixer.SetKeepsHistory(false);
        mixer.AddGroup("UI");
        mixer.AddGroup("Enviro");
        if (opened.desktop) opened.desktop->AttachMixer(&mixer);
        ScriptContext ctx{runtime, *opened.scripted, log.Lines(), {}, options.screenshotDir.value_or(""),
                          options.checkLayout};

        // Development start in another scene: the hub's scene first, without its initializer.
        Startup().runInitializer = plan.startScene == "Initialization";
        runtime.LoadSceneNow("Initialization", Rv::LoadSceneMode::Single);
        if (plan.startScene != "Initialization") runtime.LoadSceneNow(plan.startScene, Rv::LoadSceneMode::Single);
        Startup().runInitializer = true;

        if (plan.recorder) {
            const auto* localization = Tenvar::Engine::AppManager::Localization();
            const std::optional<std::string> lang = options.runLanguage ? options.runLanguage
                                                    : recorded          ? recorded->lang
                                                                        : std::nullopt;
            // With neither language given, the one the app chose stands for the device's.
            std::optional<std::string> language = deviceLanguage;
            if (!language && !lang && localization && Tenvar::IsKnownLanguage(localization->CurrentLanguage()))
                language = std::string(Tenvar::EnumName(localization->CurrentLanguage()));
            plan.recorder->Begin({.backend = opened.Windowed() ? "window" : "headless",
                                  .scene = plan.startScene == "Initialization" ? "" : plan.startScene,
                                  .firstStart = !plan.script || plan.script->FirstStart(),
                                  .lang = lang,
                                  .language = language,
                                  .seed = seed});
        }
        std::optional<WindowConveniences> window;
        if (opened.desktop) window.emplace(*opened.desktop);
        exitCode = PlayFrames(plan, options, runtime, ctx, window ? &*window : nullptr, err);
        if (plan.recorder) plan.recorder->Finish(Rv::Time::FrameCount());
        if (ctx.layoutProblems > 0 && exitCode == 0) {
            err << "redvale: " << ctx.layoutProblems << " layout problem(s) on the screenshots\n";
            exitCode = 1;
        }
        exitCode = FinishSession(plan, options, exitCode, out, err);
        if (opened.desktop) opened.desktop->AttachMixer(nullptr);
        // A size from the command line or a throwaway folder is not the user's window to keep.
        if (opened.desktop && !options.windowSize && !options.tempData)
            SaveWindowPlacement(plan.dataDir, opened.desktop->Placement());
    }
    out << "redvale: ran " << Rv::Time::FrameCount() << " frames (" << Rv::FloatText(Rv::Time::UnscaledTime())
        << " s of app time)\n";
    return exitCode;
}

int RunHeadless(const Options& options, std::ostream& out, std::ostream& err) {
    std::unique_ptr<SessionPlan> plan = PlanSession(Backend::Headless, options, err);
    return plan ? PlaySession(*plan, options, out, err) : 2;
}

int Run(const Options& options, std::ostream& out, std::ostream& err) {
    const Backend backend = options.window ? Backend::Window : options.headless ? Backend::Headless : Backend::Auto;
    std::unique_ptr<SessionPlan> plan = PlanSession(backend, options, err);
    return plan ? PlaySession(*plan, options, out, err) : 2;
}

}  // namespace Redvale
