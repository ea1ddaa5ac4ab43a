#pragma once
// What the press animator needs from a button: its down, up and enabled-state events, the
// rectangle it scales, and a way to change its sprite. The button widget implements it.
#include "engine/core/Event.h"

namespace Rv {
class RectTransform;
struct Sprite;
}  // namespace Rv

class IButtonInteractions {
public:
    virtual ~IButtonInteractions() = default;

    [[nodiscard]] virtual Rv::Event<>& ButtonDownEvent() = 0;
    [[nodiscard]] virtual Rv::Event<>& ButtonUpEvent() = 0;
    [[nodiscard]] virtual Rv::Event<bool>& EnabledStateChangeEvent() = 0;
    /// The rectangle scaled when no override transform is set.
    [[nodiscard]] virtual Rv::RectTransform& ButtonRect() = 0;
    virtual void SetButtonSprite(const Rv::Sprite& sprite) = 0;

protected:
    IButtonInteractions() = default;
    IButtonInteractions(const IButtonInteractions&) = default;
    IButtonInteractions& operator=(const IButtonInteractions&) = default;
};
