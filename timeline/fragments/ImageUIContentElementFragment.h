#pragma once
#include <functional>
#include <optional>

#include <glm/glm.hpp>

#include "engine/ui/Image.h"
#include "timeline/fragments/UIContentElementFragment.h"

namespace Rv {
class RectTransform;
}
class UIButton;

/// A picture button sized by the sprite's aspect ratio within a preferred size.
class ImageUIContentElementFragment : public UIContentElementFragment {
public:
    using UIContentElementFragment::Hide;
    using UIContentElementFragment::Show;

    Rv::Ref<UIButton> _button;      ///< scene data
    float _prefferedHeight = 400.0f;  ///< scene data
    float _prefferedWidth = 0.0f;     ///< scene data

    /// A missing sprite keeps the preferred size (its texture size is unknown).
    void Show(UICMSElement* parent, Action clickCallback, const std::optional<Rv::Sprite>& sprite,
              std::optional<glm::vec2> prefferedSize, bool crop);
    void Hide(Action completeCallback, bool skipAnimation) override;
    void OnButtonClick();
    void Cache() override;
    [[nodiscard]] Rv::RectTransform* ButtonImageRectTransform();

    /// The size for a preferred size and a texture size.
    [[nodiscard]] static glm::vec2 AspectSize(glm::vec2 preferred, glm::vec2 textureSize) noexcept;

protected:
    void AddEvents() override;
    void RemoveEvents() override;
    virtual void ApplyAspectRatio();
    void SetSize(glm::vec2 size);

    std::optional<Rv::Sprite> _sprite;

private:
    Action _clickCallback;
    bool _crop = false;
    Rv::ScopedConnection _clickConnection;
};
