/*
 * Fills the card's two texts and then places their common rectangle, whose height is known only
 * once the new texts are laid out.
 */
#include "timeline/quiz/QuizSummaryScreen.h"

#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "ui/controllers/CommonUI.h"
#include "ui/widgets/UIText.h"

namespace {

// The screen in UI reference units: the common UI's canvas, else the canvas this card is on.
float ScaledScreenHeight(UIElement& element) {
    if (const CommonUI* common = CommonUI::Instance()) return common->ScreenSizeDelta().y;
    if (Rv::RectTransform* canvas = element.ParentCanvasRect()) return canvas->GetRect().height;
    return 0.0f;
}

}  // namespace

void QuizSummaryScreen::Show(const std::string& textMain, const std::string& textSub, Action completeCallback,
                             bool skipAnimation) {
    UIAnimatedElement::Show(std::move(completeCallback), skipAnimation);
    if (_textMain) _textMain->SetText(textMain);
    if (_textSub) _textSub->SetText(textSub);
    PlaceTexts();
}

void QuizSummaryScreen::PlaceTexts() {
    Rv::RectTransform* pivot = _textsPivot.Get();
    if (!pivot) return;
    // The texts have just changed, so the layout is rebuilt now; the height read next could
    // otherwise be the old one.
    Rv::LayoutRebuilder::ForceRebuildLayoutImmediate(*pivot);
    const float h = pivot->GetRect().height;
    const float y = ScaledScreenHeight(*this) * 0.5f;
    // On a 1920 high screen with a lowest position of 100, texts 400 high give 960 - 200 = 760,
    // while texts 1800 high fall back to 100.
    const float newY = y > h * 0.5f + _minPosition ? y - h * 0.5f : _minPosition;
    pivot->SetAnchoredPosition({pivot->AnchoredPosition().x, newY});
}
