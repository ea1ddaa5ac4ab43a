/*
 * Turns pointer events into press, release and click events, a click sound and a disabled look. A
 * pointer down sets _isDown and clears _dragDetected; a cancel does the reverse, and OnPointerUp
 * and OnPointerClick read these flags to decide whether to raise anything. Each step raises the
 * code event first and the scene-bound one after it. Initialize has to run before the disabled
 * look, the drag check and PrepareImagesMaterial have anything to work on.
 */
#include "ui/widgets/UIButton.h"

#include "core/app/AppManager.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "input/UiDragEventsPropagator.h"
#include "services/audio/RedvaleAudioClips.h"
#include "services/audio/RedvaleAudioManager.h"
#include "ui/animators/UIButtonInteractionsAnimator.h"
#include "ui/widgets/UIImage.h"
#include "ui/widgets/UIText.h"

namespace {
constexpr const char* kSaturation = "_Saturation";
}

// Code may have called Initialize before the object wakes, so the setup is not repeated here.
void UIButton::Awake() {
    if (!IsInitialized()) Initialize();
}

void UIButton::Initialize() {
    UIAnimatedElement::Initialize();
    Rv::GameObject& go = GetGameObject();
    // References set in the scene win; the search below the object only fills empty ones.
    if (!_textComp) _textComp = Rv::Ref<UIText>(go.GetComponentInChildren<UIText>(true));
    if (!_imageComp) _imageComp = Rv::Ref<UIImage>(go.GetComponentInChildren<UIImage>(true));
    // Cleared first, or a second Initialize would list each image twice.
    _imageComps.clear();
    for (UIImage* img : go.GetComponentsInChildren<UIImage>(true)) _imageComps.emplace_back(img);
    // The group is added when missing, since SetInteractable and the fallback disabled look both
    // write to it.
    Rv::CanvasGroup* group = go.GetComponent<Rv::CanvasGroup>();
    if (!group) group = go.AddComponent<Rv::CanvasGroup>();
    _canvasGroup = Rv::Ref<Rv::CanvasGroup>(group);
    if (_enableInteractionAnims) AddInteractionsAnimator();
    HookDragEventsPropagator();
}

// Initialized again (or built with one): the existing animator is reused, not doubled.
void UIButton::AddInteractionsAnimator() {
    Rv::GameObject& go = GetGameObject();
    auto* animator = go.GetComponent<UIButtonInteractionsAnimator>();
    if (!animator) animator = go.AddComponent<UIButtonInteractionsAnimator>();
    animator->OverrideAnimTransform(_overrideInteractionAnimsTransform.Get());
}

void UIButton::HookDragEventsPropagator() {
    auto* propagator = GetGameObject().GetComponent<Tenvar::UiDragEventsPropagator>();
    if (!propagator) propagator = GetGameObject().AddComponent<Tenvar::UiDragEventsPropagator>();
    _dragEventsPropagator = Rv::Ref<Tenvar::UiDragEventsPropagator>(propagator);
    // Assigning to the scoped connection drops the previous subscription, so a repeated Initialize
    // does not cancel a press twice.
    _scrollDragConnection =
        propagator->onScrollRectDragBegin.Subscribe([this] { OnScrollDragBegin(); }, *this);
}

// Also false before the propagator is hooked up.
bool UIButton::IsDragged() const noexcept {
    const auto* propagator = _dragEventsPropagator.Get();
    return propagator && propagator->CurrentDragDir() != Tenvar::UiDragEventsPropagator::DragDir::None;
}

void UIButton::OnScrollDragBegin() {
    if (_isDown) CancelPress();
}

// Both flags change before the events go out: handlers already see the button as released, and the
// pointer up that follows finds _isDown false and raises no second release. _dragDetected then
// blocks the click until the next press.
void UIButton::CancelPress() {
    _dragDetected = true;
    _isDown = false;
    onButtonUp.Raise();
    _upEvent.Raise();
}

