/*
 * Lays out the panel, its tab and a row of effect buttons, then adds the components that slide the
 * panel and switch the effects. Entries lists the effects once: the button loop reads their names
 * and label keys, and their descriptions then move into the selector. Buttons and descriptions are
 * gathered in the same order, which the selector needs to pair them by index.
 */
#include "experiences/face_filters/FaceFiltersHudBuilder.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Strings.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "experiences/face_filters/FaceEffectUIToggleButton.h"
#include "experiences/face_filters/FaceFilterCameraView.h"
#include "experiences/face_filters/PanoramaView.h"
#include "experiences/face_filters/FaceFilterCollapsiblePanel.h"
#include "experiences/face_filters/FaceFilterSelector.h"
#include "experiences/face_filters/FaceFiltersWorld.h"
#include "ui/views/GameplayView.h"
#include "ui/widgets/UIButton.h"
#include "ui/widgets/UIImage.h"
#include "ui/widgets/UIText.h"
#include "ui/widgets/UIToggleGroup.h"
#include "ui/widgets/UiPalette.h"
#include "ui/widgets/WidgetFactory.h"

namespace Tenvar {
namespace {

using Names = FaceFiltersHudNames;
using Widgets::Rect;
namespace Palette = Redvale::Palette;

// The name serves for the thumbnail's path, the button's object name and the description's
// EffectName, so changing it also changes which picture is looked for.
struct EffectEntry {
    const char* name;
    const char* key;  // the button's label
    FaceFilterEffectCriteria criteria;
};

Rv::Sprite Thumbnail(const char* name) {
    // "Mars" gives the path "Textures/FaceFilters/ThumbMars".
    return {name, {128.0f, 128.0f}, Rv::Str(kPanoramaFolder, "Thumb", name), {}};
}

std::vector<EffectEntry> Entries() {
    using Ids = FaceEffectIds;
    auto camera = [](int id, const char* name) {
        FaceFilterEffectCriteria c;
        c.PostprocessActive = true;
        c.PostprocessID = id;
        c.PostprocessName = name;
        return c;
    };
    // Takes a description to build on, so that one effect can have both parts: MarsStorm starts
    // from the OldFilm camera part (ID 1) and gains the Mars panorama (ID 11).
    auto panorama = [](int id, const char* name, FaceFilterEffectCriteria c = {}) {
        c.PanoramaActive = true;
        c.PanoramaID = id;
        c.PanoramaName = name;
        return c;
    };
    std::vector<EffectEntry> out = {
        {"None", "FACE_FILTER_NONE", {}},
        {"Mars", "FACE_FILTER_MARS", panorama(Ids::Mars, "Mars")},
        {"Moon", "FACE_FILTER_MOON", panorama(Ids::Moon, "Moon")},
        {"OldFilm", "FACE_FILTER_OLD_FILM", camera(Ids::OldFilm, "OldFilm")},
        {"Thermal", "FACE_FILTER_THERMAL", camera(Ids::Thermal, "Thermal")},
        {"NightVision", "FACE_FILTER_NIGHT_VISION", camera(Ids::NightVision, "NightVision")},
        {"MarsStorm", "FACE_FILTER_MARS_STORM", panorama(Ids::Mars, "Mars", camera(Ids::OldFilm, "OldFilm"))},
    };
    // An effect's ID is its place in the list, from 0 for None to 6 for MarsStorm, and is separate
    // from the part IDs in FaceEffectIds. Inserting an entry shifts the IDs after it. The
    // selector's default start ID, 0, picks None only while None stays first.
    for (size_t i = 0; i < out.size(); ++i) {
        out[i].criteria.EffectName = out[i].name;
        out[i].criteria.EffectID = static_cast<int>(i);
        out[i].criteria.Thumbnail = Thumbnail(out[i].name);
    }
    return out;
}

constexpr float kPanelHeight = 360.0f;
constexpr float kPanelBottom = 250.0f;  // clear of the experience bar's camera button
// The tab's centre lies 180 + 45 - 10 = 215 above the panel's centre, so the tab overlaps the
// panel's top edge by 10 and stands 80 above it.
constexpr float kTabHeight = 90.0f;
constexpr float kButtonSize = 128.0f;

}  // namespace

GameplayView& AddFaceFiltersGameplayView(Rv::GameObject& root, FaceFilterCameraView* cameraView, PanoramaView* panoramaView) {
    Rv::Runtime::BuildScope scope;
    Rv::GameObject& panel = Widgets::Child(Names::Panel, root);
    Rv::RectTransform& rt = Rv::RectTransform::Of(panel);
    // Anchors and pivot share the bottom centre, so the size delta is the panel's real size and
    // the position is its gap from the bottom edge.
    rt.SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
    rt.SetPivot({0.5f, 0.0f});
    rt.SetSizeDelta({1040.0f, kPanelHeight});
    rt.SetAnchoredPosition({0.0f, kPanelBottom});
    auto* bg = panel.AddComponent<Rv::Image>([](Rv::Image& i) {
        // Borders of 24 on a 64 picture leave a middle of 16 to stretch, so the rounded corners
        // keep their shape at the panel's size.
        i.sprite = Rv::Sprite{"Rounded", {64.0f, 64.0f}, "Textures/Skyreach/Rounded", {24.0f, 24.0f, 24.0f, 24.0f}};
        i.type = Rv::Image::Type::Sliced;
    });

    // The tab on the panel's top right corner stays in view when the panel is away.
    UIButton& tab = Widgets::MakeButton(Names::PanelTab, panel, {300.0f, kTabHeight},
                                        {520.0f - 160.0f, kPanelHeight * 0.5f + kTabHeight * 0.5f - 10.0f}, Palette::kAccent);
    Widgets::AddButtonLabel(tab, {38.0f, Palette::kOnAccent, Rv::TextAnchor::MiddleCenter, Rv::FontStyle::Bold},
                            LocalizationLabelType::NONE);
    Widgets::Localize(tab._textComp->GetGameObject(), "FACE_FILTERS", true);
    auto* fg = tab.GetGameObject().GetComponent<Rv::Image>();

    auto* group = panel.AddComponent<UIToggleGroup>();
    std::vector<EffectEntry> entries = Entries();
    std::vector<Rv::Ref<FaceEffectUIToggleButton>> buttons;
    const float step = 146.0f;
    // Centres the row on the panel. Seven entries give -146 * 0.5 * 6 = -438, so the centres run
    // from -438 to 438; with half a frame (72) added the row ends at 510, just inside the panel's
    // half width of 520. An eighth entry would not fit at this step.
    const float x0 = -step * 0.5f * static_cast<float>(entries.size() - 1);
    for (size_t i = 0; i < entries.size(); ++i) {
        const std::string name = std::string(Names::EffectButtonPrefix) + entries[i].name;
        const glm::vec2 at{x0 + step * static_cast<float>(i), 40.0f};
        // The accent frame behind the picture marks the selected effect.
        Rv::GameObject& frame = Rect(name + "Selected", panel, {kButtonSize + 16.0f, kButtonSize + 16.0f}, at);
        frame.AddComponent<Rv::Image>([](Rv::Image& img) {
            img.color = Palette::kAccent;
            // The frame is 8 wider than the button on each side; without this its rim would catch
            // presses meant for the panel's controls.
            img.raycastTarget = false;
        });
        auto* selected = frame.AddComponent<UIElement>();
        frame.SetActive(false);
        auto& button = Widgets::MakeButton<FaceEffectUIToggleButton>(name, panel, {kButtonSize, kButtonSize}, at, Rv::ColorWhite);
        button._selectedGraphic = selected;
        const Rv::Ref<FaceEffectUIToggleButton> self(&button);
        // Links the press to the selector: PointerClick calls the callback that the selector hands
        // over in its Start. The handler holds a Ref, so it does nothing once the button is gone.
        button.onButtonPressed.Subscribe(
            [self] {
                if (FaceEffectUIToggleButton* b = self.Get()) b->PointerClick();
            },
            button);
        UIText& label = Widgets::MakeText(name + "Label", panel, {26.0f, Palette::kText, Rv::TextAnchor::UpperCenter, Rv::FontStyle::Bold});
        // The label's centre is 64 + 45 = 109 below the button's and its height is 70, which
        // leaves a gap of 10 under the picture. Its width of 140 leaves 6 between neighbours.
        Widgets::Place(label.GetGameObject(), {step - 6.0f, 70.0f}, at - glm::vec2(0.0f, kButtonSize * 0.5f + 45.0f));
        // Lets a long translation shrink to fit the label's width.
        if (auto* t = label.textComp.Get()) t->bestFit = true;
        Widgets::Localize(label.GetGameObject(), entries[i].key);
        buttons.emplace_back(&button);
    }

    auto* collapsible = panel.AddComponent<FaceFilterCollapsiblePanel>([&](FaceFilterCollapsiblePanel& p) {
        p._direction = UI::CollapseDirection::Vertical;
        p._panelPosition = UI::PanelPosition::Bottom;
        p._offset = 20.0f;  // slides down until only the tab shows over the bottom edge
        p._duration = 0.35f;
        p._animationCurve = Rv::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
        p._bgImg = bg;
        p._fgImg = fg;
        // Show and hide colours differ only in alpha, so the fade changes opacity and not hue. The
        // tab stops at 0.7 and stays visible, as it is the way to bring the panel back.
        p._bgShowColor = {Palette::kPanel.r, Palette::kPanel.g, Palette::kPanel.b, 0.85f};
        p._bgHideColor = {Palette::kPanel.r, Palette::kPanel.g, Palette::kPanel.b, 0.0f};
        p._fgShowColor = Palette::kAccent;
        p._fgHideColor = {Palette::kAccent.r, Palette::kAccent.g, Palette::kAccent.b, 0.7f};
    });
    const Rv::Ref<FaceFilterCollapsiblePanel> panelRef(collapsible);
    tab.onButtonPressed.Subscribe(
        [panelRef] {
            if (FaceFilterCollapsiblePanel* p = panelRef.Get()) p->OnClick();
        },
        tab);

    std::vector<FaceFilterEffectCriteria> criteria;
    // Empties the descriptions in the entries, so this has to come after the button loop.
    for (EffectEntry& e : entries) criteria.push_back(std::move(e.criteria));
    panel.AddComponent<FaceFilterSelector>([&](FaceFilterSelector& s) {
        s._effects = std::move(criteria);
        s._buttons = std::move(buttons);
        s._group = group;
        // A null view is allowed: the selector then finds no part for it, logs a warning and
        // builds the effect without it.
        s._cameraView = cameraView;
        s._panoramaView = panoramaView;
    });
    return *root.AddComponent<GameplayView>();
}

}  // namespace Tenvar
