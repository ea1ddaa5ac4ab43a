/*
 * Showing the panel binds it to one tap task, the task's click changes the tip and sends the hand
 * away, and hiding drops the binding. In between, the per-frame update keeps the hand over the
 * button while the camera moves. The task is held through a Ref, so later uses look it up and test
 * it again.
 */
#include "experiences/mars_exploration/ClickInteractionPanel.h"

#include "core/app/AppManager.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "experiences/mars_exploration/ExplorerInteractions.h"
#include "services/localization/ZarodoRirodozozevoDaduvur.h"
#include "ui/widgets/HelpHandUIElement.h"
#include "ui/widgets/UIText.h"
#include "ui/world/WorldSpaceButton.h"

namespace Tenvar {

namespace {

void SetLocalized(const Rv::Ref<UIText>& text, const std::string& key) {
    UIText* t = text.Get();
    // An empty key leaves the old text in place, so a task without a progress key keeps its tip
    // after the tap.
    if (!t || key.empty()) return;
    const auto* localization = Engine::AppManager::Localization();
    t->SetText(localization ? localization->Get(key, true) : key);
}

}  // namespace

void ClickInteractionPanel::Show(ClickExplorerInteraction* sequence, Action completeCallback, bool skipAnimation) {
    UIAnimatedElement::Show(std::move(completeCallback), skipAnimation);
    _sequence = sequence;
    // The previous task is released before the null test, so showing the panel without a task
    // cannot leave it reacting to an old one.
    _clickConnection.Disconnect();
    if (!sequence) return;
    SetLocalized(_titleText, sequence->HeaderLocalizationName());
    SetLocalized(_tipText, sequence->TipLocalizationName());
    _clickConnection = sequence->onClick.Subscribe([this] { OnSequenceClick(); }, *this);
    if (HelpHandUIElement* hand = _helpHand.Get()) {
        // A task may have no button, and then the hand has nothing to point at.
        if (sequence->TargetButton()) {
            hand->Show(nullptr, false);
            hand->SetTargetPositionOffset({0.0f, 0.0f});
        } else {
            hand->Hide(nullptr, true);
        }
    }
}

void ClickInteractionPanel::Update() {
    HelpHandUIElement* hand = _helpHand.Get();
    const ClickExplorerInteraction* sequence = _sequence.Get();
    const WorldSpaceButton* button = sequence ? sequence->TargetButton() : nullptr;
    if (hand && button && hand->IsVisible()) hand->SnapToWorldPosition(button->GetTransform().Position(), Rv::Camera::Main());
}

void ClickInteractionPanel::OnSequenceClick() {
    if (const ClickExplorerInteraction* sequence = _sequence.Get()) SetLocalized(_tipText, sequence->ProgressLocalizationName());
    if (HelpHandUIElement* hand = _helpHand.Get()) hand->Hide(nullptr, false);
}

void ClickInteractionPanel::Hide(Action completeCallback, bool skipAnimation) {
    // Disconnected first, so a tap during the hide animation cannot change the tip.
    _clickConnection.Disconnect();
    UIAnimatedElement::Hide(std::move(completeCallback), skipAnimation);
}

}  // namespace Tenvar
