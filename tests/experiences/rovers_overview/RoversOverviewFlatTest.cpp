/*
 * Builds the flat rover viewer in code and checks how the level, the camera rig and the view move
 * together as rovers and hotspots are chosen. The constructor also initializes and shows the view,
 * so every test starts in the default view with no rover selected. Calls go to the level or to the
 * view's handlers, and results are read from the rig's transform, the part highlights, the widgets
 * and two lists of recorded events. A selection changes at once and is checked right away, but the
 * camera needs time to arrive, so its pose is checked after 2.05 seconds.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/math/Math.h"
#include "engine/ui/Text.h"
#include "experiences/mars_exploration/RoverController.h"
#include "experiences/rovers_overview/ARMarsRoversOverviewFlatLevelController.h"
#include "experiences/rovers_overview/RenderTextureCamera.h"
#include "experiences/rovers_overview/RoverSpots.h"
#include "experiences/rovers_overview/RoversOverviewFlatGameplayView.h"
#include "input/TouchRotation.h"
#include "tests/experiences/mars_landing/LandingFixture.h"
#include "ui/highlight/MaterialHighlight.h"
#include "ui/widgets/SpotsListPanel.h"
#include "ui/widgets/SpotsNavigationBuilder.h"
#include "ui/widgets/UIButton.h"
#include "ui/widgets/UISpotsNavigation.h"
#include "ui/widgets/UIToggleButton.h"
#include "ui/widgets/UIText.h"

namespace Tenvar::Testing {
namespace {

// Three rovers, each with `spots[i]` hotspots whose camera poses stand apart on x, a highlight
// part on every hotspot; the camera rig with its touch rotation; the level and its view.
class RoversFlat : public LandingFixture {
protected:
    // The view is initialized and shown only after Build has returned and a frame has run, when
    // the level is already awake.
    RoversFlat() {
        mixer.AddGroup("UI", 0.0f);
        mixer.AddGroup("Enviro", 0.0f);
        Build();
        Frame();
        view->Initialize();
        view->Show();
        Frame();
    }

    // In a build scope of its own: everything wakes at its end, the level first.
    void Build() {
        Rv::Runtime::BuildScope build;
        BuildHub();
        const RoverType types[3] = {RoverType::PERSEVERANCE, RoverType::OPPORTUNITY, RoverType::SOJOURNER};
        // Different counts make a mix-up between rovers visible: the last hotspot is 3 for
        // Perseverance, 2 for Opportunity and 1 for Sojourner.
        const int counts[3] = {4, 3, 2};
        for (int r = 0; r < 3; ++r) {
            Rv::GameObject& go = Make("Rover" + std::to_string(r));
            std::vector<RoverSpot> list;
            for (int i = 0; i < counts[r]; ++i) {
                Rv::GameObject& pose = Make("Pose" + std::to_string(r) + std::to_string(i), &go.GetTransform());
                // Position, tilt and scale all come from the indexes, so no two poses coincide.
                // Hotspot 2 of Opportunity (r = 1) is at (2, 2, 0), tilted by 20 degrees, with
                // scale 0.5 + 0.25 * 2 = 1.
                pose.GetTransform().SetLocalPosition({static_cast<float>(i), 1.0f + static_cast<float>(r), 0.0f});
                pose.GetTransform().SetLocalRotation(Rv::Euler(10.0f * static_cast<float>(i), 30.0f, 0.0f));
                pose.GetTransform().SetLocalScale(glm::vec3(0.5f + 0.25f * static_cast<float>(i)));
                Rv::GameObject& part = Make("Part" + std::to_string(r) + std::to_string(i), &go.GetTransform());
                RoverSpot spot;
                spot.targetTransform = Rv::Ref<Rv::Transform>(&pose.GetTransform(), pose);
                spot.partHighlight = part.AddComponent<MaterialHighlight>();
                // The first hotspot uses "Idle" and the later ones "Part1", "Part2" and so on.
                spot.animationName = i == 0 ? "Idle" : "Part" + std::to_string(i);
                list.push_back(spot);
            }
            // Created before the controller, whose setup stores a reference to it.
            auto* spots = go.AddComponent<RoverSpots>([&](RoverSpots& s) { s._spots = list; });
            rovers[r] = go.AddComponent<RoverController>([&](RoverController& c) {
                c._roverType = types[r];
                c._spots = spots;
            });
        }
        Rv::GameObject& defaultPose = Make("DefaultPose");
        // Height 5 and scale 2 lie outside the range of the hotspot poses, whose heights are 1 to
        // 3 and scales 0.5 to 1.25, so the default view cannot be mistaken for one of them.
        defaultPose.GetTransform().SetLocalPosition({0.0f, 5.0f, -5.0f});
        defaultPose.GetTransform().SetLocalScale(glm::vec3(2.0f));
        Rv::GameObject& rigObject = Make("Rig");
        // Touch starts enabled, so finding it off in the default view shows that something turned
        // it off.
        touch = rigObject.AddComponent<TouchRotation>([](TouchRotation& t) { t._enableOnAwake = true; });
        rig = rigObject.AddComponent<RenderTextureCamera>();
        level = Make("Level").AddComponent<ARMarsRoversOverviewFlatLevelController>([&](ARMarsRoversOverviewFlatLevelController& l) {
            l._perseverenceController = rovers[0];
            l._opportunityController = rovers[1];
            l._sojournerController = rovers[2];
            l._renderTextureCamera = rig;
            l._defaultViewSpot.targetTransform = Rv::Ref<Rv::Transform>(&defaultPose.GetTransform(), defaultPose);
        });
        (void)level->OnActiveRoverChange.Subscribe([this](RoverType t) { roverChanges.push_back(t); });
        (void)level->OnActiveRoverHotspotChange.Subscribe([this](int id) { hotspots.push_back(id); });
        Rv::GameObject& viewObject = Make("View", &canvasObject->GetTransform());
        auto& nav = Widgets::MakeSpotsNavigation(viewObject);
        // Eight entries are more than the four hotspots of the longest rover, so some are left
        // over for every rover.
        auto& list = Widgets::MakeSpotsListPanel(viewObject, 8);
        Rv::GameObject& select = Make("Select", &viewObject.GetTransform());
        auto* selectPanel = select.AddComponent<UIAnimatedElement>();
        Rv::GameObject& descObject = Make("Description", &viewObject.GetTransform());
        auto* anchor = descObject.AddComponent<UIAnimatedElement>();
        Rv::GameObject& textObject = Make("DescriptionText", &descObject.GetTransform());
        textObject.AddComponent<Rv::Text>();
        auto* text = textObject.AddComponent<UIText>();
        view = viewObject.AddComponent<RoversOverviewFlatGameplayView>([&](RoversOverviewFlatGameplayView& v) {
            v._spotsNavigation = &nav;
            v._spotsListPanel = &list;
            v._roverSelectPanel = selectPanel;
            v._descriptionAnchor = anchor;
            v._description = text;
        });
    }

    [[nodiscard]] glm::vec3 RigPosition() const { return rig->GetTransform().Position(); }
    [[nodiscard]] const RoverSpot& SpotOf(int rover, int i) const {
        // The controller holds its spots through a more general reference, hence the cast. Nothing
        // is checked before the dereference: rover must be 0 to 2 and i a valid hotspot of that
        // rover.
        return *dynamic_cast<RoverSpots*>(rovers[rover]->_spots.Get())->GetSpot(i);
    }

    RoverController* rovers[3] = {};
    TouchRotation* touch = nullptr;
    RenderTextureCamera* rig = nullptr;
    ARMarsRoversOverviewFlatLevelController* level = nullptr;
    RoversOverviewFlatGameplayView* view = nullptr;
    std::vector<RoverType> roverChanges;
    // Hotspot ids in the order the level raised them, with -1 for the default view.
    std::vector<int> hotspots;
};

TEST_F(RoversFlat, TheDefaultViewHasNoRoverAndNoTouchAndTheCameraGlidesToIt) {
    EXPECT_EQ(level->CurrentRoverType(), RoverType::NONE);
    // Exactly one entry: the level announces its start without a rover once, and showing the view
    // adds no second change.
    EXPECT_EQ(roverChanges, std::vector<RoverType>{RoverType::NONE});
    EXPECT_FALSE(touch->IsInputEnabled()) << "no turning the empty view";
    EXPECT_TRUE(view->_roverSelectPanel->IsVisible());
    EXPECT_FALSE(view->_spotsNavigation->IsVisible());
    Seconds(2.05);
    // Compared exactly and not within a tolerance, so the glide has to finish on the target's own
    // values.
    EXPECT_EQ(RigPosition(), glm::vec3(0.0f, 5.0f, -5.0f)) << "the glide ends exactly on the default pose";
    EXPECT_EQ(rig->GetTransform().LocalScale(), glm::vec3(2.0f));
    EXPECT_FALSE(touch->IsInputEnabled()) << "the glide's end keeps the level's choice";
}

TEST_F(RoversFlat, ARoverGlidesToEachHotspotPulsesItsPartAndStopsAtTheEnds) {
    level->EnableOpportunity();
    EXPECT_EQ(level->CurrentRoverType(), RoverType::OPPORTUNITY);
    EXPECT_TRUE(view->_spotsNavigation->IsVisible());
    EXPECT_FALSE(view->_roverSelectPanel->IsVisible());
    EXPECT_FALSE(view->_spotsNavigation->_prevButton->IsVisible());
    EXPECT_TRUE(SpotOf(1, 0).partHighlight->GetGameObject().ActiveSelf());
    // Partway through the glide. Together with the next wait this makes 2.05 seconds, by which
    // time the camera must have arrived.
    Seconds(1.0);
    EXPECT_FALSE(touch->IsInputEnabled()) << "off while the camera turns";
    Seconds(1.05);
    // For Opportunity this pose is at (0, 2, 0) with scale 0.5, far from the default view where
    // the rig began.
    const Rv::Transform& first = *SpotOf(1, 0).targetTransform;
    EXPECT_EQ(RigPosition(), first.Position());
    EXPECT_FLOAT_EQ(rig->GetTransform().LocalScale().x, first.LocalScale().x);
    EXPECT_LT(Rv::Angle(rig->GetTransform().Rotation(), first.Rotation()), 0.01f);
    EXPECT_TRUE(touch->IsInputEnabled()) << "a chosen rover can be turned";

    // Two clicks with no time between them: the second choice replaces the first while the camera
    // is still on its way.
    view->OnNavigationNextClick();
    view->OnNavigationNextClick();
    EXPECT_EQ(level->GetCurrentSpotID(), 2);
    EXPECT_FALSE(SpotOf(1, 0).partHighlight->GetGameObject().ActiveSelf()) << "the last part stops pulsing";
    EXPECT_TRUE(SpotOf(1, 2).partHighlight->IsPulsing());
    EXPECT_FALSE(view->_spotsNavigation->_nextButton->IsVisible()) << "no next on the last hotspot";
    // Calls the handler although the button is hidden, so the limit has to hold without relying on
    // the button's visibility.
    view->OnNavigationNextClick();
    EXPECT_EQ(level->GetCurrentSpotID(), 2) << "next on the last hotspot does nothing";
    Seconds(2.05);
    EXPECT_EQ(RigPosition(), SpotOf(1, 2).targetTransform->Position());
    view->OnNavigationPrevClick();
    EXPECT_EQ(level->GetCurrentSpotID(), 1);
    EXPECT_TRUE(view->_spotsNavigation->_nextButton->IsVisible());

    // The list names the rover's hotspots and jumps.
    view->OnNavigationListClick();
    ASSERT_TRUE(view->_spotsListPanel->IsVisible());
    // Three hotspots use entries 0 to 2, so entry 3 is the first one switched off.
    EXPECT_TRUE(view->_spotsListPanel->_buttons[2]->GetGameObject().ActiveSelf());
    EXPECT_FALSE(view->_spotsListPanel->_buttons[3]->GetGameObject().ActiveSelf());
    // Jumps from hotspot 1 to hotspot 0 through the list, and the level has to report the new id
    // through its event too.
    view->_spotsListPanel->OnListItemClick(0);
    EXPECT_EQ(level->GetCurrentSpotID(), 0);
    EXPECT_EQ(hotspots.back(), 0);
}

TEST_F(RoversFlat, BackReturnsToTheDefaultViewBeforeItLeavesAndOtherRoversSwitch) {
    level->EnablePerseverence();
    // Perseverance has four hotspots, so 99 is far out of range; it leads to hotspot 0, not to the
    // last one.
    level->FocusOnCurrentRoverSpot(99);
    EXPECT_EQ(level->GetCurrentSpotID(), 0) << "a hotspot beyond the list falls back to the first";
    // Switches to and fro between Perseverance and Opportunity. With the first choice that makes
    // three selections, for which one analytics event is expected.
    level->SwitchRover();
    EXPECT_EQ(level->CurrentRoverType(), RoverType::OPPORTUNITY);
    level->SwitchRover();
    EXPECT_EQ(level->CurrentRoverType(), RoverType::PERSEVERANCE);
    EXPECT_EQ(std::count(sent.begin(), sent.end(), "meet_rover_selected"), 1) << "sent for the first choice only";

    // Opens the list so that the first press of back has something to close; the rover must stay
    // selected until the second press.
    view->OnNavigationListClick();
    view->Input_OnEscapePressed();
    EXPECT_FALSE(view->_spotsListPanel->IsVisible()) << "back closes the list first";
    EXPECT_EQ(level->CurrentRoverType(), RoverType::PERSEVERANCE);
    view->Input_OnEscapePressed();
    EXPECT_EQ(level->CurrentRoverType(), RoverType::NONE) << "then returns to the default view";
    EXPECT_TRUE(view->_roverSelectPanel->IsVisible());
    EXPECT_FALSE(touch->IsInputEnabled());
    // Leaving the rover also has to switch off the highlight of the hotspot that was in focus.
    EXPECT_FALSE(SpotOf(0, 0).partHighlight->GetGameObject().ActiveSelf());

    // Without a rover, next and prev show the default view, reported as hotspot -1.
    level->FocusOnNextSpot();
    EXPECT_EQ(hotspots.back(), -1);
    // Every rover built here has a hotspot after 0, so the answer is false because no rover is
    // selected.
    EXPECT_FALSE(level->NextRoverSpotExist(0));

    // Hiding the view lets go of the level's hotspot events.
    view->Hide(nullptr, true);
    // For a view that is listening, choosing a rover shows the spots navigation, as the
    // Opportunity test checks. Here it has to stay hidden.
    level->EnableSojourner();
    EXPECT_FALSE(view->_spotsNavigation->IsVisible());
}

}  // namespace
}  // namespace Tenvar::Testing
