/*
 * Assembles the objects of one model tag and wires them to a PortalTagUIElement on the tag's root.
 * AddPortalTag builds the tooltip with its two texts, then the marker with its button, and adds
 * the tag component after them because it takes references to the finished parts. The button is
 * subscribed last, once there is a tag to toggle. From then on the tag component moves the root,
 * and the marker and tooltip follow as its children.
 */
#include "ui/widgets/PortalTagBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/animators/AlphaUIElementAnimator.h"
#include "ui/views/UIAnimatedElement.h"
#include "ui/widgets/HudWidgets.h"
#include "ui/widgets/PortalTagUIElement.h"
#include "ui/widgets/UIButton.h"
#include "ui/widgets/UIText.h"
#include "ui/widgets/UiPalette.h"
#include "ui/widgets/WidgetFactory.h"

namespace Tenvar::Widgets {
namespace {

namespace Palette = Redvale::Palette;

Rv::Sprite RingSprite() { return {"Ring", {256.0f, 256.0f}, "Textures/MarsExplorer/Ring", {}}; }

constexpr float kMarkerSize = 110.0f;
constexpr float kTooltipWidth = 760.0f;
// Centred in the 760 wide tooltip, the texts keep (760 - 690) / 2 = 35 free on each side.
constexpr float kTextWidth = 690.0f;
// The heading's band at the top of the background; the description starts below it.
constexpr float kHeaderTop = 30.0f;
constexpr float kHeaderHeight = 100.0f;
// The heading ends at 30 + 100 = 130, which leaves a gap of 20 before the description.
constexpr float kDescriptionTop = 150.0f;

void Image(Rv::GameObject& go, const Rv::Sprite& sprite, const Rv::Color& color, bool raycast) {
    go.AddComponent<Rv::Image>([&](Rv::Image& i) {
        i.sprite = sprite;
        // A sprite with a border is drawn sliced, so its corners keep their shape when the
        // rectangle is resized; without a border there is nothing to slice.
        i.type = sprite.border == glm::vec4(0.0f) ? Rv::Image::Type::Simple : Rv::Image::Type::Sliced;
        i.color = color;
        i.raycastTarget = raycast;
    });
}

/// A text anchored to the top of its parent, `top` below it.
UIText& TopText(const std::string& name, Rv::GameObject& parent, float top, float height, const TextStyle& style) {
    UIText& text = MakeText(name, parent, style);
    Rv::RectTransform& rt = Rv::RectTransform::Of(text.GetGameObject());
    // Anchors and pivot all sit at the top centre, so the text keeps its distance from the top
    // edge when the parent's height changes.
    rt.SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    rt.SetPivot({0.5f, 1.0f});
    rt.SetSizeDelta({kTextWidth, height});
    // Y points up, so a distance below the top edge is negative: a top of 30 becomes -30.
    rt.SetAnchoredPosition({0.0f, -top});
    return text;
}

}  // namespace

PortalTagUIElement& AddPortalTag(Rv::GameObject& parent, const PortalTagDef& def) {
    Rv::GameObject& go = Rect(def.name, parent, {kMarkerSize, kMarkerSize}, {0.0f, 0.0f});

    // The tooltip stands above the marker, its background growing upwards with the description.
    Rv::GameObject& tooltipObject = Rect(def.name + PortalTagNames::Tooltip, go, {kTooltipWidth, 400.0f},
                                         {0.0f, kMarkerSize * 0.5f + 20.0f});
    Rv::RectTransform& background = Rv::RectTransform::Of(tooltipObject);
    // With the pivot on the bottom edge, the offset of 110 * 0.5 + 20 = 75 runs from the marker's
    // centre to that edge, 20 clear of the marker. KeepTooltipOnScreen may later flip the pivot
    // and the sign of this offset but keeps its size.
    background.SetPivot({0.5f, 0.0f});
    Image(tooltipObject, RoundedSprite(), Rv::Color{Palette::kPanel.r, Palette::kPanel.g, Palette::kPanel.b, 0.92f}, true);
    tooltipObject.AddComponent<AlphaUIElementAnimator>([](AlphaUIElementAnimator& a) { a._disableInput = false; });
    auto* tooltip = tooltipObject.AddComponent<UIAnimatedElement>();
    UIText& header = TopText(def.name + PortalTagNames::Header, tooltipObject, kHeaderTop, kHeaderHeight,
                             {46.0f, Palette::kAccent, Rv::TextAnchor::MiddleCenter, Rv::FontStyle::Bold});
    if (auto* t = header.textComp.Get()) t->bestFit = true;
    // The 900 is not what sizes the background. FitBackground takes the text's preferred height
    // plus 250, of which 150 lies above the description and 100 below: a text 300 high gives a
    // background of 550.
    UIText& description = TopText(def.name + PortalTagNames::Description, tooltipObject, kDescriptionTop, 900.0f,
                                  {36.0f, Palette::kText, Rv::TextAnchor::UpperLeft, Rv::FontStyle::Normal});
    // Text taller than its rectangle is still drawn in full instead of being cut off.
    if (auto* t = description.textComp.Get()) t->verticalOverflow = Rv::VerticalWrapMode::Overflow;

    // The marker: a bright disc in a ring, the tag's button.
    Rv::GameObject& marker = Rect(def.name + PortalTagNames::Marker, go, {kMarkerSize, kMarkerSize}, {0.0f, 0.0f});
    Image(marker, RingSprite(), Palette::kAccent, true);
    Rv::GameObject& dot = Rect(def.name + "Dot", marker, {kMarkerSize * 0.45f, kMarkerSize * 0.45f}, {0.0f, 0.0f});
    // The dot takes no raycasts, so a press on the middle of the marker reaches the ring image on
    // the button's own object.
    Image(dot, DiscSprite(), Palette::kText, false);
    auto* button = marker.AddComponent<UIButton>();

    auto* tag = go.AddComponent<PortalTagUIElement>([&](PortalTagUIElement& t) {
        t._camera = Rv::Ref<Rv::Camera>(def.camera);
        // SetTransform tries to place the tag at once, but the canvas and the snapped rectangle
        // are still unset here, so it returns early. OnEnable or LateUpdate does the first real
        // placement.
        t.SetTransform(def.tracked);
        t._canvasRect = Rv::Ref<Rv::RectTransform>(def.canvasRect);
        // The tag moves its own root, which carries the marker and the tooltip together.
        t._snappedUI = Rv::Ref<Rv::RectTransform>(&Rv::RectTransform::Of(go));
        t._tooltip = Rv::Ref<UIAnimatedElement>(tooltip);
        t._headerText = Rv::Ref<UIText>(&header);
        t._description = Rv::Ref<UIText>(&description);
        t._backgroundRectTransform = Rv::Ref<Rv::RectTransform>(&background);
    });
    // The handler keeps a reference that it tests on each press, so it does not rely on the tag
    // still existing.
    const Rv::Ref<PortalTagUIElement> self(tag);
    button->onButtonPressed.Subscribe(
        [self] {
            if (PortalTagUIElement* t = self.Get()) t->ToggleTooltip();
        },
        *tag);
    return *tag;
}

}  // namespace Tenvar::Widgets
