// Both Mars landings played as a person plays them: a simulated player that sees only what the
// heads-up view and the scene show, acts a reaction time late, touches the screen (taps, swipes,
// held buttons, the slider) and points the camera at the landing site by hand, and must land most
// seeded games on the first try. A landing only a frame-exact script can land fails here.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/math/Math.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "experiences/mars_landing/FocusOnTransformInteractionListener.h"
#include "experiences/mars_landing/InteractionPanels.h"
#include "experiences/mars_landing/MarsLandingGameplayView.h"
#include "experiences/mars_landing/MarsLandingHudBuilder.h"
#include "experiences/mars_landing/MarsLandingWorld.h"
#include "tests/experiences/HumanReflexes.h"
#include "tests/experiences/mars_landing/LandingFixture.h"
#include "ui/widgets/SpotsListPanel.h"
#include "ui/widgets/UIButton.h"
#include "ui/widgets/UIProgressBar.h"

namespace Tenvar::Testing {
namespace {

// With a required rate of 0.8, at least 24 of the 30 games must be won for each landing.
constexpr int kGames = 30;
constexpr double kRequiredWinRate = 0.8;

// Takes the middle of the box around the four corners, which also holds for a rotated element. The
// result is used directly as a touch position.
glm::vec2 ScreenCentre(Rv::GameObject& go) {
    const auto corners = Rv::RectTransform::Of(go).GetWorldCorners();
    glm::vec2 min(corners[0]), max(corners[0]);
    for (const auto& c : corners) {
        min = glm::min(min, glm::vec2(c));
        max = glm::max(max, glm::vec2(c));
    }
    return (min + max) * 0.5f;
}

// The shipped landings and heads-up view, a camera looking at the stage as a phone over the table.
class LandingPlayer : public LandingFixture {
protected:
    // Order matters here: the properties and mixer groups first, then the scene in one build
    // scope, then the view, and last the placing of the stage and the showing of the choice.
    LandingPlayer() {
        PrepareAudioAndAnimation();
        {  // built as a scene is, then woken together
            Rv::Runtime::BuildScope build;
            BuildHub();
            Rv::GameObject& cameraObject = Make("Camera");
            cameraObject.SetTag("MainCamera");
            camera = cameraObject.AddComponent<Rv::Camera>();
            world = BuildMarsLandingWorld(Make("Stage"));
            // Each landing has its own controller here, unlike in the small fixture, so the choice
            // decides which one is played.
            level = Make("Level").AddComponent<ARMarsLandingLevelController>([&](ARMarsLandingLevelController& l) {
                l._currentSceneID = SceneID::Level1;
                l._perseverancePhases = world.perseverance;
                l._opportunityPhases = world.opportunity;
                l._surface = world.surface;
            });
            // PlayOnce notices an outcome by the sum of these two counters changing.
            level->OnGameSuccess.Subscribe([this] { ++wins; });
            level->OnGameFailed.Subscribe([this] { ++losses; });
        }
        Rv::GameObject& root = Make(MarsLandingHudNames::View, &canvasObject->GetTransform());
        // The fixed tap position in PlayOnce, x 540, lies midway across this width of 1080.
        Rv::RectTransform::Of(root).SetSizeDelta({1080.0f, 1920.0f});
        view = &AddMarsLandingGameplayView(root);
        level->OnARPlaced();
        view->Show(nullptr, true);
        Frame();
    }

