#pragma once
// Turns an object about its own up axis with horizontal swipes.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace Tenvar {

class TouchRotation final : public Rv::Component {
public:
    bool _enableOnAwake = true;
    bool _inversed = false;
    bool _lockOverUIObjects = true;

    void EnableInput();
    void DisableInput();
    [[nodiscard]] bool IsInputEnabled() const noexcept { return _isInputEnabled; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void OnFingerDown(glm::vec2 position);
    void OnSwipeProcess(glm::vec2 position);
    [[nodiscard]] bool LockedByUi() const;

    glm::quat _startSwipeRotation{1, 0, 0, 0};
    glm::vec2 _screenStartPos{0.0f};
    glm::quat _targetRotation{1, 0, 0, 0};
    bool _isInputEnabled = false;
    bool _touchAccepted = false;  // the current touch began outside the UI lock
    Rv::ScopedConnection _fingerDown, _swipeProcess;
};

}  // namespace Tenvar
