/*
 * Tests the face filter components by driving them with simulated touches, clicks and frames, then
 * reading back rotations, materials, colours and active flags. Each of the three fixtures builds a
 * small scene in its constructor and wires the components' fields by hand. The rotator tests drag,
 * release and let time run to check turning and coasting. The effect tests follow a choice down
 * its path: the selector maps an id to effects, an effect calls the view it points to, and the
 * view switches the camera pass, or the sky and its rotator. The panel test reads colours partway
 * through a slide and after it.
 */
#include <cmath>
#include <memory>

#include <gtest/gtest.h>

#include "ar/helpers/CameraEffects.h"
#include "engine/core/Time.h"
#include "engine/math/Math.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Image.h"
#include "experiences/face_filters/FaceEffectUIToggleButton.h"
#include "experiences/face_filters/FaceEffects.h"
#include "experiences/face_filters/FaceFilterCameraView.h"
#include "experiences/face_filters/FaceFilterCollapsiblePanel.h"
#include "experiences/face_filters/FaceFilterSelector.h"
#include "experiences/face_filters/PanoramaRotator.h"
#include "experiences/face_filters/PanoramaView.h"
#include "tests/support/UiFixture.h"

namespace {

using Rv::TouchPhase;

// The yaw of the child (about its own y) and the pitch of the parent (about its own x), degrees.
float Yaw(const Rv::GameObject& go) { return Rv::DeltaAngle(0.0f, Rv::EulerAngles(go.GetTransform().LocalRotation()).y); }
float Pitch(const Rv::GameObject& go) { return Rv::DeltaAngle(0.0f, Rv::EulerAngles(go.GetTransform().LocalRotation()).x); }

// A parent node with a sky box child, and the rotator on the parent. The two nodes split the turn:
// sideways drags yaw the child, vertical drags pitch the parent, so each axis can be read from its
// own node.
class Rotator : public Rv::Testing::UiFixture {
protected:
    Rotator() {
        parent = &Make("PanoramaRoot");
        child = &Make("SkyBox", &parent->GetTransform());
        rotator = parent->AddComponent<PanoramaRotator>([&](PanoramaRotator& r) {
            r._parent = parent;
            r._child = child;
            // The weight falls in a straight line from 1 to 0 over the normalized coast time. With
            // the duration of 0.5 s below, the weight is 0.5 after 0.25 s.
            r._dampCurve = Rv::AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.0f);
            r._dampDuration = 0.5f;
        });
        rotator->SetActive(true);
    }
    /// A one-finger drag of `steps` frames by `step` pixels a frame, without the release.
    void Drag(glm::vec2 step, int steps) {
        // Touch also runs the frame that delivers the event, which is why the tests can check
        // results right after it without calling Frame.
        glm::vec2 at{200.0f, 1000.0f};
        Touch(at, TouchPhase::Began);
        // The position is advanced before it is sent, so even the first move differs from the
        // press: with a step of 30 the finger goes from x = 200 to 230, and four steps end at 320.
        for (int i = 0; i < steps; ++i) Touch(at += step, TouchPhase::Moved);
        // Kept so that a test can release at the same spot, where the release adds no movement of
        // its own.
        last = at;
    }
    Rv::GameObject* parent = nullptr;
    Rv::GameObject* child = nullptr;
    PanoramaRotator* rotator = nullptr;
    glm::vec2 last{0.0f};
};

TEST_F(Rotator, DragTurnsBothNodesByTwiceTheScaledMovement) {
    Drag({30.0f, -12.0f}, 4);
    // Per frame: dx = 30 px × 0.01 × 1/60 s, a turn of 2·dx radians; dy has its sign flipped.
    const float dx = 30.0f * 0.01f / 60.0f, dy = 12.0f * 0.01f / 60.0f;
    // Here dx is 0.005, so a frame turns the child by 0.01 radians, about 0.573 degrees, and four
    // frames give about 2.29. For the parent dy is 0.002, which gives about 0.92 degrees in total.
    EXPECT_NEAR(Yaw(*child), glm::degrees(2.0f * dx) * 4.0f, 1e-3f);
    EXPECT_NEAR(Pitch(*parent), glm::degrees(2.0f * dy) * 4.0f, 1e-3f);
    // The delta is that of the latest frame and not a sum over the drag: 0.005 after four moves,
    // not 0.02.
    EXPECT_NEAR(rotator->DeltaTouchPos().x, dx, 1e-6f);
    EXPECT_NEAR(rotator->DeltaTouchPos().y, dy, 1e-6f);
    EXPECT_EQ(Rv::EulerAngles(parent->GetTransform().LocalRotation()).y, 0.0f) << "the parent only pitches";
}

