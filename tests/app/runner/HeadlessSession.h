#pragma once
// Runs the real app headless on a data folder that outlives the run, with the shipped content,
// and keeps what it printed: for tests that start the app more than once on one folder.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/runner/Options.h"
#include "app/runner/Runner.h"

namespace Redvale::Testing {

/// The source tree: the parent of the content folder CTest names, else the working folder.
inline std::filesystem::path SourceDir() {
    const char* content = std::getenv("REDVALE_CONTENT_DIR");
    return content ? std::filesystem::path(content).parent_path() : std::filesystem::current_path();
}

struct Session {
    int code = -1;
    std::string out, err;

    [[nodiscard]] bool Printed(const std::string& part) const { return out.find(part) != std::string::npos; }
};

/// Plays the script file `script` with `data` as the app's data folder.
inline Session RunSession(const std::filesystem::path& script, const std::filesystem::path& data) {
    const std::vector<std::string> args{"--script", script.string(), "--data-dir", data.string(),
                                        "--content", (SourceDir() / "content").string()};
    std::ostringstream out, err;
    Session s;
    s.code = RunHeadless(ParseOptions(args, "content").options, out, err);
    s.out = out.str();
    s.err = err.str();
    return s;
}

/// Plays the script text `script`, written into `folder`, with `folder`/app as the data folder.
inline Session RunScriptText(const std::filesystem::path& folder, const std::string& script) {
    std::filesystem::create_directories(folder);
    const std::filesystem::path file = folder / "script.json";
    std::ofstream(file) << script;
    return RunSession(file, folder / "app");
}

}  // namespace Redvale::Testing
