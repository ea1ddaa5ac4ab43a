#pragma once
// The watermark of photos and videos in two layouts: the landscape one on a screen wider than
// high, else the portrait one.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace Rv {
class CanvasScaler;
}

class WatermarkRatio final : public Rv::Component {
public:
    // Scene data.
    Rv::Ref<Rv::CanvasScaler> _scaler;
    Rv::Ref<Rv::GameObject> _portraitWatermark;
    Rv::Ref<Rv::GameObject> _landscapeWatermark;

    /// Shows the layout that suits the screen (both hidden without a scaler).
    void Apply();

protected:
    void OnEnable() override { Apply(); }
};
