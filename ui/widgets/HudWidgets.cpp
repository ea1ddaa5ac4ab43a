/*
 * Builds HUD pieces in code by creating child objects, giving them faces and attaching the
 * components that animate them. HudBar and HudHelpHand both draw through HudPanel and return the
 * component a caller goes on to drive. Components get their settings in the lambda passed to
 * AddComponent.
 */
#include "ui/widgets/HudWidgets.h"

#include "engine/core/GameObject.h"
#include "engine/math/AnimationCurve.h"
#include "engine/ui/RectTransform.h"
#include "ui/animators/PositionOffsetUiAnimation.h"
#include "ui/widgets/HelpHandUIElement.h"
#include "ui/widgets/UIProgressBar.h"
#include "ui/widgets/WidgetFactory.h"

namespace Tenvar::Widgets {

Rv::Sprite DiscSprite() { return {"Disc", {256.0f, 256.0f}, "Textures/Skyreach/Disc", {}}; }
Rv::Sprite RoundedSprite() { return {"Rounded", {64.0f, 64.0f}, "Textures/Skyreach/Rounded", {24.0f, 24.0f, 24.0f, 24.0f}}; }

Rv::Image& HudPanel(Rv::GameObject& go, const Rv::Color& color, const Rv::Sprite& sprite, bool raycast) {
    return *go.AddComponent<Rv::Image>([&](Rv::Image& i) {
        i.sprite = sprite;
        // A sprite without a border is drawn whole; one with a border is sliced, which keeps its
        // corners from stretching with the panel.
        i.type = sprite.border == glm::vec4(0.0f) ? Rv::Image::Type::Simple : Rv::Image::Type::Sliced;
        i.color = color;
        i.raycastTarget = raycast;
    });
}

UIProgressBar& HudBar(const std::string& name, Rv::GameObject& parent, glm::vec2 size, glm::vec2 position, const Rv::Color& track,
                      const Rv::Color& fill, float progress) {
    Rv::GameObject& trackObject = Rect(name, parent, size, position);
    HudPanel(trackObject, track);
    Rv::GameObject& fillObject = Stretched(name + "Fill", trackObject);
    Rv::RectTransform& rt = Rv::RectTransform::Of(fillObject);
    // With the pivot on the left edge, a change of width leaves that edge in place and moves the
    // right one.
    rt.SetPivot({0.0f, 0.5f});
    // Both x anchors are set to the track's middle below, so the left edge lies half a width back:
    // a 200-wide bar starts at -100 and its size delta of 200 spans the track.
    rt.SetAnchoredPosition({-size.x * 0.5f, 0.0f});
    rt.SetAnchorMin({0.5f, 0.0f});
    rt.SetAnchorMax({0.5f, 1.0f});
    rt.SetSizeDelta({size.x, 0.0f});
    Rv::Image& image = HudPanel(fillObject, fill);
    return *trackObject.AddComponent<UIProgressBar>([&](UIProgressBar& b) {
        // The bar component sits on the track object but is given the fill's rectangle and image.
        b.progressBar = &rt;
        b.progressBarImage = &image;
        b.currentProgress = progress;
    });
}

HelpHandUIElement& HudHelpHand(const std::string& name, Rv::GameObject& parent, glm::vec2 position, float size, float speed) {
    Rv::GameObject& go = Rect(name, parent, {size, size}, position);
    // The disc is a separate child so that the offset animation moves it while the hand object
    // stays at `position`.
    Rv::GameObject& disc = Rect(name + "Disc", go, {size, size}, {0.0f, 0.0f});
    HudPanel(disc, {1.0f, 1.0f, 1.0f, 0.7f}, DiscSprite());
    // Added before the hand component, so the animation is already below the hand when Initialize
    // searches for it.
    disc.AddComponent<TenvarVR::UI::PositionOffsetUiAnimation>([&](TenvarVR::UI::PositionOffsetUiAnimation& a) {
        a._rectTransform = &Rv::RectTransform::Of(disc);
        a._curve = Rv::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    });
    return *go.AddComponent<HelpHandUIElement>([speed](HelpHandUIElement& h) { h._animationSpeed = speed; });
}

}  // namespace Tenvar::Widgets
