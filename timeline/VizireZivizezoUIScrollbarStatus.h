#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"

namespace Rv {
class ScrollRect;
}
class UIElement;
class UIImage;

/// The timeline's position indicator: one of n marks lit by the scroll view's vertical position.
class VizireZivizezoUIScrollbarStatus : public Rv::Component {
public:
    // Scene data.
    Rv::Ref<Rv::ScrollRect> _target;
    std::vector<Rv::Ref<UIElement>> _activeImages;
    std::vector<Rv::Ref<UIImage>> _backgroundImages;  ///< same length as _activeImages
    Rv::Color _defaultBgColor{1.0f, 1.0f, 1.0f, 0.3f};
    Rv::Color _activeBgColor{1.0f, 1.0f, 1.0f, 1.0f};

    /// clamp(ceil((1 - v) n - 1), 0, n - 1); 0 without images.
    [[nodiscard]] static int ActiveIndex(float verticalPosition, int count) noexcept;
    void OnScrollValueChanged(glm::vec2 normalizedPosition);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Rv::ScopedConnection _connection;
};
