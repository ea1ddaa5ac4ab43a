#include "ui/widgets/PortalTagUIElement.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/views/UIAnimatedElement.h"
#include "ui/widgets/UIText.h"

using Tenvar::Extensions::BehaviourExtensions;

namespace {
constexpr float kFitDelay = 0.01f;
}

Rv::Transform* PortalTagUIElement::TrackedTransform() const noexcept {
    Rv::GameObject* go = _trackedTransform.Get();
    return go ? &go->GetTransform() : nullptr;
}

void PortalTagUIElement::SetTransform(Rv::Transform* t) {
    _trackedTransform = Rv::Ref<Rv::GameObject>(t ? &t->GetGameObject() : nullptr);
    FollowTrackedPoint();
}

// Shown again, the tag is over its point from the first drawn frame, not where it was left.
void PortalTagUIElement::OnEnable() { FollowTrackedPoint(); }

void PortalTagUIElement::Start() {
    if (UIAnimatedElement* tooltip = _tooltip.Get()) tooltip->Hide(nullptr, true);
}

// After the frame's updates, so the tag sits where the camera and the model ended the frame.
void PortalTagUIElement::LateUpdate() { FollowTrackedPoint(); }

void PortalTagUIElement::FollowTrackedPoint() {
    Rv::Transform* tracked = TrackedTransform();
    if (!tracked) return;
    // Without a camera of its own the tag follows the main one (the AR camera in AR scenes).
    Rv::Camera* camera = _camera ? _camera.Get() : Rv::Camera::Main();
    Rv::RectTransform* canvas = _canvasRect.Get();
    Rv::RectTransform* snapped = _snappedUI.Get();
    if (!camera || !canvas || !snapped) return;
    SnapRectToWorldPosition(*snapped, *canvas, *camera, tracked->Position());
    KeepTooltipOnScreen(snapped->AnchoredPosition(), canvas->GetRect().Size());
}

// A tag in the upper half of the canvas opens its tooltip below it, else above it, so the
// tooltip never runs off the top of the screen; near a side it slides inwards (centred on the
// screen when wider than it). A tag off the screen leaves it centred on the tag.
void PortalTagUIElement::KeepTooltipOnScreen(glm::vec2 tag, glm::vec2 canvasSize) {
    constexpr float kMargin = 16.0f;
    UIAnimatedElement* tooltip = _tooltip.Get();
    if (!tooltip) return;
    Rv::RectTransform& rt = tooltip->rectTransform();
    const glm::vec2 pivot = rt.Pivot();
    const bool below = tag.y > 0.0f;
    const float wanted = below ? 1.0f : 0.0f;
    const glm::vec2 half = canvasSize * 0.5f;
    float x = 0.0f;
    if (std::abs(tag.x) <= half.x && std::abs(tag.y) <= half.y) {
        const float room = half.x - kMargin - rt.SizeDelta().x * 0.5f;
        x = room <= 0.0f ? -tag.x : std::clamp(0.0f, -room - tag.x, room - tag.x);
    }
    const glm::vec2 at = rt.AnchoredPosition();
    if (pivot.y == wanted && at.x == x) return;
    rt.SetPivot({pivot.x, wanted});
    rt.SetAnchoredPosition({x, below ? -std::abs(at.y) : std::abs(at.y)});
}

void PortalTagUIElement::SetDescription(const std::string& header, const std::string& description) {
    if (UIText* h = _headerText.Get()) h->SetText(header);
    if (UIText* d = _description.Get()) d->SetText(description);
    if (UIAnimatedElement* tooltip = _tooltip.Get()) tooltip->Hide(nullptr, true);
}

bool PortalTagUIElement::IsTooltipVisible() const noexcept {
    const UIAnimatedElement* tooltip = _tooltip.Get();
    return tooltip && tooltip->IsVisible();
}

void PortalTagUIElement::ToggleTooltip() {
    UIAnimatedElement* tooltip = _tooltip.Get();
    if (!tooltip) return;
    if (tooltip->IsVisible()) {
        tooltip->Hide(nullptr, false);
        return;
    }
    OnBeforeOpenTag.Raise();
    Rv::Debug::Log(Rv::Str("[PortalTag] ", GetGameObject().Name(), " open"));
    GetTransform().SetAsLastSibling();
    tooltip->Show(nullptr, false);
    // The description's height is known once its text has been laid out.
    BehaviourExtensions::KillRoutine(*this, _fitRoutine);
    _fitRoutine = BehaviourExtensions::Delay(*this, kFitDelay, [this] { FitBackground(); });
}

void PortalTagUIElement::FitBackground() {
    Rv::RectTransform* background = _backgroundRectTransform.Get();
    UIText* description = _description.Get();
    if (!background || !description || !description->textComp) return;
    background->SetSizeWithCurrentAnchors(Rv::RectTransform::Axis::Vertical,
                                          description->textComp->PreferredHeight() + kBackgroundExtraHeight);
}

void PortalTagUIElement::ShowTooltip() {
    if (UIAnimatedElement* tooltip = _tooltip.Get()) tooltip->Show(nullptr, false);
}

void PortalTagUIElement::CloseTooltip() {
    if (UIAnimatedElement* tooltip = _tooltip.Get()) tooltip->Hide(nullptr, false);
}
