#pragma once
// Command-line options of the redvale executable.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Redvale {

struct Options {
    std::optional<long> frames;        ///< --frames N
    std::optional<double> seconds;     ///< --seconds S (unscaled app time)
    std::optional<std::string> until;  ///< --until TEXT: stop after the frame that logs it
    std::optional<std::string> script; ///< --script FILE
    std::optional<std::string> scene;  ///< --scene NAME: start there (after the hub)
    bool trace = false;                ///< --trace: frame numbers on every log line
    bool dumpUi = false;               ///< --dump-ui: print the visible UI tree at the end
    bool headless = false;             ///< --headless: never open a window
    bool window = false;               ///< --window: the desktop backend, or fail
    std::optional<std::string> screenshot;  ///< --screenshot FILE: a PNG of the screen after the run
    std::optional<std::string> screenshotDir;  ///< --screenshot-dir DIR: where script "screenshot" steps write
    std::optional<std::pair<int, int>> safeArea;  ///< --safe-area TOP,BOTTOM: a simulated notch, pixels
    bool fixedStep = false;            ///< --fixed-step: a window steps like headless (1/60 s, unpaced)
    bool tempData = false;             ///< --temp-data: a fresh data folder, removed at exit
    std::string dataDir;               ///< --data-dir DIR
    std::optional<std::string> shareDir;  ///< --share-dir DIR: every share is copied there
    std::string contentDir;            ///< --content DIR
    std::optional<std::string> language;  ///< --language en|zh|es|pt|pl: the device's language
    bool checkLayout = false;          ///< --check-layout: every screenshot step checks the screen's layout
    double maxSeconds = 600.0;         ///< --max-seconds S: a script or --until that never ends still ends
    bool help = false;
    bool verbs = false;                ///< --verbs: list the script verbs and exit
    bool listScenes = false;           ///< --list-scenes: list the scene slots and exit
    std::optional<std::string> runLanguage;  ///< --lang CODE: this run's language, not saved
    std::optional<std::pair<int, int>> windowSize;  ///< --window-size WxH: the window's size for this run
    std::optional<std::string> record;  ///< --record FILE: write what the user does as a script replaying it
    std::optional<uint32_t> seed;       ///< --seed N: the random sequence's seed
};

struct ParseResult {
    Options options;
    std::string error;  ///< one line naming the problem; empty on success
};

/// Parses argv (without the program name). Defaults: data in $XDG_DATA_HOME/redvale or
/// ~/.local/share/redvale, content from `defaultContentDir`.
ParseResult ParseOptions(const std::vector<std::string>& args, const std::string& defaultContentDir);

std::string UsageText();

}  // namespace Redvale
