/*
 * Shows a sprite on a button and sizes the fragment from a preferred size and the sprite's
 * proportions. Show stores the inputs, then calls the virtual ApplyAspectRatio, which a subclass
 * can replace, and crops last. SetSize writes the result to both the layout element and the
 * rectangle.
 */
#include "timeline/fragments/ImageUIContentElementFragment.h"

#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "ui/widgets/UIButton.h"

// A zero side means "derive it from the other". For a texture of 800 x 600, {0, 400} becomes about
// {533, 400} and {300, 0} becomes {300, 225}. When both sides are given the texture is ignored,
// and when both are zero the result is {1, 1}.
glm::vec2 ImageUIContentElementFragment::AspectSize(glm::vec2 preferred, glm::vec2 texture) noexcept {
    const float w = preferred.x;
    const float h = preferred.y;
    // An unknown (zero) texture side cannot give a ratio: keep the preferred side.
    if (h == 0.0f) {
        if (w == 0.0f) return {1.0f, 1.0f};
        return {w, texture.x > 0.0f ? w / texture.x * texture.y : w};
    }
    if (w == 0.0f) return {texture.y > 0.0f ? h / texture.y * texture.x : h, h};
    return {w, h};
}

void ImageUIContentElementFragment::Show(UICMSElement* parent, Action clickCallback,
                                         const std::optional<Rv::Sprite>& sprite,
                                         std::optional<glm::vec2> prefferedSize, bool crop) {
    UIContentElementFragment::Show(parent);
    _clickCallback = std::move(clickCallback);
    _sprite = sprite;
    _crop = crop;
    if (_button && sprite) _button->SetSprite(*sprite);
    // Without a given size the fields keep their current values, from the scene or from an earlier
    // Show.
    if (prefferedSize) {
        _prefferedWidth = prefferedSize->x;
        _prefferedHeight = prefferedSize->y;
    }
    ApplyAspectRatio();
    if (_crop && _button) _button->CropImage(_prefferedWidth, _prefferedHeight);
}

void ImageUIContentElementFragment::ApplyAspectRatio() {
    // A zero size stands for "no sprite"; AspectSize then makes a missing side equal to the given
    // one.
    const glm::vec2 texture = _sprite ? _sprite->size : glm::vec2(0.0f);
    SetSize(AspectSize({_prefferedWidth, _prefferedHeight}, texture));
}

void ImageUIContentElementFragment::SetSize(glm::vec2 size) {
    // The layout element is optional, so the rectangle is sized in either case.
    if (Rv::LayoutElement* layout = LayoutElementComp()) {
        layout->minWidth = size.x;
        layout->minHeight = size.y;
    }
    rectTransform().SetSizeWithCurrentAnchors(Rv::RectTransform::Axis::Horizontal, size.x);
    rectTransform().SetSizeWithCurrentAnchors(Rv::RectTransform::Axis::Vertical, size.y);
}

void ImageUIContentElementFragment::Hide(Action completeCallback, bool skipAnimation) {
    // The crop is undone here so that it does not stay on the button for the next use.
    if (_button) _button->ResetCropImage();
    UIContentElementFragment::Hide(std::move(completeCallback), skipAnimation);
}

void ImageUIContentElementFragment::AddEvents() {
    UIContentElementFragment::AddEvents();
    if (_button) _clickConnection = _button->onButtonPressed.Subscribe([this] { OnButtonClick(); }, *this);
}

void ImageUIContentElementFragment::RemoveEvents() {
    _clickConnection.Disconnect();
    UIContentElementFragment::RemoveEvents();
}

void ImageUIContentElementFragment::OnButtonClick() {
    if (_clickCallback) _clickCallback();
}

Rv::RectTransform* ImageUIContentElementFragment::ButtonImageRectTransform() {
    return _button ? _button->ImageRectTransform() : nullptr;
}

void ImageUIContentElementFragment::Cache() {
    _clickCallback = nullptr;
    _sprite.reset();
    UIContentElementFragment::Cache();
}