TEST_F(Rotator, ReleaseCoastsAlongTheCurveAndStopsAfterTheDuration) {
    Drag({60.0f, 0.0f}, 3);
    // This makes dx 0.01 and the turn about 1.146 degrees a frame. Half of the coast's 30 frames
    // at that rate gives the total of about 17.2 degrees expected at the end, with two frames'
    // worth of tolerance.
    const float dx = 60.0f * 0.01f / 60.0f;
    const float atRelease = Yaw(*child);
    // The finger lifts where it last was, so the coast has to take its speed from the last drag
    // movement and not from the release.
    Touch(last, TouchPhase::Ended);
    EXPECT_TRUE(rotator->IsCoasting());
    // The first coasting turn comes at once with the curve's start weight (1).
    EXPECT_NEAR(Yaw(*child) - atRelease, glm::degrees(2.0f * dx), 1e-3f);
    // Each later turn weighs less: the turn per frame decays towards zero.
    float previous = Yaw(*child), previousStep = glm::degrees(2.0f * dx);
    for (int i = 0; i < 10; ++i) {
        Frame();
        const float step = Yaw(*child) - previous;
        // The small margin absorbs float rounding in the angles, which are differences of values
        // read back from a quaternion.
        EXPECT_LT(step, previousStep + 1e-5f) << i;
        previous = Yaw(*child);
        previousStep = step;
    }
    // Ten frames have already used about 0.17 s, so this brings the coast to about 0.77 s, well
    // past its 0.5 s.
    Seconds(0.6);
    EXPECT_FALSE(rotator->IsCoasting());
    const float stopped = Yaw(*child);
    Frames(5);
    // An exact comparison is right here: once the coast is over, the rotation must not be touched
    // at all.
    EXPECT_EQ(Yaw(*child), stopped);
    // The whole coast adds up to about the curve's area (half the duration) of turns.
    EXPECT_NEAR(stopped - atRelease, glm::degrees(2.0f * dx) * 0.5f * 30.0f, glm::degrees(2.0f * dx) * 2.0f);
}

TEST_F(Rotator, NoCoastingWithoutMovementAZeroDurationOrANewTouch) {
    // A press that never moves, after an earlier drag, starts nothing.
    Drag({40.0f, 0.0f}, 2);
    Touch(last, TouchPhase::Ended);
    // Lets the first coast run out, so that a coast seen after the next press could come only from
    // that press. A delta left over from the earlier drag must not start one.
    Seconds(1.0);
    Touch(last, TouchPhase::Began);
    Touch(last, TouchPhase::Ended);
    EXPECT_FALSE(rotator->IsCoasting());

    // A zero damp duration would divide by zero: no coasting at all, and nothing broken.
    rotator->_dampDuration = 0.0f;
    Drag({40.0f, 0.0f}, 2);
    // Read before the release, so the comparison below also covers the turn that a normal release
    // makes at once.
    const float before = Yaw(*child);
    Touch(last, TouchPhase::Ended);
    Frames(3);
    EXPECT_FALSE(rotator->IsCoasting());
    EXPECT_EQ(Yaw(*child), before);
    // A weight computed from 0/0 would spread through the quaternion as NaN, and one component is
    // enough to reveal it.
    EXPECT_TRUE(std::isfinite(child->GetTransform().LocalRotation().w));

    // A new touch stops a running coast at once.
    rotator->_dampDuration = 5.0f;
    Drag({40.0f, 0.0f}, 2);
    Touch(last, TouchPhase::Ended);
    // Without a coast running at this point, the false expected after the new touch would prove
    // nothing.
    ASSERT_TRUE(rotator->IsCoasting());
    Touch(last, TouchPhase::Began);
    EXPECT_FALSE(rotator->IsCoasting());
}

