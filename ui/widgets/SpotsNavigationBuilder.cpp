/*
 * Builds two hidden parts of a hotspot screen: a bar with three buttons and a help hand, and a
 * panel with a title, a column of toggles and a close button. Each builder opens a BuildScope,
 * creates the children, adds the component that receives references to them and finally
 * deactivates the object. Nothing here reacts to presses: the list panel, for one, subscribes to
 * its buttons in its own Initialize. Sizes are in canvas units, with positions measured from the
 * parent's centre.
 */
#include "ui/widgets/SpotsNavigationBuilder.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/math/AnimationCurve.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "services/localization/LocalizationLabelType.h"
#include "ui/animators/PositionOffsetUiAnimation.h"
#include "ui/widgets/HelpHandUIElement.h"
#include "ui/widgets/HudWidgets.h"
#include "ui/widgets/SpotsListPanel.h"
#include "ui/widgets/UISpotsNavigation.h"
#include "ui/widgets/UIText.h"
#include "ui/widgets/UIToggleButton.h"
#include "ui/widgets/UiPalette.h"
#include "ui/widgets/WidgetFactory.h"

namespace Tenvar::Widgets {
namespace {

namespace Palette = Redvale::Palette;
using Names = SpotsNavigationNames;


// The alpha below 1 lets the scene show through the bar.
constexpr Rv::Color kBarColor{0.031f, 0.055f, 0.125f, 0.78f};
constexpr float kItemHeight = 96.0f;
constexpr float kItemGap = 10.0f;
// Bands kept free above and below the entries, for the title and the close button.
// MakeSpotsListPanel adds both to the list's height, so a change here moves the entries too.
constexpr float kHeaderHeight = 130.0f;
constexpr float kFooterHeight = 150.0f;

// Restyles the Image an object already has, or adds one if there is none, so it serves both bare
// rectangles and ready-made buttons.
void Round(Rv::GameObject& go, const Rv::Color& color, bool raycast) {
    Rv::Image* image = go.GetComponent<Rv::Image>();
    if (!image) image = go.AddComponent<Rv::Image>();
    image->sprite = RoundedSprite();
    image->type = Rv::Image::Type::Sliced;
    image->color = color;
    image->raycastTarget = raycast;
}

// A non-empty key makes a localized button and `text` is then ignored; with an empty key `text` is
// shown as it is.
UIButton& BarButton(const char* name, Rv::GameObject& bar, float width, float x, const std::string& text,
                    const Rv::Color& face, const Rv::Color& textColor, const std::string& key = {}) {
    const bool localized = !key.empty();
    UIButton& b = localized ? LocalizedButton(name, bar, {width, 150.0f}, {x, 0.0f}, key)
                            : TextButton(name, bar, {width, 150.0f}, {x, 0.0f}, text);
    Round(b.GetGameObject(), face, true);
    if (auto* label = b.GetGameObject().GetComponentInChildren<Rv::Text>(true)) {
        // Localized words get the smaller size, while the bar's single "<" and ">" characters are
        // drawn large.
        label->fontSize = localized ? 44.0f : 80.0f;
        label->fontStyle = Rv::FontStyle::Bold;
        label->color = textColor;
    }
    return b;
}

// Two nested objects: the outer one holds the position and the HelpHandUIElement, while the
// animation is given the inner disc. The offset therefore plays around a fixed place.
HelpHandUIElement& Hand(Rv::GameObject& parent, glm::vec2 position) {
    Rv::GameObject& go = Rect(Names::HelpHand, parent, {110.0f, 110.0f}, position);
    Rv::GameObject& disc = Rect(std::string(Names::HelpHand) + "Disc", go, {110.0f, 110.0f}, {0.0f, 0.0f});
    disc.AddComponent<Rv::Image>([](Rv::Image& i) {
        i.sprite = DiscSprite();
        i.color = {1.0f, 1.0f, 1.0f, 0.7f};
        // The hand lies over the list button, so it must let touches through to it.
        i.raycastTarget = false;
    });
    disc.AddComponent<TenvarVR::UI::PositionOffsetUiAnimation>([&](TenvarVR::UI::PositionOffsetUiAnimation& a) {
        a._rectTransform = &Rv::RectTransform::Of(disc);
        // The curve runs from 0 to 1 over a time of 0 to 1, slow at both ends.
        a._curve = Rv::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    });
    return *go.AddComponent<HelpHandUIElement>([](HelpHandUIElement& h) { h._animationSpeed = 0.8f; });
}

}  // namespace

UISpotsNavigation& MakeSpotsNavigation(Rv::GameObject& root, float y) {
    Rv::Runtime::BuildScope scope;
    Rv::GameObject& bar = Rect(Names::Bar, root, {960.0f, 190.0f}, {0.0f, y});
    // The bar's background takes no touches, so those between the buttons reach what lies behind.
    Round(bar, kBarColor, false);
    // The bar spans -480 to 480. The buttons cover -460 to -260, -220 to 220 and 260 to 460, which
    // leaves 40 between neighbours and 20 at each end; a new width needs new positions to keep
    // this.
    UIButton& prev = BarButton(Names::Prev, bar, 200.0f, -360.0f, "<", Palette::kRaised, Palette::kText);
    UIButton& list = BarButton(Names::List, bar, 440.0f, 0.0f, "", Palette::kAccent, Palette::kOnAccent,
                               std::string(EnumName(LocalizationLabelType::HOTSPOTS)));
    UIButton& next = BarButton(Names::Next, bar, 200.0f, 360.0f, ">", Palette::kRaised, Palette::kText);
    // Over the list button's right end, where a thumb would press it.
    HelpHandUIElement& hand = Hand(bar, {190.0f, -50.0f});
    auto* nav = bar.AddComponent<UISpotsNavigation>([&](UISpotsNavigation& n) {
        n._prevButton = &prev;
        n._nextButton = &next;
        n._listButton = &list;
        n._helpHand = &hand;
    });
    bar.SetActive(false);
    return *nav;
}

// Builds one entry in layers, with later children drawn over earlier ones: the face on the item
// itself, then the highlight, then the label. Creating the label before the highlight would hide
// the text of a selected entry.
UIToggleButton& MakeChoiceToggle(const std::string& name, Rv::GameObject& parent, glm::vec2 size, glm::vec2 position,
                                 float fontSize) {
    Rv::GameObject& item = Rect(name, parent, size, position);
    Round(item, Palette::kRaised, true);
    auto* face = item.AddComponent<UIImage>();
    // The selected entry wears the accent behind its label.
    Rv::GameObject& selected = Stretched(name + "Selected", item);
    Round(selected, Palette::kAccent, false);
    auto* selectedGraphic = selected.AddComponent<UIImage>();
    // An entry starts out unselected, with its highlight switched off.
    selected.SetActive(false);
    Rv::GameObject& label = Stretched(name + "Label", item);
    // On a stretched rectangle the size is relative to the parent, so this insets the label by 20
    // at each side and 4 above and below: an 860 x 96 entry gets an 820 x 88 label.
    Rv::RectTransform::Of(label).SetSizeDelta({-40.0f, -8.0f});
    label.AddComponent<Rv::Text>([fontSize](Rv::Text& t) {
        t.fontSize = fontSize;
        t.color = Palette::kText;
        t.alignment = Rv::TextAnchor::MiddleCenter;
        t.bestFit = true;
        // Touches pass through the label to the item's face, which does take raycasts.
        t.raycastTarget = false;
    });
    auto* text = label.AddComponent<UIText>();
    return *item.AddComponent<UIToggleButton>([&](UIToggleButton& b) {
        b._imageComp = face;
        b._textComp = text;
        b._selectedGraphic = selectedGraphic;
        b._allowDeselect = false;
    });
}

SpotsListPanel& MakeSpotsListPanel(Rv::GameObject& root, int maxItems) {
    Rv::Runtime::BuildScope scope;
    // Zero or a negative number still builds one entry, which also keeps the list's height
    // positive.
    const int count = std::max(1, maxItems);
    // There is no gap after the last entry, so one is taken off: three entries need 3 * 106 - 10 =
    // 308, and the panel becomes 130 + 308 + 150 = 588 high.
    const float listHeight = static_cast<float>(count) * (kItemHeight + kItemGap) - kItemGap;
    const float height = kHeaderHeight + listHeight + kFooterHeight;
    Rv::GameObject& panel = Rect(Names::ListPanel, root, {940.0f, height}, {0.0f, 20.0f});
    Round(panel, Palette::kPanel, true);  // takes the touches meant for the scene behind

    // The title covers 20 to 120 below the panel's top edge, inside the header band of 130.
    Rv::GameObject& title = Rect(Names::ListTitle, panel, {860.0f, 100.0f}, {0.0f, height * 0.5f - 70.0f});
    title.AddComponent<Rv::Text>([](Rv::Text& t) {
        t.fontSize = 52.0f;
        t.fontStyle = Rv::FontStyle::Bold;
        t.color = Palette::kText;
        t.alignment = Rv::TextAnchor::MiddleCenter;
        t.bestFit = true;
        t.raycastTarget = false;
    });
    Localize(title, std::string(EnumName(LocalizationLabelType::HOTSPOTS)), true);

    std::vector<Rv::Ref<UIToggleButton>> items;
    // The centre of the first entry. In a panel 588 high this is 294 - 130 - 48 = 116, and the
    // next two follow at 10 and -96. The last one ends at -144, exactly 150 above the bottom edge
    // at -294, which is the footer band.
    const float top = height * 0.5f - kHeaderHeight - kItemHeight * 0.5f;
    for (int i = 0; i < count; ++i) {
        const std::string name = std::string(Names::ListItemPrefix) + std::to_string(i);
        const float itemY = top - static_cast<float>(i) * (kItemHeight + kItemGap);
        // Entries are added from top to bottom, and SpotsListPanel uses this order as the index it
        // reports.
        items.emplace_back(&MakeChoiceToggle(name, panel, {860.0f, kItemHeight}, {0.0f, itemY}));
    }

    // The button is 110 high with its centre 80 above the bottom edge, so it covers 25 to 135 of
    // the 150 high footer.
    UIButton& close = LocalizedButton(Names::ListClose, panel, {420.0f, 110.0f}, {0.0f, -height * 0.5f + 80.0f},
                                      std::string(EnumName(LocalizationLabelType::BACK)));
    Round(close.GetGameObject(), Palette::kRaised, true);
    auto* list = panel.AddComponent<SpotsListPanel>([&](SpotsListPanel& p) {
        p._buttons = items;
        p._closeButton = &close;
    });
    panel.SetActive(false);
    return *list;
}

}  // namespace Tenvar::Widgets
