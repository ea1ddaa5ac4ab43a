/*
 * Turns the lander's body into flight values and shows them on whatever UI elements are set.
 * Speed, tilt and altitude come from the body and a ray to the ground; the marker and its arrow
 * need a camera as well. Each UI reference is optional, and the values are worked out without it.
 * The result is kept for LastReadout.
 */
#include "experiences/lander/LanderReadout.h"

#include <algorithm>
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
#include "engine/ui/Text.h"
#include "ui/widgets/UIText.h"

namespace Tenvar {

namespace {

bool Finite(const glm::vec3& v) noexcept { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

LanderReadoutValues LanderReadout::UpdateReadout(const Rv::Camera* camera) {
    Rv::Rigidbody* body = _rigidBody.Get();
    // Without a body the last values are returned and no element is touched.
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
    // A NaN angle would otherwise end up in the horizon's rotation.
    if (!std::isfinite(values.horizonAngle)) values.horizonAngle = 0.0f;
    if (Rv::Image* horizon = _horizon.Get()) {
        horizon->GetTransform().SetLocalRotation(Rv::Euler(0.0f, 0.0f, values.horizonAngle));
        horizon->color = std::abs(values.horizonAngle) > kHorizonLimit ? _horizonInvalidColor : _horizonValidColor;
    }

    Rv::RaycastHit hit;
    // A hit at 0.62 with an offset of 0.12 reads (0.62 - 0.12) * 30 = 15. With no ground within
    // the ray's length the altitude stays 0.
    if (Rv::Physics::Raycast(position, -Rv::Vector3Up, hit, kAltitudeRayLength, _groundLayerMask))
        values.altitude = std::max(0.0f, hit.distance - _altitudeOffset) * kAltitudeScale;
    // The texts change only when the whole numbers they show do.
    if (UIText* text = _altText.Get(); text && std::lround(values.altitude) != _shownAltitude) {
        // The shown value starts at -1, which no altitude can round to, so the first update writes
        // the text.
        _shownAltitude = std::lround(values.altitude);
        text->SetText(std::to_string(_shownAltitude) + " m");
    }
    if (UIText* text = _speedText.Get()) {
        const long shown = std::lround(values.speed * kAltitudeScale);
        const bool valid = values.speed < _landingSpeedLimit;
        // Validity can change while the number does not: with a limit of 0.34, speeds 0.335 and
        // 0.345 both show 10, but only the first is valid.
        if (shown != _shownSpeed || valid != _shownSpeedValid) {
            _shownSpeed = shown;
            _shownSpeedValid = valid;
            text->SetText(std::to_string(shown) + " / " +
                          std::to_string(std::lround(std::floor(_landingSpeedLimit * kAltitudeScale))) + " m/s");
            if (Rv::Text* t = text->GetGameObject().GetComponent<Rv::Text>()) t->color = valid ? _speedValidColor : _invalidColor;
        }
    }

    if (camera) {
        const glm::vec3 p = camera->WorldToViewportPoint(position + 0.2f * up + 0.25f * camera->GetTransform().Right());
        // A point that is not finite leaves the marker and its elements where they were.
        if (Finite(p)) {
            const float a = p.x - 0.5f;
            const float b = p.y - 0.5f;
            // Viewport coordinates run from 0 to 1, so a and b are offsets from the centre. At p.x
            // = 1.2, a is 0.7 and ca 0.45, which pins the marker near the right edge.
            const float ca = Rv::Clamp(a, -kScreenMargin, kScreenMargin);
            const float cb = Rv::Clamp(b, -kScreenMargin, kScreenMargin);
            // The exact comparison works because Clamp returns a value within the margin
            // unchanged.
            values.onScreen = a == ca && b == cb;
            if (!values.onScreen) {
                // Points from the pinned marker to the real position; overshooting only to the
                // right gives (1, 0) and an arrow angle of 0.
                const glm::vec3 towards = Rv::SafeNormalize(glm::vec3(a - ca, b - cb, 0.0f));
                values.arrowAngle = Rv::SignedAngle(Rv::Vector3Right, towards, Rv::Vector3Forward);
                if (Rv::RectTransform* arrow = _landerLocatorArrowTransform.Get())
                    arrow->GetTransform().SetLocalRotation(Rv::Euler(0.0f, 0.0f, values.arrowAngle));
            }
            if (Rv::GameObject* guide = _horizonGuide.Get()) guide->SetActive(values.onScreen);
            if (Rv::GameObject* locator = _landerLocator.Get()) locator->SetActive(!values.onScreen);
            const Rv::RectTransform* canvas = _canvasRect.Get();
            const glm::vec2 size = canvas ? canvas->GetRect().Size() : glm::vec2(0.0f);
            // Offsets become canvas units from the centre: 0.45 on a canvas 1000 wide is 450.
            // Without a canvas the marker sits at 0.
            values.markerPosition = {ca * size.x, cb * size.y};
            if (Rv::RectTransform* snapped = _snappedUI.Get()) snapped->SetAnchoredPosition(values.markerPosition);
        }
    }
    _last = values;
    return values;
}

}  // namespace Tenvar
