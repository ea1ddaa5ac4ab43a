/*
 * Connects each landing panel to the listener of the current phase, in both directions. A panel's
 * Show first runs the base Show, which stores the listener and starts the fail bar, then resets
 * its own widgets and adds a second update handler for them. Input goes the other way: button and
 * slider handlers, wired in Initialize, look up the current listener at the moment of the event
 * and set a field or call a method on it. Handles are checked at each use, so an unset widget or a
 * vanished listener is skipped.
 */
#include "experiences/mars_landing/InteractionPanels.h"

#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "experiences/mars_landing/EngineSetupInteractionListener.h"
#include "experiences/mars_landing/HorizonSetupInteractionListener.h"
#include "experiences/mars_landing/PowerUpInteractionListener.h"
#include "experiences/mars_landing/SwipeInteractionListener.h"
#include "experiences/mars_landing/TapAndHoldInteractionListener.h"
#include "ui/widgets/HelpHandUIElement.h"
#include "ui/widgets/UIButton.h"
#include "ui/widgets/UIProgressBar.h"

namespace Tenvar {

void InteractionPanel::Show(Action, bool) {}

// Derived panels must call this before their own OnUpdate, which subscribes through the
// _interactionController set here. With a null listener the panel still appears, its fail bar
// full, but no handler is attached.
void InteractionPanel::Show(InteractionListener* listener, Action completeCallback, bool skipAnimation) {
    // The qualified name matters: the two-argument Show is overridden above with an empty body, so
    // an unqualified call would end there and the panel would not appear.
    UIAnimatedElement::Show(std::move(completeCallback), skipAnimation);
    _interactionController = Rv::Ref<InteractionListener>(listener);
    SetBar(_failCountdown, 1.0f);
    // Captured by value, so this handler keeps reading the listener it was subscribed to even
    // after a later Show has put another one in _interactionController.
    const Rv::Ref<InteractionListener> ref = _interactionController;
    OnUpdate([this, ref](const InteractionUpdate&) {
        if (InteractionListener* l = ref.Get()) SetBar(_failCountdown, l->TimeToFail());
    });
}

void InteractionPanel::OnUpdate(std::function<void(const InteractionUpdate&)> handler) {
    if (InteractionListener* l = _interactionController.Get()) (void)l->_onInteractionUpdate(std::move(handler), *this);
}

// An empty handle is skipped, so a panel may leave a bar unassigned.
void InteractionPanel::SetBar(const Rv::Ref<UIProgressBar>& bar, float v) {
    if (UIProgressBar* b = bar.Get()) b->SetProgress(v);
}

void SwipeInteractionPanel::Show(InteractionListener* listener, Action completeCallback, bool skipAnimation) {
    InteractionPanel::Show(listener, std::move(completeCallback), skipAnimation);
    // All four bars are hidden first because an earlier swipe phase may have left a different one
    // showing.
    for (const auto* bar : {&_progressRight, &_progressLeft, &_progressUp, &_progressDown})
        if (UIProgressBar* b = bar->Get()) b->Hide();
    glm::vec2 offset{0.0f};
    bool hand = true;
    // The type picks both the bar and the way the hand points: SWIPE_UP gives _progressUp and (0,
    // 500), SWIPE_DOWN gives _progressDown and the mirrored (0, -500). A null listener counts as
    // NONE and gets no hand.
    switch (listener ? listener->Type() : InteractionType::NONE) {
        case InteractionType::SWIPE_LEFT: _progressBar = _progressLeft; offset = {-500.0f, 0.0f}; break;
        case InteractionType::SWIPE_RIGHT: _progressBar = _progressRight; offset = {500.0f, 0.0f}; break;
        case InteractionType::SWIPE_UP: _progressBar = _progressUp; offset = {0.0f, 500.0f}; break;
        case InteractionType::SWIPE_DOWN: _progressBar = _progressDown; offset = {0.0f, -500.0f}; break;
        default: hand = false; break;
    }
    if (UIProgressBar* b = _progressBar.Get()) b->Show(0.0f, 1.0f);
    if (HelpHandUIElement* h = _helpHand.Get()) {
        if (hand) {
            h->Show(nullptr, false);
            h->SetTargetPositionOffset(offset);
        } else {
            h->Hide(nullptr, true);
        }
    }
    // Empty if the listener is of another kind; the bar then still follows the progress, but the
    // hand is not moved.
    const Rv::Ref<SwipeInteractionListener> swipe(dynamic_cast<SwipeInteractionListener*>(listener));
    OnUpdate([this, swipe](const InteractionUpdate& u) {
        SetBar(_progressBar, ProgressOf(u));
        const SwipeInteractionListener* l = swipe.Get();
        // The position is read again at each update, so the hand keeps up with a transform that
        // moves.
        Rv::GameObject* follow = l ? l->HelpHandFollowTransform() : nullptr;
        if (HelpHandUIElement* h = _helpHand.Get(); h && follow)
            h->SnapToWorldPosition(follow->GetTransform().Position(), Rv::Camera::Main());
    });
}

// The buttons are wired here rather than in Show, so showing the panel for another phase adds no
// second set of handlers. They reach whichever listener the latest Show stored.
void HorizonSetupInteractionPanel::Initialize() {
    InteractionPanel::Initialize();
    if (UIButton* b = _leftButton.Get()) {
        _connections[0] = b->onButtonDown.Subscribe([this] { OnLeftButtonDown(); }, *this);
        _connections[1] = b->onButtonUp.Subscribe([this] { OnLeftButtonUp(); }, *this);
    }
    if (UIButton* b = _rightButton.Get()) {
        _connections[2] = b->onButtonDown.Subscribe([this] { OnRightButtonDown(); }, *this);
        _connections[3] = b->onButtonUp.Subscribe([this] { OnRightButtonUp(); }, *this);
    }
}

void HorizonSetupInteractionPanel::Show(InteractionListener* listener, Action completeCallback, bool skipAnimation) {
    InteractionPanel::Show(listener, std::move(completeCallback), skipAnimation);
    _horizonSetupInteractionController =
        Rv::Ref<HorizonSetupInteractionListener>(dynamic_cast<HorizonSetupInteractionListener*>(listener));
    SetBar(_progress, 0.0f);
    OnUpdate([this](const InteractionUpdate& u) {
        // The listener clamps its position to -1..1, so the marker travels at most 350 either way.
        // The default start at x = 1 puts it at 350, and the default level zone of 0.2 ends at 70.
        // An update of another kind leaves the marker where it is.
        if (const auto* h = std::get_if<HorizonSetupUpdateArgs>(&u))
            if (Rv::GameObject* pivot = _pivot.Get())
                Rv::RectTransform::Of(*pivot).SetAnchoredPosition(kPivotRange * h->CurrentPivotPosition);
        SetBar(_progress, ProgressOf(u));
    });
}

// Only sets a flag, which the listener reads in its next Tick; a press and release that both fall
// between two Ticks therefore have no effect.
void HorizonSetupInteractionPanel::OnLeftButtonDown() {
    if (auto* l = _horizonSetupInteractionController.Get()) l->_leftPressed = true;
}
void HorizonSetupInteractionPanel::OnLeftButtonUp() {
    if (auto* l = _horizonSetupInteractionController.Get()) l->_leftPressed = false;
}
void HorizonSetupInteractionPanel::OnRightButtonDown() {
    if (auto* l = _horizonSetupInteractionController.Get()) l->_rightPressed = true;
}
void HorizonSetupInteractionPanel::OnRightButtonUp() {
    if (auto* l = _horizonSetupInteractionController.Get()) l->_rightPressed = false;
}

void FocusOnTransformInteractionPanel::Show(InteractionListener* listener, Action completeCallback,
                                            bool skipAnimation) {
    InteractionPanel::Show(listener, std::move(completeCallback), skipAnimation);
    SetBar(_progress, 0.0f);
    // Null without a listener, without references or with references of another type; the target
    // and camera handles then keep what they held.
    if (const auto* refs = listener ? dynamic_cast<const FocusOnTransformAnimationPhaseReferences*>(
                                          listener->Config()._references.Get())
                                    : nullptr) {
        _targetTransform = refs->_targetTransform;
        _arCamera = refs->_arCamera;
    }
    OnUpdate([this](const InteractionUpdate& u) { SetBar(_progress, ProgressOf(u)); });
}

void TapInteractionPanel::Show(InteractionListener* listener, Action completeCallback, bool skipAnimation) {
    InteractionPanel::Show(listener, std::move(completeCallback), skipAnimation);
    SetBar(_progress, 0.0f);
    // Progress is all this panel handles; it sends no input to the listener.
    OnUpdate([this](const InteractionUpdate& u) { SetBar(_progress, ProgressOf(u)); });
}

void TapAndHoldInteractionPanel::Initialize() {
    InteractionPanel::Initialize();
    if (UIButton* b = _holdButton.Get()) {
        _downConnection = b->onButtonDown.Subscribe([this] { OnLaunchButtonDown(); }, *this);
        _upConnection = b->onButtonUp.Subscribe([this] { OnLaunchButtonUp(); }, *this);
    }
}

void TapAndHoldInteractionPanel::Show(InteractionListener* listener, Action completeCallback, bool skipAnimation) {
    InteractionPanel::Show(listener, std::move(completeCallback), skipAnimation);
    SetBar(_progress, 0.0f);
    if (HelpHandUIElement* h = _helpHand.Get()) {
        h->Show(nullptr, false);
        h->SetTargetPositionOffset({0.0f, 0.0f});
    }
    OnUpdate([this](const InteractionUpdate& u) { SetBar(_progress, ProgressOf(u)); });
}

// The cast is made at each press and yields null both for a missing listener and for one of
// another kind, so such a press is dropped.
void TapAndHoldInteractionPanel::OnLaunchButtonDown() {
    if (auto* l = dynamic_cast<TapAndHoldInteractionListener*>(Listener())) l->OnInteraction();
}
void TapAndHoldInteractionPanel::OnLaunchButtonUp() {
    if (auto* l = dynamic_cast<TapAndHoldInteractionListener*>(Listener())) l->OnInteractionCancelled();
}

void EngineSetupInteractionPanel::Initialize() {
    InteractionPanel::Initialize();
    if (UIButton* b = _thrustButton.Get()) {
        _downConnection = b->onButtonDown.Subscribe([this] { OnThrustButtonDown(); }, *this);
        _upConnection = b->onButtonUp.Subscribe([this] { OnThrustButtonUp(); }, *this);
    }
}

void EngineSetupInteractionPanel::Show(InteractionListener* listener, Action completeCallback, bool skipAnimation) {
    InteractionPanel::Show(listener, std::move(completeCallback), skipAnimation);
    auto* engine = dynamic_cast<EngineSetupInteractionListener*>(listener);
    _engineSetupinteractionController = Rv::Ref<EngineSetupInteractionListener>(engine);
    if (engine) {
        // The thrust button is taken away when a step completes and comes back when the next one
        // begins. Both subscriptions are bound to this panel's lifetime, as the listener may
        // outlive it.
        engine->onStepComplete.Subscribe(
            [this](int) {
                if (UIButton* b = _thrustButton.Get()) b->GetGameObject().SetActive(false);
            },
            *this);
        engine->onStepBegin.Subscribe(
            [this](int) {
                if (UIButton* b = _thrustButton.Get()) b->GetGameObject().SetActive(true);
            },
            *this);
    }
    SetBar(_progress, 0.0f);
    SetBar(_thrust, 0.0f);
    // Drawn before the first update, so the comparison in the handler below starts from the range
    // on screen.
    SetRange(engine ? engine->CurrentRange() : glm::vec2(0.0f));
    // An earlier phase may have ended on a completed step, which leaves the button inactive.
    if (UIButton* b = _thrustButton.Get()) b->GetGameObject().SetActive(true);
    OnUpdate([this](const InteractionUpdate& u) {
        SetBar(_progress, ProgressOf(u));
        if (const auto* e = std::get_if<EngineSetupInteractionListenerUpdateArgs>(&u)) {
            SetBar(_thrust, e->ThrustProgress);
            // Exact comparison is enough here, since _correctRange is a plain copy of the last
            // range received; the band is laid out again only when the range changes.
            if (e->CurrentRange != _correctRange) SetRange(e->CurrentRange);
        }
    });
}

// Turns a range given as fractions of the parent's height into the image's vertical offsets,
// leaving the horizontal ones alone. For (0.4, 0.6) and a height of 200 the offsets are 80 and
// -80: with anchors stretched over the parent, the band runs from 80 to 120. Without a parent the
// height counts as 0 and so do both offsets.
void EngineSetupInteractionPanel::SetRange(glm::vec2 range) {
    _correctRange = range;
    // Counted before the image check, so it rises with each call even if no image is set.
    ++_rangeRedraws;
    Rv::GameObject* image = _rangeImage.Get();
    if (!image) return;
    Rv::RectTransform& rt = Rv::RectTransform::Of(*image);
    const Rv::Transform* parent = image->GetTransform().Parent();
    const float h = parent ? Rv::RectTransform::Of(parent->GetGameObject()).GetRect().height : 0.0f;
    rt.SetOffsetMin({rt.OffsetMin().x, range.x * h});
    rt.SetOffsetMax({rt.OffsetMax().x, -(1.0f - range.y) * h});
}

// Unlike the horizon buttons, which set flags for the next Tick, this calls the listener straight
// from the button event.
void EngineSetupInteractionPanel::OnThrustButtonDown() {
    if (auto* l = _engineSetupinteractionController.Get()) l->OnInteraction();
}
void EngineSetupInteractionPanel::OnThrustButtonUp() {
    if (auto* l = _engineSetupinteractionController.Get()) l->OnInteractionCancelled();
}

void PowerUpInteractionPanel::Initialize() {
    InteractionPanel::Initialize();
    if (Rv::Slider* s = _slider.Get())
        _sliderConnection = s->onValueChanged.Subscribe([this](float v) { OnSliderValueChange(v); }, *this);
}

void PowerUpInteractionPanel::Show(InteractionListener* listener, Action completeCallback, bool skipAnimation) {
    InteractionPanel::Show(listener, std::move(completeCallback), skipAnimation);
    SetBar(_progress, 0.0f);
    // Reset silently, because a normal change would reach OnSliderValueChange and be handled like
    // a move by the user.
    if (Rv::Slider* s = _slider.Get()) s->SetValueWithoutNotify(0.0f);
    if (HelpHandUIElement* h = _helpHand.Get()) {
        h->Show(nullptr, false);
        h->SetTargetPositionOffset({0.0f, 500.0f});
    }
    OnUpdate([this](const InteractionUpdate& u) { SetBar(_progress, ProgressOf(u)); });
}

void PowerUpInteractionPanel::OnSliderValueChange(float val) {
    if (auto* l = dynamic_cast<PowerUpInteractionListener*>(Listener())) l->_sliderValue = val;
    // The hand goes away at the first slider change after Show; the visibility check spares the
    // later changes of a drag from hiding it again once it is gone.
    if (HelpHandUIElement* h = _helpHand.Get(); h && h->IsVisible()) h->Hide(nullptr, false);
}

}  // namespace Tenvar