TEST_F(Rotator, TwoFingersNeitherTurnNorEndTheDragAndInactiveIgnoresInput) {
    Drag({20.0f, 0.0f}, 2);
    const float before = Yaw(*child);
    // Both fingers are queued before one Frame, so the rotator sees them together. The Touch
    // helper would give each event a frame of its own.
    platform.QueueTouch(0, last + glm::vec2(50.0f, 0.0f), TouchPhase::Moved);
    platform.QueueTouch(1, {800.0f, 800.0f}, TouchPhase::Began);
    Frame();
    platform.QueueTouch(0, last + glm::vec2(50.0f, 0.0f), TouchPhase::Ended);
    platform.QueueTouch(1, {800.0f, 800.0f}, TouchPhase::Ended);
    Frame();
    EXPECT_EQ(Yaw(*child), before);
    // The flag stays set although both fingers are up, because a release seen with two touches
    // does not count as the end of the drag. That is also why no coast starts.
    EXPECT_TRUE(rotator->ValidTouch()) << "the drag is not ended by a two-finger release";
    EXPECT_FALSE(rotator->IsCoasting());

    rotator->SetActive(false);
    Drag({20.0f, 0.0f}, 3);
    // Still the yaw from before the second finger, so it covers both the two-finger move and the
    // drag made while inactive.
    EXPECT_EQ(Yaw(*child), before);
}

// The two views with two camera effects and two panoramas, as the scene has them.
class Effects : public Rv::Testing::UiFixture {
protected:
    // The build order follows the pointers: the pass comes before the view that drives it, and a
    // view before its effects. Activate takes no argument, so each effect must carry a pointer to
    // its view.
    Effects() {
        Rv::GameObject& cam = Make("Camera");
        cam.AddComponent<Rv::Camera>();
        pass = cam.AddComponent<TenvarVR::PostProcess::FaceFilterCameraPostprocess>();
        cameraView = cam.AddComponent<FaceFilterCameraView>([&](FaceFilterCameraView& v) { v._cameraPostprocess = pass; });
        // The third entry repeats id 2 on purpose, giving the lookup by id a tie to settle. It can
        // be reached by name.
        for (const auto& [name, id] : {std::pair{"Sepia", 1}, std::pair{"Thermal", 2}, std::pair{"Duplicate", 2}}) {
            auto e = std::make_shared<CameraPostprocessFaceEffect>();
            e->Name = name;
            e->ID = id;
            e->Material = std::make_shared<Rv::Material>("FaceFilter/" + std::string(name));
            e->FaceFilterCameraView = cameraView;
            cameraView->_cameraEffects.push_back(e);
        }
        Rv::GameObject& root = Make("PanoramaRoot");
        Rv::GameObject& sky = Rv::CreatePrimitive(Rv::PrimitiveType::Sphere, &root.GetTransform());
        sky.SetName("SkyBox");
        // Hidden from the start, so a visible sky in a test is the work of an effect.
        sky.SetActive(false);
        rotator = root.AddComponent<PanoramaRotator>([&](PanoramaRotator& r) {
            r._parent = &root;
            r._child = &sky;
        });
        panoramaView = root.AddComponent<PanoramaView>([&](PanoramaView& v) {
            v._itemRotator = rotator;
            v._skyBox = sky.GetComponent<Rv::MeshRenderer>();
        });
        // These ids do not overlap the camera's 1 and 2, so an id given to the wrong view finds no
        // effect instead of a plausible one.
        for (const auto& [name, id] : {std::pair{"Mars", 11}, std::pair{"Moon", 12}}) {
            auto e = std::make_shared<SkyBoxFaceEffect>();
            e->Name = name;
            e->ID = id;
            e->Material = std::make_shared<Rv::Material>("Unlit/Texture");
            e->PanoramaView = panoramaView;
            panoramaView->_skyBoxFaceEffects.push_back(e);
        }
        skyBox = &sky;
        Frame();
    }
    // A borrowed pointer for identity checks; it is null while no panorama is applied.
    [[nodiscard]] const Rv::Material* SkyMaterial() const { return panoramaView->_skyBox->SharedMaterial().get(); }

    TenvarVR::PostProcess::FaceFilterCameraPostprocess* pass = nullptr;
    FaceFilterCameraView* cameraView = nullptr;
    PanoramaView* panoramaView = nullptr;
    PanoramaRotator* rotator = nullptr;
    Rv::GameObject* skyBox = nullptr;
};

