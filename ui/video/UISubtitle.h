#pragma once
// The subtitle panel: one line (or two, split by a line break) over the video.
#include <string>

#include "engine/core/Object.h"
#include "ui/views/UIAnimatedElement.h"

namespace Rv {
class Text;
}

class UISubtitle : public UIAnimatedElement {
public:
    Rv::Ref<Rv::Text> _text;  ///< scene data

    using UIAnimatedElement::Hide;
    using UIAnimatedElement::Show;
    /// Shows the panel in front of its siblings with `text`.
    void Show(std::string text, Action completeCallback, bool skipAnimation);
    void SetText(std::string text);
};
