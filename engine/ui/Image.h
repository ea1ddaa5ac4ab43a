#pragma once
// A sprite drawn into the rectangle: whole, nine-sliced, tiled or partly filled.
#include <optional>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/math/Rect.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutInputs.h"
#include "engine/ui/LayoutInterfaces.h"

namespace Rv {

/// A picture by name: its size in pixels and the texture it comes from.
struct Sprite {
    std::string name;
    glm::vec2 size{0.0f};
    std::string texturePath;
    glm::vec4 border{0.0f};  ///< nine-slice insets: left, bottom, right, top (pixels)
};

class Image : public Graphic, public ILayoutElement, private LayoutInputs {
public:
    Image() : LayoutInputs(static_cast<Component&>(*this)) {}

    enum class Type { Simple, Sliced, Tiled, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
    /// `fillOrigin` values per method: Horizontal Left 0 / Right 1; Vertical Bottom 0 / Top 1;
    /// radial: Bottom 0, Right 1, Top 2, Left 3 (Radial90 counts corners from bottom-left).

    std::optional<Sprite> sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool fillCenter = true;
    bool preserveAspect = false;
    /// A simple image covers its whole rectangle with the sprite at its own aspect, the sprite's
    /// overflowing sides cut off evenly (a picture that fills a header of any shape).
    bool cropToFill = false;

    [[nodiscard]] float FillAmount() const noexcept { return _fillAmount; }
    /// Clamped to 0..1 (a non-number counts as 0).
    void SetFillAmount(float amount) noexcept;
    /// Sizes the rectangle to the sprite's pixel size.
    void SetNativeSize();
    /// The part of the rectangle the sprite covers: all of it, or the centred fit with
    /// `preserveAspect` on a simple or filled image.
    [[nodiscard]] Rect DrawRect() const;
    /// The part of the sprite drawn, in texture coordinates (0..1): all of it, or the centred part
    /// that `cropToFill` keeps.
    [[nodiscard]] Rect DrawUv() const;

    [[nodiscard]] float MinWidth() const override { return 0.0f; }
    [[nodiscard]] float PreferredWidth() const override { return sprite ? sprite->size.x : 0.0f; }
    [[nodiscard]] float MinHeight() const override { return 0.0f; }
    [[nodiscard]] float PreferredHeight() const override { return sprite ? sprite->size.y : 0.0f; }

private:
    [[nodiscard]] uint64_t LayoutInputsDigest() const override {
        return LayoutDigest().Add(IsActiveAndEnabled()).Add(PreferredWidth()).Add(PreferredHeight()).Value();
    }

    float _fillAmount = 1.0f;
};

std::string_view EnumName(Image::Type t) noexcept;
std::string_view EnumName(Image::FillMethod m) noexcept;

}  // namespace Rv
