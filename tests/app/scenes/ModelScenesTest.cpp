// The four model scenes as the app opens them: placed on the table, then played through their
// views as a user's buttons and taps would.
#include <iostream>

#include <gtest/gtest.h>

#include "app/scenes/ModelScenes.h"
#include "ar/ui/ExperienceMainView.h"
#include "engine/animation/Animation.h"
#include "engine/ar/ARRig.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "experiences/model_scenes/ARSaturnLevelController.h"
#include "experiences/model_scenes/ARSaturnPartsLevelController.h"
#include "experiences/model_scenes/CommandModuleLevelController.h"
#include "experiences/model_scenes/GameplayViewCommandModule.h"
#include "experiences/model_scenes/GameplayViewSuit.h"
#include "experiences/model_scenes/SaturnAnimationPhases.h"
#include "experiences/model_scenes/SaturnGameplayView.h"
#include "experiences/model_scenes/SaturnPartsGameplayView.h"
#include "tests/app/scenes/ArFlowFixture.h"
#include "engine/ui/Text.h"
#include "ui/widgets/HelpHandUIElement.h"
#include "ui/widgets/PortalTagUIElement.h"
#include "ui/widgets/UIButton.h"
#include "ui/widgets/UIText.h"

namespace Redvale {
namespace {

// Adds to the AR flow the steps that bring a model scene to gameplay, plus helpers for touches and
// for reading a model's height.
class ModelScenes : public ArFlow {
protected:
    void OpenAndPlace(const std::string& scene) {
        Open(Base(), true, scene);
        AcceptWarning();
        Seconds(2.5);  // AR starts, the table is found and the marker settles on it
        Level().PlaceARScene();
        Seconds(0.6);  // the gameplay view fades in
        // Prints the captured log only when the placement failed, to show how far the flow got.
        if (!Ui()._gameplayView->IsVisible())
            for (const auto& t : log.Texts()) std::cerr << t << "\n";
        ASSERT_TRUE(Ui()._gameplayView->IsVisible()) << scene << " was not placed";
    }
    template <class V>
    [[nodiscard]] V& View() {
        // V must be the type of view that the opened scene really has: the cast gives null for any
        // other, and the result is dereferenced.
        return *dynamic_cast<V*>(Ui()._gameplayView.Get());
    }
    // Press and release go into separate frames, so the touch is seen to begin before it ends.
    void Tap(glm::vec2 at) {
        platform.QueueTouch(0, at, Rv::TouchPhase::Began);
        Frame();
        platform.QueueTouch(0, at, Rv::TouchPhase::Ended);
        Frame();
    }
    [[nodiscard]] static Rv::GameObject* Find(const char* name) { return Rv::GameObject::Find(name); }
    // The height is local, so it is measured from the parent and not in world space. An object of
    // that name must exist.
    [[nodiscard]] static float Height(const char* name) { return Find(name)->GetTransform().LocalPosition().y; }
};

TEST_F(ModelScenes, RocketLaunchesOnItsButtonAndReplaysFromTheResetSendingTheEventOnce) {
    OpenAndPlace(RocketLaunchSceneName);
    auto& view = View<SaturnGameplayView>();
    ExperienceMainView& bar = *Ui().GetExperienceMainView();
    EXPECT_TRUE(view._launchButton->IsVisible());
    EXPECT_TRUE(view._helpHand->IsVisible());
    EXPECT_FALSE(bar._resetGameplayButton->IsVisible()) << "nothing to replay before the launch";

    view.LaunchAnimation();
    EXPECT_FALSE(view._launchButton->IsVisible());
    EXPECT_FALSE(view._helpHand->IsVisible());
    EXPECT_TRUE(bar._resetGameplayButton->IsVisible());
    Seconds(5.0);
    // Kept as the yardstick for the replay, which gets the same five seconds and must end within
    // 0.2 of it.
    const float flown = Height("Rocket");
    EXPECT_GT(flown, 2.0f) << "the rocket climbs";

    Level().OnGameplayReset();  // the bar's reset button
    Frames(2);
    EXPECT_LT(Height("Rocket"), 0.01f) << "the replay starts from the pad";
    // The reset launches by itself: the button stays hidden and nobody presses it again.
    EXPECT_FALSE(view._launchButton->IsVisible());
    Seconds(5.0);
    EXPECT_NEAR(Height("Rocket"), flown, 0.2f);
    EXPECT_EQ(log.Count("[RocketLaunch] launch"), 2);
    // The flag shows that the event was sent, and the count below sets the upper limit of one,
    // although the launch was logged twice.
    EXPECT_TRUE(dynamic_cast<Tenvar::ARSaturnLevelController&>(Level()).LaunchEventSent());
    EXPECT_LE(log.Count("[GA] Event rocket_launched"), 1) << "two launches in one visit send one event";
}

TEST_F(ModelScenes, RocketStagesShowOneTagPerPhaseAndOnlyTheButtonPastTheTaggedPhases) {
    OpenAndPlace(RocketStagesSceneName);
    auto& view = View<SaturnPartsGameplayView>();
    auto& level = dynamic_cast<Tenvar::ARSaturnPartsLevelController&>(Level());
    PortalTagUIElement& tag = *view._tag;
    // Tags on before the first phase has ended: nothing to show yet.
    view.ToggleTagsVisiblity(true);
    EXPECT_FALSE(tag.IsVisible());
    EXPECT_FALSE(view._launchButton->IsVisible());

    Seconds(1.6);  // the first phase ends at 1.5 s and freezes the model
    ASSERT_TRUE(log.Contains("[RocketStages] phase 0 done"));
    EXPECT_TRUE(tag.IsVisible());
    EXPECT_TRUE(view._launchButton->IsVisible());
    EXPECT_EQ(tag.TrackedTransform(), level.GetTagPosition(0));
    EXPECT_EQ(tag._headerText->textComp->text, "The rocket");
    const float frozen = Height("Rocket");
    Seconds(1.0);
    // An exact comparison is right here, because a frozen model must not move at all in that
    // second.
    EXPECT_EQ(Height("Rocket"), frozen) << "the model waits for the button";

    // Off and on again brings the same tag back.
    view.ToggleTagsVisiblity(false);
    EXPECT_FALSE(tag.IsVisible());
    view.ToggleTagsVisiblity(true);
    EXPECT_TRUE(tag.IsVisible());
    // Switching the tags off must not lose the current phase: the tag returns to the position of
    // phase 0.
    EXPECT_EQ(tag.TrackedTransform(), level.GetTagPosition(0));

    // Playing on hides both the tag and the button until the next phase ends.
    view.PlayNextStage();
    EXPECT_FALSE(tag.IsVisible());
    EXPECT_FALSE(view._launchButton->IsVisible());
    Seconds(2.1);
    ASSERT_TRUE(log.Contains("[RocketStages] phase 1 done"));
    EXPECT_EQ(tag._headerText->textComp->text, "First stage");

    // Phases past the tagged ones, and numbers with no phase, only bring the button back.
    for (const int phase : {6, 9, -1}) {
        // This hides the button first, so seeing it afterwards proves that the completed phase
        // brought it back. PhaseCompleted is called directly, because the animation itself would
        // not report 9 or -1.
        view.PlayNextStage();
        level._phases->PhaseCompleted(phase);
        EXPECT_TRUE(view._launchButton->IsVisible()) << phase;
        EXPECT_FALSE(tag.IsVisible()) << phase;
    }
    // Tag positions out of range, or negative, point at the scene manager's own node.
    Rv::Transform* manager = &level._arSceneManager->GetTransform();
    // Index 5 still has a position of its own and 6 does not, so the valid range ends at 5.
    EXPECT_EQ(level.GetTagPosition(6), manager);
    EXPECT_EQ(level.GetTagPosition(-3), manager);
    EXPECT_NE(level.GetTagPosition(5), manager);
}

TEST_F(ModelScenes, RocketStagesStartAgainAfterTheLastPhaseAndOnReset) {
    OpenAndPlace(RocketStagesSceneName);
    auto& level = dynamic_cast<Tenvar::ARSaturnPartsLevelController&>(Level());
    Tenvar::SaturnAnimationPhases& phases = *level._phases;
    for (int phase = 0; phase <= 5; ++phase) {
        // 2.1 s outlasts each phase, so the model stands frozen at the end of the phase when the
        // next stage is asked for. The sixth request, made after phase 5, has no phase left and
        // wraps to 0.
        Seconds(2.1);
        ASSERT_EQ(phases.CurrentPhase(), phase);
        level.PlayNextStage();
    }
    EXPECT_EQ(phases.CurrentPhase(), 0) << "after the last phase the counter starts again";
    Seconds(2.5);
    // One line comes from the opening and one from the second round. A count of 1 would mean that
    // only the counter was reset and nothing played.
    EXPECT_EQ(log.Count("[RocketStages] phase 0 done"), 2) << "the parts came together and the first phase played again";

    Level().OnGameplayReset();
    Seconds(0.5);
    // Half a second after the reset the rocket has left the pad but is still low, so the animation
    // runs and did not carry on from its earlier height.
    EXPECT_GT(Height("Rocket"), 0.0f);
    EXPECT_LT(Height("Rocket"), 1.0f) << "the animation plays from its start";
}

TEST_F(ModelScenes, CommandModuleGoesInsideAtLifeSizeAndKeepsTheTagSetsApart) {
    OpenAndPlace(CommandModuleSceneName);
    auto& view = View<GameplayViewCommandModule>();
    auto& level = dynamic_cast<CommandModuleLevelController&>(Level());
    Rv::ARRig& rig = *level.ARRig();
    // The pose from the placement is stored before going inside, since going outside again must
    // restore it.
    const glm::vec3 placedScale = rig.GetTransform().LocalScale();
    const glm::vec3 placedPosition = rig.GetTransform().LocalPosition();
    // Counts the visible tags of a set; generic, so that it takes the outer and the inner set
    // alike.
    auto shown = [](const auto& set) {
        int n = 0;
        for (const auto& r : set) n += r.tag->IsVisible() ? 1 : 0;
        return n;
    };
    EXPECT_EQ(shown(view._tagsOutside), 7);
    EXPECT_EQ(shown(view._tagsInside), 0);
    EXPECT_EQ(view._buttonText->textComp->text, "Go inside");
    ASSERT_NE(level._cabinLamps.Get(), nullptr);
    EXPECT_FALSE(level._cabinLamps->ActiveInHierarchy());

    // Opening a second tag closes the first.
    view._tagsOutside[0].tag->ToggleTooltip();
    view._tagsOutside[1].tag->ToggleTooltip();
    Seconds(0.6);
    EXPECT_FALSE(view._tagsOutside[0].tag->IsTooltipVisible());
    EXPECT_TRUE(view._tagsOutside[1].tag->IsTooltipVisible());

    // Inside with the tags off: only the button text and the viewer change.
    view.ToggleTagsVisiblity(false);
    view.ToggleInsideOutside();
    EXPECT_EQ(view._buttonText->textComp->text, "Go outside");
    // A sum of 0 means that neither set shows: changing sides must not switch the tags back on.
    EXPECT_EQ(shown(view._tagsOutside) + shown(view._tagsInside), 0);
    EXPECT_EQ(rig.GetTransform().LocalScale(), glm::vec3(1.0f));
    const glm::vec3 eye = rig.GetCamera()->GetTransform().Position();
    const glm::vec3 seat = level._insideCameraPosition->GetTransform().Position();
    // Compares world positions of the camera and the seat, not of the rig: the camera may sit away
    // from the rig's origin, and it is the eye that must end up in the seat.
    EXPECT_NEAR(glm::distance(eye, seat), 0.0f, 1e-3f);
    // The cabin is lit from within while the viewer is inside.
    EXPECT_TRUE(level._cabinLamps->ActiveInHierarchy());
    // Tags on again, inside: the interior set.
    view.ToggleTagsVisiblity(true);
    // The nine inner tags appear alone. The set is chosen by where the viewer is now, not by where
    // the tags were switched off.
    EXPECT_EQ(shown(view._tagsInside), 9);
    EXPECT_EQ(shown(view._tagsOutside), 0);

    view.ToggleInsideOutside();
    // The scale must return exactly, while the position is allowed a small rounding error.
    EXPECT_EQ(rig.GetTransform().LocalScale(), placedScale);
    EXPECT_NEAR(glm::distance(rig.GetTransform().LocalPosition(), placedPosition), 0.0f, 1e-4f);
    EXPECT_FALSE(level._cabinLamps->ActiveInHierarchy());
    // The tags were on when the viewer left, so the seven outer ones show again without another
    // toggle.
    EXPECT_EQ(shown(view._tagsOutside), 7);
    EXPECT_EQ(shown(view._tagsInside), 0);
}

TEST_F(ModelScenes, SuitTagsOpenOneAtATimeAndATapOnTheSceneClosesThem) {
    OpenAndPlace(SpaceSuitSceneName);
    auto& view = View<GameplayViewSuit>();
    // Asserted before the tags are used by index.
    ASSERT_EQ(view._tags.size(), 6u);
    PortalTagUIElement& visor = *view._tags[0].tag;
    EXPECT_EQ(visor._headerText->textComp->text, "Visor");
    visor.ToggleTooltip();
    Seconds(0.6);
    EXPECT_TRUE(visor.IsTooltipVisible());
    view._tags[1].tag->ToggleTooltip();
    Seconds(0.6);
    // Opening the second tag's tooltip has closed the visor's, with no call on the visor itself.
    EXPECT_FALSE(visor.IsTooltipVisible());

    Tap({60.0f, 1000.0f});  // beside the suit, on no UI
    Seconds(0.6);
    // The second tag's tooltip was open until the tap, so this checks a real close and not just
    // the starting state.
    for (const auto& r : view._tags) EXPECT_FALSE(r.tag->IsTooltipVisible());

    // This hides the tags themselves, whereas the tap closed their tooltips and left the tags
    // alone.
    view.ToggleTagsVisiblity(false);
    for (const auto& r : view._tags) EXPECT_FALSE(r.tag->IsVisible());
    view.ToggleTagsVisiblity(true);
    for (const auto& r : view._tags) EXPECT_TRUE(r.tag->IsVisible());
}

}  // namespace
}  // namespace Redvale
