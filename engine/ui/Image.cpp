/*
 * Works out where an image is drawn and which part of its sprite is shown. DrawRect shrinks the
 * rectangle to the sprite's proportions, while DrawUv keeps the rectangle and narrows the texture
 * area; each has its own switch and falls back to the full area when a size isn't positive.
 */
#include "engine/ui/Image.h"

#include <cmath>

#include "engine/math/Math.h"
#include "engine/ui/RectTransform.h"

namespace Rv {

// NaN is replaced first, so the stored amount is in 0 to 1.
void Image::SetFillAmount(float amount) noexcept { _fillAmount = std::isnan(amount) ? 0.0f : Clamp01(amount); }

void Image::SetNativeSize() {
    if (!sprite) return;
    RectTransform& rt = GetRectTransform();
    // Joining the anchors makes the size delta equal the size, so the next call sets the sprite's
    // size exactly.
    rt.SetAnchorMax(rt.AnchorMin());
    rt.SetSizeDelta(sprite->size);
}

Rect Image::DrawRect() const {
    const Rect r = GetRectTransform().GetRect();
    const bool fits = type == Type::Simple || type == Type::Filled;
    if (!preserveAspect || !fits || !sprite || sprite->size.x <= 0.0f || sprite->size.y <= 0.0f || r.width <= 0.0f ||
        r.height <= 0.0f)
        return r;
    const float spriteAspect = sprite->size.x / sprite->size.y;
    const float rectAspect = r.width / r.height;
    Rect out = r;
    // A wider sprite keeps the full width and is centred vertically: 200 by 100 in a 100 by 100
    // rectangle gives height 50, moved by 25.
    if (spriteAspect > rectAspect) {
        out.height = r.width / spriteAspect;
        out.y = r.y + (r.height - out.height) * 0.5f;
    } else {
        out.width = r.height * spriteAspect;
        out.x = r.x + (r.width - out.width) * 0.5f;
    }
    return out;
}

Rect Image::DrawUv() const {
    const Rect r = GetRectTransform().GetRect();
    Rect uv{0.0f, 0.0f, 1.0f, 1.0f};
    if (!cropToFill || type != Type::Simple || !sprite || sprite->size.x <= 0.0f || sprite->size.y <= 0.0f ||
        r.width <= 0.0f || r.height <= 0.0f)
        return uv;
    const float spriteAspect = sprite->size.x / sprite->size.y;
    const float rectAspect = r.width / r.height;
    // A wider sprite loses its sides: aspect 2 in a square rectangle shows a width of 0.5 starting
    // at 0.25.
    if (spriteAspect > rectAspect) {
        uv.width = rectAspect / spriteAspect;
        uv.x = (1.0f - uv.width) * 0.5f;
    } else {
        uv.height = spriteAspect / rectAspect;
        uv.y = (1.0f - uv.height) * 0.5f;
    }
    return uv;
}

std::string_view EnumName(Image::Type t) noexcept {
    switch (t) {
        case Image::Type::Simple: return "Simple";
        case Image::Type::Sliced: return "Sliced";
        case Image::Type::Tiled: return "Tiled";
        case Image::Type::Filled: return "Filled";
    }
    // Reached only by values outside the enumerators.
    return "";
}

std::string_view EnumName(Image::FillMethod m) noexcept {
    switch (m) {
        case Image::FillMethod::Horizontal: return "Horizontal";
        case Image::FillMethod::Vertical: return "Vertical";
        case Image::FillMethod::Radial90: return "Radial90";
        case Image::FillMethod::Radial180: return "Radial180";
        case Image::FillMethod::Radial360: return "Radial360";
    }
    return "";
}

}  // namespace Rv
