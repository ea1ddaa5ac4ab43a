/*
 * Checks how the window's placement is kept in a settings file between runs, and how the window
 * keys and the title react to frames. The placement tests put a file in a temporary folder, load
 * or save through it, and read the captured log to tell a quiet default from a warned one. The key
 * test runs a real Runtime over a fake window: queued key events enter through the frame, and the
 * conveniences then act on the same window. The title's wording is checked on its own, with no
 * window at all.
 */
#include "app/runner/WindowSession.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/headless/HeadlessPlatform.h"
#include "engine/input/Input.h"
#include "engine/storage/Storage.h"
#include "tests/support/EngineFixture.h"

namespace Redvale {
namespace {

class WindowSettingsFile : public ::testing::Test {
protected:
    WindowSettingsFile() : dir(Rv::HeadlessPlatform::MakeTemporaryRoot("redvale-window-settings")) {}
    // remove_all rather than remove, because the folder still holds the settings file, or the
    // directory that one test puts in its place.
    ~WindowSettingsFile() override { std::filesystem::remove_all(dir); }
    // The stream is a temporary, so the text is flushed and the file closed before the next
    // statement loads it. Opening it this way also drops whatever the file held before.
    void Write(const std::string& text) const { std::ofstream(dir / kSettingsFileName) << text; }

    std::filesystem::path dir;
    Rv::LogCapture log;
};

TEST_F(WindowSettingsFile, KeepsThePlacementBesideOtherSettings) {
    EXPECT_EQ(LoadWindowPlacement(dir), std::nullopt);
    EXPECT_TRUE(log.Contains("[Window] no window remembered yet; it opens at its default size"));

    Write(R"({"volume": 3})");
    // The negative x must come back as it went in, so a position left of the origin counts as
    // valid.
    ASSERT_TRUE(SaveWindowPlacement(dir, {-40, 25, 390, 844}));
    EXPECT_EQ(LoadWindowPlacement(dir), (Rv::WindowPlacement{-40, 25, 390, 844}));
    const auto kept = nlohmann::json::parse(*Rv::Storage::ReadAllText(dir / kSettingsFileName).text);
    EXPECT_EQ(kept["volume"], 3) << "the file's other settings stay";
    // Covers the whole test: neither the missing file at the start nor saving into settings
    // without a window entry may warn.
    EXPECT_TRUE(log.Texts(Rv::LogLevel::Warning).empty());
}

// One broken file: its whole content, and a fragment that the single warning must contain.
struct Damaged {
    const char* text;
    const char* says;
};

class DamagedSettingsFile : public WindowSettingsFile, public ::testing::WithParamInterface<Damaged> {};

TEST_P(DamagedSettingsFile, OpensTheDefaultWindowWithAWarningAndIsReplaced) {
    Write(GetParam().text);
    EXPECT_EQ(LoadWindowPlacement(dir), std::nullopt);
    // Asserted, not expected, because the next lines index the first warning.
    ASSERT_EQ(log.Texts(Rv::LogLevel::Warning).size(), 1u);
    EXPECT_NE(log.Texts(Rv::LogLevel::Warning)[0].find(GetParam().says), std::string::npos)
        << log.Texts(Rv::LogLevel::Warning)[0];
    // Damage must not block saving: the placement written here has to load again from the same
    // path.
    ASSERT_TRUE(SaveWindowPlacement(dir, {0, 0, 540, 960}));
    EXPECT_EQ(LoadWindowPlacement(dir), (Rv::WindowPlacement{0, 0, 540, 960}));
}

// The first text lacks its closing braces and does not parse; the second parses but is an array.
// The other three are objects whose window entry cannot be used. A width of 2 is a proper number
// and is still refused, while 390 and 540 are accepted above.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedSettingsFile,
    ::testing::Values(Damaged{R"({"window": {"x": 0, "y": 0, "width": 540)", "is not a settings object"},
                      Damaged{"[1, 2]", "is not a settings object"},
                      Damaged{R"({"window": {"x": 0, "y": 0, "width": 2, "height": 960}})", "is damaged"},
                      Damaged{R"({"window": {"x": 0, "y": "top", "width": 540, "height": 960}})", "is damaged"},
                      Damaged{R"({"window": "big"})", "is damaged"}));

TEST_F(WindowSettingsFile, AFileThatCannotBeWrittenIsSaid) {
    std::filesystem::create_directories(dir / kSettingsFileName);  // a folder where the file goes
    EXPECT_FALSE(SaveWindowPlacement(dir, {0, 0, 540, 960}));
    ASSERT_EQ(log.Texts(Rv::LogLevel::Warning).size(), 2u) << "the folder is said when read and when written";
    // rfind limited to position 0 matches at the start of the text or not at all, so this is a
    // prefix check.
    EXPECT_EQ(log.Texts(Rv::LogLevel::Warning)[1].rfind("[Window] cannot remember the window: ", 0), 0u)
        << log.Texts(Rv::LogLevel::Warning)[1];
    EXPECT_EQ(LoadWindowPlacement(dir), std::nullopt);
}

// A window that only keeps what it is told.
class FakeWindow final : public Rv::IWindowPlatform {
public:
    // Frame times and input come from the scripted platform, so keys queued on it reach the
    // runtime as a user's would.
    float NextFrameDuration() override { return scripted.NextFrameDuration(); }
    void PollInput(Rv::InputState& input) override { scripted.PollInput(input); }
    void AttachMixer(Rv::AudioMixer*) override {}
    Rv::HeadlessPlatform& Scripted() noexcept override { return scripted; }
    void SetTitle(const std::string& t) override {
        title = t;
        // Counts the calls, which tells a title set once from the same title set again on later
        // frames.
        ++titles;
    }
    void SetFullscreen(bool on) override { fullscreen = on; }
    bool Fullscreen() const noexcept override { return fullscreen; }
    void SetMuted(bool on) noexcept override { muted = on; }
    bool Muted() const noexcept override { return muted; }
    Rv::WindowPlacement Placement() const override { return {}; }

