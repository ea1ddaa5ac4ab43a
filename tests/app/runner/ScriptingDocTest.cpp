/*
 * Keeps the step table of the scripting manual and the runner's own list of verbs equal in both
 * directions. A helper collects the verbs from the Markdown rows, and the test compares that set
 * with RunnerVerbs().
 */
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "app/runner/Runner.h"

namespace Redvale {
namespace {

// The verbs docs/SCRIPTING.md gives a row: table rows that start with a step written as JSON.
std::set<std::string> DocumentedVerbs(const std::filesystem::path& doc) {
    std::ifstream in(doc);
    std::set<std::string> verbs;
    const std::regex row(R"re(^\| `\{"([A-Za-z]+)":)re");
    const std::regex more(R"re(, `\{"([A-Za-z]+)":)re");  // a row may give two steps
    for (std::string line; std::getline(in, line);) {
        std::smatch m;
        if (!std::regex_search(line, m, row)) continue;
        verbs.insert(m[1]);
        // Only a step that follows a comma is found here, as row matches at the line's start
        // alone. A row that begins | `{"a": 1}`, `{"b": 2}` gives both a and b.
        for (auto it = std::sregex_iterator(line.begin(), line.end(), more); it != std::sregex_iterator(); ++it)
            verbs.insert((*it)[1]);
    }
    return verbs;
}

TEST(ScriptingDoc, ListsEveryRegisteredVerb) {
    const char* content = std::getenv("REDVALE_CONTENT_DIR");
    ASSERT_NE(content, nullptr);
    const auto doc = std::filesystem::path(content).parent_path() / "docs" / "SCRIPTING.md";
    const std::set<std::string> documented = DocumentedVerbs(doc);
    // A file that cannot be opened also gives an empty set, so stopping here replaces one failure
    // per registered verb with one message.
    ASSERT_FALSE(documented.empty()) << "no step table found in " << doc;
    const std::vector<std::string> registered = RunnerVerbs();
    for (const std::string& verb : registered)
        EXPECT_TRUE(documented.count(verb)) << "\"" << verb << "\" is registered but has no row in " << doc;
    for (const std::string& verb : documented)
        EXPECT_NE(std::find(registered.begin(), registered.end(), verb), registered.end())
            << "\"" << verb << "\" is documented but the runner does not know it";
}

}  // namespace
}  // namespace Redvale
