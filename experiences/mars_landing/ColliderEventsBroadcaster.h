#pragma once
// Raises `onMouseDown` when a press (touch or mouse) begins on this object's collider.
#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace Tenvar {

class ColliderEventsBroadcaster final : public Rv::Component {
public:
    Rv::Event<> onMouseDown;

    /// A press began at the screen point: raises `onMouseDown` when the main camera's ray through
    /// it hits this object's collider first.
    void OnPress(glm::vec2 screenPoint);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Rv::ScopedConnection _pressConnection;
};

}  // namespace Tenvar
