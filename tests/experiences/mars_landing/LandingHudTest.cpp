/*
 * Plays the view from the choice of a landing to its outcome by calling panel methods and raising
 * button events directly, with no touches queued. BuildWithView comes first in each test, since it
 * builds the landing, gives the waiting phases their references and shows the view. The tests then
 * step frames until the clip reaches the phase they want and compare three things: what is
 * visible, what the current listener holds, and what the level and the log have recorded.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "experiences/mars_landing/EngineSetupInteractionListener.h"
#include "experiences/mars_landing/InteractionPanels.h"
#include "experiences/mars_landing/MarsLandingGameplayView.h"
#include "experiences/mars_landing/MarsLandingHudBuilder.h"
#include "experiences/mars_landing/TapAndHoldInteractionListener.h"
#include "tests/experiences/mars_landing/LandingFixture.h"
#include "tests/experiences/orbit/FakeRecorder.h"
#include "ui/widgets/SpotsListPanel.h"
#include "ui/widgets/UIButton.h"
#include "ui/widgets/UIProgressBar.h"
#include "ui/localization/LocalizationLabel.h"
#include "ui/widgets/UIText.h"

namespace Tenvar::Testing {
namespace {

using ::testing::ElementsAre;

// The heads-up view over the small landing; phases carry references with a tip unless told.
class LandingHudTest : public LandingFixture {
protected:
    // Works on the controller's own list, because Build has moved the caller's phases into it.
    void BuildWithView(std::vector<AnimationPhaseConfig> phases) {
        Build(std::move(phases));
        for (AnimationPhaseConfig& c : phasesController->_phasesConfig) {
            // NONE phases get no references, and references a test has already set are kept.
            if (c._interactionType == InteractionType::NONE || c._references) continue;
            // An engine phase needs the derived type with its two thrust bands, one for each step;
            // the cast lets both branches of the conditional meet in the base type.
            AnimationPhaseReferences* refs =
                c._interactionType == InteractionType::ENGINE_SETUP
                    ? static_cast<AnimationPhaseReferences*>(Make("Refs").AddComponent<EngineSetupPhaseReferences>(
                          [](EngineSetupPhaseReferences& r) { r._stepRanges = {{0.3f, 0.5f}, {0.6f, 0.8f}}; }))
                    : Make("Refs").AddComponent<AnimationPhaseReferences>();
            refs->_tipInfo = "tip";
            c._references = refs;
        }
        // Set before the view is shown, so the level has its recorder from the start of the test.
        level->recorder = recorder;
        Rv::GameObject& root = Make(MarsLandingHudNames::View, &canvasObject->GetTransform());
        Rv::RectTransform::Of(root).SetSizeDelta({1080.0f, 1920.0f});
        view = &AddMarsLandingGameplayView(root);
        view->Show(nullptr, true);
        // Runs one frame before the test's own checks begin.
        Frame();
    }
    [[nodiscard]] bool Shown(const Rv::GameObject& go) const { return go.ActiveInHierarchy(); }
    // Asks for the state in the hierarchy, so a hidden parent counts as a hidden tip too.
    [[nodiscard]] bool TipShown() const { return view->_interactionTaskInfo->GetGameObject().ActiveInHierarchy(); }

    // Shared with the level, so a test that flips `recording` here changes what the level sees.
    std::shared_ptr<FakeRecorder> recorder = std::make_shared<FakeRecorder>();
    Rv::Ref<MarsLandingGameplayView> view;
};

TEST_F(LandingHudTest, TheChoiceStartsTheLandingAndEachWaitShowsItsTipAndPanelUntilTheOutcome) {
    BuildWithView({Phase(InteractionType::NONE), Phase(InteractionType::TAP_AND_HOLD), Phase(InteractionType::NONE)});
    ASSERT_TRUE(view->_modelsListPanel->IsVisible());
    view->_modelsListPanel->OnListItemClick(0);
    EXPECT_FALSE(view->_modelsListPanel->IsVisible());
    EXPECT_TRUE(sent.back() == "landing_selected:OPPORTUNITY") << "the fixture's landing stands for both";
    // The first phase ends one second into the clip, so two seconds leave room for it.
    ASSERT_TRUE(RunUntil([&] { return !waits.empty(); }, 2.0));
    EXPECT_FALSE(TipShown()) << "a NONE phase leaves the view as it is";
    EXPECT_FALSE(view->_tapAndHoldInteractionPanel->IsVisible());

    ASSERT_TRUE(WaitForListener());
    EXPECT_TRUE(TipShown());
    // The key ends in the phase's id: the hold phase is second in the list and so has id 1.
    EXPECT_TRUE(log.Contains("[MarsLandingGameplayView] Tip LANDING_TIP_OPPORTUNITY_1"));
    TapAndHoldInteractionPanel& panel = *view->_tapAndHoldInteractionPanel;
    EXPECT_TRUE(panel.IsVisible());
    EXPECT_EQ(panel.Listener(), Listener());
    // Half the bar after five seconds corresponds to a limit of about ten; the 0.02 tolerance
    // allows for some 0.2 s of drift.
    Seconds(5.0);
    EXPECT_NEAR(panel._failCountdown->CurrentProgress(), 0.5f, 0.02f) << "the time left empties the bar";
    // The button is pressed and not let go, and the hold must complete within three seconds.
    panel.OnLaunchButtonDown();
    ASSERT_TRUE(RunUntil([&] { return Listener() == nullptr; }, 3.0));
    EXPECT_FALSE(panel.IsVisible());
    EXPECT_FALSE(TipShown());
    // Read after the panel has closed, so hiding it must not wipe the progress it reached.
    EXPECT_GT(panel._progress->CurrentProgress(), 0.9f);
}

// The buttons are built inside hidden panels; each still reads its text in the user's language.
TEST_F(LandingHudTest, TheButtonsOfTheHiddenPanelsAreLocalized) {
    // The single NONE phase brings up no interaction panel, so the buttons are examined while
    // still hidden.
    BuildWithView({Phase(InteractionType::NONE)});
    const std::pair<const char*, LocalizationLabelType> buttons[] = {
        {MarsLandingHudNames::HoldButton, LocalizationLabelType::HOLD},
        {MarsLandingHudNames::ThrustButton, LocalizationLabelType::HOLD},
        {MarsLandingHudNames::LaunchButton, LocalizationLabelType::LAUNCH},
    };
    for (const auto& [name, type] : buttons) {
        SCOPED_TRACE(name);
        const UIButton* button = nullptr;
        // The `true` includes inactive children; without it the search would miss the buttons of
        // hidden panels.
        for (UIButton* b : canvasObject->GetComponentsInChildren<UIButton>(true))
            if (b->GetGameObject().Name() == name) button = b;
        // Must stop the test here, because the next line dereferences the button.
        ASSERT_NE(button, nullptr);
        const auto* label = button->GetGameObject().GetComponentInChildren<LocalizationLabel>(true);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->type, type);
        EXPECT_NE(label->textComponent.Get(), nullptr);
    }
}

TEST_F(LandingHudTest, LatePhasesShowOnlyTheLaunchButtonWhichDrivesTheListener) {
    // Indices 0 to 5 are NONE, 6 is the hold and 7 a closing NONE. Phase 6 ends at 7 s, which is
    // why the wait below allows ten instead of the default five.
    std::vector<AnimationPhaseConfig> phases(7, Phase(InteractionType::NONE));
    phases[6] = Phase(InteractionType::TAP_AND_HOLD);
    phases.push_back(Phase(InteractionType::NONE));
    BuildWithView(std::move(phases));
    view->_modelsListPanel->OnListItemClick(1);
    ASSERT_TRUE(WaitForListener(10.0));
    EXPECT_EQ(phasesController->CurrentPhaseID(), 6);
    EXPECT_TRUE(view->_launchButton->IsVisible());
    EXPECT_FALSE(TipShown());
    EXPECT_FALSE(view->_tapAndHoldInteractionPanel->IsVisible());
    // Raises the button's own events, so the check covers the path from the button through the
    // view to the listener.
    view->_launchButton->onButtonDown.Raise();
    EXPECT_TRUE(ListenerAs<TapAndHoldInteractionListener>()->Holding());
    view->_launchButton->onButtonUp.Raise();
    EXPECT_FALSE(ListenerAs<TapAndHoldInteractionListener>()->Holding());
}

TEST_F(LandingHudTest, TheEnginePanelRedrawsItsBandOnlyWhenTheRangeChanges) {
    BuildWithView({Phase(InteractionType::ENGINE_SETUP), Phase(InteractionType::NONE)});
    view->_modelsListPanel->OnListItemClick(1);
    ASSERT_TRUE(WaitForListener());
    EngineSetupInteractionPanel& panel = *view->_engineSetupInteractionPanel;
    // Exact equality is meant: the band comes straight from the first step range with no
    // arithmetic on it.
    EXPECT_EQ(panel.CorrectRange(), glm::vec2(0.3f, 0.5f));
    // The count so far is the baseline, as the first band has already been drawn by now.
    const int draws = panel.RangeRedraws();
    Frames(30);
    EXPECT_EQ(panel.RangeRedraws(), draws);
    panel.OnThrustButtonDown();
    // Letting go just above 0.48 leaves the thrust inside the 0.3 to 0.5 band, so the step can
    // count as done.
    ASSERT_TRUE(RunUntil([&] { return ListenerAs<EngineSetupInteractionListener>()->ThrustValue() > 0.48f; }, 2.0));
    panel.OnThrustButtonUp();
    // While the step changes the band is (0, 0) and the button is inactive; both return with the
    // second range.
    ASSERT_TRUE(RunUntil([&] { return ListenerAs<EngineSetupInteractionListener>()->StepChangeInProgress(); }, 3.0));
    EXPECT_FALSE(panel._thrustButton->GetGameObject().ActiveSelf()) << "hidden between steps";
    ASSERT_TRUE(RunUntil([&] { return !ListenerAs<EngineSetupInteractionListener>()->StepChangeInProgress(); }, 3.0));
    EXPECT_TRUE(panel._thrustButton->GetGameObject().ActiveSelf());
    EXPECT_EQ(panel.CorrectRange(), glm::vec2(0.6f, 0.8f));
    EXPECT_EQ(panel.RangeRedraws(), draws + 2) << "once to (0, 0), once to the new band";
}

TEST_F(LandingHudTest, AFailureShowsThePhasesTextAndTheBackKeyWaitsWhileRecording) {
    // Nobody taps in this test, so the phase runs out of time and fails.
    BuildWithView({Phase(InteractionType::TAP), Phase(InteractionType::NONE)});
    view->_modelsListPanel->OnListItemClick(1);
    ASSERT_TRUE(WaitForListener());
    // Two entries mean the failure and its dialog; twelve seconds cover the time limit and the
    // pause before the dialog.
    ASSERT_TRUE(RunUntil([&] { return results.size() == 2; }, 12.0));
    EXPECT_TRUE(log.Contains("[MarsLandingGameplayView] Failure dialog: LANDING_FAILED_OPPORTUNITY_0"));
    EXPECT_FALSE(view->_tapInteractionPanel->IsVisible());

    level->OnGameplayReset();
    EXPECT_TRUE(view->_modelsListPanel->IsVisible());
    // A second landing is started after the reset, so that the back key has something to leave.
    view->_modelsListPanel->OnListItemClick(1);
    recorder->recording = true;
    view->Input_OnEscapePressed();
    EXPECT_NE(level->CurrentAnimationPhases(), nullptr) << "no back while recording";
    recorder->recording = false;
    view->Input_OnEscapePressed();
    EXPECT_EQ(level->CurrentAnimationPhases(), nullptr);
    EXPECT_TRUE(view->_modelsListPanel->IsVisible());
}

TEST_F(LandingHudTest, TheResultWaitsForARunningShare) {
    BuildWithView({Phase(InteractionType::NONE), Phase(InteractionType::NONE)});
    recorder->recording = true;
    view->_modelsListPanel->OnListItemClick(1);
    // Two phases make a clip of two seconds, so the success falls within three.
    ASSERT_TRUE(RunUntil([&] { return !results.empty(); }, 3.0));
    // Two more seconds pass without the dialog entry, which shows that the running share holds it
    // back.
    Seconds(2.0);
    EXPECT_THAT(results, ElementsAre("success"));
    // The flag drops before the event is raised, so the level no longer sees a recording when it
    // is told the share is complete. No frame runs before the next check: the dialog entry must be
    // added within Raise itself.
    recorder->recording = false;
    recorder->shareComplete.Raise();
    EXPECT_THAT(results, ElementsAre("success", "success dialog"));
}

}  // namespace
}  // namespace Tenvar::Testing
