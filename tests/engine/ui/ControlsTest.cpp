/*
 * Drives buttons, sliders and toggles through simulated taps and drags, then checks their state
 * and the events they raise. Each control is an image on the fixture's canvas, placed so that a
 * touch at or near kCentre lands on it. Settings that a control needs from the start are made in
 * the callback passed to AddComponent.
 */
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "tests/support/UiFixture.h"

namespace Rv::Testing {
namespace {

using ControlsTest = UiFixture;

TEST_F(ControlsTest, ButtonClicksOnlyWhileInteractable) {
    Image& image = MakeImage("Button", *canvasObject, {200, 100});
    auto* button = image.GetGameObject().AddComponent<Button>();
    int clicks = 0;
    button->onClick.Subscribe([&] { ++clicks; });
    Tap(kCentre);
    EXPECT_EQ(clicks, 1);
    image.GetGameObject().AddComponent<CanvasGroup>([](CanvasGroup& g) { g.interactable = false; });
    Tap(kCentre);
    EXPECT_EQ(clicks, 1);
}

TEST_F(ControlsTest, DraggingTheSliderSetsItsValue) {
    // A 400-wide slider at the centre: its handle area spans the whole width.
    Image& background = MakeImage("Slider", *canvasObject, {400, 40});
    RectTransform& area = MakeRect("HandleArea", background.GetGameObject(), {0, 0});
    // With the anchors at opposite corners, the zero size is added to the parent's, which makes
    // the area 400 wide.
    area.SetAnchors({0, 0}, {1, 1});
    Image& handle = MakeImage("Handle", area.GetGameObject(), {20, 0});
    auto* slider = background.GetGameObject().AddComponent<Slider>([&](Slider& s) {
        s.handleRect = &handle.GetRectTransform();
        s.maxValue = 10;
    });
    std::vector<float> values;
    slider->onValueChanged.Subscribe([&](float v) { values.push_back(v); });
    // No frame has run yet, so the slider must place its handle as soon as it is added.
    EXPECT_FLOAT_EQ(handle.GetRectTransform().AnchorMin().x, 0.0f);

    const glm::vec2 left = kCentre - glm::vec2(200, 0);
    // On the 0 to 10 range, the press gives 100 / 400 * 10 = 2.5 and the release 300 / 400 * 10 =
    // 7.5.
    DragPath(left + glm::vec2(100, 0), left + glm::vec2(300, 0));  // press at 1/4, drag to 3/4
    EXPECT_FLOAT_EQ(slider->Value(), 7.5f);
    EXPECT_FLOAT_EQ(values.front(), 2.5f);  // the press alone jumps there
    EXPECT_FLOAT_EQ(handle.GetRectTransform().AnchorMin().x, 0.75f);

    slider->wholeNumbers = true;
    // Whole numbers round 3.4 to 3; below, 99 is held to the maximum of 10.
    slider->SetValue(3.4f);
    EXPECT_FLOAT_EQ(slider->Value(), 3.0f);
    slider->SetValue(99);
    EXPECT_FLOAT_EQ(slider->Value(), 10.0f);
}

TEST_F(ControlsTest, ToggleGroupKeepsOneToggleOn) {
    GameObject& groupObject = Make("Group", &canvasObject->GetTransform());
    auto* group = groupObject.AddComponent<ToggleGroup>();
    std::vector<Toggle*> toggles;
    for (int i = 0; i < 3; ++i) {
        // The centres lie at -150, 0 and 150 and each image is 100 wide, so a tap at the centre
        // can hit only the second toggle.
        Image& image = MakeImage("Toggle" + std::to_string(i), groupObject, {100, 100}, {-150.0f + 150.0f * i, 0});
        toggles.push_back(image.GetGameObject().AddComponent<Toggle>([&](Toggle& t) { t.group = group; }));
    }
    Frame();  // the group turns its first toggle on at its first frame
    EXPECT_TRUE(toggles[0]->IsOn());

    int changes = 0;
    // Counting 100 for on and 1 for off makes a total of 1 mean exactly one switch-off and no
    // switch-on.
    toggles[0]->onValueChanged.Subscribe([&](bool on) { changes += on ? 100 : 1; });
    Tap(kCentre);  // the middle toggle
    EXPECT_TRUE(toggles[1]->IsOn());
    EXPECT_FALSE(toggles[0]->IsOn());
    EXPECT_EQ(changes, 1);
    Tap(kCentre);  // the only one on stays on
    EXPECT_TRUE(toggles[1]->IsOn());
    EXPECT_EQ(group->ActiveToggles().size(), 1u);

    group->allowSwitchOff = true;
    // The same tap that changed nothing before now turns the last toggle off.
    Tap(kCentre);
    EXPECT_FALSE(group->AnyTogglesOn());
}

}  // namespace
}  // namespace Rv::Testing
