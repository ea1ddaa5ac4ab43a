/*
 * Builds a small AR rovers level in code and checks which vehicle is active, where it stands, what
 * its shadow does and what the two views show. gtest constructs a new fixture for each test, so
 * the scene, the recorded events and the fake recorder start afresh every time. Tests call the
 * level or a view directly, then read component fields, the recorded changes or the analytics
 * names counted by Sent. An animator's state is read after a Frame(), because a trigger set by the
 * level takes effect only when the animator updates. The gameplay and information views have to be
 * initialized by the test that uses them.
 */
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ar/helpers/FakeShadowProjector.h"
#include "core/level/LevelState.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/platform/Application.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "experiences/mars_exploration/HelicopterController.h"
#include "experiences/mars_exploration/RoverCameraDevice.h"
#include "experiences/mars_exploration/RoverController.h"
#include "experiences/mars_exploration/RoverParts.h"
#include "experiences/mars_exploration/VehicleControls.h"
#include "experiences/orbit/ISkyreachRecorder.h"
#include "experiences/rovers_overview/ARMarsRoversOverviewLevelController.h"
#include "experiences/rovers_overview/RoversOverviewGameplayView.h"
#include "experiences/rovers_overview/RoversOverviewView.h"
#include "tests/experiences/mars_landing/LandingFixture.h"
#include "ui/widgets/HelpHandUIElement.h"
#include "ui/widgets/SpotsListPanel.h"
#include "ui/widgets/SpotsNavigationBuilder.h"
#include "ui/widgets/UINavigationBar.h"
#include "ui/widgets/UIText.h"
#include "ui/widgets/UIToggleButton.h"

namespace Tenvar::Testing {
namespace {

using Shadow = TenvarVR::FakeShadowProjector::FakeShadowProjector;

// Recorder whose answers are set by the test. The fixture and the level hold the same instance, so
// flipping busy in a test changes what the level sees on its next query.
class FakeRecorder final : public ISkyreachRecorder {
public:
    // One flag answers for both recording and sharing, as the interface asks about the two
    // together.
    bool busy = false;
    Rv::Event<> shareComplete;
    [[nodiscard]] bool IsRecordingOrSharing() const override { return busy; }
    // Returns the member itself rather than a copy, so subscribers attach to the event that lives
    // as long as this recorder.
    [[nodiscard]] Rv::Event<>& OnShareComplete() override { return shareComplete; }
};

// Perseverance's two animations, each reached by its trigger from any state.
std::shared_ptr<Rv::AnimatorController> TwoAnimations() {
    // A new controller is made on each call, so animators built from it share no states or clips.
    auto machine = std::make_shared<Rv::AnimatorController>("Rover");
    Rv::AnimatorControllerLayer layer;
    // One string ties three things together: for "Idle" the trigger parameter, the state and the
    // any-state transition's destination and condition are all named "Idle". A name changed in
    // just one of them would leave its state out of reach.
    for (const char* name : {"Idle", "SampleCollection"}) {
        machine->parameters.push_back({.name = name, .type = Rv::AnimatorControllerParameterType::Trigger});
        // The clips get a name and a wrap mode but no curves, which is enough here because the
        // tests read the state's name and not any motion.
        layer.states.push_back({.name = name, .motion = std::make_shared<Rv::AnimationClip>(name, Rv::WrapMode::Loop)});
        layer.anyStateTransitions.push_back(
            {.destination = name, .conditions = {{.mode = Rv::AnimatorConditionMode::If, .parameter = name}}});
    }
    // The layer is copied into the machine, so this has to follow the loop: states added to the
    // local layer afterwards would not reach the controller.
    machine->layers.push_back(layer);
    return machine;
}

// Three rovers and the helicopter on a stage lifted 2 units, the blob shadow, the level, its
// driving view (joystick, Perseverance's animation bar, the vehicle list, the info line, the two
// help hands, the height slider) and the information view with one hotspot bar per rover.
class RoversAR : public LandingFixture {
protected:
    // The mixer groups exist before Build creates any component, and one frame has passed before a
    // test body runs.
    RoversAR() {
        mixer.AddGroup("UI", 0.0f);
        mixer.AddGroup("Enviro", 0.0f);
        Build();
        Frame();
    }

