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
    const std::string text = Tenvar::Localized(Tenvar::EnumName(filter), true);
    if (!_text) return;
    _text->SetText(text);
    // The size relay: the chip follows its text's width at once.
    if (_text->textComp) {
        const float width = _text->textComp->GetPreferredValues(-1.0f).x;
        rectTransform().SetSizeWithCurrentAnchors(Rv::RectTransform::Axis::Horizontal, width + 40.0f);
    }
}