    // Searches depth first, starting with `at` itself, and returns the first match or null. It
    // doesn't look at whether an object is active, so callers check visibility themselves.
    static Rv::GameObject* Named(Rv::Transform& at, std::string_view name) {
        if (at.GetGameObject().Name() == name) return &at.GetGameObject();
        for (int i = 0; i < at.ChildCount(); ++i)
            if (Rv::GameObject* found = Named(*at.GetChild(i), name)) return found;
        return nullptr;
    }
    Rv::GameObject* Named(std::string_view name) { return Named(canvasObject->GetTransform(), name); }
    // PointRingAt leaves the camera turned, so each game starts by going back to the same place
    // and the same view of a point one unit above the origin.
    void ResetCamera() {
        Rv::Transform& t = camera->GetTransform();
        t.SetPosition(kCameraAt);
        t.SetRotation(Rv::LookRotation(glm::vec3(0.0f, 1.0f, 0.0f) - kCameraAt));
    }
    /// Turns the phone so the aim ring (at 35 % of the screen's height) lies over `ground`.
    void PointRingAt(glm::vec3 ground) {
        Rv::Transform& t = camera->GetTransform();
        glm::vec3 look = ground;
        // Each round looks at a point, finds where the ring's ray meets the ground and shifts the
        // look point by the miss. If the target is z 0 and the ring falls on z -1, the look point
        // moves by +1 in z.
        for (int i = 0; i < 30; ++i) {  // the ring lies below the centre: a few turns converge
            t.SetRotation(Rv::LookRotation(look - t.Position()));
            const Rv::Ray ray = camera->ScreenPointToRay(
                {0.5f * static_cast<float>(Rv::Screen::Width()),
                 FocusOnTransformInteractionListener::kScreenHeightFraction * static_cast<float>(Rv::Screen::Height()), 0.0f});
            // A nearly level ray would divide by almost zero; the camera then keeps the turn it
            // has just made.
            if (std::fabs(ray.direction.y) < 1e-4f) return;
            // Distance along the ray to the target's height: from y 3.5 with a slope of -0.5 down
            // to y 0 it is 7.
            const float s = (ground.y - ray.origin.y) / ray.direction.y;
            const glm::vec3 hit = ray.origin + ray.direction * s;
            look += ground - hit;
        }
    }

    /// The scheduled touches of the game (time, finger, where, phase) and the player's memory.
    struct Action {
        // Seconds on PlayOnce's clock, which starts at 0 in each game.
        double at;
        // Finger 1 does the taps, swipes and slider drags, finger 2 holds buttons. Pending and the
        // arrays of finger states rely on these numbers.
        int finger;
        glm::vec2 point;
        Rv::TouchPhase phase;
    };
    // Touches may be added in whatever order suits the caller, as Step sorts them by time.
    void Schedule(double at, int finger, glm::vec2 point, Rv::TouchPhase phase) { _actions.push_back({at, finger, point, phase}); }
    void Swipe(double at, glm::vec2 from, glm::vec2 to, double seconds) {
        // About one move a frame: a swipe of 0.3 s gets 18, and a very short one still gets two.
        const int steps = std::max(2, static_cast<int>(seconds * 60.0));
        Schedule(at, 1, from, Rv::TouchPhase::Began);
        for (int i = 1; i <= steps; ++i)
            Schedule(at + seconds * i / steps, 1, from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)),
                     Rv::TouchPhase::Moved);
        // One millisecond late, so the lift sorts behind the last move.
        Schedule(at + seconds + 1e-3, 1, to, Rv::TouchPhase::Ended);
    }
    // Leaves out finger 2, because a button release that is still due must not stop the player
    // from looking and acting. Touches of finger 1 do block the next action until they have been
    // played.
    [[nodiscard]] bool Pending() const {
        return std::any_of(_actions.begin(), _actions.end(), [](const Action& a) { return a.finger != 2; });
    }
    void Press(double at, glm::vec2 point) {
        // Remembers when the press is due, which may be later than now, so that Release can be
        // measured against it.
        _pressAt = at;
        Schedule(at, 2, point, Rv::TouchPhase::Began);
    }
    /// Lets go of the held button, never before it was pressed.
    void Release(double at, glm::vec2 point) {
        // The hold lasts at least 0.05 s, about three frames: a press due at 2.00 with a release
        // asked for at 1.98 is let go at 2.05.
        _releaseAt = std::max(at, _pressAt + 0.05);
        Schedule(_releaseAt, 2, point, Rv::TouchPhase::Ended);
    }
    /// Every finger still on the screen is lifted, and nothing more is played.
    void LiftAll() {
        // Cleared first, so no touch left from this game can be played in the frames below or in
        // the next game.
        _actions.clear();
        for (int f = 0; f < 3; ++f)
            if (_down[f]) {
                // The finger is lifted where it last was, so the lift adds no movement of its own.
                platform.QueueTouch(f, _last[f], Rv::TouchPhase::Ended);
                _down[f] = false;
                // A frame for each lifted finger lets the game take in the end of the touch before
                // the next one is queued.
                Frame();
            }
    }