    Rv::HeadlessPlatform scripted;
    std::string title;
    int titles = 0;
    bool fullscreen = false, muted = false;
};

TEST(WindowConveniences, F11AndMToggleOncePerPressAndCtrlMIsLeftToTheLevels) {
    FakeWindow window;
    Rv::Runtime runtime(window);
    WindowConveniences conveniences(window);
    // Plays one frame: downs are queued before ups, the runtime takes them in, and only then do
    // the conveniences look at the input. A key stays held over later frames until it is listed in
    // `up`.
    auto frame = [&](std::initializer_list<Rv::KeyCode> down, std::initializer_list<Rv::KeyCode> up = {}) {
        for (const Rv::KeyCode k : down) window.scripted.QueueKeyDown(k);
        for (const Rv::KeyCode k : up) window.scripted.QueueKeyUp(k);
        runtime.Frame();
        conveniences.Update();
    };
    frame({Rv::KeyCode::F11});
    EXPECT_TRUE(window.fullscreen);
    frame({});  // held: no second toggle
    EXPECT_TRUE(window.fullscreen);
    // The release needs a frame of its own, so that the next F11 counts as a new press.
    frame({}, {Rv::KeyCode::F11});
    frame({Rv::KeyCode::F11}, {});
    EXPECT_FALSE(window.fullscreen);

    frame({Rv::KeyCode::M}, {});
    EXPECT_TRUE(window.muted);
    frame({}, {Rv::KeyCode::M});
    // Control is queued ahead of M, so it is already down when M arrives in the same frame.
    frame({Rv::KeyCode::LeftControl, Rv::KeyCode::M}, {});
    EXPECT_TRUE(window.muted) << "Ctrl+M is the levels' developer key";
    frame({}, {Rv::KeyCode::LeftControl, Rv::KeyCode::M});
    // Muted was on before Ctrl+M and stayed on, so this plain press must turn it off.
    frame({Rv::KeyCode::M}, {});
    EXPECT_FALSE(window.muted);

    EXPECT_EQ(window.title.rfind("Redvale", 0), 0u) << window.title;
    // Nine frames have run by now, with no scene loaded in between.
    EXPECT_EQ(window.titles, 1) << "the title is set when the scene changes, not every frame";
}

TEST(WindowTitle, NamesTheExperienceAndNotTheHub) {
    EXPECT_EQ(WindowTitle("MainMenu"), "Redvale");
    EXPECT_EQ(WindowTitle("Initialization"), "Redvale");
    EXPECT_EQ(WindowTitle(""), "Redvale");
    EXPECT_EQ(WindowTitle("Lander"), "Redvale - Lander") << "no page opened it: the scene's name";
}

}  // namespace
}  // namespace Redvale
