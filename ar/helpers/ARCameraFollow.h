#pragma once
// Keeps this object at the offset it started with from a moving one; with rotation following, its
// heading trails the followed object's, and a small lead in the followed object's forward
// direction builds up.
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Rv {
class Transform;
}

class ARCameraFollow : public Rv::Component {
public:
    // Scene data.
    Rv::Ref<Rv::Transform> _followedTransform;
    bool _followRotation = false;

    [[nodiscard]] glm::vec3 Delta() const noexcept { return _delta; }
    [[nodiscard]] glm::vec3 PositionOffset() const noexcept { return _positionOffset; }
    /// The heading from `from` to `to` about the up axis, degrees in -180..180.
    [[nodiscard]] static float YawBetween(const glm::vec3& from, const glm::vec3& to) noexcept;

protected:
    void Start() override;
    void Update() override;

private:
    glm::vec3 _delta{0.0f};
    float _rotationDelta = 0.0f;
    float _startRotationDelta = 0.0f;
    glm::vec3 _positionOffset{0.0f};
    bool _started = false;
};