void UIButton::OnPointerDown(Rv::PointerEventData& /*eventData*/) {
    if (!_isInteractable) return;
    // Forgets the last cancelled press; without this, one scroll would block clicks from then on.
    _dragDetected = false;
    _isDown = true;
    onButtonDown.Raise();
    _downEvent.Raise();
}

void UIButton::OnPointerUp(Rv::PointerEventData& /*eventData*/) {
    // Read before the reset below, because the condition needs the old value.
    const bool wasDown = _isDown;
    _isDown = false;
    // A cancelled press already released; a press taken while disabled never went down.
    if (_isInteractable && !_dragDetected && wasDown) {
        onButtonUp.Raise();
        _upEvent.Raise();
    }
}

void UIButton::OnPointerExit(Rv::PointerEventData& /*eventData*/) {
    _isPointerOverButton = false;
    // Coming back onto the button does not revive the press, as only a new pointer down clears
    // _dragDetected.
    if (_isDown && !_dragDetected) CancelPress();
}

void UIButton::OnPointerEnter(Rv::PointerEventData& /*eventData*/) {
    _isPointerOverButton = true;
}

void UIButton::OnPointerClick(Rv::PointerEventData& /*eventData*/) {
    if (!_isInteractable || _dragDetected) return;
    if (!_muteAudioClip) {
        // Without an audio manager the click is silent, but its events are still raised.
        if (auto* audio = Tenvar::Engine::AppManager::Audio()) {
            if (_overrideButtonPressedClip)
                (void)audio->PlaySound2D(*_overrideButtonPressedClip, 1.0f, true);
            else
                (void)audio->PlaySound2D(Tenvar::RedvaleAudioClips::Click, 0.8f, false, true);
        }
    }
    onButtonPressed.Raise();
    _clickEvent.Raise();
}

void UIButton::SetInteractable(bool v) {
    // Setting the current value raises nothing and leaves the look as it is.
    if (v == _isInteractable) return;
    _isInteractable = v;
    // The canvas group changes before the event, so listeners find it up to date; the overridable
    // look change comes last.
    if (_canvasGroup) _canvasGroup->interactable = v;
    onEnabledStateChange.Raise(v);
    OnInteractableStateChanged(v);
}

// Changes one look or the other: saturation 1 or 0.1 once PrepareImagesMaterial has made a copy,
// else group opacity 1 or 0.5.
void UIButton::OnInteractableStateChanged(bool interactable) {
    if (_imagesMaterial)
        _imagesMaterial->SetFloat(kSaturation, interactable ? 1.0f : 0.1f);
    else if (_canvasGroup)
        _canvasGroup->alpha = interactable ? 1.0f : 0.5f;
}

void UIButton::PrepareImagesMaterial() {
    if (!_imageComp) return;
    Rv::Material* main = _imageComp->Material();
    if (!main || !main->HasProperty(kSaturation)) return;
    // Copied before the loop replaces the images' materials. The copy keeps the disabled look of
    // this button away from other users of the original material.
    _imagesMaterial = std::make_shared<Rv::Material>(*main);
    for (const Rv::Ref<UIImage>& img : _imageComps)
        if (img) img->SetMaterial(_imagesMaterial);
}

void UIButton::SetSprite(const Rv::Sprite& sprite) {
    if (_imageComp) _imageComp->SetImage(sprite);
}

void UIButton::SetIcon(const Rv::Sprite& sprite) {
    if (_iconComp) _iconComp->SetImage(sprite);
}

void UIButton::SetText(const std::string& text) {
    if (_textComp) _textComp->SetText(text);
}

void UIButton::CropImage(float w, float h) {
    if (_imageComp) _imageComp->CropSprite(w, h);
}

void UIButton::ResetCropImage() {
    if (_imageComp) _imageComp->ResetCropSprite();
}

Rv::RectTransform* UIButton::ImageRectTransform() {
    return _imageComp ? &_imageComp->rectTransform() : nullptr;
}

Rv::RectTransform* UIButton::TextRectTransform() {
    return _textComp ? &_textComp->rectTransform() : nullptr;
}
