#pragma once
// Turns two pivots to follow the device's attitude, calibrated on its first frame.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace Tenvar {

class GyroController final : public Rv::Component {
public:
    // Scene data: the pivots (their objects' transforms are turned).
    Rv::Ref<Rv::GameObject> _axisX;  ///< read by nothing
    Rv::Ref<Rv::GameObject> _axisY;
    Rv::Ref<Rv::GameObject> _axisZ;
    Rv::Ref<Rv::GameObject> _light;
    bool gyroEnabled = true;
    static constexpr float lowPassFilterFactor = 0.2f;  ///< used by nothing
    bool debug = true;

    GyroController();
    void DetachGyro() noexcept { gyroEnabled = false; }
    [[nodiscard]] const glm::vec3& Euler() const noexcept { return eurler; }

protected:
    void Start() override;
    void Update() override;

private:
    glm::quat baseIdentity;
    glm::quat landscapeRight, landscapeLeft, upsideDown;  // set, used by nothing
    glm::quat cameraBase{1, 0, 0, 0};
    glm::quat calibration{1, 0, 0, 0};
    glm::quat baseOrientation;
    glm::quat baseOrientationRotationFix{1, 0, 0, 0};
    glm::quat rotation{1, 0, 0, 0};
    glm::vec3 eurler{0.0f};
    glm::vec3 lightEurler{0.0f};
    glm::quat referanceRotation{1, 0, 0, 0};
};

}  // namespace Tenvar
