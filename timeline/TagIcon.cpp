#include "timeline/TagIcon.h"

#include "core/app/AppManager.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "services/localization/Localized.h"
#include "services/localization/ZarodoRirodozozevoDaduvur.h"
#include "ui/widgets/UIText.h"

void TagIcon::Show(Tenvar::TagFilter filter) {
    UIElement::Show();
    SetText(filter);
}

void TagIcon::SetText(Tenvar::TagFilter filter) {
    thread_local std::string text;  // kept: a chip shown again allocates nothing
    if (const auto* loc = Tenvar::Engine::AppManager::Localization())
        loc->GetInto(Tenvar::EnumName(filter), true, text);
    else
        text.assign(Tenvar::EnumName(filter));
    if (!_text) return;
    _text->SetText(text);
    // The size relay: the chip follows its text's width at once.
    if (_text->textComp) {
        const float width = _text->textComp->GetPreferredValues(-1.0f).x;
        rectTransform().SetSizeWithCurrentAnchors(Rv::RectTransform::Axis::Horizontal, width + 40.0f);
    }
}
