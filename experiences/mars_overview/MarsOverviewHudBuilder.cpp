/*
 * Builds the heads-up view in code under one root and ties it to the stage.
 * AddMarsOverviewGameplayView makes a tooltip for each hotspot and hands it to that spot, then the
 * shared site and moon panels with their buttons, then the bar and the list, and last the view
 * that refers to those two. Sites and moons are joined by index: tooltip, button and table entry i
 * mean the same choice, so their orders must stay equal. Spots and listeners have to be in the
 * world before the call, as an absent one is skipped.
 */
#include "experiences/mars_overview/MarsOverviewHudBuilder.h"

#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "experiences/mars_overview/ARMarsOverviewLevelController.h"
#include "experiences/mars_overview/MarsOverviewGameplayView.h"
#include "experiences/mars_overview/MarsOverviewListeners.h"
#include "experiences/mars_overview/MarsOverviewSpots.h"
#include "experiences/mars_overview/MarsOverviewTooltip.h"
#include "experiences/mars_overview/MarsOverviewWorld.h"
#include "experiences/mars_overview/PlanetController.h"
#include "experiences/mars_overview/TransformAnimator.h"
#include "ui/animators/AlphaUIElementAnimator.h"
#include "ui/widgets/SpotsListPanel.h"
#include "ui/widgets/SpotsNavigationBuilder.h"
#include "ui/widgets/UIButton.h"
#include "ui/widgets/UISpotsNavigation.h"
#include "ui/widgets/UIText.h"
#include "ui/widgets/UiPalette.h"
#include "ui/widgets/WidgetFactory.h"

