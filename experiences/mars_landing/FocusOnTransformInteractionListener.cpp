/*
 * Has the player steer an anchor onto a drifting target by aiming the camera. Each Tick moves the
 * target, puts the focus object where the camera's ray lands, lets the anchor chase the focus
 * along the ground, and then measures how far the anchor is from the target. Staying close enough
 * for long enough completes the task. Terminate undoes the moves, using positions saved in
 * Initialize.
 */
#include "experiences/mars_landing/FocusOnTransformInteractionListener.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Math.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Application.h"
#include "engine/render/Camera.h"

namespace Tenvar {

void FocusOnTransformInteractionListener::Initialize(AnimationPhasesController* controller,
                                                     const AnimationPhaseConfig& config, Callback onComplete,
                                                     Callback onFailed, UpdateHandler onUpdate) {
    InteractionListener::Initialize(controller, config, std::move(onComplete), std::move(onFailed),
                                    std::move(onUpdate));
    const auto* refs = dynamic_cast<const FocusOnTransformAnimationPhaseReferences*>(Config()._references.Get());
    if (!refs) return;
    _targetTransform = refs->_targetTransform;
    _arCamera = refs->_arCamera;
    _animAnchor = refs->_animAnchor;
    _cameraFocusTransform = refs->_cameraFocusTransform;
    if (Rv::GameObject* target = _targetTransform.Get()) {
        target->SetActive(true);
        // Saved before the first Tick moves the target, so Terminate can put it back.
        _targetTransformStartPos = target->GetTransform().Position();
    }
    if (Rv::GameObject* focus = _cameraFocusTransform.Get()) focus->SetActive(true);
    if (Rv::GameObject* anchor = _animAnchor.Get()) _animAnchorStartPos = anchor->GetTransform().Position();
}

// Lets speeds and distances follow the size of the scene. A missing parent, or a scale that is not
// finite or not above 1e-6, gives 1, which keeps the division in Tick valid.
float FocusOnTransformInteractionListener::WorldScale() const noexcept {
    const Rv::GameObject* anchor = _animAnchor.Get();
    const Rv::Transform* parent = anchor ? anchor->GetTransform().Parent() : nullptr;
    const float s = parent ? parent->LossyScale().x : 1.0f;
    return std::isfinite(s) && s > 1e-6f ? s : 1.0f;
}

void FocusOnTransformInteractionListener::Tick() {
    const float dt = Rv::Time::DeltaTime();
    const float scale = WorldScale();
    Rv::GameObject* target = _targetTransform.Get();
    Rv::GameObject* anchor = _animAnchor.Get();
    Rv::GameObject* focus = _cameraFocusTransform.Get();
    if (target) {
        Rv::Transform& t = target->GetTransform();
        t.SetPosition(t.Position() + glm::vec3(kTargetDrift * scale * dt, 0.0f, 0.0f));
    }
    Rv::Camera* cam = _arCamera ? _arCamera.Get() : Rv::Camera::Main();
    if (cam && focus) {
        const glm::vec3 screen(0.5f * static_cast<float>(Rv::Screen::Width()),
                               kScreenHeightFraction * static_cast<float>(Rv::Screen::Height()), 0.0f);
        Rv::RaycastHit hit;
        if (Rv::Physics::Raycast(cam->ScreenPointToRay(screen), hit)) {
            Rv::Transform& f = focus->GetTransform();
            // Only x and z follow the hit; the focus keeps its own height. When the ray misses, it
            // stays where it was.
            f.SetPosition({hit.point.x, f.Position().y, hit.point.z});
        }
    }
    if (anchor && focus) {
        Rv::Transform& a = anchor->GetTransform();
        const glm::vec3 from = a.Position();
        const glm::vec3 d = Rv::SafeNormalize(focus->GetTransform().Position() - from);
        // The first of two equal steps: straight towards the focus, with the ground ignored.
        const glm::vec3 q = from + d * dt * kChase * scale;
        // Cast from just above q, so an anchor resting on the ground still finds it.
        float g = 0.0f;
        Rv::RaycastHit ground;
        const glm::vec3 up(0.0f, 0.5f * scale, 0.0f);
        // When nothing is hit within 30 scaled units below, the ground height stays 0.
        if (Rv::Physics::Raycast(q + up, glm::vec3(0.0f, -1.0f, 0.0f), ground, 30.0f * scale)) g = ground.point.y;
        // The second step heads for the ground point under q, which bends the path along slopes.
        // On level ground with the focus at the anchor's height both steps point the same way, so
        // the anchor covers twice the single step.
        a.SetPosition(q + Rv::SafeNormalize(glm::vec3(q.x, g, q.z) - from) * dt * kChase * scale);
    }
    if (anchor && target) {
        const glm::vec3 ap = anchor->GetTransform().Position();
        const glm::vec3 tp = target->GetTransform().Position();
        // Height is ignored, and dividing by the scale keeps the limit independent of scene size.
        // An offset of 3 and 4 at scale 2 gives 5 / 2 = 2.5.
        _currentRayDistanceToTarget = std::hypot(ap.x - tp.x, ap.z - tp.z) / scale;
    }
    // Leaving the range, or standing exactly on its limit, discards all the time gathered so far.
    if (_currentRayDistanceToTarget >= _maxCorrectDistance) {
        _inRange = false;
        _interactionProgress = 0.0f;
    } else {
        if (!_inRange) {
            _inRange = true;
            _inRangeTime = 0.0f;
        }
        // Tested before this frame's time is added, so completion comes one Tick after the timer
        // fills, and subscribers see the full progress first.
        if (_inRangeTime >= kSecondsInRange) {
            InteractionComplete();
            return;
        }
        _inRangeTime += dt;
        _interactionProgress = _inRangeTime / kSecondsInRange;
    }
    SendUpdateEvent(FocusOnTransformUpdateArgs{target ? target->GetTransform().Position() + _currentNoise
                                                      : glm::vec3(0.0f),
                                               _interactionProgress});
}

void FocusOnTransformInteractionListener::Terminate() {
    if (Rv::GameObject* target = _targetTransform.Get()) {
        target->GetTransform().SetPosition(_targetTransformStartPos);
        target->SetActive(false);
    }
    if (Rv::GameObject* focus = _cameraFocusTransform.Get()) focus->SetActive(false);
    // The anchor goes back too, so a replayed landing aims from where the first one did.
    if (Rv::GameObject* anchor = _animAnchor.Get()) anchor->GetTransform().SetPosition(_animAnchorStartPos);
}

}  // namespace Tenvar
