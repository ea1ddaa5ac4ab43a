#pragma once
#include <filesystem>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/runner/Options.h"
#include "engine/storage/FolderLock.h"

namespace Redvale {

class Script;
class SessionRecorder;

/// Which backend a run asks for: `--headless`, `--window`, or whichever the machine offers.
enum class Backend { Headless, Window, Auto };

/// A session decided from the options before anything runs: the script, the first scene and the
/// data folder, each checked, so a bad argument ends the run before a frame.
struct SessionPlan {
    Backend backend = Backend::Auto;
    std::unique_ptr<Script> script;       ///< null: no script
    std::optional<std::string> scriptPath;  ///< the script's file (the tour when none was asked for)
    std::string startScene = "Initialization";
    std::filesystem::path dataDir;
    bool removeDataDir = false;           ///< --temp-data: the folder goes when the session ends
    bool limited = false;                 ///< --frames, --seconds or --until bound the run
    Rv::FolderLock lock;                  ///< the data folder's, held until the session ends
    std::unique_ptr<SessionRecorder> recorder;  ///< --record: the file being written; null: none

    SessionPlan();
    /// Removes a temporary data folder the session did not get to play in.
    ~SessionPlan();
    SessionPlan(const SessionPlan&) = delete;
    SessionPlan& operator=(const SessionPlan&) = delete;
};

/// Every script verb the runner knows (each layer's verbs registered), sorted.
[[nodiscard]] std::vector<std::string> RunnerVerbs();

/// `--list-scenes`: every scene slot, one a line: "<slot> <scene file> built|not built".
void ListScenes(std::ostream& out);

/// Plans the session the options describe; null after writing one line naming the problem to
/// `err` (exit code 2). Checks the content folder, makes the screenshot and data folders and takes
/// the data folder's lock (a second copy on it is refused), nothing else.
[[nodiscard]] std::unique_ptr<SessionPlan> PlanSession(Backend backend, const Options& options, std::ostream& err);
/// Plays a planned session: opens the backend, runs frames until a limit, the script's end or a
/// failure, then writes what the options ask for at the end. Removes a temporary data folder.
/// Exit codes: 0 done, 1 an expectation failed, 2 no window could be opened for `--window`.
int PlaySession(SessionPlan& plan, const Options& options, std::ostream& out, std::ostream& err);

/// Runs the app headless as the options say, printing the log to `out` and problems to `err`.
/// Exit codes: 0 done, 1 an expectation failed, 2 bad arguments or an unreadable script.
int RunHeadless(const Options& options, std::ostream& out, std::ostream& err);
/// Runs in a window when `--window` asks or a display is there (and `--headless` does not say
/// otherwise), else headless; same exit codes.
int Run(const Options& options, std::ostream& out, std::ostream& err);

}  // namespace Redvale
