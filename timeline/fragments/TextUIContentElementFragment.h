#pragma once
#include <string>

#include "timeline/fragments/UIContentElementFragment.h"

class UIText;

/// A block of rich text whose layout height follows the text.
class TextUIContentElementFragment : public UIContentElementFragment {
public:
    using UIContentElementFragment::Hide;
    using UIContentElementFragment::Show;

    Rv::Ref<UIText> _text;  ///< scene data

    void Show(UICMSElement* parent, const std::string& text);
    void Hide(Action completeCallback, bool skipAnimation) override;
    [[nodiscard]] std::string Text() const;

protected:
    void Update() override;

private:
    void FitHeight();

    bool _following = false;
    float _lastWidth = -1.0f;
    std::string _lastText;
};
