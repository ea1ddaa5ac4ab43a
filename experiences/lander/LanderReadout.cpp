#include "experiences/lander/LanderReadout.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Math.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "ui/widgets/UIText.h"

namespace Tenvar {

namespace {

bool Finite(const glm::vec3& v) noexcept { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

LanderReadoutValues LanderReadout::UpdateReadout(const Rv::Camera* camera) {
    Rv::Rigidbody* body = _rigidBody.Get();
    if (!body) return _last;
    LanderReadoutValues values;
    const Rv::Transform& lander = body->GetTransform();
    const glm::vec3 position = lander.Position();
    const glm::vec3 up = lander.Up();

    values.speed = glm::length(body->Velocity());
    if (Rv::LineRenderer* line = _lineRenderer.Get()) {
        const Rv::Color c = values.speed > kSpeedLimit ? _invalidColor : Rv::ColorWhite;
        line->startColor = c;
        line->endColor = c;
    }

    values.horizonAngle = Rv::SignedAngle(Rv::Vector3Up, up, lander.Right());
    if (!std::isfinite(values.horizonAngle)) values.horizonAngle = 0.0f;
    if (Rv::Image* horizon = _horizon.Get()) {
        horizon->GetTransform().SetLocalRotation(Rv::Euler(0.0f, 0.0f, values.horizonAngle));
        horizon->color = std::abs(values.horizonAngle) > kHorizonLimit ? _horizonInvalidColor : _horizonValidColor;
    }

    Rv::RaycastHit hit;
    if (Rv::Physics::Raycast(position, -Rv::Vector3Up, hit, kAltitudeRayLength, _groundLayerMask))
        values.altitude = hit.distance * kAltitudeScale;
    if (UIText* text = _altText.Get()) text->SetText(std::to_string(std::lround(values.altitude)));

    if (camera) {
        const glm::vec3 p = camera->WorldToViewportPoint(position + 0.2f * up + 0.25f * camera->GetTransform().Right());
        if (Finite(p)) {
            const float a = p.x - 0.5f;
            const float b = p.y - 0.5f;
            const float ca = Rv::Clamp(a, -kScreenMargin, kScreenMargin);
            const float cb = Rv::Clamp(b, -kScreenMargin, kScreenMargin);
            values.onScreen = a == ca && b == cb;
            if (!values.onScreen) {
                const glm::vec3 towards = Rv::SafeNormalize(glm::vec3(a - ca, b - cb, 0.0f));
                values.arrowAngle = Rv::SignedAngle(Rv::Vector3Right, towards, Rv::Vector3Forward);
                if (Rv::RectTransform* arrow = _landerLocatorArrowTransform.Get())
                    arrow->GetTransform().SetLocalRotation(Rv::Euler(0.0f, 0.0f, values.arrowAngle));
            }
            if (Rv::GameObject* guide = _horizonGuide.Get()) guide->SetActive(values.onScreen);
            if (Rv::GameObject* locator = _landerLocator.Get()) locator->SetActive(!values.onScreen);
            const Rv::RectTransform* canvas = _canvasRect.Get();
            const glm::vec2 size = canvas ? canvas->GetRect().Size() : glm::vec2(0.0f);
            values.markerPosition = {ca * size.x, cb * size.y};
            if (Rv::RectTransform* snapped = _snappedUI.Get()) snapped->SetAnchoredPosition(values.markerPosition);
        }
    }
    _last = values;
    return values;
}

}  // namespace Tenvar
