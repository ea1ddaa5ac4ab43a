/*
 * Checks the platform that runs without a display: queued input handed over at the next poll, a
 * frame time that is set, and fresh temporary root folders. Input passes from the platform's queue
 * into an InputState, and BeginFrame() comes before PollInput() so that the edges belong to the
 * new frame. The folder test changes TMPDIR for the whole process through a scoped guard, which
 * puts it back when its block ends.
 */
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "engine/headless/HeadlessPlatform.h"

namespace Rv {
namespace {

TEST(HeadlessPlatform, QueuedInputReachesTheNextPollOnlyInTheOrderQueued) {
    HeadlessPlatform platform;
    InputState input;
    platform.QueueKeyDown(KeyCode::A);
    platform.QueueKeyUp(KeyCode::A);
    platform.QueueTouch(0, {5, 5}, TouchPhase::Began);
    platform.QueueTouch(0, {9, 5}, TouchPhase::Moved);
    input.BeginFrame();
    platform.PollInput(input);
    EXPECT_TRUE(input.KeyDown(KeyCode::A));
    EXPECT_TRUE(input.KeyUp(KeyCode::A));
    EXPECT_FALSE(input.Key(KeyCode::A)) << "down then up within one frame: a press, not a hold";
    ASSERT_EQ(input.Touches().size(), 1u);
    // The Moved report updated the finger that had begun; it did not add a second one.
    EXPECT_EQ(input.Touches()[0].position, glm::vec2(9, 5));

    input.BeginFrame();
    // The first poll emptied the queue, so the key has no edge and the finger, still down, turns
    // Stationary.
    platform.PollInput(input);
    EXPECT_FALSE(input.KeyDown(KeyCode::A)) << "nothing is replayed";
    EXPECT_EQ(input.Touches()[0].phase, TouchPhase::Stationary);
}

TEST(HeadlessPlatform, EveryFrameLastsTheFixedTime) {
    HeadlessPlatform platform;
    EXPECT_FLOAT_EQ(platform.NextFrameDuration(), 1.0f / 60.0f);
    platform.SetFrameTime(0.02f);
    EXPECT_FLOAT_EQ(platform.NextFrameDuration(), 0.02f);
    // Asked twice, because the set time must hold for later frames too.
    EXPECT_FLOAT_EQ(platform.NextFrameDuration(), 0.02f);
}

// TMPDIR for one test, put back after it.
class TemporaryFolderBase {
public:
    explicit TemporaryFolderBase(const std::string& value) {
        // Copied into a string, since the pointer from getenv may go stale once setenv changes the
        // variable. If there was no value, `_old` stays empty and the destructor unsets the
        // variable again.
        if (const char* old = std::getenv("TMPDIR")) _old = old;
        ::setenv("TMPDIR", value.c_str(), 1);
    }
    ~TemporaryFolderBase() {
        if (_old)
            ::setenv("TMPDIR", _old->c_str(), 1);
        else
            ::unsetenv("TMPDIR");
    }
    TemporaryFolderBase(const TemporaryFolderBase&) = delete;
    TemporaryFolderBase& operator=(const TemporaryFolderBase&) = delete;

private:
    std::optional<std::string> _old;
};

TEST(HeadlessPlatform, TemporaryRootsAreFreshFoldersOrNothing) {
    const auto a = HeadlessPlatform::MakeTemporaryRoot("redvale-root-test");
    const auto b = HeadlessPlatform::MakeTemporaryRoot("redvale-root-test");
    EXPECT_NE(a, b);
    EXPECT_TRUE(std::filesystem::is_directory(a));
    EXPECT_TRUE(std::filesystem::is_empty(a));
    EXPECT_EQ(a.parent_path(), std::filesystem::temp_directory_path());
    std::filesystem::remove_all(a);
    std::filesystem::remove_all(b);
    {
        // A temporary folder nothing can be made in, and one that is not there: the caller gets
        // no folder, never the shared temporary folder itself (which a run removes at its end).
        TemporaryFolderBase proc("/proc");
        EXPECT_EQ(HeadlessPlatform::MakeTemporaryRoot("redvale-root-test"), std::filesystem::path());
    }
    {
        // The first guard has ended by now, so this one remembers the real TMPDIR and not /proc.
        TemporaryFolderBase missing("/no/such/folder");
        EXPECT_EQ(HeadlessPlatform::MakeTemporaryRoot("redvale-root-test"), std::filesystem::path());
    }
}

}  // namespace
}  // namespace Rv
