/*
 * Compares the clip list in code with the files on disk and with the calls in the source tree. The
 * first test loads the listed clips and checks their length and that no warning was logged. The
 * second scans source files as text for literal clip names. Both depend on ContentPath pointing at
 * the real content folder.
 */
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/audio/AudioClipLibrary.h"
#include "engine/platform/Application.h"
#include "services/audio/RedvaleAudioClips.h"
#include "tests/support/EngineFixture.h"

namespace Tenvar {
namespace {

class ShippedClipsTest : public Rv::Testing::EngineFixture {};

TEST_F(ShippedClipsTest, EveryClipTheAppPlaysHasAFileInTheContentFolder) {
    ASSERT_FALSE(Rv::Application::ContentPath().empty());
    // Cleared before loading and again at the end, so clips held by other tests cannot hide a
    // missing file, nor these leak into later tests.
    Rv::AudioClipLibrary::Clear();
    const auto config = RedvaleAudioClips::MakeShippedConfig();
    for (const AudioClipConfig& c : config->clips) {
        ASSERT_TRUE(c.clip) << c.name;
        EXPECT_GT(c.clip->Length(), 0.01f) << c.name;
        EXPECT_LE(c.clip->Length(), 2.0f) << c.name;
    }
    for (const ShippedClip& c : RedvaleAudioClips::SceneClips())
        EXPECT_TRUE(Rv::AudioClipLibrary::Load(c.name)) << c.name;
    for (std::string_view name :
         {RedvaleAudioClips::Click, RedvaleAudioClips::ViewShow, RedvaleAudioClips::ViewHide,
          RedvaleAudioClips::ViewScroll, RedvaleAudioClips::ViewScrollTick})
        EXPECT_TRUE(config->Find(name)) << name;
    EXPECT_TRUE(log.Texts(Rv::LogLevel::Warning).empty());
    Rv::AudioClipLibrary::Clear();
}

// Catches a caller added later with a literal name that the clip list does not know.
TEST_F(ShippedClipsTest, EveryNamePlayedInTheSourcesIsInTheClipList) {
    std::set<std::string> known;
    for (const ShippedClip& c : RedvaleAudioClips::ManagerClips()) known.emplace(c.name);
    // The source layers are expected to sit beside the content folder, under the same parent.
    const std::filesystem::path root = std::filesystem::path(Rv::Application::ContentPath()).parent_path();
    // Matches a string literal as the first argument: PlaySound2D("Click", 0.8f) yields Click.
    // Calls that pass a named constant are not matched. The whole file is searched as one string,
    // so the literal may be on the line after the bracket.
    const std::regex call(R"(PlaySound2D\(\s*"([^"]+)\")");
    int files = 0;
    for (const char* layer : {"core", "input", "services", "ui", "ar", "experiences", "timeline", "app"}) {
        if (!std::filesystem::exists(root / layer)) continue;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root / layer)) {
            if (entry.path().extension() != ".cpp" && entry.path().extension() != ".h") continue;
            ++files;
            std::ifstream in(entry.path());
            std::stringstream text;
            text << in.rdbuf();
            // Needs a name of its own: the regex iterator keeps pointers into this string while
            // the loop runs.
            const std::string s = text.str();
            for (std::sregex_iterator m(s.begin(), s.end(), call), end; m != end; ++m)
                EXPECT_TRUE(known.count((*m)[1].str())) << (*m)[1].str() << " in " << entry.path();
        }
    }
    // Missing layers are skipped, so without this a wrong root would find no files and still pass.
    EXPECT_GT(files, 0);
}

}  // namespace
}  // namespace Tenvar
