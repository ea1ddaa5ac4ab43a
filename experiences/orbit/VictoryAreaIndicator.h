#pragma once
// The radial progress of the turn in the ring, starting at the point of entry. It keeps the fill
// itself and hands it to an image through `IRadialFill`, so any image kind can draw it.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"

namespace Tenvar {

/// What the indicator drives on its image: a radial fill amount, its direction and a tint.
class IRadialFill {
public:
    virtual ~IRadialFill() = default;
    virtual void SetFillAmount(float amount) = 0;
    virtual void SetFillClockwise(bool clockwise) = 0;
    virtual void SetColor(const Rv::Color& color) = 0;

protected:
    IRadialFill() = default;
    IRadialFill(const IRadialFill&) = default;
    IRadialFill& operator=(const IRadialFill&) = default;
};

class VictoryAreaIndicator final : public Rv::Component {
public:
    // Scene data.
    /// The image drawing the fill (optional: the values are kept here either way).
    Rv::Ref<IRadialFill> _image;
    /// The object shown and hidden with the indicator; this object when unset.
    Rv::Ref<Rv::GameObject> _imageObject;
    /// Turned so the fill starts at the entry point; this object's transform when unset.
    Rv::Ref<Rv::GameObject> _rectTransform;
    /// Alpha over the fill amount 0..1.
    Rv::AnimationCurve _alphaProfile = Rv::AnimationCurve::Linear(0.0f, 0.3f, 1.0f, 1.0f);
    /// Base colour; its alpha is replaced by the profile's.
    Rv::Color _color{0.3f, 0.87f, 0.51f, 1.0f};

    /// Fill 0 and alpha 0.
    void IndicatorReset();
    /// Degrees, written into the local z rotation (x and y kept).
    void SetRotation(float angle);
    void SetDirection(bool clockwise);
    /// Fill amount 0..1 (clamped), with the alpha the profile gives it.
    void SetValue(float value);
    void Show();
    void Hide();

    [[nodiscard]] float FillAmount() const noexcept { return _fillAmount; }
    [[nodiscard]] bool FillClockwise() const noexcept { return _fillClockwise; }
    [[nodiscard]] Rv::Color CurrentColor() const noexcept { return {_color.r, _color.g, _color.b, _alpha}; }
    [[nodiscard]] bool IsShown() const;

protected:
    void Awake() override;

private:
    [[nodiscard]] Rv::GameObject& ImageObject() const;
    void Publish();

    float _fillAmount = 0.0f;
    float _alpha = 0.0f;
    bool _fillClockwise = true;
};

}  // namespace Tenvar