namespace Tenvar {
namespace {

namespace Palette = Redvale::Palette;
using Names = MarsOverviewHudNames;
using Widgets::Rect;

// Sliced drawing keeps the border of 24 on each side unstretched and lets the 16 left in the
// middle of the 64 grow, so one sprite suits panels and buttons of different sizes.
Rv::Sprite RoundedSprite() { return {"Rounded", {64.0f, 64.0f}, "Textures/Skyreach/Rounded", {24.0f, 24.0f, 24.0f, 24.0f}}; }
Rv::Sprite DiscSprite() { return {"Disc", {256.0f, 256.0f}, "Textures/Skyreach/Disc", {}}; }
Rv::Sprite RingSprite() { return {"Ring", {256.0f, 256.0f}, "Textures/MarsExplorer/Ring", {}}; }

constexpr Rv::Color kPanelColor{0.031f, 0.055f, 0.125f, 0.8f};
constexpr float kPanelWidth = 1000.0f;
constexpr float kTitleHeight = 96.0f;
constexpr float kPadding = 28.0f;
// The site and moon panels sit under the hotspot's title, their buttons low, clear of the planet
// and above the navigation bar.
constexpr float kChoicePanelY = 385.0f;
// Measured from the centre of the root. Buttons placed inside a panel have to subtract the panel's
// own position first.
constexpr float kChoiceButtonsY = -230.0f;

void Panel(Rv::GameObject& go, const Rv::Color& color) {
    go.AddComponent<Rv::Image>([&](Rv::Image& i) {
        i.sprite = RoundedSprite();
        i.type = Rv::Image::Type::Sliced;
        i.color = color;
        // The backing is decoration and must not catch presses.
        i.raycastTarget = false;
    });
}

// `y` is the centre of the line in its parent, so callers that lay lines out from the top subtract
// half a slot.
UIText& Line(const std::string& name, Rv::GameObject& parent, glm::vec2 size, float y, float fontSize, bool bold,
             const Rv::Color& color, Rv::TextAnchor alignment) {
    return Widgets::FittedLine(name, parent, size, {0.0f, y},
                               {fontSize, color, alignment, bold ? Rv::FontStyle::Bold : Rv::FontStyle::Normal});
}

/// A fading panel centred at `y` with a title line (when `titleType` is not NONE) and one line
/// per description id, each `lineHeight` tall; built hidden.
MarsOverviewTooltip& Tooltip(const std::string& name, Rv::GameObject& root, float y, MarsOverviewSpotType titleType,
                             const std::vector<int>& ids, float lineHeight) {
    const bool titled = titleType != MarsOverviewSpotType::NONE;
    // The height has to match the walk down from `top` below. With a title and two lines of 140 it
    // is 56 + 96 + 280 = 432, so `top` starts at 188, the title is centred at 140, the lines at 22
    // and -118, and the last slot ends at -188, which leaves the 28 of padding at the bottom.
    const float height = 2.0f * kPadding + (titled ? kTitleHeight : 0.0f) + lineHeight * static_cast<float>(ids.size());
    Rv::GameObject& panel = Rect(name, root, {kPanelWidth, height}, {0.0f, y});
    Panel(panel, kPanelColor);
    panel.AddComponent<Rv::CanvasGroup>();
    panel.AddComponent<AlphaUIElementAnimator>();
    auto* element = panel.AddComponent<UIAnimatedElement>();
    std::vector<MarsOverviewTooltip::TitleText> titles;
    std::vector<MarsOverviewTooltip::DescriptionText> descriptions;
    float top = height * 0.5f - kPadding;
    if (titled) {
        UIText& t = Line(name + "Title", panel, {kPanelWidth - 2.0f * kPadding, kTitleHeight - 12.0f},
                         top - kTitleHeight * 0.5f, 50.0f, true, Palette::kAccent, Rv::TextAnchor::MiddleLeft);
        titles.push_back({&t, titleType});
        top -= kTitleHeight;
    }
    for (size_t i = 0; i < ids.size(); ++i) {
        // The box is 8 shorter than its slot, which keeps neighbouring lines apart.
        UIText& t = Line(name + "Line" + std::to_string(i), panel, {kPanelWidth - 2.0f * kPadding, lineHeight - 8.0f},
                         top - lineHeight * 0.5f, 38.0f, false, Palette::kText, Rv::TextAnchor::MiddleLeft);
        descriptions.push_back({&t, ids[i]});
        top -= lineHeight;
    }
    panel.SetActive(false);
    return *panel.AddComponent<MarsOverviewTooltip>([&](MarsOverviewTooltip& tip) {
        tip._rootUIIElement = element;
        tip._titleTexts = titles;
        tip._descriptionTexts = descriptions;
    });
}

/// A shared panel for several choices: one tooltip per choice on the same texts, its first line
/// bold (the name), the second the text.
std::vector<Rv::Ref<MarsOverviewTooltip>> ChoicePanel(const char* name, Rv::GameObject& root, float y,
                                                      const std::vector<std::array<int, 2>>& ids) {
    // The height does not depend on the ids, since the choices replace each other on the same two
    // texts. Slots of 80 for the name and 170 for the text plus 56 of padding give 306, so `top`
    // is 125, the name is centred at 85 and the text at -40.
    const float height = 2.0f * kPadding + 80.0f + 170.0f;
    Rv::GameObject& panel = Rect(name, root, {kPanelWidth, height}, {0.0f, y});
    Panel(panel, kPanelColor);
    panel.AddComponent<Rv::CanvasGroup>();
    panel.AddComponent<AlphaUIElementAnimator>();
    auto* element = panel.AddComponent<UIAnimatedElement>();
    const float top = height * 0.5f - kPadding;
    UIText& header = Line(std::string(name) + "Name", panel, {kPanelWidth - 2.0f * kPadding, 72.0f}, top - 40.0f, 46.0f,
                          true, Palette::kAccent, Rv::TextAnchor::MiddleLeft);
    UIText& body = Line(std::string(name) + "Text", panel, {kPanelWidth - 2.0f * kPadding, 162.0f}, top - 80.0f - 85.0f,
                        36.0f, false, Palette::kText, Rv::TextAnchor::UpperLeft);
    panel.SetActive(false);
    std::vector<Rv::Ref<MarsOverviewTooltip>> tips;
    // Tooltips of one panel live on children of their own, so each keeps its own ids.
    for (size_t i = 0; i < ids.size(); ++i) {
        Rv::GameObject& holder = Widgets::Child(std::string(name) + "Choice" + std::to_string(i), panel);
        // Each tip pairs the same two texts with its own name and description ids, so switching
        // the choice rewrites the panel in place and needs no second one.
        tips.emplace_back(holder.AddComponent<MarsOverviewTooltip>([&](MarsOverviewTooltip& tip) {
            tip._rootUIIElement = element;
            tip._descriptionTexts = {{&header, ids[i][0]}, {&body, ids[i][1]}};
        }));
    }
    return tips;
}

/// Rows of choice buttons, each with an icon disc (ringed when not chosen) and the localized text
/// of its key.
std::vector<Rv::Ref<UIButton>> ChoiceButtons(const char* prefix, Rv::GameObject& root, float y,
                                             const std::vector<std::string>& keys, bool hidden) {
    std::vector<Rv::Ref<UIButton>> buttons;
    const int count = static_cast<int>(keys.size());
    // At most three buttons share a row. Without keys this is 0, but the loop that divides by it
    // does not run then.
    const int perRow = count > 3 ? 3 : count;
    const float w = 320.0f, h = 110.0f, gap = 16.0f;
    for (int i = 0; i < count; ++i) {
        const int row = i / perRow, col = i % perRow;
        // Centres a full row on 0: three columns land at -336, 0 and 336, two at -168 and 168. A
        // part-filled last row keeps the columns of a full one, so with five keys the second row
        // has buttons at -336 and 0.
        const float x = (static_cast<float>(col) - static_cast<float>(perRow - 1) * 0.5f) * (w + gap);
        // Each further row sits 126 lower, the button height plus the gap.
        const float by = y - static_cast<float>(row) * (h + gap);
        Rv::GameObject& go = Rect(prefix + std::to_string(i), root, {w, h}, {x, by});
        go.AddComponent<Rv::Image>([](Rv::Image& im) {
            im.sprite = RoundedSprite();
            im.type = Rv::Image::Type::Sliced;
            im.color = Palette::kRaised;
        });
        auto* face = go.AddComponent<UIImage>();
        // The icon is centred at -112 and reaches from -140 to -84. The label below is 210 wide
        // around 34 and so starts at -71, clear of the icon; a change to one offset or width has
        // to respect the other.
        Rv::GameObject& icon = Rect(prefix + std::to_string(i) + "Icon", go, {56.0f, 56.0f}, {-w * 0.5f + 48.0f, 0.0f});
        icon.AddComponent<Rv::Image>([](Rv::Image& im) {
            // The ring is the look of a button that is not chosen. The landing-sites listener
            // swaps it later, while the moons listener leaves the icons alone.
            im.sprite = RingSprite();
            im.color = Palette::kAccent;
            // Icon and label both ignore raycasts, so a press on them lands on the button's own
            // image.
            im.raycastTarget = false;
        });
        auto* iconImage = icon.AddComponent<UIImage>();
        Rv::GameObject& label = Rect(prefix + std::to_string(i) + "Label", go, {w - 110.0f, h - 16.0f}, {34.0f, 0.0f});
        label.AddComponent<Rv::Text>([&](Rv::Text& t) {
            // The raw key is only the starting text; Localize below ties the label to the same
            // key.
            t.text = keys[static_cast<size_t>(i)];
            t.fontSize = 38.0f;
            t.fontStyle = Rv::FontStyle::Bold;
            t.color = Palette::kText;
            t.alignment = Rv::TextAnchor::MiddleLeft;
            t.bestFit = true;
            t.raycastTarget = false;
        });
        auto* text = label.AddComponent<UIText>();
        Widgets::Localize(label, keys[static_cast<size_t>(i)]);
        buttons.emplace_back(go.AddComponent<UIButton>([&](UIButton& b) {
            b._imageComp = face;
            b._iconComp = iconImage;
            b._textComp = text;
        }));
        go.SetActive(!hidden);
    }
    return buttons;
}

}  // namespace

MarsOverviewGameplayView& AddMarsOverviewGameplayView(Rv::GameObject& root, const MarsOverviewWorld& world) {
    // Stays open until the function returns, so it spans all the building below.
    Rv::Runtime::BuildScope scope;

    // One tooltip per hotspot across the top; the ones with many short lines are tighter.
    for (int i = 0; i < kMarsOverviewSpotCount; ++i) {
        const MarsOverviewSpotType type = MarsOverviewSpotTypeAt(i);
        const std::vector<int>& ids = MarsOverviewSpotDescriptions()[static_cast<size_t>(i)];
        // Four lines at 58 take 232, less than the 420 that three lines take at 140.
        const float lineHeight = ids.size() > 3 ? 58.0f : 140.0f;
        MarsOverviewTooltip& tip =
            Tooltip(std::string(Names::TooltipPrefix) + std::string(EnumName(type)), root, 0.0f, type, ids, lineHeight);
        // Anchored below the experience bar at the top of the screen, whatever its height.
        Rv::RectTransform& rt = Rv::RectTransform::Of(tip.GetGameObject());
        // Anchor and pivot both sit at the top centre, so the offset of -230 places the panel's
        // upper edge and a taller panel grows downwards only. This replaces the y of 0 given to
        // Tooltip.
        rt.SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
        rt.SetPivot({0.5f, 1.0f});
        rt.SetAnchoredPosition({0.0f, -230.0f});
        if (MarsOverviewSpot* spot = world.spot[static_cast<size_t>(i)].Get()) spot->_tooltips.emplace_back(&tip);
    }

    // The landing sites: a panel for the chosen site and a button per site.
    std::vector<std::array<int, 2>> siteIds;
    // Filled in step with siteIds, in the order of MarsLandingSites, since the index later picks
    // the tooltip, the button and the site alike.
    std::vector<std::string> siteKeys;
    for (const MarsLandingSite& s : MarsLandingSites()) {
        siteIds.push_back({s.nameId, s.descriptionId});
        // The button and the panel's header use the same name id; an id of 7 would give the key
        // MARS_OVERVIEW_HOTSPOT_DESC_7.
        siteKeys.push_back("MARS_OVERVIEW_HOTSPOT_DESC_" + std::to_string(s.nameId));
    }
    std::vector<Rv::Ref<MarsOverviewTooltip>> siteTips = ChoicePanel(Names::SitePanel, root, kChoicePanelY, siteIds);
    // These buttons are children of the root and not of the site panel, so they do not follow its
    // visibility. They start hidden, and the listener shows and hides them with its fades.
    std::vector<Rv::Ref<UIButton>> siteButtons = ChoiceButtons(Names::SiteButtonPrefix, root, kChoiceButtonsY, siteKeys, true);

    std::vector<std::array<int, 2>> moonIds;
    std::vector<std::string> moonKeys;
    for (const auto& m : kMarsMoonDescriptions) {
        // The first id is the moon's name, used for the button too, and the second its text.
        moonIds.push_back({m[0], m[1]});
        moonKeys.push_back("MARS_OVERVIEW_HOTSPOT_DESC_" + std::to_string(m[0]));
    }
    std::vector<Rv::Ref<MarsOverviewTooltip>> moonTips = ChoicePanel(Names::MoonPanel, root, kChoicePanelY, moonIds);
    // The moon buttons belong to the moon panel: they show with it.
    Rv::GameObject& moonPanel = moonTips.front()->_rootUIIElement->GetGameObject();
    // Positions here are relative to the panel: with the panel at 385, -230 - 385 = -615 puts the
    // first row at -230 on the root, level with the site buttons. Taking the panel from the first
    // tooltip requires at least one moon in the table.
    std::vector<Rv::Ref<UIButton>> moonButtons =
        ChoiceButtons(Names::MoonButtonPrefix, moonPanel, kChoiceButtonsY - Rv::RectTransform::Of(moonPanel).AnchoredPosition().y,
                      moonKeys, false);

    // Without this listener nothing is wired, and the site buttons stay hidden as built.
    if (MarsOverviewLandingSitesListener* l = world.landingSites.Get()) {
        // The listener gets copies of the lists, so siteButtons can still be used for the
        // subscriptions below.
        l->_tooltips = siteTips;
        l->_buttons = siteButtons;
        l->_buttonSelected = DiscSprite();
        l->_buttonUnselected = RingSprite();
        // The site's tooltip hides with the spot's own.
        if (MarsOverviewSpot* spot = world.spot[static_cast<size_t>(MarsOverviewSpotType::LANDING_SITES) - 1].Get())
            if (!siteTips.empty()) spot->_tooltips.push_back(siteTips.front());
        const Rv::Ref<MarsOverviewLandingSitesListener> listener(l);
        const Rv::Ref<PlanetController> mars = world.mars;
        for (size_t i = 0; i < siteButtons.size(); ++i) {
            // Copied by value into the handler, which runs long after this loop has ended.
            const MarsLandingSite site = MarsLandingSites()[i];
            // A chosen site also turns towards the viewer, so its pin can be seen.
            (void)siteButtons[i]->onButtonPressed.Subscribe(
                [listener, mars, site, i] {
                    // Listener and planet are looked up at each press and checked separately, so
                    // the text can still change when there is no planet to turn.
                    if (MarsOverviewLandingSitesListener* x = listener.Get()) x->OnLocationSelected(static_cast<int>(i));
                    if (PlanetController* p = mars.Get())
                        if (TransformAnimator* a = p->GetTransformAnimator())
                            a->RotateTo(GlobeFacing(site.latitude, site.longitude, MarsOverviewWorld::Viewer()), 1.2f);
                },
                *siteButtons[i]);
        }
    }
    if (MarsOverviewMoonsListener* l = world.moons.Get()) {
        l->tooltips = moonTips;
        // The spot array starts at 0 while the enum keeps a NONE value apart from the hotspots,
        // hence the -1.
        MarsOverviewSpot* spot = world.spot[static_cast<size_t>(MarsOverviewSpotType::MOONS) - 1].Get();
        // All moon tooltips share one panel, so adding the first is enough for the spot to control
        // it, buttons included.
        if (spot && !moonTips.empty()) spot->_tooltips.push_back(moonTips.front());
        const Rv::Ref<MarsOverviewMoonsListener> listener(l);
        // A moon press changes only the panel's text; unlike a site press it does not turn the
        // planet.
        for (size_t i = 0; i < moonButtons.size(); ++i)
            (void)moonButtons[i]->onButtonPressed.Subscribe(
                [listener, i] {
                    if (MarsOverviewMoonsListener* x = listener.Get()) x->OnLocationSelected(static_cast<int>(i));
                },
                *moonButtons[i]);
    }

    // The list is sized by the real sequence when there is one, and by the number of hotspot types
    // otherwise.
    const int count = world.spots ? world.spots->GetSpotsLength() : kMarsOverviewSpotCount;
    UISpotsNavigation& nav = Widgets::MakeSpotsNavigation(root);
    SpotsListPanel& list = Widgets::MakeSpotsListPanel(root, count);
    return *root.AddComponent<MarsOverviewGameplayView>([&](MarsOverviewGameplayView& v) {
        v._spotsNavigation = &nav;
        v._spotsListPanel = &list;
    });
}

}  // namespace Tenvar
