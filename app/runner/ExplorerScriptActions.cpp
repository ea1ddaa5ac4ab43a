/*
 * Adds script verbs for the Mars exploration: one sets the spot the mission starts at, the other
 * drives the vehicle by queued touches until a given text is logged. On each tick the driver
 * checks the log and the time limit, clears a warning dialog if one is up, and otherwise turns the
 * vehicle's position into an aim point, a flat heading and a stick position. The touch outlives
 * single ticks, so each path that stops steering lifts it through Release.
 */
#include "app/runner/ExplorerScriptActions.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "app/runner/Script.h"
#include "app/runner/UiScriptActions.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/headless/HeadlessPlatform.h"
#include "engine/math/Math.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "experiences/mars_exploration/ARMarsExplorerLevelController.h"
#include "experiences/mars_exploration/DirectionMarker.h"
#include "experiences/mars_exploration/ExplorerSpots.h"
#include "experiences/mars_exploration/HelicopterController.h"
#include "experiences/mars_exploration/MarsExplorerDialogs.h"
#include "experiences/mars_exploration/MarsExplorerHudBuilder.h"
#include "experiences/mars_exploration/RoverController.h"

namespace Redvale {
namespace {

using nlohmann::json;
using Tenvar::ARMarsExplorerLevelController;
using ControlType = ARMarsExplorerLevelController::ControlType;

struct StickRect {
    glm::vec2 centre{0.0f};
    float radius = 0.0f;
};

/// Where an element sits on the screen: its centre and half its width.
std::optional<StickRect> StickOnScreen(const char* name) {
    Rv::GameObject* go = FindUiObject(name);
    if (!go || !go->ActiveInHierarchy()) return std::nullopt;
    const auto corners = Rv::RectTransform::Of(*go).GetWorldCorners();
    // Taking the extremes of all corners works whatever their order.
    glm::vec2 min(corners[0]), max(corners[0]);
    for (const auto& c : corners) {
        min = glm::min(min, glm::vec2(c));
        max = glm::max(max, glm::vec2(c));
    }
    return StickRect{(min + max) * 0.5f, 0.5f * (max.x - min.x)};
}

// Drops the height: world z becomes y of the result, so distances measured with it ignore slopes.
glm::vec2 Flat(const glm::vec3& v) { return {v.x, v.z}; }

/// The point a driver heads for: along the current spot's marked path, a little ahead of the
/// rover, until the path runs out; then the arrow's target itself.
glm::vec3 Aim(const ARMarsExplorerLevelController& level, const glm::vec3& from, const glm::vec3& target, bool rover) {
    const Tenvar::ExplorerSpots* spots = level._spots.Get();
    const Tenvar::ExplorerSpot* spot = spots ? spots->CurrentSpot() : nullptr;
    const Tenvar::TerrainPath* path = spot ? spot->_terrainPath.Get() : nullptr;
    if (!rover || !path || !path->GetGameObject().ActiveInHierarchy() || path->centers.empty()) return target;
    const auto& c = path->centers;
    size_t nearest = 0;
    for (size_t i = 1; i < c.size(); ++i)
        if (glm::distance(Flat(c[i]), Flat(from)) < glm::distance(Flat(c[nearest]), Flat(from))) nearest = i;
    // Searching on from the nearest centre keeps the rover from turning back to passed ones. With
    // centres at 0, 0.2, 0.4 and 0.6 along a line and the rover at 0.25, the nearest is 0.2, 0.4
    // is only 0.15 away, and the aim is 0.6.
    for (size_t i = nearest; i < c.size(); ++i)
        if (glm::distance(Flat(c[i]), Flat(from)) > 0.3f) return c[i];
    return target;
}

/// The stick position that sends the vehicle towards `direction` (world, flat) as the camera sees it.
glm::vec2 StickFor(glm::vec2 direction, const Rv::Camera* cam) {
    const glm::quat r = cam ? cam->GetTransform().Rotation() : glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    const glm::vec2 right = Flat(r * glm::vec3(1.0f, 0.0f, 0.0f));
    const glm::vec2 forward = Flat(r * glm::vec3(0.0f, 0.0f, 1.0f));
    const float fl = glm::length(forward);
    // A camera looking straight down has no flat forward to divide by; the stick then goes
    // straight up.
    if (fl < 1e-4f || glm::length(right) < 1e-4f) return {0.0f, 1.0f};
    // A tilted camera shortens its flat forward, so that part is divided by the length a second
    // time. Pitched down 60 degrees the length is 0.5: a heading of (0.707, 0.707) gives (0.707,
    // 1.414), normalised to (0.447, 0.894), and right * 0.447 + forward * 0.894 with the short
    // forward points along the heading again.
    const glm::vec2 j{glm::dot(direction, glm::normalize(right)), glm::dot(direction, forward / fl) / fl};
    const float l = glm::length(j);
    return l > 1e-5f ? j / l : glm::vec2(0.0f);
}

/// A careful driver turns the rover on the spot towards a point well off its nose (the stick held
/// square to it) rather than swinging wide off the path.
glm::vec2 TurnInPlaceFirst(const glm::vec3& forward3, glm::vec2 heading) {
    const glm::vec3 forward = Rv::SafeNormalize(glm::vec3(forward3.x, 0.0f, forward3.z));
    const glm::vec3 want(heading.x, 0.0f, heading.y);
    const float a = Rv::SignedAngle(forward, want, Rv::Vector3Up);
    if (std::abs(a) < 40.0f) return heading;
    // The stick goes 100 degrees off the nose on the target's side: an angle of 70 steers as 100,
    // while one of 30 was passed through above.
    glm::vec3 side = glm::angleAxis(glm::radians(a > 0.0f ? 100.0f : -100.0f), Rv::Vector3Up) * forward;
    // If angleAxis turns against the sign SignedAngle uses, the opposite side is taken, so the two
    // need not share a convention.
    if ((Rv::SignedAngle(forward, side, Rv::Vector3Up) > 0.0f) != (a > 0.0f))
        side = glm::angleAxis(glm::radians(a > 0.0f ? -100.0f : 100.0f), Rv::Vector3Up) * forward;
    return Flat(side);
}

class SteerExplorerStep final : public ScriptStep {
public:
    SteerExplorerStep(std::string until, double timeout) : _until(std::move(until)), _timeout(timeout) {}

