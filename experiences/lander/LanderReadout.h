#pragma once
// The lander's flight read-out, shared by the gameplay view and the telemetry: the speed-coloured
// line, the artificial horizon, the altitude and the marker that follows the lander on screen and
// points towards it from the edge when it leaves the screen.
#include <glm/glm.hpp>

#include "engine/core/Object.h"
#include "engine/math/Color.h"

namespace Rv {
class Camera;
class GameObject;
class Image;
class LineRenderer;
class RectTransform;
class Rigidbody;
}  // namespace Rv
class UIText;

namespace Tenvar {

/// What one update of the read-out found.
struct LanderReadoutValues {
    float speed = 0.0f;
    /// Degrees about the lander's right axis from world up to the lander's up.
    float horizonAngle = 0.0f;
    /// Above the ground under the lander's feet, in the read-out's units.
    float altitude = 0.0f;
    bool onScreen = true;
    /// The marker's anchored position on the canvas.
    glm::vec2 markerPosition{0.0f};
    /// Degrees of the off-screen arrow about the screen normal.
    float arrowAngle = 0.0f;
};

struct LanderReadout {
    static constexpr float kSpeedLimit = 0.1f;
    static constexpr float kHorizonLimit = 15.0f;
    static constexpr float kAltitudeRayLength = 100.0f;
    static constexpr float kAltitudeScale = 30.0f;
    static constexpr float kScreenMargin = 0.45f;

    // Scene data.
    Rv::Ref<Rv::RectTransform> _canvasRect;
    Rv::Ref<Rv::RectTransform> _snappedUI;
    Rv::Ref<Rv::Image> _horizon;
    Rv::Color _horizonValidColor{0.3f, 0.87f, 0.51f, 1.0f};
    Rv::Color _horizonInvalidColor{0.84f, 0.23f, 0.24f, 1.0f};
    Rv::Ref<Rv::GameObject> _horizonGuide;
    Rv::Ref<Rv::GameObject> _landerLocator;
    Rv::Ref<Rv::RectTransform> _landerLocatorArrowTransform;
    Rv::Ref<UIText> _altText;
    /// From the lander's origin down to its feet, in world units: the altitude reads 0 at touchdown.
    float _altitudeOffset = 0.0f;
    /// Optional: the speed in the altitude's units against the landing limit, coloured by it.
    Rv::Ref<UIText> _speedText;
    float _landingSpeedLimit = 0.0f;
    Rv::Color _speedValidColor{0.3f, 0.87f, 0.51f, 1.0f};
    Rv::Ref<Rv::Rigidbody> _rigidBody;
    Rv::Color _invalidColor{0.84f, 0.23f, 0.24f, 1.0f};
    Rv::Ref<Rv::LineRenderer> _lineRenderer;
    int _groundLayerMask = 0;

    /// One frame of the read-out; without a body it leaves everything as it is.
    LanderReadoutValues UpdateReadout(const Rv::Camera* camera);
    [[nodiscard]] const LanderReadoutValues& LastReadout() const noexcept { return _last; }

private:
    LanderReadoutValues _last;
    long _shownAltitude = -1;
    long _shownSpeed = -1;
    bool _shownSpeedValid = false;
};

}  // namespace Tenvar
