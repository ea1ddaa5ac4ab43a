#pragma once
// The effects panel: it slides away and back on its button, and fades its background and
// foreground colours along with the slide.
#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "ui/widgets/CollapsiblePanel.h"

namespace Rv {
class Image;
}

class FaceFilterCollapsiblePanel : public Tenvar::UI::CollapsiblePanel {
public:
    // Scene data.
    Rv::AnimationCurve _colorChangeProfile = Rv::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    Rv::Ref<Rv::Image> _bgImg;
    Rv::Ref<Rv::Image> _fgImg;
    Rv::Color _bgHideColor{0.0f, 0.0f, 0.0f, 0.0f};
    Rv::Color _bgShowColor{0.0f, 0.0f, 0.0f, 0.6f};
    Rv::Color _fgHideColor{1.0f, 1.0f, 1.0f, 0.6f};
    Rv::Color _fgShowColor{1.0f, 1.0f, 1.0f, 1.0f};

    /// The panel's button: shows a collapsed panel, hides a shown one.
    void OnClick();

protected:
    void Awake() override;

private:
    void SetColors(const Rv::Color& bg, const Rv::Color& fg);
    static Rv::Routine ColorRoutine(Rv::Ref<FaceFilterCollapsiblePanel> self, bool collapse);
};
