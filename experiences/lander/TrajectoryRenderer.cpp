/*
 * Steps the lander's position and velocity forward under gravity each frame and draws the points
 * as a line. From the third point on, a short ray along the velocity looks for terrain. The first
 * hit ends the line, places the marker on the terrain material and starts the landing check, whose
 * stored result then picks the material's tint.
 */
#include "experiences/lander/TrajectoryRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"

namespace Tenvar {

namespace {

constexpr float kPathRayLength = 0.5f;
constexpr float kProbeHeight = 1.0f;
constexpr float kProbeLength = 2.0f;
/// A lander at or below height 0 (or a zero multiplier) would give no step at all; the path then
/// still looks a little way ahead instead of collapsing onto one point.
constexpr float kMinimumStep = 1e-3f;

Rv::Vector4 ToVector(const Rv::Color& c) noexcept { return {c.r, c.g, c.b, c.a}; }

}  // namespace

void TrajectoryRenderer::Awake() {
    _rigidBody = GetGameObject().GetComponent<Rv::Rigidbody>();
    _lineRenderer = GetGameObject().GetComponent<Rv::LineRenderer>();
    if (!Enabled()) ShowLine(false);
}

void TrajectoryRenderer::OnEnable() { ShowLine(true); }

void TrajectoryRenderer::Start() {
    g = Rv::Physics::Gravity();
    _points.reserve(static_cast<size_t>(std::max(intersectionsNumber, 0)));
}

void TrajectoryRenderer::OnDisable() {
    ShowLine(false);
    if (_surfaceMaterial) _surfaceMaterial->SetVector("_MarkerPosition", Rv::Vector4(0.0f));
}

void TrajectoryRenderer::ShowLine(bool visible) {
    if (!_lineRenderer) _lineRenderer = GetGameObject().GetComponent<Rv::LineRenderer>();
    if (_lineRenderer) _lineRenderer->SetEnabled(visible);
}

void TrajectoryRenderer::Update() {
    if (!_rigidBody) {
        // The body may be missing when Awake looks for it, so the search is repeated each frame
        // and prediction starts one frame after it succeeds.
        _rigidBody = GetGameObject().GetComponent<Rv::Rigidbody>();
        return;
    }
    Predict();
}

void TrajectoryRenderer::Predict() {
    const Rv::Vector3 start = GetTransform().Position();
    // The step grows with height, so the same number of points looks further ahead from high up:
    // at height 1.5, with `distance` 1 and a 0.02 s physics step, it is 0.03 s.
    t = distance * Rv::Time::FixedDeltaTime() * start.y;
    if (!std::isfinite(t) || t < kMinimumStep) t = kMinimumStep;

    _points.clear();
    Rv::Vector3 p = start;
    Rv::Vector3 v = _rigidBody->Velocity();
    for (int i = 0; i < intersectionsNumber; ++i) {
        _points.push_back(p);
        const Rv::Vector3 gravity = Rv::Physics::Gravity();
        v += gravity * t;
        p += v * t;
        // Points 0 and 1 are not tested, so the earliest ground hit replaces point 2.
        if (i < 2) continue;
        // p - points[i] is v * t: cast along the velocity, which keeps its direction for any step.
        Rv::RaycastHit hit;
        const Rv::Vector3 direction = Rv::SafeNormalize(v);
        if (direction != Rv::Vector3Zero &&
            Rv::Physics::Raycast(_points[static_cast<size_t>(i)], direction, hit, kPathRayLength, terrainMask)) {
            _points[static_cast<size_t>(i)] = hit.point;
            if (_surfaceMaterial)
                _surfaceMaterial->SetVector("_MarkerPosition", {hit.point.x, hit.point.z, landingAreaRadius, 0.0f});
            CheckLandingArea(hit.point);
            break;
        }
        // Cleared after each miss, so a path whose rays all miss ends with the invalid tint.
        _landingAreaValid = false;
    }

    if (_surfaceMaterial)
        _surfaceMaterial->SetVector("_Color", ToVector(_landingAreaValid ? Rv::ColorWhite : invalidLandingArea));
    if (_lineRenderer) _lineRenderer->SetPositions(_points);
}

bool TrajectoryRenderer::CheckLandingArea(const Rv::Vector3& pos) {
    const float r = landingAreaRadius;
    const Rv::Vector3 probes[] = {pos + r * Rv::Vector3(0, 0, 1), pos - r * Rv::Vector3(0, 0, 1),
                                  pos + r * Rv::Vector3(-1, 0, 0), pos - r * Rv::Vector3(-1, 0, 0)};
    for (const Rv::Vector3& probe : probes) {
        Rv::RaycastHit hit;
        // Starts 1 above the point and reaches 1 below it, so ground somewhat higher or lower than
        // the centre is still found.
        const bool found = Rv::Physics::Raycast(probe + Rv::Vector3(0.0f, kProbeHeight, 0.0f),
                                                Rv::Vector3(0.0f, -1.0f, 0.0f), hit, kProbeLength, terrainMask);
        // Written as a negated comparison so that a NaN normal is rejected too. Level ground gives
        // 1 and passes; a 15° slope gives about 0.966 and fails.
        if (!found || !(glm::dot(hit.normal, Rv::Vector3Up) > landingAreaMaxNormalDot)) {
            _landingAreaValid = false;
            return false;
        }
    }
    _landingAreaValid = true;
    return true;
}

}  // namespace Tenvar
