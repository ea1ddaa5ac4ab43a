#pragma once
// Scene data: the gravity of the scene it lives in. Applies it when enabled and puts back the
// gravity it found when disabled, so unloading the scene restores the previous value.
#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace Rv {

class SceneGravity final : public Component {
public:
    glm::vec3 gravity{0.0f, -9.81f, 0.0f};

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    glm::vec3 _previous{0.0f, -9.81f, 0.0f};
};

}  // namespace Rv
