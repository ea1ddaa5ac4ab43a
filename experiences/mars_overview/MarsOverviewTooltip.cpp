/*
 * Fills a tooltip's text lines and shows or hides its root element. SetDescriptions looks up each
 * line's text and passes it to SetDescription, which also opens the panel if it is not shown yet.
 */
#include "experiences/mars_overview/MarsOverviewTooltip.h"

#include "engine/core/GameObject.h"
#include "ui/widgets/UIText.h"

namespace Tenvar {

void MarsOverviewTooltip::Show() {
    if (UIAnimatedElement* root = _rootUIIElement.Get()) root->Show(nullptr, false);
}

void MarsOverviewTooltip::Hide(Action completeCallback, bool skipAnimation) {
    // Without a root there is nothing to animate, so the callback runs at once and the caller is
    // not left waiting.
    if (UIAnimatedElement* root = _rootUIIElement.Get())
        root->Hide(std::move(completeCallback), skipAnimation);
    else if (completeCallback)
        completeCallback();
}

bool MarsOverviewTooltip::IsShown() const noexcept {
    const UIAnimatedElement* root = _rootUIIElement.Get();
    return root && root->IsVisible();
}

void MarsOverviewTooltip::SetDescriptions() {
    for (const DescriptionText& d : _descriptionTexts) SetDescription(d.text.Get(), MarsOverviewDescription(d.id));
    for (const TitleText& t : _titleTexts) SetDescription(t.text.Get(), MarsOverviewTitle(EnumName(t.spotType)));
}

void MarsOverviewTooltip::SetDescription(UIText* text, const std::string& description) {
    if (text) {
        // An empty text switches the line's object off and leaves its old string in place.
        text->GetGameObject().SetActive(!description.empty());
        if (!description.empty()) text->SetText(description);
    }
    if (!IsShown()) Show();
}

}  // namespace Tenvar