    /// One frame: the due touches go in, then the frame runs.
    void Step(double now) {
        // The stable sort keeps touches with equal times in the order they were scheduled.
        std::stable_sort(_actions.begin(), _actions.end(), [](const Action& a, const Action& b) { return a.at < b.at; });
        std::vector<int> used;
        while (!_actions.empty() && _actions.front().at <= now) {
            const Action a = _actions.front();
            // Stops instead of skipping ahead, so touches keep their order and the rest wait for
            // the next frame. A tap whose start and end are both due therefore takes two frames.
            if (std::find(used.begin(), used.end(), a.finger) != used.end()) break;  // one event per finger a frame
            used.push_back(a.finger);
            platform.QueueTouch(a.finger, a.point, a.phase);
            // Remembers what LiftAll needs: whether the finger is still on the screen, and below,
            // where.
            _down[a.finger] = a.phase == Rv::TouchPhase::Began || a.phase == Rv::TouchPhase::Moved;
            _last[a.finger] = a.point;
            _actions.erase(_actions.begin());
        }
        Frame();
    }

    /// One landing from the choice to its outcome; true when it landed.
    bool PlayOnce(int landing, Reflexes& r) {
        ResetCamera();
        // The counters run on over the games, so an outcome is recognised as a change from this
        // sum.
        const int before = wins + losses;
        SpotsListPanel* list = view->_modelsListPanel.Get();
        // Reports the failure with ADD_FAILURE and returns, because the ASSERT macros can't be
        // used in a function that returns a value.
        if (!list || !list->IsVisible()) {
            ADD_FAILURE() << "the landing choice is not showing";
            return false;
        }
        Rv::GameObject* item = Named(landing == 0 ? MarsLandingHudNames::PerseveranceItem : MarsLandingHudNames::OpportunityItem);
        if (!item) {
            ADD_FAILURE() << "no choice item";
            return false;
        }
        double now = 0.0;
        // The player takes half a second on top of the reaction time to choose; with a delay of
        // 0.25 s the finger goes down at 0.75 s.
        const double choose = now + r.Delay() + 0.5;
        Schedule(choose, 1, ScreenCentre(*item), Rv::TouchPhase::Began);
        Schedule(choose + 0.1, 1, ScreenCentre(*item), Rv::TouchPhase::Ended);

        const void* seen = nullptr;  // the panel (or the launch button) the player is dealing with
        // Until this time the player does nothing new, which spaces out the looks and the actions.
        double nextLook = 0.0;
        bool holding = false;
        glm::vec2 holdPoint{0.0f};
        double lastX = 0.0, lastXAt = 0.0;
        // A game with no outcome after 90 s of game time ends here and counts as not landed.
        while (wins + losses == before && now < 90.0) {
            UIButton* launch = view->_launchButton.Get();
            const bool launchShown = launch && launch->IsVisible();
            const void* shown = VisiblePanel();
            // A visible panel goes first; the launch button matters only when no panel shows.
            if (!shown && launchShown) shown = launch;
            if (shown != seen) {
                if (holding) {
                    // The old panel has gone but the hand follows a reaction time later, so the
                    // release can fall within the next phase.
                    Release(now + r.Delay(), holdPoint);
                    holding = false;
                }
                seen = shown;
                nextLook = now + r.Delay() + 0.3;  // reads the tip first
                // The focus panel gets no extra 0.3 s for reading, so the player starts following
                // the site after one reaction time.
                if (shown == view->_focusOnTransformInteractionPanel.Get()) nextLook = now + r.Delay();
            }
            if (now >= nextLook && !Pending()) {
                if (seen == view->_swipeInteractionPanel.Get()) {
                    const glm::vec2 d = SwipeDirection();
                    const glm::vec2 c = UiFixture::kCentre;
                    // The swipe is 700 units long and centred on the screen: for a direction of
                    // (1, 0) it runs from 350 left of the centre to 350 right of it.
                    Swipe(now, c - d * 350.0f, c + d * 350.0f, r.Between(0.25, 0.45));
                    // Waits more than a second before looking again, so a swipe that didn't count
                    // is repeated but not at once.
                    nextLook = now + 1.0 + r.Delay();
                } else if (seen == view->_tapInteractionPanel.Get()) {
                    Schedule(now, 1, {540.0f, 1300.0f}, Rv::TouchPhase::Began);
                    Schedule(now + 0.05, 1, {540.0f, 1300.0f}, Rv::TouchPhase::Ended);
                    nextLook = now + r.Between(0.15, 0.3);  // five or so taps a second
                } else if (seen == view->_powerUpInteractionPanel.Get()) {
                    if (Rv::GameObject* slider = Named(MarsLandingHudNames::PowerUpSlider)) {
                        // Starts 200 below the slider's centre. Twenty moves of 30 over 0.4 s then
                        // carry the finger 600 up, so it ends 400 above the centre.
                        const glm::vec2 from = ScreenCentre(*slider) + glm::vec2(0.0f, -200.0f);
                        Schedule(now, 1, from, Rv::TouchPhase::Began);
                        for (int i = 1; i <= 20; ++i)
                            Schedule(now + 0.02 * i, 1, from + glm::vec2(0.0f, 30.0f * static_cast<float>(i)),
                                     Rv::TouchPhase::Moved);
                        Schedule(now + 0.45, 1, from + glm::vec2(0.0f, 600.0f), Rv::TouchPhase::Ended);
                    }
                    // If the panel is still showing after about two seconds, the drag is made
                    // again.
                    nextLook = now + 2.0 + r.Delay();
                } else if (seen == view->_tapAndHoldInteractionPanel.Get() || (seen && seen == launch)) {
                    // Presses once and keeps holding; the release comes from the change of panel
                    // above, or from LiftAll when the game ends.
                    if (!holding) {
                        Rv::GameObject* button = seen == launch ? &launch->GetGameObject() : Named(MarsLandingHudNames::HoldButton);
                        if (button) {
                            holdPoint = ScreenCentre(*button);
                            Press(now, holdPoint);
                            holding = true;
                        }
                    }
                    nextLook = now + 0.5;
                } else if (seen == view->_engineSetupInteractionPanel.Get()) {
                    EngineSetupInteractionPanel& p = *view->_engineSetupInteractionPanel;
                    const glm::vec2 band = p.CorrectRange();
                    const float thrust = p._thrust ? p._thrust->CurrentProgress() : 0.0f;
                    Rv::GameObject* button = Named(MarsLandingHudNames::ThrustButton);
                    // An upper edge of 0 means no band is set, as between two steps, and there is
                    // nothing to aim for then.
                    const bool buttonShown = button && button->ActiveInHierarchy() && band.y > 0.0f;
                    const float width = band.y - band.x;
                    if (!buttonShown) {
                        if (holding) {
                            // With the button gone there is nothing to react to, so the release is
                            // due at once.
                            Release(now, holdPoint);
                            holding = false;
                        }
                    } else if (!holding && thrust < band.x + 0.3f * width) {
                        // Below 30 % of the band the player presses: for a band of 0.3 to 0.5 that
                        // is a thrust under 0.36.
                        holdPoint = ScreenCentre(*button);
                        Press(now + r.Delay(), holdPoint);
                        // Set while the press is still to come, so the looks during the reaction
                        // time don't schedule a second one.
                        holding = true;
                    } else if (holding && thrust > band.x + 0.35f * width) {
                        // Decided already at 35 % of the band, 0.37 for a band of 0.3 to 0.5,
                        // since the thrust goes on rising during the reaction time. The remaining
                        // 0.13 is the room for a late hand.
                        Release(now + r.Delay(), holdPoint);
                        holding = false;
                    }
                    nextLook = now + 0.1;
                } else if (seen == view->_horizonSetupInteractionPanel.Get()) {
                    HorizonSetupInteractionPanel& p = *view->_horizonSetupInteractionPanel;
                    // Scaled so that 0 is the middle and 1 is one full pivot range to the right;
                    // without a pivot the marker counts as centred.
                    const double x = p._pivot ? Rv::RectTransform::Of(*p._pivot).AnchoredPosition().x / HorizonSetupInteractionPanel::kPivotRange : 0.0;
                    // Speed is the change since the last look over the time between; the check
                    // avoids a division by zero. On the first look the last values are both 0, so
                    // the estimate is rough.
                    const double speed = now > lastXAt ? (x - lastX) / (now - lastXAt) : 0.0;
                    lastX = x;
                    lastXAt = now;
                    // Where the marker will be by the time a press takes effect.
                    const double ahead = x + speed * 0.3;
                    // Waits until the last press is over, since finger 2 can hold only one button
                    // and a second press would overlap the first.
                    if (now <= _releaseAt + 0.05) {
                        nextLook = _releaseAt + 0.05;
                    } else if (std::fabs(ahead) > 0.08) {
                        // Pushes against the expected drift: at 0.05 with a speed of 0.2 the
                        // marker is expected at 0.11, past the 0.08 limit, so the left button is
                        // pressed.
                        Rv::GameObject* button = Named(ahead > 0.0 ? MarsLandingHudNames::HorizonLeft : MarsLandingHudNames::HorizonRight);
                        if (button) {
                            const glm::vec2 at = ScreenCentre(*button);
                            // The length asked for grows with the distance, so a marker near the
                            // middle gets a shorter push than one far out.
                            const double press = Reflexes::Press(0.1 * std::fabs(ahead));
                            const double start = now + r.Delay();
                            Press(start, at);
                            Release(start + press, at);
                        }
                        nextLook = now + 0.2;
                    } else {
                        nextLook = now + 0.1;
                    }
                } else if (seen == view->_focusOnTransformInteractionPanel.Get()) {
                    // The person sees the site drift and turns the phone after it, a little off.
                    if (Rv::GameObject* site = SiteOf(landing)) {
                        const glm::vec3 s = site->GetTransform().Position();
                        // The error goes into x and z alone, so the aimed point stays at the
                        // site's height and PointRingAt intersects the right plane.
                        const glm::vec3 aim = s + glm::vec3(r.AimError(), 0.0f, r.AimError());
                        const double at = now + r.Delay();
                        // Uses the site's position as seen now, though the turn comes a reaction
                        // time later; by then the site may have drifted on.
                        _aims.push_back({at, aim});
                    }
                    nextLook = now + r.Between(0.4, 0.8);
                }
            }
            // A turn of the phone lands when the hand gets there.
            for (auto it = _aims.begin(); it != _aims.end();)
                if (it->first <= now) {
                    // Applied before Step, so the frame that follows already sees the turned
                    // camera.
                    PointRingAt(it->second);
                    it = _aims.erase(it);
                } else {
                    ++it;
                }
            Step(now);
            // Advances by the length of the frame that has just run, which keeps the player's
            // clock in step with the game's.
            now += Rv::Time::DeltaTime();
        }
        LiftAll();
        _aims.clear();
        // The next game's clock starts at 0 again. A release time of 40 left from this game would
        // keep the horizon branch waiting for 40 s.
        _pressAt = _releaseAt = 0.0;
        // Both parts are needed: an outcome must have come in this game, and the level must stand
        // at COMPLETE and not at a failure.
        return wins + losses > before && level->State() == LevelState::COMPLETE;
    }