    StepStatus Tick(ScriptContext& ctx) override {
        // Only lines logged from the first tick on count, so an older line with the same text
        // cannot end the step.
        if (_frame == 0) _logStart = ctx.log.size();
        ++_frame;
        for (size_t i = _logStart; i < ctx.log.size(); ++i)
            if (ctx.log[i].text.find(_until) != std::string::npos) {
                Release(ctx);
                return StepStatus::Done;
            }
        // Time is counted in ticks at 60 a second, not by the clock, and runs on through dialogs
        // and pauses: a limit of 120 fails on tick 7201. The log is searched first, so a match on
        // that tick still succeeds.
        if (static_cast<double>(_frame) / 60.0 > _timeout) {
            Release(ctx);
            ctx.failure = "steerExplorer: no log line containing \"" + _until + "\" within " + std::to_string(_timeout) + " s";
            return StepStatus::Failed;
        }
        ARMarsExplorerLevelController* level = ARMarsExplorerLevelController::Current();
        const Tenvar::DirectionMarker* marker = level ? level->_directionMarker.Get() : nullptr;
        const Rv::Transform* target = marker ? marker->Target() : nullptr;
        const ControlType control = level ? level->CurrentControlType() : ControlType::NONE;
        const bool rover = control == ControlType::ROVER;
        // `rover` is true only when there is a level, so `level` needs no test in that branch. The
        // casts give both branches one type.
        const Rv::Component* vehicle = rover ? static_cast<const Rv::Component*>(level->Rover())
                                             : static_cast<const Rv::Component*>(level ? level->Helicopter() : nullptr);
        const auto stick = control == ControlType::NONE ? std::nullopt
                                                        : StickOnScreen(rover ? Tenvar::MarsExplorerHudNames::RoverJoystick
                                                                              : Tenvar::MarsExplorerHudNames::HelicopterJoystick);
        // An info dialog (a warning on the way): read, then continued.
        const Rv::GameObject* dialog = FindUiObject(Tenvar::MarsExplorerHudNames::WarningPanel);
        const auto* panel = dialog ? dialog->GetComponent<Tenvar::ExplorerWarningPanel>() : nullptr;
        if (panel && panel->IsVisible()) {
            Release(ctx);
            const auto button = StickOnScreen(Tenvar::MarsExplorerHudNames::ContinueButton);
            // The button is pressed on the 40th tick of the dialog and let go on the 42nd, with
            // finger 1 because the stick uses 0. Counting again from zero gives a dialog that
            // stays up, or the next one, its own press.
            ++_dialogFrames;
            if (button && _dialogFrames == 40) {
                Rv::Debug::Log("[script] steerExplorer continues a dialog");
                ctx.platform.QueueTouch(1, button->centre, Rv::TouchPhase::Began);
            } else if (button && _dialogFrames == 42) {
                ctx.platform.QueueTouch(1, button->centre, Rv::TouchPhase::Ended);
                _dialogFrames = 0;
            }
            return StepStatus::Running;
        }
        _dialogFrames = 0;
        // Nothing to steer (a task, no arrow, a pause): the thumb comes off the stick.
        if (!target || !vehicle || !stick || Rv::Time::TimeScale() == 0.0f) {
            Release(ctx);
            return StepStatus::Running;
        }
        const glm::vec3 from = vehicle->GetTransform().Position();
        const glm::vec3 aim = Aim(*level, from, target->Position(), rover);
        const glm::vec2 to = Flat(aim - from);
        const float distance = glm::length(to);
        // The helicopter drifts: it eases off near its target so as not to overshoot it.
        const float push = rover ? 1.0f : Rv::Clamp(distance / 0.8f, 0.12f, 1.0f);
        glm::vec2 heading = distance > 1e-4f ? to / distance : glm::vec2(0.0f);
        if (rover && distance > 1e-4f) heading = TurnInPlaceFirst(vehicle->GetTransform().Forward(), heading);
        // `push` scales a unit stick: a helicopter 0.4 away gets 0.5, one 0.8 or more away gets 1,
        // and close in it stays at 0.12 until the target is reached and the stick is centred.
        const glm::vec2 j = distance > 1e-4f ? StickFor(heading, Rv::Camera::Main()) * push : glm::vec2(0.0f);
        // A press starts at the centre and moves from the next tick on. If the stick has shifted
        // on the screen, the old touch must end before `_stick` is replaced, because Release lifts
        // it there.
        if (_stick != stick->centre || !_touching) {
            Release(ctx);
            ctx.platform.QueueTouch(0, stick->centre, Rv::TouchPhase::Began);
            _stick = stick->centre;
            _touching = true;
            return StepStatus::Running;
        }
        // The factor 0.9 keeps the finger inside the rim: radius 100 and full push give 90 pixels.
        ctx.platform.QueueTouch(0, stick->centre + j * stick->radius * 0.9f, Rv::TouchPhase::Moved);
        return StepStatus::Running;
    }

private:
    void Release(ScriptContext& ctx) {
        // Doing nothing without a touch down lets Tick call this on every tick it does not steer.
        if (!_touching) return;
        ctx.platform.QueueTouch(0, _stick, Rv::TouchPhase::Ended);
        _touching = false;
    }

