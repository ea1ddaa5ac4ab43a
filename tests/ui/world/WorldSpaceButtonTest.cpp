/*
 * Drives a button on a 3D object through simulated taps and frames, and checks when its click
 * fires and when the object is active. The fixture sets up the camera and the box. AddButton
 * attaches the button, counts its clicks in the shared counter and runs two frames, so a test
 * calls it before it taps.
 */
#include <gtest/gtest.h>

#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "tests/support/UiFixture.h"
#include "ui/highlight/MaterialHighlight.h"
#include "ui/world/WorldSpaceButton.h"

namespace {

// A camera looking down +z at a 1 m box 5 m ahead, in the middle of the screen.
class WorldButton : public Rv::Testing::UiFixture {
protected:
    WorldButton() {
        Rv::GameObject& cam = Make("Camera");
        cam.SetTag("MainCamera");
        cam.AddComponent<Rv::Camera>();
        box = &Make("Box");
        box->GetTransform().SetPosition({0, 0, 5});
        box->AddComponent<Rv::BoxCollider>();
    }
    WorldSpaceButton& AddButton(bool visibleOnlyHighlighted = false) {
        auto* b = box->AddComponent<WorldSpaceButton>(
            [&](WorldSpaceButton& w) { w.visibleOnlyHighlighted = visibleOnlyHighlighted; });
        b->onClick.Subscribe([this] { ++clicks; });
        Frame();  // colliders join the world on the next step
        Frame();
        return *b;
    }
    Rv::GameObject* box = nullptr;
    int clicks = 0;
};

TEST_F(WorldButton, TapOnTheObjectClicksAndNonInteractableIgnoresIt) {
    WorldSpaceButton& b = AddButton();
    Tap(kCentre);
    EXPECT_EQ(clicks, 1);
    Tap({50, 50});  // beside it
    EXPECT_EQ(clicks, 1);
    b.SetInteractable(false);
    Frames(2);
    // The count already stands at 1 from the first tap, so a click let through here would show as
    // 2.
    Tap(kCentre);
    EXPECT_EQ(clicks, 1);
}

TEST_F(WorldButton, TapOnUiOverTheObjectIsTheUis) {
    AddButton();
    // The panel covers the tapped point, so the tap has to stop at the UI.
    MakeImage("Panel", *canvasObject, {400, 400});
    Tap(kCentre);
    EXPECT_EQ(clicks, 0);
}

TEST_F(WorldButton, VisibleOnlyWhileHighlighted) {
    box->AddComponent<MaterialHighlight>();
    WorldSpaceButton& b = AddButton(/*visibleOnlyHighlighted=*/true);
    // With the flag set, the whole object is inactive until highlighted, not merely drawn without
    // its highlight.
    EXPECT_FALSE(box->ActiveSelf());
    b.EnableHighlight();
    EXPECT_TRUE(box->ActiveSelf());
    b.DisableHighlight();
    EXPECT_FALSE(box->ActiveSelf());
}

}  // namespace
