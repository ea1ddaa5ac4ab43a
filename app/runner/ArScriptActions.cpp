/*
 * Turns script verbs into steps that drive the simulated device pose and the camera permission.
 * Each registered factory checks its JSON at once and returns a step, or null with a usage message
 * in the error string. A step holds the parsed values and touches the simulation only when ticked,
 * so it builds on the state the script has reached by then. That state lives in ARSimulation and
 * Application::s, not in the steps.
 */
#include "app/runner/ArScriptActions.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "app/runner/Script.h"
#include "engine/ar/ARSimulation.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"

namespace Redvale {
namespace {

using nlohmann::json;

// Takes an array of exactly three finite numbers; anything else returns false and leaves `out` as
// it was.
bool ReadVector(const json& v, Rv::Vector3& out) {
    if (!v.is_array() || v.size() != 3) return false;
    for (const auto& c : v)
        if (!c.is_number() || !std::isfinite(c.get<double>())) return false;
    out = {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
    return true;
}

// Sets the device pose; a part left out keeps its current value.
class ArCameraStep final : public ScriptStep {
public:
    ArCameraStep(std::optional<Rv::Vector3> position, std::optional<Rv::Quaternion> rotation)
        : _position(position), _rotation(rotation) {}
    StepStatus Tick(ScriptContext&) override {
        // The current pose is read when the step runs, so a left-out part keeps what earlier steps
        // made of it.
        Rv::ARSimulation::SetCameraPose(_position.value_or(Rv::ARSimulation::CameraPosition()),
                                        _rotation.value_or(Rv::ARSimulation::CameraRotation()));
        return StepStatus::Done;
    }

private:
    std::optional<Rv::Vector3> _position;
    std::optional<Rv::Quaternion> _rotation;
};

// Moves the device in a straight line over unscaled seconds, one pose per frame.
class ArMoveCameraStep final : public ScriptStep {
public:
    ArMoveCameraStep(Rv::Vector3 by, double seconds) : _by(by), _seconds(seconds) {}
    StepStatus Tick(ScriptContext&) override {
        const double now = Rv::Time::UnscaledTime();
        // A negative start time marks a step that has not run yet. The first tick fixes both clock
        // and position, so time before the step's turn does not count.
        if (_startTime < 0) {
            _startTime = now;
            _start = Rv::ARSimulation::CameraPosition();
        }
        // The 1e-9 keeps rounding in the frame times from costing an extra frame at the end. With
        // 0.5 seconds, a frame 0.25 s after the first gives t = 0.5, half of `_by`; zero seconds
        // skips the division and arrives on the first tick.
        const double t = _seconds > 0 ? std::min(1.0, (now - _startTime + 1e-9) / _seconds) : 1.0;
        // Each pose is worked out from `_start`, not from the last frame, so rounding does not add
        // up; the rotation is read anew, so a turn made meanwhile is kept.
        Rv::ARSimulation::SetCameraPose(_start + _by * static_cast<float>(t), Rv::ARSimulation::CameraRotation());
        return t >= 1.0 ? StepStatus::Done : StepStatus::Running;
    }

private:
    Rv::Vector3 _by;
    double _seconds;
    double _startTime = -1;
    Rv::Vector3 _start{0.0f};
};

// Sets whether the camera is granted now and what the user answers when asked.
class CameraPermissionStep final : public ScriptStep {
public:
    CameraPermissionStep(std::optional<bool> granted, std::optional<bool> answer, bool setAnswer)
        : _granted(granted), _answer(answer), _setAnswer(setAnswer) {}
    StepStatus Tick(ScriptContext&) override {
        constexpr const char* kCamera = "android.permission.CAMERA";
        auto& denied = Rv::Application::s.deniedPermissions;
        if (_granted) {
            // Erasing before adding keeps at most one camera entry, however often the step runs.
            std::erase(denied, kCamera);
            if (!*_granted) denied.emplace_back(kCamera);
        }
        // `_setAnswer` tells a null answer from one left out: null clears the stored answer, left
        // out keeps it. Neither answers a request that is already waiting.
        if (_setAnswer) Rv::Application::s.permissionRequestAnswer = _answer;
        if (_answer && !Rv::Application::s.pendingPermissionRequests.empty())
            Rv::Application::AnswerPermissionRequests(*_answer);
        return StepStatus::Done;
    }

private:
    std::optional<bool> _granted, _answer;
    bool _setAnswer;
};

}  // namespace

void RegisterArScriptActions() {
    ScriptActions::Register("cameraPermission", [](const json& v, const json&, std::string& e) -> std::unique_ptr<ScriptStep> {
        const char* usage = "cameraPermission wants {\"granted\": bool, \"answer\": bool or null} (either may be left out)";
        if (!v.is_object() || (!v.contains("granted") && !v.contains("answer"))) return e = usage, nullptr;
        std::optional<bool> granted, answer;
        if (v.contains("granted")) {
            if (!v["granted"].is_boolean()) return e = usage, nullptr;
            granted = v["granted"].get<bool>();
        }
        if (v.contains("answer")) {
            if (!v["answer"].is_boolean() && !v["answer"].is_null()) return e = usage, nullptr;
            if (v["answer"].is_boolean()) answer = v["answer"].get<bool>();
        }
        return std::make_unique<CameraPermissionStep>(granted, answer, v.contains("answer"));
    });
    ScriptActions::Register("arCamera", [](const json& v, const json&, std::string& e) -> std::unique_ptr<ScriptStep> {
        const char* usage =
            "arCamera wants {\"position\": [x, y, z], \"euler\": [x, y, z] or \"rotation\": [x, y, z, w]} "
            "(either may be left out)";
        // euler and rotation fill the same value, so giving both is refused.
        if (!v.is_object() || (!v.contains("position") && !v.contains("euler") && !v.contains("rotation")) ||
            (v.contains("euler") && v.contains("rotation")))
            return e = usage, nullptr;
        std::optional<Rv::Vector3> position;
        std::optional<Rv::Quaternion> rotation;
        Rv::Vector3 read;
        if (v.contains("position")) {
            if (!ReadVector(v["position"], read)) return e = usage, nullptr;
            position = read;
        }
        if (v.contains("euler")) {
            if (!ReadVector(v["euler"], read)) return e = usage, nullptr;
            rotation = Rv::Euler(read);
        }
        if (v.contains("rotation")) {
            // A recording's exact pose: the quaternion as the device had it.
            const json& q = v["rotation"];
            if (!q.is_array() || q.size() != 4) return e = usage, nullptr;
            for (const auto& c : q)
                if (!c.is_number() || !std::isfinite(c.get<double>())) return e = usage, nullptr;
            // The script lists x, y, z, w but this constructor takes w first: [0, 0, 0, 1] becomes
            // Quaternion(1, 0, 0, 0), no turn at all.
            rotation = Rv::Quaternion(q[3].get<float>(), q[0].get<float>(), q[1].get<float>(), q[2].get<float>());
        }
        return std::make_unique<ArCameraStep>(position, rotation);
    });
    ScriptActions::Register("arMoveCamera", [](const json& v, const json&, std::string& e) -> std::unique_ptr<ScriptStep> {
        const char* usage = "arMoveCamera wants {\"by\": [x, y, z], \"seconds\": s >= 0}";
        Rv::Vector3 by;
        // A missing `by` becomes a JSON null, which ReadVector refuses. The object test comes
        // first because value() throws on other JSON types.
        if (!v.is_object() || !ReadVector(v.value("by", json()), by)) return e = usage, nullptr;
        // Left out, the time is 0 and the move is a single jump.
        const json seconds = v.value("seconds", json(0.0));
        if (!seconds.is_number() || !(seconds.get<double>() >= 0) || !std::isfinite(seconds.get<double>()))
            return e = usage, nullptr;
        return std::make_unique<ArMoveCameraStep>(by, seconds.get<double>());
    });
}

}  // namespace Redvale
