#pragma once
// The radial progress of the turn in the ring: a filled image turned so that the fill starts at
// the point of entry, more opaque as it fills.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"

namespace Rv {
class Image;
class RectTransform;
}  // namespace Rv

namespace Tenvar {

class VictoryAreaIndicator final : public Rv::Component {
public:
    // Scene data.
    /// A filled image with a radial fill method.
    Rv::Ref<Rv::Image> _image;
    /// Turned so the fill starts at the entry point; this object's when unset.
    Rv::Ref<Rv::RectTransform> _rectTransform;
    /// Alpha over the fill amount 0..1.
    Rv::AnimationCurve _alphaProfile = Rv::AnimationCurve::Linear(0.0f, 0.3f, 1.0f, 1.0f);
    /// Base colour; its alpha is replaced by the profile's.
    Rv::Color _color{0.3f, 0.87f, 0.51f, 1.0f};

    /// Fill 0 and alpha 0.
    void IndicatorReset();
    /// Degrees, written into the local z rotation (x and y kept).
    void SetRotation(float angle);
    void SetDirection(bool clockwise);
    /// Fill amount 0..1, with the alpha the profile gives it.
    void SetValue(float value);
    /// Activate and deactivate the image's object.
    void Show();
    void Hide();

    [[nodiscard]] float Alpha() const noexcept { return _alpha; }
    [[nodiscard]] bool IsShown() const;

protected:
    void Awake() override;

private:
    [[nodiscard]] Rv::GameObject& ImageObject() const;
    void ApplyColor();

    float _alpha = 0.0f;
};

}  // namespace Tenvar
