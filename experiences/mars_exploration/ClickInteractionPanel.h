#pragma once
// The tap task's panel: its title and tip (from the task's localization keys) and a help hand on
// the object to tap, which gives way to the task's progress text once the user has tapped.
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "ui/views/UIAnimatedElement.h"

class HelpHandUIElement;
class UIText;

namespace Tenvar {

class ClickExplorerInteraction;

class ClickInteractionPanel final : public UIAnimatedElement {
public:
    using UIAnimatedElement::Hide;
    using UIAnimatedElement::Show;

    // Scene data.
    Rv::Ref<UIText> _titleText;
    Rv::Ref<UIText> _tipText;
    Rv::Ref<HelpHandUIElement> _helpHand;

    void Show(ClickExplorerInteraction* sequence, Action completeCallback, bool skipAnimation);
    void Show(Action completeCallback, bool skipAnimation) override { Show(nullptr, std::move(completeCallback), skipAnimation); }
    void Hide(Action completeCallback, bool skipAnimation) override;

protected:
    void Update() override;

private:
    void OnSequenceClick();

    Rv::Ref<ClickExplorerInteraction> _sequence;
    Rv::ScopedConnection _clickConnection;
};

}  // namespace Tenvar