    // Returns the first visible panel in this fixed order, or null. The launch button isn't an
    // InteractionPanel, so PlayOnce checks it separately.
    const InteractionPanel* VisiblePanel() const {
        const InteractionPanel* panels[] = {view->_swipeInteractionPanel.Get(), view->_horizonSetupInteractionPanel.Get(),
                                            view->_focusOnTransformInteractionPanel.Get(), view->_tapInteractionPanel.Get(),
                                            view->_tapAndHoldInteractionPanel.Get(), view->_engineSetupInteractionPanel.Get(),
                                            view->_powerUpInteractionPanel.Get()};
        for (const InteractionPanel* p : panels)
            if (p && p->IsVisible()) return p;
        return nullptr;
    }
    /// The direction the swipe panel's lit bar shows (screen up is +y).
    glm::vec2 SwipeDirection() const {
        // Reads the direction from which bar the panel is currently filling; if it is none of the
        // three compared here, the swipe goes up.
        const SwipeInteractionPanel& p = *view->_swipeInteractionPanel;
        const UIProgressBar* bar = p._progressBar.Get();
        if (bar == p._progressLeft.Get()) return {-1.0f, 0.0f};
        if (bar == p._progressRight.Get()) return {1.0f, 0.0f};
        if (bar == p._progressDown.Get()) return {0.0f, -1.0f};
        return {0.0f, 1.0f};
    }
    // Landing 0 is Perseverance and 1 is Opportunity, as in PlayOnce. Null when the controller has
    // no "LandingSite" below it, and the player then leaves the camera alone.
    Rv::GameObject* SiteOf(int landing) const {
        const AnimationPhasesController* phases = landing == 0 ? world.perseverance.Get() : world.opportunity.Get();
        if (!phases) return nullptr;
        Rv::Transform* t = phases->GetTransform().Find("LandingSite");
        return t ? &t->GetGameObject() : nullptr;
    }