TEST_F(Effects, LookupsFindTheFirstByIdOrNameAndNoneOtherwise) {
    // Index 1 is Thermal, the earlier of the two entries with id 2.
    EXPECT_EQ(cameraView->GetFaceEffect(2), cameraView->_cameraEffects[1]) << "the first of two with one id";
    EXPECT_EQ(cameraView->GetFaceEffect("Duplicate"), cameraView->_cameraEffects[2]);
    EXPECT_EQ(cameraView->GetFaceEffect(7), nullptr);
    EXPECT_EQ(cameraView->GetFaceEffect("sepia"), nullptr) << "names compare exactly";
    EXPECT_EQ(panoramaView->GetFaceEffect(12), panoramaView->_skyBoxFaceEffects[1]);
    EXPECT_EQ(panoramaView->GetFaceEffect("Venus"), nullptr);
}

TEST_F(Effects, CameraAndSkyBoxEffectsSwitchTheirViews) {
    EXPECT_FALSE(pass->Enabled()) << "the pass starts off";
    cameraView->GetFaceEffect(1)->Activate();
    EXPECT_TRUE(pass->Enabled());
    EXPECT_EQ(pass->Material(), cameraView->_cameraEffects[0]->Material);
    // Switching off an effect that is not the applied one still switches the pass off.
    cameraView->GetFaceEffect(2)->Deactivate();
    EXPECT_FALSE(pass->Enabled());
    EXPECT_EQ(pass->Material(), nullptr);

    // The fixture does not switch the rotator off itself, so this checks the state the components
    // start in.
    EXPECT_FALSE(rotator->IsActive());
    panoramaView->GetFaceEffect("Moon")->Activate();
    EXPECT_TRUE(skyBox->ActiveSelf());
    EXPECT_EQ(SkyMaterial(), panoramaView->_skyBoxFaceEffects[1]->Material.get());
    EXPECT_TRUE(rotator->IsActive());
    panoramaView->GetFaceEffect("Moon")->Deactivate();
    EXPECT_FALSE(skyBox->ActiveSelf());
    EXPECT_EQ(SkyMaterial(), nullptr);
    EXPECT_FALSE(rotator->IsActive());
}

TEST_F(Effects, SelectorSwitchesCombinedEffectsCleanly) {
    // Descriptions: none, a panorama alone, a camera effect alone, and the two together.
    auto criteria = [](int id, int panorama, int post) {
        // Zero means none: criteria(1, 11, 0) switches on panorama 11 and leaves the postprocess
        // flag off.
        FaceFilterEffectCriteria c;
        c.EffectID = id;
        c.PanoramaActive = panorama != 0;
        c.PanoramaID = panorama;
        c.PostprocessActive = post != 0;
        c.PostprocessID = post;
        return c;
    };
    auto* selector = Make("Selector").AddComponent<FaceFilterSelector>([&](FaceFilterSelector& s) {
        // By the fixture's ids, 1 is Mars alone, 2 is Sepia alone, and 3 is Moon together with
        // Thermal.
        s._effects = {criteria(0, 0, 0), criteria(1, 11, 0), criteria(2, 0, 1), criteria(3, 12, 2)};
        s._cameraView = cameraView;
        s._panoramaView = panoramaView;
    });
    Frame();
    // Nothing has called Select yet, so the selector starts on id 0 by itself.
    EXPECT_EQ(selector->SelectedEffectID(), 0);
    EXPECT_FALSE(pass->Enabled());
    EXPECT_FALSE(skyBox->ActiveSelf());

    struct Step {
        int select;
        bool pass;
        const char* passShader;
        bool sky;
        int skyIndex;
    };
    // The order makes leftovers show: 3 to 1 must drop the pass and swap Moon for Mars, 1 to 2
    // must hide the sky while the pass comes on, and the second 3 must restore both.
    for (const Step& s : {Step{3, true, "FaceFilter/Thermal", true, 1}, Step{1, false, nullptr, true, 0},
                          Step{2, true, "FaceFilter/Sepia", false, -1}, Step{3, true, "FaceFilter/Thermal", true, 1},
                          Step{0, false, nullptr, false, -1}}) {
        selector->Select(s.select);
        SCOPED_TRACE(s.select);
        EXPECT_EQ(selector->SelectedEffectID(), s.select);
        EXPECT_EQ(pass->Enabled(), s.pass);
        // With the pass off there is no material to read and the expected name is null, so the
        // comparison must be skipped.
        if (s.passShader) {
            EXPECT_EQ(pass->Material()->ShaderName(), s.passShader);
        }
        EXPECT_EQ(skyBox->ActiveSelf(), s.sky);
        EXPECT_EQ(rotator->IsActive(), s.sky);
        if (s.sky) {
            EXPECT_EQ(SkyMaterial(), panoramaView->_skyBoxFaceEffects[static_cast<size_t>(s.skyIndex)]->Material.get());
        }
    }
    selector->Select(42);  // unknown: logged, nothing changes
    EXPECT_EQ(selector->SelectedEffectID(), 0);
    EXPECT_TRUE(log.Contains("[FaceFilterSelector] no effect 42"));
}

