#pragma once
// Makes a 3D object tappable: a press and release over its collider clicks, unless the touch is
// on the UI. An optional highlight draws the eye to it.
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace Rv {
class Collider;
}
class MaterialHighlight;

class WorldSpaceButton final : public Rv::Component {
public:
    Rv::Event<> onClick;

    // Scene data.
    Rv::Ref<MaterialHighlight> _highlight;  ///< the object's highlight; found on the object when empty
    Rv::Ref<Rv::Collider> _collider;        ///< found on the object when empty
    bool _isInteractableOnAwake = true;
    bool visibleOnlyHighlighted = false;

    /// A button that cannot be hit has its collider switched off.
    void SetInteractable(bool val);
    [[nodiscard]] bool IsInteractable() const noexcept { return _isInteractable; }
    void EnableHighlight();
    void DisableHighlight();

protected:
    void Awake() override;
    void Update() override;

private:
    [[nodiscard]] bool HitsMe(glm::vec2 screenPoint) const;
    [[nodiscard]] static bool OverUi(int fingerId);

    bool _isInteractable = false;
    int _pressedFinger = -1;  // the finger whose press began on this button
};
