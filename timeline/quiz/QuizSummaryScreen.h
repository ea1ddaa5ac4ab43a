#pragma once
// The card over a quiz page after a right answer (and when a video was unlocked): a main and a
// sub text, held at the middle of the screen but never below a lowest position.
#include <string>

#include "engine/core/Object.h"
#include "ui/views/UIAnimatedElement.h"

namespace Rv {
class RectTransform;
}
class UIText;

class QuizSummaryScreen : public UIAnimatedElement {
public:
    using UIAnimatedElement::Show;

    // Scene data.
    Rv::Ref<Rv::RectTransform> _textsPivot;  ///< the rectangle holding both texts
    float _minPosition = 0.0f;               ///< lowest vertical position of the pivot
    Rv::Ref<UIText> _textMain;
    Rv::Ref<UIText> _textSub;

    void Show(const std::string& textMain, const std::string& textSub, Action completeCallback,
              bool skipAnimation);

private:
    void PlaceTexts();
};
