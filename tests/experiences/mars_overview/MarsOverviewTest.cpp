/*
 * Walks a tour of spots around a Mars globe and checks what each one sets off: glides, tooltips,
 * highlight textures and effects that start a second late. The arrows, the list and direct calls
 * all change the current spot, and the tests then move simulated time to just before or just after
 * an effect is due. The first fixture builds the whole scene and must be placed before a spot can
 * show; the second tests the transform animator alone on one object. Spot indices start at 0 while
 * the type values start at 1, hence the subtractions of one.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/math/Math.h"
#include "engine/render/Material.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Text.h"
#include "experiences/mars_overview/ARMarsOverviewLevelController.h"
#include "experiences/mars_overview/MarsOverviewGameplayView.h"
#include "experiences/mars_overview/MarsOverviewHudBuilder.h"
#include "experiences/mars_overview/MarsOverviewListeners.h"
#include "experiences/mars_overview/MarsOverviewSpotAnimator.h"
#include "experiences/mars_overview/MarsOverviewSpots.h"
#include "experiences/mars_overview/MarsOverviewTooltip.h"
#include "experiences/mars_overview/MarsOverviewWorld.h"
#include "experiences/mars_overview/PlanetController.h"
#include "experiences/mars_overview/TransformAnimator.h"
#include "input/TouchRotation.h"
#include "tests/experiences/mars_exploration/ExplorerFixture.h"
#include "tests/experiences/mars_landing/LandingFixture.h"
#include "ui/widgets/SpotsListPanel.h"
#include "ui/widgets/UIButton.h"
#include "ui/widgets/UISpotsNavigation.h"
#include "ui/widgets/UIText.h"
#include "ui/widgets/UIToggleButton.h"

namespace Tenvar::Testing {
namespace {

using Type = MarsOverviewSpotType;

bool Near(const glm::vec3& a, const glm::vec3& b, float eps = 1e-4f) { return glm::length(a - b) < eps; }
// A quaternion and its negative are the same rotation, so the sign of the dot product is dropped.
// The dot is the cosine of half the angle between them: the default limit of 0.999 lets through
// about 5 degrees.
bool Near(const glm::quat& a, const glm::quat& b, float eps = 1e-3f) { return std::abs(glm::dot(a, b)) > 1.0f - eps; }

// The overview's stage and heads-up view as the scene builds them, over a hub, before placement:
// the stage is inactive until `Place()`, as the placed content is.
class MarsOverview : public LandingFixture {
protected:
    // The build scope lasts to the end of the constructor, so hub, stage, level and view are all
    // made inside it. The world comes before the level and the view because both are wired to its
    // parts.
    MarsOverview() {
        mixer.AddGroup("UI", 0.0f);
        mixer.AddGroup("Enviro", 0.0f);
        Rv::Runtime::BuildScope build;
        BuildHub();
        stage = &Make("Stage");
        world = BuildMarsOverviewWorld(*stage);
        stage->SetActive(false);
        level = Make("Level").AddComponent<ARMarsOverviewLevelController>([this](ARMarsOverviewLevelController& l) {
            l._marsPlanet = world.mars;
            l._earthPlanet = world.earth;
            l._spots = world.spots;
            // The level shares the fixture's fake recorder, so a test can switch recording on from
            // outside.
            l.recorder = recorder;
        });
        view = &AddMarsOverviewGameplayView(*canvasObject, world);
    }

    // Shows the view first and then activates the stage. The subscription is in place before the
    // first frame, and the first spot comes only a second later, so no change is missed.
    void Place() {
        view->Initialize();
        view->Show();
        stage->SetActive(true);
        (void)world.spots->onSpotChange.Subscribe([this](int id) { changes.push_back(id); });
        Frame();
    }
    /// Placed, and one second later the first spot has shown.
    void PlaceAndStart() {
        Place();
        Seconds(1.05);
        // A failed assertion here leaves only this helper; the calling test carries on.
        ASSERT_EQ(changes, std::vector<int>{0});
    }
    [[nodiscard]] int Current() const { return world.spots->GetCurrentSpotID(); }
    // Type values start at 1 and the array at 0. A type with the value 0 would wrap round to a
    // huge index.
    [[nodiscard]] MarsOverviewSpot& Spot(Type t) const { return *world.spot[static_cast<size_t>(t) - 1]; }
    [[nodiscard]] UISpotsNavigation& Nav() const { return *view->_spotsNavigation; }
    [[nodiscard]] SpotsListPanel& List() const { return *view->_spotsListPanel; }
    // Gives the first tooltip only, and the spot must have at least one.
    [[nodiscard]] MarsOverviewTooltip& Tip(Type t) const { return *Spot(t)._tooltips.front(); }
    [[nodiscard]] Rv::Transform& MarsTransform() const { return world.mars->GetTransform(); }

    Rv::GameObject* stage = nullptr;
    MarsOverviewWorld world;
    ARMarsOverviewLevelController* level = nullptr;
    MarsOverviewGameplayView* view = nullptr;
    std::shared_ptr<FakeRecorder> recorder = std::make_shared<FakeRecorder>();
    // Each spot index raised since placement, in order, so its size also tells whether a call
    // changed anything.
    std::vector<int> changes;
};

TEST_F(MarsOverview, TheSequenceRunsInTypeOrderAndStopsAtBothEnds) {
    Place();
    EXPECT_FALSE(Nav().IsVisible()) << "no bar before the first spot";
    Seconds(0.9);
    EXPECT_TRUE(changes.empty()) << "the first spot waits a second after placement";
    // 0.9 s and 1.1 s bracket the one second wait.
    Seconds(0.2);
    ASSERT_EQ(changes, std::vector<int>{0});
    EXPECT_TRUE(Nav().IsVisible());
    EXPECT_FALSE(Nav()._prevButton->IsVisible()) << "no prev on the first spot";
    EXPECT_TRUE(Nav()._nextButton->IsVisible());
    EXPECT_FALSE(Spot(Type::VS_EARTH).GetGameObject().ActiveSelf()) << "the others start hidden";

    // The handler is called directly although its button is hidden, so the sequence itself has to
    // refuse the step.
    Nav().OnPrevClick();
    EXPECT_EQ(Current(), 0) << "prev on the first spot is ignored";
    for (int i = 1; i < kMarsOverviewSpotCount; ++i) {
        Nav().OnNextClick();
        Frame();
        ASSERT_EQ(Current(), i);
        EXPECT_EQ(world.spots->CurrentSpot(), world.spot[static_cast<size_t>(i)].Get());
        EXPECT_TRUE(world.spot[static_cast<size_t>(i)]->IsVisible());
        EXPECT_FALSE(world.spot[static_cast<size_t>(i - 1)]->IsVisible()) << "one spot at a time";
    }
    EXPECT_EQ(MarsOverviewSpotTypeAt(Current()), Type::WATER_ON_MARS);
    EXPECT_FALSE(Nav()._nextButton->IsVisible()) << "no next on the last spot";
    EXPECT_TRUE(Nav()._prevButton->IsVisible());
    Nav().OnNextClick();
    EXPECT_EQ(Current(), kMarsOverviewSpotCount - 1) << "next on the last spot is ignored";
    Nav().OnPrevClick();
    EXPECT_EQ(Current(), kMarsOverviewSpotCount - 2);
    EXPECT_TRUE(Nav()._nextButton->IsVisible());
    // One change for the first spot, count - 1 for the steps forward and one for the step back
    // make count + 1. The ignored presses add none.
    EXPECT_EQ(changes.size(), static_cast<size_t>(kMarsOverviewSpotCount + 1));
    // These are the nearest indices outside the list on either side.
    world.spots->ShowSpot(-1);
    world.spots->ShowSpot(kMarsOverviewSpotCount);
    EXPECT_EQ(Current(), kMarsOverviewSpotCount - 2) << "indices outside the list are ignored";
    EXPECT_EQ(std::count(sent.begin(), sent.end(), "exp_navigation_arrow_used"), 0)
        << "no page open: page events are skipped";
}

TEST_F(MarsOverview, TheListNamesEverySpotAndJumpsToOne) {
    PlaceAndStart();
    // Moves off the first spot, so that the selection checked below cannot be just a default.
    Nav().OnNextClick();
    Nav().OnListClick();
    ASSERT_TRUE(List().IsVisible());
    for (int i = 0; i < kMarsOverviewSpotCount; ++i) {
        UIToggleButton& item = *List()._buttons[static_cast<size_t>(i)];
        EXPECT_TRUE(item.GetGameObject().ActiveSelf()) << i;
        EXPECT_EQ(item.IsSelected(), i == 1) << "the shown spot is selected: " << i;
        EXPECT_EQ(item._textComp->textComp->text,
                  "MARS_OVERVIEW_HOTSPOT_TITLE_" + std::string(EnumName(MarsOverviewSpotTypeAt(i))));
    }
    List().OnListItemClick(6);
    EXPECT_EQ(Current(), 6);
    EXPECT_FALSE(List().IsVisible());

    // The size is kept because the current index would stay 6 even if the change were raised a
    // second time.
    const size_t before = changes.size();
    Nav().OnListClick();
    List().OnListItemClick(6);
    EXPECT_EQ(changes.size(), before) << "choosing the shown spot changes nothing";
    EXPECT_FALSE(List().IsVisible()) << "but closes the list";

    Nav().OnListClick();
    view->Input_OnEscapePressed();
    EXPECT_FALSE(List().IsVisible()) << "back closes the list first";
    recorder->recording = true;
    // The list is closed by now, so this press gets past it and meets the recording.
    view->Input_OnEscapePressed();
    EXPECT_TRUE(level->IsRecordingOrSharing()) << "and while recording it does not leave";
}

TEST_F(MarsOverview, TooltipsOpenASecondAfterTheSpotAndNeverForASpotLeftEarly) {
    PlaceAndStart();
    EXPECT_FALSE(Tip(Type::IN_NUMBERS).IsShown());
    Seconds(1.05);
    EXPECT_TRUE(Tip(Type::IN_NUMBERS).IsShown());
    const MarsOverviewTooltip& tip = Tip(Type::IN_NUMBERS);
    EXPECT_EQ(tip._titleTexts.front().text->textComp->text, "MARS_OVERVIEW_HOTSPOT_TITLE_IN_NUMBERS");
    EXPECT_EQ(tip._descriptionTexts.back().text->textComp->text, "MARS_OVERVIEW_HOTSPOT_DESC_5");

    Nav().OnNextClick();  // Earth
    // Earth's tooltip would be due 1 s after its spot, the cross-section's 1.5 s after Earth's.
    // The 2 s run here cover both, so a tooltip still hidden was cancelled and not merely late.
    Seconds(0.5);
    Nav().OnNextClick();  // cross-section, before the Earth's tooltip came up
    Seconds(1.5);
    EXPECT_FALSE(Tip(Type::VS_EARTH).IsShown()) << "a spot left within its first second shows no tooltip";
    EXPECT_TRUE(Tip(Type::CROSS_SECTION).IsShown());
    EXPECT_FALSE(Tip(Type::IN_NUMBERS).IsShown());

    // A line whose text is empty is hidden; the panel still shows.
    MarsOverviewTooltip& atmosphere = Tip(Type::ATMOSPHERE);
    UIText* line = atmosphere._descriptionTexts.front().text.Get();
    // An empty text switches off the line's own object, and the next non-empty one has to switch
    // it on again.
    atmosphere.SetDescription(line, "");
    EXPECT_FALSE(line->GetGameObject().ActiveSelf());
    EXPECT_TRUE(atmosphere.IsShown());
    atmosphere.SetDescription(line, "Thin air");
    EXPECT_TRUE(line->GetGameObject().ActiveSelf());
    EXPECT_EQ(line->textComp->text, "Thin air");
}

TEST_F(MarsOverview, EachSpotGlidesMarsIntoItsPoseInItsDuration) {
    PlaceAndStart();
    for (int i : {0, 4, 8}) {
        world.spots->ShowSpot(i);
        // The waits follow each spot's own duration, so a changed duration needs no change here.
        const MarsOverviewSpotAnimator& a = *world.spot[static_cast<size_t>(i)]->_animator;
        Seconds(a._fadeInDuration * 0.5);
        EXPECT_FALSE(Near(MarsTransform().LocalScale(), glm::vec3(a._marsTargetScale)) &&
                     !Near(MarsTransform().Rotation(), a._marsTargetRotation->Rotation()))
            << "still on its way half-way through: " << i;
        // The extra 0.05 s lets the frame that ends the glide run before the pose is compared.
        Seconds(a._fadeInDuration * 0.5 + 0.05);
        EXPECT_TRUE(Near(MarsTransform().Position(), a._marsTargetPosition->Position())) << i;
        EXPECT_TRUE(Near(MarsTransform().Rotation(), a._marsTargetRotation->Rotation())) << i;
        EXPECT_TRUE(Near(MarsTransform().LocalScale(), glm::vec3(a._marsTargetScale))) << i;
    }
    // A swipe turns the globe between the glides, never during one.
    const TouchRotation* touch = world.mars->GetGameObject().GetComponent<TouchRotation>();
    ASSERT_NE(touch, nullptr);
    EXPECT_TRUE(touch->IsInputEnabled());
    world.spots->ShowSpot(1);
    // Checked without a frame in between: the touch has to go within the call that starts the
    // glide.
    EXPECT_FALSE(touch->IsInputEnabled());
    Seconds(2.05);
    EXPECT_TRUE(touch->IsInputEnabled());
}

TEST_F(MarsOverview, HighlightTexturesComeAndGoAndTheOwnOnesReturn) {
    PlaceAndStart();
    const std::shared_ptr<Rv::Texture> own = world.marsMaterial->MainTexture();
    // Without a map of its own the planet would make the later comparisons match null with null.
    ASSERT_TRUE(own);
    const int poles = static_cast<int>(Type::POLES) - 1;
    world.spots->ShowSpot(poles);
    MarsOverviewHighlightListener* polesLight = Spot(Type::POLES).GetGameObject().GetComponent<MarsOverviewHighlightListener>();
    ASSERT_NE(polesLight, nullptr);
    EXPECT_EQ(world.marsMaterial->MainTexture(), polesLight->_albedoTexture);

    // This test needs Poles, Ares Vallis and Olympus Mons to follow one another in the type order.
    // A spot put between them would make the index and the listener checked here belong to
    // different spots.
    world.spots->ShowSpot(poles + 1);  // Ares Vallis: its own map replaces the poles' one
    MarsOverviewHighlightListener* ares = Spot(Type::ARES_VALLIS).GetGameObject().GetComponent<MarsOverviewHighlightListener>();
    EXPECT_EQ(world.marsMaterial->MainTexture(), ares->_albedoTexture);
    // Two highlights in a row have passed, so the map that returns must be the planet's and not
    // the one the second highlight found in place.
    world.spots->ShowSpot(0);
    EXPECT_EQ(world.marsMaterial->MainTexture(), own) << "leaving a highlight spot restores the planet's map";

    // Disabling a faded-in listener restores too; one that never faded in leaves the planet alone.
    world.spots->ShowSpot(poles + 2);
    MarsOverviewHighlightListener* olympus =
        Spot(Type::OLYMPUS_MONS).GetGameObject().GetComponent<MarsOverviewHighlightListener>();
    // The spot stays current here; switching the listener off is enough to bring the map back.
    olympus->SetEnabled(false);
    EXPECT_EQ(world.marsMaterial->MainTexture(), own);
    MarsOverviewHighlightListener* water =
        Spot(Type::WATER_ON_MARS).GetGameObject().GetComponent<MarsOverviewHighlightListener>();
    auto other = std::make_shared<Rv::Texture2D>(2, 2);
    // A different map serves as a marker: if the listener restored anything without having faded
    // in, this one would be replaced.
    world.marsMaterial->SetMainTexture(other);
    water->SetEnabled(false);
    EXPECT_EQ(world.marsMaterial->MainTexture(), other);

    // An emission highlight turns on with its colour and off to black.
    auto glow = std::make_shared<Rv::Texture2D>(2, 2);
    // Switched on again after the check above, then faded by direct calls, so no spot change takes
    // part.
    water->SetEnabled(true);
    water->_highlightTexture = glow;
    water->_highlightColor = Rv::Color{1.0f, 0.5f, 0.0f, 1.0f};
    water->OnFadeIn(nullptr);
    EXPECT_EQ(world.marsMaterial->GetTexture("_EmissionMap"), glow);
    // Green is the one channel that is neither 0 nor 1, so a plain black or white would not pass.
    EXPECT_EQ(world.marsMaterial->GetColor("_EmissionColor").g, 0.5f);
    water->OnFadeOut(nullptr);
    EXPECT_EQ(world.marsMaterial->GetTexture("_EmissionMap"), nullptr);
    EXPECT_EQ(world.marsMaterial->GetColor("_EmissionColor").r, 0.0f);
    // Once the fade is over, the main map is the one that was there before it.
    EXPECT_EQ(world.marsMaterial->MainTexture(), other);
}

TEST_F(MarsOverview, DelayedEffectsWaitASecondAndAQuickSwitchCancelsThem) {
    PlaceAndStart();
    PlanetController& mars = *world.mars;
    EXPECT_FALSE(mars._atmosphere->ActiveSelf());
    EXPECT_FALSE(mars._moonsAnchor->ActiveSelf());
    EXPECT_FALSE(mars._landingSites->ActiveSelf());

    const int atmosphere = static_cast<int>(Type::ATMOSPHERE) - 1;
    world.spots->ShowSpot(atmosphere);
    // The air would be due at 1 s. The spot is left at 0.5 s and the check comes at 1.5 s, so a
    // start that was not cancelled would be visible.
    Seconds(0.5);
    world.spots->ShowSpot(atmosphere + 1);
    Seconds(1.0);
    EXPECT_FALSE(mars._atmosphere->ActiveSelf()) << "left before its second: the air never shows";
    world.spots->ShowSpot(atmosphere);
    Seconds(1.05);
    EXPECT_TRUE(mars._atmosphere->ActiveSelf());
    world.spots->ShowSpot(0);
    // Hiding has no delay: the air is gone within the call that leaves the spot.
    EXPECT_FALSE(mars._atmosphere->ActiveSelf());

    // The cross-section: the animated model while the spot shows, the static one a second after.
    world.spots->ShowSpot(static_cast<int>(Type::CROSS_SECTION) - 1);
    EXPECT_TRUE(mars._animatorModel->ActiveSelf());
    EXPECT_FALSE(mars._staticModel->ActiveSelf());
    world.spots->ShowSpot(0);
    // 0.5 s and 1.1 s lie on either side of the second after which the static model takes over
    // again.
    Seconds(0.5);
    EXPECT_FALSE(mars._staticModel->ActiveSelf());
    Seconds(0.6);
    EXPECT_TRUE(mars._staticModel->ActiveSelf());
    EXPECT_FALSE(mars._animatorModel->ActiveSelf());

    // The moons scale in with their spot and are put away when it is left.
    world.spots->ShowSpot(static_cast<int>(Type::MOONS) - 1);
    EXPECT_TRUE(mars._moonsAnchor->ActiveSelf());
    // Long enough for the scaling to finish; the same wait covers the way back below.
    Seconds(1.6);
    EXPECT_TRUE(Near(mars._moonsAnchor->GetTransform().LocalScale(), glm::vec3(1.0f)));
    world.spots->ShowSpot(0);
    EXPECT_TRUE(mars._moonsAnchor->ActiveSelf()) << "they shrink away first";
    Seconds(1.6);
    EXPECT_FALSE(mars._moonsAnchor->ActiveSelf());

    // The landing sites: markers and buttons with the spot, the first site chosen a second later.
    MarsOverviewLandingSitesListener& sites = *world.landingSites;
    world.spots->ShowSpot(static_cast<int>(Type::LANDING_SITES) - 1);
    EXPECT_TRUE(mars._landingSites->ActiveSelf());
    for (const auto& b : sites._buttons) EXPECT_TRUE(b->IsVisible());
    Seconds(1.05);
    EXPECT_EQ(sites.SelectedLocation(), 0);
    // Index 3 needs at least four sites. It also differs from the automatic choice of 0, so a
    // refused 99 can be told from a fall back to the start.
    sites.OnLocationSelected(3);
    sites.OnLocationSelected(99);
    EXPECT_EQ(sites.SelectedLocation(), 3) << "an id outside the list is ignored";
    world.spots->ShowSpot(0);
    EXPECT_FALSE(mars._landingSites->ActiveSelf());
    for (const auto& b : sites._buttons) EXPECT_FALSE(b->IsVisible());
}

// The transform animator alone: a cube with a touch rotation the owner has switched on.
class TransformGlide : public Rv::Testing::UiFixture {
protected:
    // The linear curve makes progress equal to the share of time that has passed, so the tests can
    // work out the values half-way. The frame at the end lets both components start before a test
    // uses them.
    TransformGlide() {
        Rv::GameObject& go = Make("Glider");
        touch = go.AddComponent<TouchRotation>([](TouchRotation& t) { t._enableOnAwake = true; });
        animator = go.AddComponent<TransformAnimator>([](TransformAnimator& a) {
            a._animationsSmoothness = Rv::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
        });
        Frame();
    }
    TouchRotation* touch = nullptr;
    TransformAnimator* animator = nullptr;
};

TEST_F(TransformGlide, ChannelsFollowTheCurveAndEndExactlyOnTheirTargets) {
    int done = 0;
    // After 0.5 s the move is half done, at x = 1. The scale is a quarter of the way from 1 to 3,
    // at 1.5. Both run side by side, each with its own duration and callback.
    animator->MoveTo({2.0f, 0.0f, 0.0f}, 1.0f, [&] { ++done; });
    animator->ScaleTo(3.0f, 2.0f, [&] { ++done; });
    Seconds(0.5);
    EXPECT_NEAR(animator->GetTransform().Position().x, 1.0f, 0.05f);
    EXPECT_NEAR(animator->GetTransform().LocalScale().x, 1.5f, 0.05f);
    // 1.05 s in all: the move has ended and the scale has not, so exactly one callback has run.
    Seconds(0.55);
    EXPECT_EQ(animator->GetTransform().Position(), glm::vec3(2.0f, 0.0f, 0.0f)) << "snapped to the target";
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(animator->IsMoving());
    Seconds(1.0);
    EXPECT_EQ(animator->GetTransform().LocalScale(), glm::vec3(3.0f));
    EXPECT_EQ(done, 2);

    animator->ScaleTo(1.0f, 1.0f, [&] { ++done; });
    animator->SetScale(0.25f);
    // Longer than the cancelled glide, so one that kept running would have overwritten the 0.25
    // and raised the count.
    Seconds(1.2);
    EXPECT_EQ(animator->GetTransform().LocalScale(), glm::vec3(0.25f)) << "a set scale cancels the glide";
    EXPECT_EQ(done, 2) << "and its callback";
}

TEST_F(TransformGlide, ARotationTakesTheTouchAwayAndANewOneStartsFromWhereItIs) {
    const glm::quat quarter = Rv::Euler(0.0f, 90.0f, 0.0f);
    animator->RotateTo(quarter, 1.0f);
    EXPECT_FALSE(touch->IsInputEnabled()) << "no touch while it turns";
    Seconds(0.5);
    const glm::quat midway = animator->GetTransform().Rotation();
    // Half of a quarter turn is 45 degrees. The identity quaternion is written with its w part
    // first.
    EXPECT_NEAR(Rv::Angle(glm::quat(1, 0, 0, 0), midway), 45.0f, 3.0f);
    // Back to the start from half-way: it goes from the current rotation, so half the time
    // takes it half of the way back.
    animator->RotateTo(glm::quat(1, 0, 0, 0), 1.0f);
    // Half-way back from 45 degrees is 22.5. A turn that began at the old target of 90 would stand
    // at 45 here.
    Seconds(0.5);
    EXPECT_NEAR(Rv::Angle(glm::quat(1, 0, 0, 0), animator->GetTransform().Rotation()), 22.5f, 3.0f);
    EXPECT_FALSE(touch->IsInputEnabled()) << "still turning";
    Seconds(0.55);
    EXPECT_TRUE(Near(animator->GetTransform().Rotation(), glm::quat(1, 0, 0, 0)));
    EXPECT_TRUE(touch->IsInputEnabled()) << "back on when the rotation ends";

    // The owner switches the touch off during a glide: the glide's end keeps it off.
    animator->RotateTo(quarter, 1.0f);
    // The owner's wish has to be kept apart from the glide's own hold on the touch; otherwise the
    // end of the glide would switch it on again.
    animator->SetTouchRotationEnabled(false);
    Seconds(1.1);
    EXPECT_FALSE(touch->IsInputEnabled());
    animator->SetTouchRotationEnabled(true);
    EXPECT_TRUE(touch->IsInputEnabled());

    // A rotation cut short by the object going away gives the touch back.
    animator->RotateTo(glm::quat(1, 0, 0, 0), 1.0f, nullptr, true);
    // Stops well inside the 1 s turn, so the rotation is still running when the object goes.
    Seconds(0.3);
    // Off and on again with no frame between, so the touch has to come back through these two
    // calls. The cut rotation does not carry on afterwards.
    animator->GetGameObject().SetActive(false);
    animator->GetGameObject().SetActive(true);
    EXPECT_TRUE(touch->IsInputEnabled());
    EXPECT_FALSE(animator->IsRotating());
}

}  // namespace
}  // namespace Tenvar::Testing
