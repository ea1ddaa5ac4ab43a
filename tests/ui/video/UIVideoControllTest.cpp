/*
 * Tests the video control bar: its time format, how it follows a player while shown, and the
 * slider listener that reports a seek. The fixture links a player, its manager, a duration label
 * and the bar; the label's text is the evidence that the bar has reacted to the player.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/video/VideoPlayer.h"
#include "services/video/VideoPlayerManager.h"
#include "tests/support/UiFixture.h"
#include "ui/video/SliderSeekListener.h"
#include "ui/video/UIVideoControll.h"

namespace {

TEST(UIVideoControllTime, ShowsWholeMinutesAndSeconds) {
    // Fractions are cut, not rounded (9.99 shows 9 seconds), and minutes are not folded into
    // hours: 4500 / 60 gives 75:00. Negative and NaN times fall back to zero.
    const std::vector<std::pair<double, std::string>> cases = {
        {0.0, "00:00"}, {9.99, "00:09"}, {61.0, "01:01"}, {599.0, "09:59"}, {4500.0, "75:00"}, {-3.0, "00:00"},
        {std::nan(""), "00:00"}};
    for (const auto& [seconds, text] : cases) EXPECT_EQ(UIVideoControll::FormatTime(seconds), text) << seconds;
}

class VideoControlBar : public Rv::Testing::UiFixture {
protected:
    VideoControlBar() {
        Rv::GameObject& video = Make("Video");
        // Playback must start from the test's own Play call, not when the object wakes.
        player = video.AddComponent<Rv::VideoPlayer>([](Rv::VideoPlayer& p) { p.playOnAwake = false; });
        manager = video.AddComponent<Tenvar::VideoPlayerManager>([this](Tenvar::VideoPlayerManager& m) { m._player = player; });
        // The clip lasts 75 s (1125 frames at 15 per second), which the bar shows as 01:15.
        player->SetClip(std::make_shared<const Rv::VideoClip>("clip.mp4", 75.0, 1125, 15.0, 320, 180));
        duration = MakeRect("Duration", *canvasObject, {100, 40}).GetGameObject().AddComponent<Rv::Text>();
        Rv::RectTransform& bar = MakeRect("Bar", *canvasObject, {1000, 100});
        control = bar.GetGameObject().AddComponent<UIVideoControll>([this](UIVideoControll& c) { c._durationText = duration; });
    }
    Rv::VideoPlayer* player = nullptr;
    Tenvar::VideoPlayerManager* manager = nullptr;
    Rv::Text* duration = nullptr;
    UIVideoControll* control = nullptr;
};

TEST_F(VideoControlBar, ShowingTwiceFollowsThePlayerOnce) {
    control->Show(nullptr, nullptr, true);
    control->Show(nullptr, nullptr, true);
    // Emptied so that any text found later must have been written by the bar in response to the
    // player.
    duration->text.clear();
    player->Play();
    Frame();  // prepared: the bar refreshes its total length, once per raise
    EXPECT_EQ(duration->text, "01:15");
    // One Hide has to undo both Shows; a second subscription left behind would fill the label
    // again below.
    control->Hide(nullptr, true);
    duration->text.clear();
    player->Stop();
    player->Play();
    Frame();
    EXPECT_TRUE(duration->text.empty());  // hidden: no longer following
}

TEST_F(VideoControlBar, TheSliderReportsGrabAndReleaseWithItsValue) {
    Rv::RectTransform& rt = MakeRect("Slider", *canvasObject, {1000, 60});
    rt.GetGameObject().AddComponent<Rv::Image>();
    auto* slider = rt.GetGameObject().AddComponent<Rv::Slider>();
    auto* listener = rt.GetGameObject().AddComponent<SliderSeekListener>();
    std::vector<std::string> seen;
    listener->_OnPointerDown.Subscribe([&](float v) { seen.push_back("down " + std::to_string(v)); });
    listener->_OnPointerUp.Subscribe([&](float v) { seen.push_back("up " + std::to_string(v)); });
    slider->SetValue(0.25f);
    Tap(kCentre);
    // Read after the tap, so whatever the tap makes of the 0.25, both the grab and the release
    // must report the final value.
    const std::string value = std::to_string(slider->NormalizedValue());
    EXPECT_EQ(seen, (std::vector<std::string>{"down " + value, "up " + value}));
}

}  // namespace
