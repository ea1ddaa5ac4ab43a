/*
 * Turns pointer or arrow-key input into a stick position and runs the rover and helicopter panels
 * around it. The pointer handlers record which pointer holds the stick and where; Update converts
 * that each frame, moves the handle and raises the change event, also while the stick springs
 * back. The panels show the stick, a health or energy bar, and help hands that go away once the
 * user acts. On the helicopter panel, energy changes also decide whether the controls are offered.
 */
#include "experiences/mars_exploration/VehicleControls.h"

#include <cmath>

#include "core/routines/BehaviourExtensions.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/math/Math.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Slider.h"
#include "experiences/mars_exploration/ARMarsExplorerLevelController.h"
#include "experiences/mars_exploration/HelicopterController.h"
#include "ui/widgets/HelpHandUIElement.h"
#include "ui/widgets/UIProgressBar.h"

namespace Tenvar {

using Extensions::BehaviourExtensions;

// Joystick

glm::vec2 JoystickUIElement::NormalizedPositionFor(glm::vec2 p, float width, float height) {
    // Limits the point to the circle before scaling, so a far drag keeps its direction at full
    // length: in a rect of 200 by 200, (300, 0) becomes (100, 0) and gives (1, 0), while (30, 40)
    // gives (0.3, 0.4).
    const float radius = width * 0.5f;
    if (glm::length(p) > radius) p = Rv::SafeNormalize(p) * radius;
    return {Rv::Clamp(p.x / width * 2.0f, -1.0f, 1.0f), Rv::Clamp(height > 0.0f ? p.y / height * 2.0f : 0.0f, -1.0f, 1.0f)};
}

glm::vec2 JoystickUIElement::LocalPoint(glm::vec2 screen) {
    return Rv::RectTransformUtility::ScreenPointToLocalPointInRectangle(rectTransform(), screen).value_or(glm::vec2(0.0f));
}

bool JoystickUIElement::IsValid(glm::vec2 screen) {
    const auto local = Rv::RectTransformUtility::ScreenPointToLocalPointInRectangle(rectTransform(), screen);
    // The distance is taken from the local origin, so the rect's pivot has to be at the circle's
    // centre. A point that can't be converted counts as outside.
    return local && glm::length(*local) <= rectTransform().GetRect().width * 0.5f;
}

void JoystickUIElement::Capture(const Rv::PointerEventData& eventData) {
    _hasPointer = true;
    _pointerId = eventData.pointerId;
    _pointerPosition = eventData.position;
}

void JoystickUIElement::OnPointerDown(Rv::PointerEventData& eventData) {
    if (!_isInteractable) return;
    if (IsValid(eventData.position))
        Capture(eventData);
    else
        Release();
}

void JoystickUIElement::OnBeginDrag(Rv::PointerEventData& eventData) { OnDrag(eventData); }

void JoystickUIElement::OnDrag(Rv::PointerEventData& eventData) {
    if (!_isInteractable) return;
    // A drag that started inside keeps the stick when it leaves the circle.
    if (!IsValid(eventData.position) && !_hasPointer) return;
    // While one pointer holds the stick, drags by others are ignored. A drag that began outside
    // takes the stick once it enters the circle.
    if (_hasPointer && eventData.pointerId != _pointerId) return;
    Capture(eventData);
}

void JoystickUIElement::OnEndDrag(Rv::PointerEventData&) { Release(); }

void JoystickUIElement::OnPointerUp(Rv::PointerEventData&) { Release(); }

void JoystickUIElement::SetInteractable(bool val) {
    _isInteractable = val;
    if (!val) Release();
    if (SteeringHandle* h = _handle.Get()) {
        if (val)
            h->Show();
        else
            h->Hide();
    }
}

void JoystickUIElement::Show() {
    UIElement::Show();
    _currentNormalizedPosition = glm::vec2(0.0f);
    PlaceHandle();
    Release();
}

void JoystickUIElement::PlaceHandle() {
    SteeringHandle* h = _handle.Get();
    if (!h) return;
    const Rv::Rect r = rectTransform().GetRect();
    h->rectTransform().SetAnchoredPosition(
        {_currentNormalizedPosition.x * r.width * 0.5f, _currentNormalizedPosition.y * r.height * 0.5f});
}

glm::vec2 JoystickUIElement::KeyboardStick() const {
    if (!_keyboardInput || !_isInteractable) return glm::vec2(0.0f);
    using Rv::Input;
    using Rv::KeyCode;
    const glm::vec2 keys{(Input::GetKey(KeyCode::RightArrow) ? 1.0f : 0.0f) - (Input::GetKey(KeyCode::LeftArrow) ? 1.0f : 0.0f),
                         (Input::GetKey(KeyCode::UpArrow) ? 1.0f : 0.0f) - (Input::GetKey(KeyCode::DownArrow) ? 1.0f : 0.0f)};
    // Opposite keys cancel out, and a diagonal of (1, 1) becomes about (0.707, 0.707), no stronger
    // than a single key.
    return Rv::SafeNormalize(keys);
}

void JoystickUIElement::Update() {
    const glm::vec2 keys = KeyboardStick();
    // A time scale other than 1 counts as letting go, slow motion included. A held pointer goes
    // before the keys, and the event is raised each frame while input lasts, whether or not the
    // position changed.
    if (Rv::Time::TimeScale() == 1.0f && (_hasPointer || keys != glm::vec2(0.0f))) {
        const Rv::Rect r = rectTransform().GetRect();
        _currentNormalizedPosition =
            _hasPointer ? NormalizedPositionFor(LocalPoint(_pointerPosition), r.width, r.height) : keys;
        PlaceHandle();
        _onNormalizedPositionChange.Raise(_currentNormalizedPosition);
        return;
    }
    // Let go (or paused): the stick springs back to the centre in real time.
    Release();
    // Ends the events once the stick rests. The snapping below brings each axis to an exact zero,
    // so listeners get a final (0, 0) after the spring back.
    if (glm::dot(_currentNormalizedPosition, _currentNormalizedPosition) < 1e-10f) return;
    // At 60 frames a second the factor is about 0.167, so 1 falls to 0.83 and then 0.69. The clamp
    // keeps a frame longer than 0.1 seconds from overshooting the centre.
    _currentNormalizedPosition =
        Rv::Lerp(_currentNormalizedPosition, glm::vec2(0.0f), Rv::Clamp01(Rv::Time::UnscaledDeltaTime() * 10.0f));
    if (std::abs(_currentNormalizedPosition.x) < 0.001f) _currentNormalizedPosition.x = 0.0f;
    if (std::abs(_currentNormalizedPosition.y) < 0.001f) _currentNormalizedPosition.y = 0.0f;
    PlaceHandle();
    _onNormalizedPositionChange.Raise(_currentNormalizedPosition);
}

// Rover panel

void RoverControlPanel::Show(Action callback, bool skipAnimation) {
    UIAnimatedElement::Show(std::move(callback), skipAnimation);
    // Read at each show, which is why Hide puts the colour back: a bar left half red would become
    // the new normal.
    if (UIProgressBar* bar = _healthBar.Get()) _defaultHealthBarColor = bar->GetBarColor();
    if (JoystickUIElement* stick = _steeringUI.Get()) stick->Show();
    if (HelpHandUIElement* hand = _helpHand.Get()) {
        hand->SetTargetPositionOffset({0.0f, -150.0f});
        hand->Show(nullptr, false);
    }
}

void RoverControlPanel::OnJoystickPositionChange(glm::vec2) {
    // The stick raises its event each frame while held, so the visibility test keeps the hide from
    // being started again and again.
    if (HelpHandUIElement* hand = _helpHand.Get(); hand && hand->IsVisible()) hand->Hide(nullptr, false);
}

void RoverControlPanel::UpdateHealth(float val) {
    UIProgressBar* bar = _healthBar.Get();
    if (!bar) return;
    // Read before SetProgress so that a loss can be told from a gain. Only a loss flashes, and an
    // inactive panel starts no routine.
    const float before = bar->CurrentProgress();
    bar->SetProgress(val);
    if (val >= before || !IsActiveAndEnabled()) return;
    // Ends a flash that is still running, so that two routines do not write the colour against
    // each other.
    BehaviourExtensions::KillRoutine(*this, _flashRoutine);
    const Rv::Ref<UIProgressBar> target(bar);
    const Rv::Color normal = _defaultHealthBarColor;
    _flashRoutine = BehaviourExtensions::TickFor(*this, kFlashDuration, [target, normal](float progress) {
        if (UIProgressBar* b = target.Get()) b->SetBarColor(Rv::ColorLerp(Rv::Color{1.0f, 0.0f, 0.0f, 1.0f}, normal, progress));
    });
}

void RoverControlPanel::Hide(Action callback, bool skipAnimation) {
    UIProgressBar* bar = _healthBar.Get();
    const Rv::Color black{0.0f, 0.0f, 0.0f, 1.0f};
    if (IsVisible() && bar && !(_defaultHealthBarColor.r == black.r && _defaultHealthBarColor.g == black.g &&
                                _defaultHealthBarColor.b == black.b && _defaultHealthBarColor.a == black.a))
        bar->SetBarColor(_defaultHealthBarColor);
    UIAnimatedElement::Hide(std::move(callback), skipAnimation);
}

// Helicopter panel

void HelicopterControlPanel::Show(Action callback, bool skipAnimation) {
    UIAnimatedElement::Show(std::move(callback), skipAnimation);
    if (JoystickUIElement* stick = _steeringUI.Get()) stick->Show();
    if (Rv::Slider* slider = _heightControl.Get()) slider->SetValue(0.0f);
    const ARMarsExplorerLevelController* level = ARMarsExplorerLevelController::Current();
    _helicopter = level ? level->Helicopter() : nullptr;
    if (HelicopterController* h = _helicopter.Get())
        _energyConnection = h->OnEnergyValueChange.Subscribe([this](float v) { OnEnergyValueChange(v); }, *this);
    for (const auto* hand : {&_helpHand, &_helpHandHeight})
        if (HelpHandUIElement* x = hand->Get()) x->Hide(nullptr, true);
    // Applies the present state by hand, without waiting for the next change. With no helicopter
    // this means an energy of 0 and no control, which hides the stick and the slider.
    OnEnergyValueChange(_helicopter ? _helicopter->Energy() : 0.0f);
}

void HelicopterControlPanel::OnEnergyValueChange(float val) {
    const HelicopterController* h = _helicopter.Get();
    const bool able = h && h->IsAbleToControl();
    if (UIProgressBar* bar = _energyBar.Get()) bar->SetProgress(Rv::Clamp01(val));
    JoystickUIElement* stick = _steeringUI.Get();
    Rv::Slider* slider = _heightControl.Get();
    if (stick) stick->SetInteractable(able);
    // Acts only when control is gained or lost, so ordinary energy updates do not reopen the stick
    // or replay the hint.
    if (stick && stick->IsVisible() != able) {
        if (able) {
            stick->Show();
            if (HelpHandUIElement* hand = _helpHandHeight.Get()) {
                hand->SetTargetPositionOffset({0.0f, 400.0f});
                hand->Show(nullptr, false);
            }
            if (slider) slider->GetGameObject().SetActive(true);
        } else {
            stick->Hide();
            if (slider) slider->GetGameObject().SetActive(false);
            if (HelpHandUIElement* hand = _helpHandHeight.Get(); hand && hand->IsVisible()) hand->Hide(nullptr, false);
        }
    }
    if (slider) {
        slider->interactable = able;
        if (!able) slider->SetValue(0.0f);
    }
}

// Passes from one hint to the next: the first slider move hides the height hand and brings up the
// steering hand, which a stick event then hides. Without a visible height hand, slider moves do
// nothing here.
void HelicopterControlPanel::OnHeightSliderValueChange(float) {
    HelpHandUIElement* height = _helpHandHeight.Get();
    if (!height || !height->IsVisible()) return;
    height->Hide(nullptr, false);
    if (HelpHandUIElement* hand = _helpHand.Get()) {
        hand->SetTargetPositionOffset({-150.0f, 0.0f});
        hand->Show(nullptr, false);
    }
}

void HelicopterControlPanel::OnJoystickPosChange(glm::vec2) {
    if (HelpHandUIElement* hand = _helpHand.Get(); hand && hand->IsVisible()) hand->Hide(nullptr, false);
}

void HelicopterControlPanel::Hide(Action callback, bool skipAnimation) {
    // Cut before the panel closes, since an energy change during the hide could bring the stick
    // and the height hand back.
    _energyConnection.Disconnect();
    UIAnimatedElement::Hide(std::move(callback), skipAnimation);
}

}  // namespace Tenvar