    void Build() {
        // Declared first so that it closes last. Components are created while others they refer to
        // are still missing, and waking waits for the end of the scope, when all the references
        // below are set.
        Rv::Runtime::BuildScope build;
        BuildHub();
        // Page events need a page.
        Rv::GameObject::Find("Hub")->GetComponent<AnalyticsController>()->currentPageName = [] { return std::string("Rovers"); };
        Rv::GameObject& stage = Make("Stage");
        // The lift makes local and world heights differ: a rover at local y 0 stands at world y 2,
        // so code that mixed up the two spaces would fail the position checks.
        stage.GetTransform().SetLocalPosition({0.0f, 2.0f, 0.0f});
        // The order is the vehicle index used by the views: OnRoverSelected takes 0, 1 and 2 for
        // these rovers and 3 for the helicopter.
        const RoverType types[3] = {RoverType::PERSEVERANCE, RoverType::OPPORTUNITY, RoverType::SOJOURNER};
        for (int r = 0; r < 3; ++r) {
            Rv::GameObject& go = Make("Rover" + std::to_string(r), &stage.GetTransform());
            // The rovers start apart at local x 1, 2 and 3, while the helicopter stays at the
            // stage's origin. Finding them later at one position therefore proves that the level
            // moved them.
            go.GetTransform().SetLocalPosition({1.0f + static_cast<float>(r), 0.0f, 0.0f});
            RoverAnimator* roverAnimator = nullptr;
            RoverCameraDevice* mast = nullptr;
            // Only Perseverance gets an animator and a mast. For the other two rovers both
            // pointers stay null, so their controllers are built with neither.
            if (r == 0) {
                // The Animator comes first because the RoverAnimator's setup reads the fixture's
                // animator pointer, which is assigned here.
                animator = go.AddComponent<Rv::Animator>([](Rv::Animator& a) { a.SetController(TwoAnimations()); });
                roverAnimator = go.AddComponent<RoverAnimator>([&](RoverAnimator& a) { a._animator = animator; });
                mast = Make("Mast", &go.GetTransform()).AddComponent<RoverCameraDevice>();
            }
            rovers[r] = go.AddComponent<RoverController>([&](RoverController& c) {
                c._roverType = types[r];
                c._animator = roverAnimator;
                c._cameraDevice = Rv::Ref<Rv::Component>(mast);
            });
        }
        Rv::GameObject& heliObject = Make("Helicopter", &stage.GetTransform());
        auto* movement = heliObject.AddComponent<HelicopterMovement>();
        helicopter = heliObject.AddComponent<HelicopterController>([&](HelicopterController& h) { h._movement = movement; });
        shadow = Make("Shadow").AddComponent<Shadow>();
        // Created before the level, whose setup copies this shared pointer.
        recorder = std::make_shared<FakeRecorder>();
        level = Make("Level").AddComponent<ARMarsRoversOverviewLevelController>([&](ARMarsRoversOverviewLevelController& l) {
            l._perseverenceController = rovers[0];
            l._opportunityController = rovers[1];
            l._sojournerController = rovers[2];
            l._ingenuityController = helicopter;
            l._shadow = shadow;
            l.recorder = recorder;
        });
        (void)level->OnActiveRoverChange.Subscribe([this](RoverType t) { changes.push_back(t); });

        Rv::GameObject& viewObject = Make("View", &canvasObject->GetTransform());
        auto* joystick = Make("Joystick", &viewObject.GetTransform()).AddComponent<JoystickUIElement>();
        Rv::GameObject& barObject = Make("Animations", &viewObject.GetTransform());
        auto* toggle = Make("CameraToggle", &barObject.GetTransform()).AddComponent<UIToggleButton>();
        auto* bar = barObject.AddComponent<UINavigationBar>([&](UINavigationBar& b) { b._buttons = {toggle}; });
        // Six entries for four vehicles leave two spare, which lets a test check that unused
        // entries are switched off.
        auto& list = Widgets::MakeSpotsListPanel(viewObject, 6);
        Rv::GameObject& infoObject = Make("Info", &viewObject.GetTransform());
        // The Text goes on the same object before the UIText; tests read the shown string through
        // the UIText's textComp.
        infoObject.AddComponent<Rv::Text>();
        auto* info = infoObject.AddComponent<UIText>();
        auto* hand = Make("Hand", &viewObject.GetTransform()).AddComponent<HelpHandUIElement>();
        auto* sliderHand = Make("SliderHand", &viewObject.GetTransform()).AddComponent<HelpHandUIElement>();
        slider = Make("Slider", &viewObject.GetTransform()).AddComponent<Rv::Slider>();
        (void)slider->onValueChanged.Subscribe([this](float v) { sliderNotices.push_back(v); });
        view = viewObject.AddComponent<RoversOverviewGameplayView>([&](RoversOverviewGameplayView& v) {
            v._joystick = joystick;
            v._perseveranceAnimationsBar = bar;
            v._modelsListPanel = &list;
            v._infoMessage = info;
            v._helpHand = hand;
            v._helpHandSlider = sliderHand;
            v._heightControll = slider;
        });

        Rv::GameObject& infoViewObject = Make("InfoView", &canvasObject->GetTransform());
        // Makes a bar object with its toggles as children, named by the bar's name and an index,
        // and selects the first by default. It needs at least one button, since front() on an
        // empty vector is undefined.
        auto roverBar = [&](const std::string& name, int buttons) {
            Rv::GameObject& go = Make(name, &infoViewObject.GetTransform());
            std::vector<Rv::Ref<UIToggleButton>> toggles;
            for (int i = 0; i < buttons; ++i)
                toggles.emplace_back(Make(name + std::to_string(i), &go.GetTransform()).AddComponent<UIToggleButton>());
            return go.AddComponent<UINavigationBar>([&](UINavigationBar& b) {
                b._buttons = toggles;
                b._defaultSelectedButton = toggles.front();
            });
        };
        // One button per vehicle, in the same order as the vehicle indexes, so button 1 stands for
        // Opportunity.
        UINavigationBar* roversBar = roverBar("RoversBar", 4);
        std::vector<Rv::Ref<UINavigationBar>> hotspotBars;
        // Bar r belongs to vehicle r. Three buttons each give hotspots 0 to 2, and the test of the
        // information view uses the last of them.
        for (int r = 0; r < 4; ++r) hotspotBars.emplace_back(roverBar("Hotspots" + std::to_string(r), 3));
        Rv::GameObject& descriptionObject = Make("Description", &infoViewObject.GetTransform());
        descriptionObject.AddComponent<Rv::Text>();
        auto* description = descriptionObject.AddComponent<UIText>();
        infoView = infoViewObject.AddComponent<RoversOverviewView>([&](RoversOverviewView& v) {
            v._roversNavigationBar = roversBar;
            v._roverHotspotBars = hotspotBars;
            v._description = description;
        });
    }

