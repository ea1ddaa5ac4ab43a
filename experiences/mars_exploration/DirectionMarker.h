#pragma once
// The on-screen arrow beside the controlled vehicle that points towards the current destination,
// bobbing; hidden while the destination is inside the occlusion mask.
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Object.h"
#include "experiences/mars_exploration/ExplorerTypes.h"
#include "ui/views/UIAnimatedElement.h"

namespace Rv {
class Camera;
class Transform;
}  // namespace Rv
class UIAnimation;

namespace Tenvar {

class ARMarsExplorerLevelController;

class DirectionMarker final : public UIAnimatedElement {
public:
    // Scene data.
    Rv::Ref<UIAnimatedElement> _graphic;
    float _animationSpeed = 1.0f;
    float _movementSpeed = 1.0f;
    Rv::Ref<Rv::Transform> _playerTransform;
    Rv::Ref<Rv::Transform> _targetTransform;
    float _graphicOffset = 150.0f;  ///< not used
    Rv::Ref<Rv::Camera> cam;

    using UIAnimatedElement::Show;
    void Initialize() override;
    void Show(Rv::Transform* target, Action callback, bool skipAnimation);
    void Show(Action callback, bool skipAnimation) override;
    void SetPlayerTransform(Rv::Transform* player) { _playerTransform = TransformRef(player); }
    [[nodiscard]] Rv::Transform* Target() const noexcept { return _targetTransform.Get(); }

    /// The screen direction from the target to the player (flipped when exactly one of them is
    /// behind the camera); the marker sits on the other side of the player, towards the target.
    [[nodiscard]] static glm::vec2 ScreenDelta(const glm::vec3& playerScreen, const glm::vec3& targetScreen) noexcept;

protected:
    void Update() override;

private:
    Rv::Ref<ARMarsExplorerLevelController> _levelController;
    std::vector<Rv::Ref<UIAnimation>> _animations;
    float t = 0.0f;
};

}  // namespace Tenvar