TEST_F(Effects, CombinedEffectSwitchesItsMembersInOrder) {
    // A lookup returns null for an id it does not know, so a null member can occur and must be
    // skipped when switching on and when switching off.
    CombineFaceEffect both({panoramaView->GetFaceEffect(11), cameraView->GetFaceEffect(1), nullptr});
    both.Activate();
    EXPECT_TRUE(pass->Enabled());
    EXPECT_TRUE(skyBox->ActiveSelf());
    both.Deactivate();
    EXPECT_FALSE(pass->Enabled());
    EXPECT_FALSE(skyBox->ActiveSelf());
}

TEST_F(Effects, AnEffectButtonClicksOnlyOnceSetUp) {
    Rv::GameObject& go = MakeRect("Button", *canvasObject, {100, 100}).GetGameObject();
    go.AddComponent<Rv::Image>();
    auto* button = go.AddComponent<FaceEffectUIToggleButton>();
    button->PointerClick();  // never set up: nothing to call, nothing breaks
    // A value that differs from the id 7, so an uncalled callback cannot pass for a click.
    int got = -1;
    const Rv::Sprite thumb{"Thumb", {128.0f, 128.0f}, "Textures/FaceFilters/ThumbMars", {}};
    button->InitilizeButton(nullptr, 7, thumb, [&](int id) { got = id; });
    button->PointerClick();
    EXPECT_EQ(got, 7);
    EXPECT_EQ(go.GetComponent<Rv::Image>()->sprite->name, "Thumb");
}

class Panel : public Rv::Testing::UiFixture {
protected:
    Panel() {
        Rv::RectTransform& rt = MakeRect("Panel", *canvasObject, {1000, 300}, {0, -800});
        bg = rt.GetGameObject().AddComponent<Rv::Image>();
        fg = &MakeImage("Tab", rt.GetGameObject(), {200, 80});
        panel = rt.GetGameObject().AddComponent<FaceFilterCollapsiblePanel>([&](FaceFilterCollapsiblePanel& p) {
            p._bgImg = bg;
            p._fgImg = fg;
            p._duration = 0.5f;
            // The two background colours differ only in alpha and the two foreground colours only
            // in green and blue, so the test can follow each fade through a single channel, from 1
            // when shown to 0 when hidden.
            p._bgShowColor = {0, 0, 0, 1};
            p._bgHideColor = {0, 0, 0, 0};
            p._fgShowColor = {1, 1, 1, 1};
            p._fgHideColor = {1, 0, 0, 1};
        });
        Frame();
    }
    Rv::Image* bg = nullptr;
    Rv::Image* fg = nullptr;
    FaceFilterCollapsiblePanel* panel = nullptr;
};

TEST_F(Panel, ColoursFadeWithTheSlideBothWays) {
    EXPECT_EQ(bg->color.a, 1.0f) << "shown at creation: the show colours";
    panel->OnClick();
    EXPECT_TRUE(panel->IsCollapsed());
    // Half of the 0.5 s slide. The wide band from 0.2 to 0.8 shows that the fade is under way
    // without fixing its easing.
    Seconds(0.25);
    EXPECT_GT(bg->color.a, 0.2f);
    EXPECT_LT(bg->color.a, 0.8f);
    // 0.75 s after the click, so the fade is over and the colours must rest on the hide values.
    Seconds(0.5);
    EXPECT_NEAR(bg->color.a, 0.0f, 1e-4f);
    EXPECT_NEAR(fg->color.g, 0.0f, 1e-4f);
    panel->OnClick();
    EXPECT_FALSE(panel->IsCollapsed());
    Seconds(0.8);
    EXPECT_NEAR(bg->color.a, 1.0f, 1e-4f);
    EXPECT_NEAR(fg->color.g, 1.0f, 1e-4f);
}

}  // namespace
