/*
 * While enabled, casts a ray along the transform's forward axis each frame and stretches a line of
 * four points to the hit. Enabling allots the points and shows the hit effect, and Update then
 * writes indices 0 to 3, so the point count and isEnabled must change together. Disabling drops
 * the count to zero.
 */
#include "experiences/mars_exploration/RoverSupercamRay.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Math.h"
#include "engine/physics/Physics.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"

namespace Tenvar {

void RoverSupercamRay::Initialize() { DisableRay(); }

void RoverSupercamRay::SetHitFxActive(bool active) {
    if (Rv::ParticleSystem* fx = _particleSystemHitFX.Get()) fx->GetGameObject().SetActive(active);
}

void RoverSupercamRay::EnableRay() {
    if (Rv::LineRenderer* line = _lineRenderer.Get()) line->SetPositionCount(4);
    SetHitFxActive(true);
    isEnabled = true;
}

void RoverSupercamRay::DisableRay() {
    if (Rv::LineRenderer* line = _lineRenderer.Get()) line->SetPositionCount(0);
    SetHitFxActive(false);
    isEnabled = false;
}

void RoverSupercamRay::Update() {
    if (!isEnabled) return;
    const Rv::Transform& tr = GetTransform();
    const glm::vec3 o = tr.Position();
    const glm::vec3 f = tr.Forward();
    if (Rv::Physics::Raycast(o, f, hit, kMaxDistance, _raycastLayerMask)) {
        _rayDistance = glm::distance(o, hit.point);
        if (Rv::ParticleSystem* fx = _particleSystemHitFX.Get()) fx->GetTransform().SetPosition(hit.point - kHitFxOffset * f);
    } else {
        _rayDistance = kNoHitDistance;
    }
    if (Rv::LineRenderer* line = _lineRenderer.Get()) {
        // The two middle points sit one end segment in from each end. With a ray distance of 1.0
        // and an end segment of 0.2, the points lie at 0, 0.2, 0.8 and 1.0.
        line->SetPosition(0, o);
        line->SetPosition(1, o + f * _endSegmentDistance);
        line->SetPosition(2, o + f * (_rayDistance - _endSegmentDistance));
        line->SetPosition(3, o + f * _rayDistance);
        t = Rv::Repeat(t + Rv::Time::DeltaTime() * _lineWidthAnimationSpeed, 1.0f);
        line->widthMultiplier = _lineWidthAnimation.Evaluate(t);
    }
}

}  // namespace Tenvar
