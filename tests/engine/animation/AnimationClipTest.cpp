/*
 * Plays clips built in code through an Animator and through the legacy Animation component, and
 * checks the events they fire and the values their curves write. An object carries a Recorder
 * beside the player; time is then moved on by frames or seconds, and the Recorder's list shows
 * which events came and in what order. Curve checks read back the transforms, material and fields
 * that the clip drove.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/animation/AnimatedProperty.h"
#include "engine/animation/Animation.h"
#include "engine/animation/Animator.h"
#include "engine/render/Renderer.h"
#include "tests/engine/math/MathExpect.h"
#include "tests/support/EngineFixture.h"

namespace Rv {
namespace {

// Answers animation events by function name and keeps them as ints: one pushes its parameter, the
// other pushes -1, so a single list shows both kinds in order.
struct Recorder : Component, AnimationEventReceiver {
    Recorder() {
        RegisterAnimationEventInt("PhaseCompleted", [this](int id) { calls.push_back(id); });
        RegisterAnimationEvent("StopPlaying", [this] { calls.push_back(-1); });
    }
    std::vector<int> calls;
};

struct Surface : Component {
    float speed = 0.0f;
};

// Wraps a clip in one layer with one state. The state has no transitions, so nothing leaves it and
// test time maps straight to clip time.
std::shared_ptr<AnimatorController> OneState(std::shared_ptr<AnimationClip> clip) {
    auto c = std::make_shared<AnimatorController>();
    AnimatorControllerLayer layer;
    layer.states = {{.name = "PhasesAnimation", .motion = std::move(clip)}};
    c->layers = {layer};
    return c;
}

class AnimationClipTest : public Testing::EngineFixture {
protected:
    GameObject& MakeAnimated(std::shared_ptr<AnimationClip> clip) {
        GameObject& go = Make("Landing");
        go.AddComponent<Recorder>();
        // The callback moves the clip out of the parameter, so `clip` must not be read after this.
        go.AddComponent<Animator>([&](Animator& a) { a.SetController(OneState(std::move(clip))); });
        return go;
    }
};

TEST_F(AnimationClipTest, EventsFireOnceWhenCrossedAndAgainEachLoop) {
    auto clip = std::make_shared<AnimationClip>("Phases", WrapMode::Loop);
    // The clip has events but no curves, so its length is set outright.
    clip->SetLength(1.0f);
    clip->AddEvent({.time = 0.5f, .functionName = "PhaseCompleted", .intParameter = 7});
    clip->AddEvent({.time = 0.0f, .functionName = "StopPlaying"});
    auto& rec = *MakeAnimated(clip).GetComponent<Recorder>();
    Frame();  // entry at 0 fires the event at 0
    EXPECT_EQ(rec.calls, (std::vector<int>{-1}));
    // Clip time is about 0.4, 0.6, 0.9 and 1.5 s after the four waits. The second crosses 0.5, the
    // third crosses nothing, and the last passes the wrap at 1.0 and reaches 0.5 again.
    Seconds(0.4);
    EXPECT_EQ(rec.calls.size(), 1u);
    Seconds(0.2);
    EXPECT_EQ(rec.calls, (std::vector<int>{-1, 7}));
    Seconds(0.3);
    EXPECT_EQ(rec.calls.size(), 2u);
    Seconds(0.6);  // over the loop: the start event, then the middle one again
    EXPECT_EQ(rec.calls, (std::vector<int>{-1, 7, -1, 7}));
}

TEST_F(AnimationClipTest, EventAtTheEndOfAOnceClipFiresOnceAndUnansweredEventsAreLogged) {
    auto clip = std::make_shared<AnimationClip>("Crash", WrapMode::Once);
    clip->SetLength(0.5f);
    // An event exactly at the clip's length must still count as crossed, and the time left after
    // the end must not fire it again.
    clip->AddEvent({.time = 0.5f, .functionName = "PhaseCompleted", .intParameter = 3});
    clip->AddEvent({.time = 0.25f, .functionName = "PlayLanderCrashAudioAndFX"});
    auto& rec = *MakeAnimated(clip).GetComponent<Recorder>();
    Seconds(2.0);
    EXPECT_EQ(rec.calls, (std::vector<int>{3}));
    EXPECT_EQ(log.Count("Animation event 'PlayLanderCrashAudioAndFX' of clip 'Crash' on 'Landing' has no receiver"), 1);
}

TEST_F(AnimationClipTest, CurvesDriveTheTreeTheMaterialAndRegisteredFields) {
    AnimatedProperty::RegisterField<Surface>("Surface", "speed", [](Surface& s, float v) { s.speed = v; });
    auto clip = std::make_shared<AnimationClip>("Move", WrapMode::Once);
    // The arguments are start time, start value, end time and end value, so x is 0 at 0 s, 5 at
    // 0.5 s and 10 at 1 s.
    clip->SetCurve("Body", "localPosition.x", AnimationCurve::Linear(0, 0, 1, 10));
    clip->SetCurve("Body", "localEulerAngles.y", AnimationCurve::Linear(0, 0, 1, 90));
    clip->SetCurve("Body", "material._Color.a", AnimationCurve::Linear(0, 1, 1, 0));
    // An empty path means the animated object itself; the other paths lead down from it through
    // child names.
    clip->SetCurve("", "Surface.speed", AnimationCurve::Linear(0, 0, 1, 4));
    clip->SetCurve("Body/Flag", "active", AnimationCurve::Linear(0, 0, 0.5f, 1));
    // No child has this name; the other curves must play in spite of it.
    clip->SetCurve("Missing", "localPosition.x", AnimationCurve::Linear(0, 0, 1, 1));
    clip->SetCurve("Body", "nonsense", AnimationCurve::Linear(0, 0, 1, 1));

    GameObject& root = MakeAnimated(clip);
    auto* surface = root.AddComponent<Surface>();
    GameObject& body = Make("Body", &root.GetTransform());
    auto* renderer = body.AddComponent<MeshRenderer>([](MeshRenderer& r) { r.SetSharedMaterial(std::make_shared<Material>()); });
    renderer->SharedMaterial()->SetColor("_Color", ColorWhite);
    GameObject& flag = Make("Flag", &body.GetTransform());
    // Starts inactive, so the curve has to reach an inactive object and switch it on.
    flag.SetActive(false);

    Frame();
    Seconds(0.5);
    EXPECT_NEAR(body.GetTransform().LocalPosition().x, 5.0f, 0.1f);
    EXPECT_NEAR(EulerAngles(body.GetTransform().LocalRotation()).y, 45.0f, 1.0f);
    EXPECT_NEAR(renderer->GetMaterial()->GetColor("_Color").a, 0.5f, 0.01f);
    // Only alpha has a curve, so red must keep the white it was given.
    EXPECT_NEAR(renderer->GetMaterial()->GetColor("_Color").r, 1.0f, 1e-6f);
    EXPECT_NEAR(surface->speed, 2.0f, 0.05f);
    EXPECT_TRUE(flag.ActiveSelf());
    // One line in total, although the clip was evaluated over many frames.
    EXPECT_EQ(log.Count("Animation clip 'Move': cannot animate 'nonsense' on 'Body'"), 1);
    Seconds(1.0);
    EXPECT_FLOAT_EQ(body.GetTransform().LocalPosition().x, 10.0f);  // held at the end
}

TEST_F(AnimationClipTest, LegacyAnimationPlaysAClipToItsEnd) {
    auto clip = std::make_shared<AnimationClip>("Rise", WrapMode::Once);
    clip->SetCurve("", "localPosition.y", AnimationCurve::Linear(0, 0, 1, 2));
    clip->AddEvent({.time = 1.0f, .functionName = "PhaseCompleted", .intParameter = 1});
    GameObject& go = Make("Lift");
    auto* rec = go.AddComponent<Recorder>();
    auto* anim = go.AddComponent<Animation>([&](Animation& a) {
        a.clip = clip;
        a.playAutomatically = false;
    });
    anim->AddClip(clip);
    EXPECT_FALSE(anim->IsPlaying());
    EXPECT_FALSE(anim->Play("Nope"));
    ASSERT_TRUE(anim->Play("Rise"));
    (*anim)["Rise"]->speed = 2.0f;
    // At speed 2, a quarter second covers 0.5 s of the clip, so y is halfway to 2.
    Seconds(0.25);
    EXPECT_NEAR(go.GetTransform().LocalPosition().y, 1.0f, 0.05f);
    EXPECT_TRUE(anim->IsPlaying("Rise"));
    // This brings clip time to 1.5 s, past the end: the last value is held and the end event has
    // fired once.
    Seconds(0.5);
    EXPECT_FLOAT_EQ(go.GetTransform().LocalPosition().y, 2.0f);
    EXPECT_FALSE(anim->IsPlaying());
    EXPECT_EQ(rec->calls, (std::vector<int>{1}));
    Seconds(0.5);
    EXPECT_EQ(rec->calls.size(), 1u);

    // A looping state keeps going; Stop rewinds.
    (*anim)["Rise"]->wrapMode = WrapMode::Loop;
    // Without a name, Play takes the component's own `clip`. The speed is still 2, so the next
    // second covers two turns.
    anim->Play();
    Seconds(1.0);
    EXPECT_TRUE(anim->IsPlaying());
    anim->Stop();
    EXPECT_FLOAT_EQ((*anim)["Rise"]->time, 0.0f);
}

}  // namespace
}  // namespace Rv
