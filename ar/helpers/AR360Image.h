#pragma once
// A 360-degree photo around the AR camera: while shown the camera sees only the photo's layer, and
// the photo moves with the camera, level, until it is frozen to the camera's turn.
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Rv {
class Camera;
class GameObject;
}  // namespace Rv

class AR360Image : public Rv::Component {
public:
    // Scene data.
    Rv::Ref<Rv::Camera> _arCam;          ///< empty: the main camera
    Rv::Ref<Rv::GameObject> _graphic;    ///< the photo's object
    bool _showOnAwake = false;
    int _360ImageLayer = 0;              ///< layer mask the camera keeps while the photo shows

    void Show();
    /// From now on the photo turns with the camera.
    void FreezeImage();
    void Hide();

    [[nodiscard]] bool IsShown() const noexcept { return _isEnabled; }
    [[nodiscard]] bool IsFrozen() const noexcept { return _frozen; }

protected:
    void Start() override;
    void Update() override;

private:
    bool Initialize();

    bool _isEnabled = false;
    bool _isInitialized = false;
    int _cameraCullingMask = -1;
    glm::quat _freezeCameraRotation{1.0f, 0.0f, 0.0f, 0.0f};
    bool _frozen = false;
};