    /// Back to the choice after an outcome: the player closes the dialog with Replay.
    void BackToTheChoice() {
        level->OnGameplayReset();
        view->ShowModelsListPanel();
        // About two thirds of a second at 60 frames a second, before PlayOnce checks that the
        // choice is visible again.
        Frames(40);
    }

    static constexpr glm::vec3 kCameraAt{0.0f, 3.5f, -7.0f};
    MarsLandingWorld world;
    Rv::Ref<Rv::Camera> camera;
    MarsLandingGameplayView* view = nullptr;
    int wins = 0;
    int losses = 0;
    std::vector<Action> _actions;
    // This and `_last` are indexed by finger, so finger numbers must stay within 0 to 2.
    bool _down[3] = {false, false, false};
    glm::vec2 _last[3] = {};
    double _pressAt = 0.0;    ///< when the held finger's press is due
    double _releaseAt = 0.0;  ///< and its release
    // Turns of the camera that are still to come, each with its due time on PlayOnce's clock and
    // the ground point to aim at.
    std::vector<std::pair<double, glm::vec3>> _aims;
};

TEST_F(LandingPlayer, APersonFollowingTheTipsLandsEitherRoverInMostGames) {
    for (int landing = 0; landing < 2; ++landing) {
        int landed = 0;
        std::vector<int> failedAt;
        for (int game = 0; game < kGames; ++game) {
            // A fixed seed for each game makes a run repeatable: 500 to 529 for the first landing,
            // 600 to 629 for the second, with no overlap.
            Reflexes reflexes(static_cast<unsigned>(500 + 100 * landing + game));
            const bool won = PlayOnce(landing, reflexes);
            ASSERT_GT(wins + losses, 0) << "game " << game << " had no outcome";
            if (won) ++landed;
            else failedAt.push_back(level->CurrentAnimationPhases() ? level->CurrentAnimationPhases()->CurrentPhaseID() : -1);
            // Follows each game, won or lost, because PlayOnce refuses to start unless the choice
            // is showing.
            BackToTheChoice();
        }
        std::string phases;
        for (int id : failedAt) phases += " " + std::to_string(id);
        const double rate = static_cast<double>(landed) / kGames;
        // Printed on success too, so a falling rate or a phase that fails often shows up before
        // the limit is missed.
        std::printf("[ HUMAN    ] %s: %d of %d landings (%.0f %%); failed at phases:%s\n",
                    landing == 0 ? "Perseverance" : "Opportunity", landed, kGames, 100.0 * rate, phases.c_str());
        // The limit itself passes: 24 of 30 gives 0.8. With EXPECT the second landing is still
        // played when the first falls short.
        EXPECT_GE(rate, kRequiredWinRate) << (landing == 0 ? "Perseverance" : "Opportunity");
    }
}

}  // namespace
}  // namespace Tenvar::Testing