    // Layer 0 is the only layer TwoAnimations adds. Call Frame() between setting a trigger and
    // reading this, or the old state is still reported.
    [[nodiscard]] std::string AnimationState() const { return animator->GetCurrentAnimatorStateInfo(0).name; }
    [[nodiscard]] RoverCameraDevice* Mast() const { return MastOf(rovers[0]); }
    // Counts exact matches, so an event that carries its page has to be asked for in full, as in
    // "exp_navigation_list_opened:Rovers", where "Rovers" is the page name set in Build.
    [[nodiscard]] long Sent(const std::string& name) const { return std::count(sent.begin(), sent.end(), name); }

    // The raw pointers here only observe: Build fills them with components that belong to their
    // game objects.
    RoverController* rovers[3] = {};
    HelicopterController* helicopter = nullptr;
    Rv::Animator* animator = nullptr;
    Shadow* shadow = nullptr;
    std::shared_ptr<FakeRecorder> recorder;
    Rv::Slider* slider = nullptr;
    ARMarsRoversOverviewLevelController* level = nullptr;
    RoversOverviewGameplayView* view = nullptr;
    RoversOverviewView* infoView = nullptr;
    // Filled by a subscription made inside the build scope, so a change raised while the level
    // wakes is recorded as well. Tests therefore look at the last entry or compare sizes instead
    // of expecting an empty list.
    std::vector<RoverType> changes;
    // Values the slider reports through onValueChanged, kept apart from its current value so a
    // silent change can be told from a notified one.
    std::vector<float> sliderNotices;
};

// Makes no call on the level first: what it checks is the state left by waking and a single frame.
TEST_F(RoversAR, PerseveranceDrivesFirstAndTheOthersWaitInactiveWhereItStands) {
    EXPECT_EQ(level->CurrentRoverType(), RoverType::PERSEVERANCE);
    EXPECT_EQ(level->CurrentMode(), ARMarsRoversOverviewLevelController::Mode::AR);
    EXPECT_TRUE(rovers[0]->IsControlEnabled());
    // The casts give the braced list one element type. Without them the loop's initializer list
    // could not be deduced from rover and helicopter pointers together.
    for (MachineController* other : {static_cast<MachineController*>(rovers[1]), static_cast<MachineController*>(rovers[2]),
                                     static_cast<MachineController*>(helicopter)}) {
        EXPECT_FALSE(other->GetGameObject().ActiveSelf());
        EXPECT_FALSE(other->IsControlEnabled());
        // World positions are compared exactly. These vehicles were built at local x 2, 3 and 0,
        // so each has to have been moved onto the first rover.
        EXPECT_EQ(other->GetTransform().Position(), rovers[0]->GetTransform().Position());
    }
    EXPECT_EQ(shadow->_objectToFollow.Get(), &rovers[0]->GetTransform());
    EXPECT_FLOAT_EQ(shadow->_projectionSize, 10.0f);
    EXPECT_FLOAT_EQ(shadow->_falloff, 0.4f);
}

// Each switch from a Perseverance lifted off the ground and turned: where the next vehicle
// appears, the shadow's size and falloff, and Perseverance's animation put back to idle.
TEST_F(RoversAR, EachVehicleTakesThePlaceOfTheLastWithItsShadow) {
    struct Case {
        RoverType type;
        float size, falloff;
        // Selects the expected local height after the switch: 0.3 for a vehicle that stays in the
        // air, 0 for one put on the ground.
        bool keepsHeight;
    };
    const Case cases[] = {
        {RoverType::OPPORTUNITY, 6.0f, 0.6f, false},
        {RoverType::SOJOURNER, 2.0f, 1.5f, false},
        {RoverType::INGENUITY, 2.0f, 1.5f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(EnumName(c.type));
        // The previous case left another vehicle active. Going back to Perseverance first makes
        // every case a switch away from the same rover.
        level->EnablePerseverence();
        Frame();
        // Starts the arm's animation so that the later return to "Idle" is a real change and not
        // just the state it began in.
        level->SwitchPerseveranceSampleCollectionEnabled(true);
        Frame();
        ASSERT_EQ(AnimationState(), "SampleCollection");
        // Posed after the switch to Perseverance and just before the next one, so this pose is
        // what the next vehicle has to take over. Local y 0.3 is world y 2.3 on the lifted stage.
        rovers[0]->GetTransform().SetLocalPosition({0.5f, 0.3f, -1.0f});
        rovers[0]->GetTransform().SetLocalRotation(Rv::Euler(0.0f, 40.0f, 0.0f));
        switch (c.type) {
            case RoverType::OPPORTUNITY: level->EnableOpportunity(); break;
            case RoverType::SOJOURNER: level->EnableSojourner(); break;
            // INGENUITY is the one type in the table without a label of its own, so it ends up
            // here.
            default: level->EnableIngenuity(); break;
        }
        Frame();
        // Read from a rover that is already inactive, so the reset to idle must take hold even
        // though its object has been switched off.
        EXPECT_EQ(AnimationState(), "Idle") << "leaving Perseverance stops its animation";
        EXPECT_EQ(level->CurrentRoverType(), c.type);
        EXPECT_EQ(changes.back(), c.type);
        MachineController* now = level->CurrentVehicle();
        ASSERT_NE(now, nullptr);
        EXPECT_TRUE(now->GetGameObject().ActiveSelf());
        EXPECT_TRUE(now->IsControlEnabled());
        EXPECT_FALSE(rovers[0]->GetGameObject().ActiveSelf());
        EXPECT_FALSE(rovers[0]->IsControlEnabled());
        // All the vehicles are children of the stage, so their local positions can be compared
        // directly. A grounded rover has local y 0, not the world height of 2.
        const glm::vec3 at = now->GetTransform().LocalPosition();
        EXPECT_NEAR(at.x, 0.5f, 1e-5f);
        EXPECT_NEAR(at.z, -1.0f, 1e-5f);
        EXPECT_NEAR(at.y, c.keepsHeight ? 0.3f : 0.0f, 1e-5f) << "rovers on the ground, the helicopter where it was";
        // Checked as an angle with a small tolerance, since rotations that went through parent
        // transforms may differ by rounding.
        EXPECT_LT(Rv::Angle(now->GetTransform().Rotation(), rovers[0]->GetTransform().Rotation()), 0.01f);
        EXPECT_EQ(shadow->_objectToFollow.Get(), &now->GetTransform());
        EXPECT_FLOAT_EQ(shadow->_projectionSize, c.size);
        EXPECT_FLOAT_EQ(shadow->_falloff, c.falloff);
    }
    // The helicopter is the last case in the table, so it is still the active vehicle here.
    EXPECT_FLOAT_EQ(helicopter->Movement()->CurrentRotorSpeed(), 0.0f) << "the rotor starts from rest";
    // From the helicopter the switch leads to Perseverance, and from Perseverance to Opportunity.
    level->SwitchRover();
    EXPECT_EQ(level->CurrentRoverType(), RoverType::PERSEVERANCE);
    level->SwitchRover();
    EXPECT_EQ(level->CurrentRoverType(), RoverType::OPPORTUNITY);
}

TEST_F(RoversAR, PerseverancesCameraAndArmShowTheirInfoAndAreCountedOnce) {
    view->Initialize();
    UIText* info = view->_infoMessage.Get();
    EXPECT_FALSE(info->IsVisible());
    // The second round repeats every step. The messages must appear again, while the analytics
    // counts after the loop must still be 1.
    for (int round = 0; round < 2; ++round) {
        level->SwitchPerseveranceCameraEnabled(true);
        EXPECT_TRUE(Mast()->IsFollowPlayerCameraEnabled());
        EXPECT_TRUE(info->IsVisible());
        // The expected text is the localization key itself, so the check does not depend on any
        // translation.
        EXPECT_EQ(info->textComp->text, "DRIVE_THE_ROVERS_PERSEVERANCE_CAMERA_INFO");
        level->SwitchPerseveranceCameraEnabled(false);
        EXPECT_FALSE(Mast()->IsFollowPlayerCameraEnabled());
        EXPECT_FALSE(info->IsVisible()) << "an empty message hides the line";

        // Turns the camera's following back on, so there is something for the sample collection
        // animation to take over.
        level->EnablePerseveranceCameraFollowPlayer();
        level->SwitchPerseveranceSampleCollectionEnabled(true);
        Frame();
        EXPECT_EQ(AnimationState(), "SampleCollection");
        EXPECT_FALSE(Mast()->IsFollowPlayerCameraEnabled()) << "an animation takes the mast from the camera";
        EXPECT_EQ(info->textComp->text, "DRIVE_THE_ROVERS_PERSEVERANCE_ARM_INFO");
        level->SwitchPerseveranceSampleCollectionEnabled(false);
        Frame();
        EXPECT_EQ(AnimationState(), "Idle");
        EXPECT_FALSE(info->IsVisible());
    }
    EXPECT_EQ(Sent("drive_camera_enabled"), 1);
    EXPECT_EQ(Sent("drive_arm_enabled"), 1);
    // Puts a message up again; without it the check after the vehicle change would pass on a line
    // that was already hidden.
    level->SwitchPerseveranceCameraEnabled(true);
    level->EnableSojourner();
    EXPECT_FALSE(info->IsVisible()) << "a vehicle change clears the message";
}

// Follows the two help hands through their order: the joystick's first, the slider's in its place
// once the helicopter is chosen, then the joystick's again until the joystick is used.
TEST_F(RoversAR, TheViewShowsEachVehiclesControlsAndItsHelpOnce) {
    view->Initialize();
    HelpHandUIElement* hand = view->_helpHand.Get();
    HelpHandUIElement* sliderHand = view->_helpHandSlider.Get();
    UINavigationBar* animations = view->_perseveranceAnimationsBar.Get();
    EXPECT_TRUE(hand->IsVisible());
    EXPECT_FALSE(sliderHand->IsVisible());
    EXPECT_TRUE(animations->IsVisible()) << "Perseverance drives first";
    EXPECT_FALSE(slider->GetGameObject().ActiveSelf());

    // Moves the slider off its start value, then drops the notice this may cause. The empty list
    // checked below thus covers only what choosing the helicopter does.
    slider->SetValue(0.7f);
    sliderNotices.clear();
    view->OnRoverSelected(3);
    EXPECT_TRUE(slider->GetGameObject().ActiveSelf());
    // The value went from 0.7 back to 0 without a notice, and the helicopter's target height has
    // to agree with it.
    EXPECT_FLOAT_EQ(slider->Value(), 0.0f);
    EXPECT_TRUE(sliderNotices.empty()) << "the start value notifies no one";
    EXPECT_FLOAT_EQ(helicopter->Movement()->TargetNormalizedHeight(), 0.0f);
    EXPECT_FALSE(animations->IsVisible());
    EXPECT_TRUE(sliderHand->IsVisible());
    EXPECT_FALSE(hand->IsVisible()) << "one help at a time";

    // Calls the view's handler directly, so the slider itself stays at 0. Using the height control
    // is what completes its help.
    view->OnSliderValueChange(0.4f);
    EXPECT_FALSE(sliderHand->IsVisible());
    EXPECT_TRUE(hand->IsVisible()) << "the joystick's help comes back after the slider's";
    EXPECT_TRUE(view->SliderHelpComplete());
    view->OnJoystickPositionChange({0.3f, 0.5f});
    EXPECT_FALSE(hand->IsVisible());
    EXPECT_TRUE(view->JoystickHelpComplete());

    // Opportunity has neither a height to set nor an animation bar, so both controls are hidden.
    view->OnRoverSelected(1);
    EXPECT_FALSE(slider->GetGameObject().ActiveSelf());
    EXPECT_FALSE(animations->IsVisible());
    // A second visit to the helicopter: the completed flag set by the earlier slider use has to
    // outlast the change of vehicle.
    view->OnRoverSelected(3);
    EXPECT_FALSE(sliderHand->IsVisible()) << "the slider's help is shown until it is used, not again";
    view->OnRoverSelected(0);
    EXPECT_TRUE(animations->IsVisible());
    EXPECT_FALSE(slider->GetGameObject().ActiveSelf());
}

TEST_F(RoversAR, TheVehicleListChoosesAndBackClosesItBeforeTheLevel) {
    view->Initialize();
    SpotsListPanel* list = view->_modelsListPanel.Get();
    // Chooses entry 2 before the list opens, so the marked entry cannot be confused with a default
    // of 0.
    view->OnRoverSelected(2);
    view->OnModelSelectClick();
    ASSERT_TRUE(list->IsVisible());
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(list->_buttons[static_cast<size_t>(i)]->GetGameObject().ActiveSelf());
    // Entry 4 is the first of the two spare ones: with four vehicles, indexes 0 to 3 are in use.
    EXPECT_FALSE(list->_buttons[4]->GetGameObject().ActiveSelf());
    EXPECT_TRUE(list->_buttons[2]->IsSelected()) << "the current vehicle is marked";
    list->OnListItemClick(3);
    EXPECT_EQ(level->CurrentRoverType(), RoverType::INGENUITY);
    // Opens the list a second time, which must not be counted again, and leaves it open for the
    // first press of back below.
    view->OnModelSelectClick();
    EXPECT_EQ(Sent("exp_navigation_list_opened:Rovers"), 1) << "once per view";

    // Comparing the number of changes also catches an invalid entry that would raise an event for
    // the same vehicle. 4 and -1 lie just outside the valid range of 0 to 3.
    const size_t before = changes.size();
    view->OnRoverSelected(4);
    view->OnRoverSelected(-1);
    EXPECT_EQ(changes.size(), before) << "out-of-range entries do nothing";

    // Three presses with three results: the first closes the list, the second is refused while the
    // recorder is busy, and the third closes the level.
    view->Input_OnEscapePressed();
    EXPECT_FALSE(list->IsVisible());
    EXPECT_NE(level->State(), LevelState::CLOSED);
    recorder->busy = true;
    view->Input_OnEscapePressed();
    EXPECT_NE(level->State(), LevelState::CLOSED) << "no leaving while recording";
    recorder->busy = false;
    view->Input_OnEscapePressed();
    EXPECT_EQ(level->State(), LevelState::CLOSED);
}

TEST_F(RoversAR, TheInformationViewFollowsTheActiveRoverAndItsHotspots) {
    infoView->Initialize();
    // Chosen before the view is shown, so the view has to take up the current rover when it opens.
    level->EnableOpportunity();
    // Starts in landscape so that the return to portrait on closing is a visible change.
    Rv::Screen::SetOrientation(Rv::ScreenOrientation::LandscapeLeft);
    infoView->Show(nullptr, true);
    EXPECT_TRUE(infoView->_roversNavigationBar->_buttons[1]->IsSelected());
    EXPECT_EQ(infoView->CurrentHotspots(), infoView->_roverHotspotBars[1].Get());
    EXPECT_TRUE(infoView->_roverHotspotBars[1]->IsVisible());
    EXPECT_FALSE(infoView->_roverHotspotBars[0]->IsVisible());
    EXPECT_EQ(infoView->_description->textComp->text, "ROVER_HOTSPOT_DESC_OPPORTUNITY_0");
    // Raised straight on the level's event, so the text must follow from the view's subscription
    // alone. The key ends in the hotspot's number, here going from 0 to 2.
    level->OnActiveRoverHotspotChange.Raise(2);
    EXPECT_EQ(infoView->_description->textComp->text, "ROVER_HOTSPOT_DESC_OPPORTUNITY_2");

    // Changes the rover while the view is open and hotspot 2 is described. The new rover starts at
    // its own hotspot 0 and does not inherit the number.
    level->EnableSojourner();
    EXPECT_FALSE(infoView->_roverHotspotBars[1]->IsVisible());
    EXPECT_EQ(infoView->CurrentHotspots(), infoView->_roverHotspotBars[2].Get());
    EXPECT_TRUE(infoView->_roverHotspotBars[2]->_buttons[0]->IsSelected());
    EXPECT_EQ(infoView->_description->textComp->text, "ROVER_HOTSPOT_DESC_SOJOURNER_0");

    // Subscribed just before the close button is pressed, so the count covers that press and not
    // earlier mode changes.
    int arModes = 0;
    (void)level->onARModeEnabled.Subscribe([&] { ++arModes; });
    infoView->OnCloseButtonPressed();
    EXPECT_EQ(arModes, 1);
    EXPECT_FALSE(infoView->IsVisible()) << "back to driving closes the view";
    EXPECT_EQ(Rv::Screen::Orientation(), Rv::ScreenOrientation::Portrait);
    // A view still subscribed would now show the key ending in 1, so the unchanged text shows that
    // closing ended its subscription.
    level->OnActiveRoverHotspotChange.Raise(1);
    EXPECT_EQ(infoView->_description->textComp->text, "ROVER_HOTSPOT_DESC_SOJOURNER_0") << "a hidden view hears no more";
}

}  // namespace
}  // namespace Tenvar::Testing
