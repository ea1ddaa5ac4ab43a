#pragma once
// Draws the lander's predicted flight path and judges the ground where the path meets it. The
// terrain material receives the touchdown marker ("_MarkerPosition") and its tint ("_Color").
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Math.h"
#include "engine/physics/LayerMask.h"

namespace Rv {
class LineRenderer;
class Material;
class Rigidbody;
}  // namespace Rv

namespace Tenvar {

class TrajectoryRenderer final : public Rv::Component {
public:
    /// Prediction steps, one point of the line each.
    int intersectionsNumber = 10;
    /// Multiplier of the prediction time step.
    float distance = 1.0f;
    /// Layers that count as ground.
    int terrainMask = Rv::LayerMask::DefaultRaycastLayers;
    std::shared_ptr<Rv::Material> _surfaceMaterial;
    /// Half-size of the landing area around the predicted touchdown point.
    float landingAreaRadius = 0.25f;
    /// Every probe's ground normal must be steeper than this against world up (about 11.5°).
    float landingAreaMaxNormalDot = 0.98f;
    Rv::Color invalidLandingArea{1.0f, 0.25f, 0.2f, 1.0f};

    /// Whether the last predicted touchdown area is flat enough.
    [[nodiscard]] bool LandingAreaValid() const noexcept { return _landingAreaValid; }
    /// The points drawn this frame (at most `intersectionsNumber`).
    [[nodiscard]] const std::vector<Rv::Vector3>& Points() const noexcept { return _points; }
    /// The prediction time step of the last frame.
    [[nodiscard]] float Step() const noexcept { return t; }
    /// Four downward probes around `pos` along the world axes; stores and returns the result.
    bool CheckLandingArea(const Rv::Vector3& pos);

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    void Predict();
    void ShowLine(bool visible);

    Rv::Ref<Rv::Rigidbody> _rigidBody;
    Rv::Ref<Rv::LineRenderer> _lineRenderer;
    std::vector<Rv::Vector3> _points;
    bool _landingAreaValid = false;
    Rv::Vector3 g{0.0f};
    float t = 0.0f;
};

}  // namespace Tenvar
