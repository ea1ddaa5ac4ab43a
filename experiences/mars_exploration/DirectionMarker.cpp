/*
 * Both the vehicle and its destination are projected to the screen each frame, and the normalized
 * difference gives one direction that sets the arrow's offset as well as its angle. The player
 * transform is set separately from the target, and nothing moves until both are known. Only the
 * graphic is hidden when the destination is in view; the marker itself keeps updating, which is
 * how the graphic can come back.
 */
#include "experiences/mars_exploration/DirectionMarker.h"

#include <cmath>

#include "ar/OcclusionMask.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Math.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "experiences/mars_exploration/ARMarsExplorerLevelController.h"
#include "ui/animators/UIAnimation.h"

namespace Tenvar {

glm::vec2 DirectionMarker::ScreenDelta(const glm::vec3& sp, const glm::vec3& st) noexcept {
    // A point behind the camera has negative z and its projection is mirrored, so one negative z
    // reverses the difference. Player (100, 100, 5) and target (300, 100, 5) give (-200, 0); with
    // target z -5 the product is -25 and the result (200, 0).
    glm::vec2 d(sp.x - st.x, sp.y - st.y);
    if (sp.z * st.z < 0.0f) d = -d;
    return d;
}

void DirectionMarker::Initialize() {
    UIAnimatedElement::Initialize();
    // Cleared so that a second initialization does not list the animations twice.
    _animations.clear();
    for (UIAnimation* a : GetGameObject().GetComponentsInChildren<UIAnimation>(true)) _animations.emplace_back(a);
}

void DirectionMarker::Show(Action callback, bool skipAnimation) { UIAnimatedElement::Show(std::move(callback), skipAnimation); }

void DirectionMarker::Show(Rv::Transform* target, Action callback, bool skipAnimation) {
    (void)callback;
    UIAnimatedElement::Show(nullptr, skipAnimation);
    _levelController = ARMarsExplorerLevelController::Current();
    // The arrow shows from the first frame that finds the target outside the mask.
    if (UIAnimatedElement* g = _graphic.Get()) g->Hide(nullptr, true);
    _targetTransform = TransformRef(target);
    t = 0.0f;
}

void DirectionMarker::Update() {
    Rv::Camera* camera = cam ? cam.Get() : Rv::Camera::Main();
    const Rv::Transform* player = _playerTransform.Get();
    const Rv::Transform* target = _targetTransform.Get();
    if (!camera || !player || !target) return;
    const glm::vec3 sp = camera->WorldToScreenPoint(player->Position());
    const glm::vec3 st = camera->WorldToScreenPoint(target->Position());
    const glm::vec2 d = Rv::SafeNormalize(ScreenDelta(sp, st));
    SnapToWorldPosition(player->Position(), camera);
    const glm::vec2 p = rectTransform().AnchoredPosition();
    // The sine moves this between 4 and 6. On a canvas 1000 wide the offset below therefore swings
    // between 160 and 240 around a middle of 200.
    const float a = std::sin(static_cast<float>(Rv::Time::RealtimeSinceStartup()) * _movementSpeed) + 5.0f;
    const Rv::RectTransform* canvas = ParentCanvasRect();
    const float w = canvas && canvas->GetRect().width > 0.0f ? canvas->GetRect().width : 10.0f;
    rectTransform().SetAnchoredPosition(p - d * a * 0.04f * w);
    UIAnimatedElement* g = _graphic.Get();
    const ARMarsExplorerLevelController* level = _levelController.Get();
    const OcclusionMask* mask = level ? level->GetOcclusionMask() : nullptr;
    if (mask && mask->IsInsideMask(target->Position())) {
        if (g && g->IsVisible()) g->Hide(nullptr, true);
        return;
    }
    if (g && !g->IsVisible()) g->Show(nullptr, true);
    // Counter-clockwise from the screen's up to the direction.
    const float angle = glm::degrees(std::atan2(-d.x, d.y));
    GetTransform().SetRotation(GetTransform().Rotation() * Rv::Euler(0.0f, 0.0f, angle));
    // The phase wraps at 1, so 0.95 plus a step of 0.1 continues at 0.05; the animations all share
    // it and stay in step.
    t = Rv::Repeat(t + Rv::Time::DeltaTime() * _animationSpeed, 1.0f);
    for (const auto& anim : _animations)
        if (UIAnimation* x = anim.Get()) x->UpdateAnimation(t);
}

}  // namespace Tenvar