    std::string _until;
    double _timeout;
    long _frame = 0;
    size_t _logStart = 0;
    glm::vec2 _stick{0.0f};
    bool _touching = false;
    int _dialogFrames = 0;
};

/// A development start at a later spot (see ExplorerSpots::SetDevelopmentStart).
bool StartAt(int index, std::string& failure) {
    ARMarsExplorerLevelController* level = ARMarsExplorerLevelController::Current();
    Tenvar::ExplorerSpots* spots = level ? level->_spots.Get() : nullptr;
    // The level is looked up when the step runs, not when the script is read. The comma sets the
    // message, then returns false.
    if (!spots || !level->_developerKeys) return failure = "explorerStartAt: no Mars exploration opened by name (--scene)", false;
    if (!spots->SetDevelopmentStart(index)) return failure = "explorerStartAt: no spot " + std::to_string(index), false;
    Rv::Debug::Log("[script] the mission starts at spot " + std::to_string(index));
    return true;
}

class StartAtStep final : public ScriptStep {
public:
    explicit StartAtStep(int index) : _index(index) {}
    StepStatus Tick(ScriptContext& ctx) override { return StartAt(_index, ctx.failure) ? StepStatus::Done : StepStatus::Failed; }

private:
    int _index;
};

}  // namespace

void RegisterExplorerScriptActions() {
    ScriptActions::Register("explorerStartAt", [](const json& v, const json&, std::string& e) -> std::unique_ptr<ScriptStep> {
        if (!v.is_number_integer()) return e = "explorerStartAt wants a spot number", nullptr;
        const int index = v.get<int>();
        return std::make_unique<StartAtStep>(index);
    });
    ScriptActions::Register("steerExplorer", [](const json& v, const json&, std::string& e) -> std::unique_ptr<ScriptStep> {
        if (!v.is_object() || !v.contains("until") || !v["until"].is_string())
            return e = "steerExplorer wants {\"until\": \"log text\", \"timeout\": seconds}", nullptr;
        // The limit is 120 seconds when left out.
        return std::make_unique<SteerExplorerStep>(v["until"].get<std::string>(), v.value("timeout", 120.0));
    });
}

}  // namespace Redvale
