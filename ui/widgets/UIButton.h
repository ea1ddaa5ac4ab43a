#pragma once
// A button with press, release and click events, a click sound and a disabled look. A press that
// turns into a scroll of an enclosing scroll view (or leaves the button) is cancelled: it
// releases but never clicks.
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/EventHandlers.h"
#include "services/audio/AudioClipConfig.h"
#include "ui/animators/IButtonInteractions.h"
#include "ui/views/UIAnimatedElement.h"

namespace Rv {
class CanvasGroup;
class Material;
class RectTransform;
struct Sprite;
}  // namespace Rv
namespace Tenvar {
class UiDragEventsPropagator;
}
class UIImage;
class UIText;

class UIButton : public UIAnimatedElement,
                 public Rv::IPointerClickHandler,
                 public Rv::IPointerDownHandler,
                 public Rv::IPointerUpHandler,
                 public Rv::IPointerExitHandler,
                 public Rv::IPointerEnterHandler,
                 public IButtonInteractions {
public:
    Rv::Event<> onButtonPressed;
    Rv::Event<> onButtonUp;
    Rv::Event<> onButtonDown;
    Rv::Event<bool> onEnabledStateChange;

    bool _enableInteractionAnims = true;                                ///< scene data
    Rv::Ref<Rv::RectTransform> _overrideInteractionAnimsTransform;      ///< scene data, optional
    std::optional<Tenvar::AudioClipConfig> _overrideButtonPressedClip;  ///< scene data, optional
    bool _muteAudioClip = false;                                        ///< scene data
    // Scene-bound events.
    Rv::Event<> _clickEvent;
    Rv::Event<> _downEvent;
    Rv::Event<> _upEvent;
    Rv::Ref<UIImage> _iconComp;   ///< scene data, optional
    Rv::Ref<UIText> _textComp;    ///< scene data, or found below
    Rv::Ref<UIImage> _imageComp;  ///< scene data, or found below

    void Initialize() override;

    void OnPointerClick(Rv::PointerEventData& eventData) override;
    void OnPointerDown(Rv::PointerEventData& eventData) override;
    void OnPointerUp(Rv::PointerEventData& eventData) override;
    void OnPointerExit(Rv::PointerEventData& eventData) override;
    void OnPointerEnter(Rv::PointerEventData& eventData) override;
    virtual void OnInteractableStateChanged(bool interactable);

    [[nodiscard]] bool IsInteractable() const noexcept { return _isInteractable; }
    void SetInteractable(bool v);
    [[nodiscard]] bool IsPointerOverButton() const noexcept { return _isPointerOverButton; }
    [[nodiscard]] bool IsDown() const noexcept { return _isDown; }
    /// A drag that started on the button is still going (it scrolls a view above).
    [[nodiscard]] bool IsDragged() const noexcept;

    void SetSprite(const Rv::Sprite& sprite);
    void SetIcon(const Rv::Sprite& sprite);
    void SetText(const std::string& text);
    void OverrideButtonPressedClip(std::optional<Tenvar::AudioClipConfig> clip) {
        _overrideButtonPressedClip = std::move(clip);
    }
    void CropImage(float w, float h);
    void ResetCropImage();
    [[nodiscard]] Rv::RectTransform* ImageRectTransform();
    [[nodiscard]] Rv::RectTransform* TextRectTransform();
    /// When the main image's material has "_Saturation", every image below shares one copy of it.
    void PrepareImagesMaterial();
    [[nodiscard]] Rv::CanvasGroup* CanvasGroup() const noexcept { return _canvasGroup.Get(); }
    [[nodiscard]] Rv::Material* ImagesMaterial() const noexcept { return _imagesMaterial.get(); }

    // What the press animator listens to and scales.
    [[nodiscard]] Rv::Event<>& ButtonDownEvent() override { return onButtonDown; }
    [[nodiscard]] Rv::Event<>& ButtonUpEvent() override { return onButtonUp; }
    [[nodiscard]] Rv::Event<bool>& EnabledStateChangeEvent() override { return onEnabledStateChange; }
    [[nodiscard]] Rv::RectTransform& ButtonRect() override { return rectTransform(); }
    void SetButtonSprite(const Rv::Sprite& sprite) override { SetSprite(sprite); }

protected:
    void Awake() override;

private:
    void AddInteractionsAnimator();
    void HookDragEventsPropagator();
    void OnScrollDragBegin();
    void CancelPress();

    std::vector<Rv::Ref<UIImage>> _imageComps;
    Rv::Ref<Rv::CanvasGroup> _canvasGroup;
    std::shared_ptr<Rv::Material> _imagesMaterial;
    Rv::Ref<Tenvar::UiDragEventsPropagator> _dragEventsPropagator;
    Rv::ScopedConnection _scrollDragConnection;
    bool _isInteractable = true;
    bool _isDown = false;
    bool _dragDetected = false;
    bool _isPointerOverButton = false;
};
