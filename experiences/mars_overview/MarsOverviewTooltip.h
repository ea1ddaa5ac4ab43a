#pragma once
// A hotspot's panel of localized texts: title lines named by a spot type, description lines by
// a description id. A line whose text is empty is hidden; the panel shows once a text is set.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "experiences/mars_overview/MarsOverviewTypes.h"
#include "ui/views/UIAnimatedElement.h"

class UIText;

namespace Tenvar {

class MarsOverviewTooltip : public Rv::Component {
public:
    using Action = UIAnimatedElement::Action;

    struct DescriptionText {
        Rv::Ref<UIText> text;
        int id = 0;
    };
    struct TitleText {
        Rv::Ref<UIText> text;
        MarsOverviewSpotType spotType = MarsOverviewSpotType::NONE;
    };

    // Scene data.
    Rv::Ref<UIAnimatedElement> _rootUIIElement;
    std::vector<DescriptionText> _descriptionTexts;
    std::vector<TitleText> _titleTexts;

    void Show();
    void Hide(Action completeCallback, bool skipAnimation);
    void SetDescriptions();
    void SetDescription(UIText* text, const std::string& description);
    [[nodiscard]] bool IsShown() const noexcept;
};

}  // namespace Tenvar
