/*
 * Assembles the four gameplay views out of shared widgets and attaches the view component to the
 * same root object. Each Add function opens a build scope, creates the tags and buttons its view
 * needs, and adds the view last, when those parts exist to be handed over. The callback given to
 * AddComponent fills in the view's references. It captures locals by reference, so it has to run
 * before the Add function returns. Where a model is passed in, its points decide which tags are
 * made and what they follow.
 */
#include "experiences/model_scenes/ModelScenesHudBuilder.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "experiences/model_scenes/GameplayViewCommandModule.h"
#include "experiences/model_scenes/GameplayViewSuit.h"
#include "experiences/model_scenes/SaturnGameplayView.h"
#include "experiences/model_scenes/SaturnPartsGameplayView.h"
#include "ui/animators/PositionOffsetUiAnimation.h"
#include "ui/widgets/HelpHandUIElement.h"
#include "ui/widgets/PortalTagBuilder.h"
#include "ui/widgets/PortalTagUIElement.h"
#include "ui/widgets/UIButton.h"
#include "ui/widgets/UIText.h"
#include "ui/widgets/WidgetFactory.h"

namespace Tenvar {
namespace {

using Names = ModelScenesHudNames;
using Widgets::Rect;
using Widgets::Stretched;

// The views' one button sits low in the middle, clear of the experience bar's camera button.
constexpr glm::vec2 kButtonSize{560.0f, 150.0f};
constexpr glm::vec2 kButtonPosition{0.0f, -600.0f};

// Puts a button at the shared size and place, then lets its text shrink or grow to fit, since
// translated labels differ in length. The search includes inactive children, and a button without
// a text is left as it is.
UIButton& MainButton(const char* name, Rv::GameObject& root, LocalizationLabelType label) {
    UIButton& b = Widgets::MakeButton(name, root, kButtonSize, kButtonPosition, Widgets::AccentButton(52.0f), label);
    if (auto* text = b.GetGameObject().GetComponentInChildren<Rv::Text>(true)) text->bestFit = true;
    return b;
}

/// The layer the tags live on, below the view's buttons.
Rv::GameObject& TagLayer(Rv::GameObject& root) { return Stretched("Tags", root); }

// The key becomes part of the object's name, so keys on one layer should differ. The canvas
// rectangle is the root's, not the layer's. A null point gives a tag that tracks nothing at first.
PortalTagUIElement& Tag(Rv::GameObject& layer, Rv::GameObject& root, const std::string& key, Rv::GameObject* point) {
    return Widgets::AddPortalTag(layer, {.name = "Tag" + key,
                                         .camera = nullptr,  // the AR camera, found when the tag moves
                                         .canvasRect = &Rv::RectTransform::Of(root),
                                         .tracked = point ? &point->GetTransform() : nullptr});
}

}  // namespace

SaturnGameplayView& AddSaturnGameplayView(Rv::GameObject& root) {
    Rv::Runtime::BuildScope scope;
    UIButton& launch = MainButton(Names::LaunchButton, root, LocalizationLabelType::LAUNCH);
    // A pulsing ring over the launch button.
    Rv::GameObject& hand = Rect("HelpHand", root, {150.0f, 150.0f}, kButtonPosition + glm::vec2(200.0f, -20.0f));
    // The hand sits at (200, -620), within the right half of the 560 wide button; the ring is its
    // child, centred on it.
    Rv::GameObject& ring = Rect("HelpHandRing", hand, {150.0f, 150.0f}, {0.0f, 0.0f});
    ring.AddComponent<Rv::Image>([](Rv::Image& i) {
        i.sprite = Rv::Sprite{"Ring", {256.0f, 256.0f}, "Textures/MarsExplorer/Ring", {}};
        i.color = {1.0f, 1.0f, 1.0f, 0.85f};
        i.raycastTarget = false;
    });
    // The animation moves the ring's own rectangle, so the hand object above it keeps its place.
    ring.AddComponent<TenvarVR::UI::PositionOffsetUiAnimation>([&](TenvarVR::UI::PositionOffsetUiAnimation& a) {
        a._rectTransform = &Rv::RectTransform::Of(ring);
        a._curve = Rv::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    });
    auto* helpHand = hand.AddComponent<HelpHandUIElement>([](HelpHandUIElement& h) { h._animationSpeed = 0.8f; });
    return *root.AddComponent<SaturnGameplayView>([&](SaturnGameplayView& v) {
        v._launchButton = &launch;
        v._helpHand = helpHand;
    });
}

SaturnPartsGameplayView& AddSaturnPartsGameplayView(Rv::GameObject& root) {
    Rv::Runtime::BuildScope scope;
    Rv::GameObject& layer = TagLayer(root);
    // The stage tag has no point of its own yet, because the part it belongs to changes with the
    // phase; the view gets the tag itself.
    PortalTagUIElement& tag = Tag(layer, root, "Stage", nullptr);
    UIButton& next = MainButton(Names::NextStageButton, root, LocalizationLabelType::CONTINUE);
    // A phase plays first: the button waits for its end.
    next.GetGameObject().SetActive(false);
    return *root.AddComponent<SaturnPartsGameplayView>([&](SaturnPartsGameplayView& v) {
        v._launchButton = &next;
        v._tag = &tag;
    });
}

GameplayViewCommandModule& AddCommandModuleGameplayView(Rv::GameObject& root, const CommandModuleModel& model) {
    Rv::Runtime::BuildScope scope;
    Rv::GameObject& layer = TagLayer(root);
    // Both sets are made on the same layer and differ just by the list they end up in, which lets
    // the view treat them as two groups.
    std::vector<GameplayViewCommandModule::CommandModuleTagType> outside, inside;
    for (const auto& p : model.outside)
        outside.push_back({&Tag(layer, root, std::string(EnumName(p.key)), p.point.Get()), p.key});
    for (const auto& p : model.inside)
        inside.push_back({&Tag(layer, root, std::string(EnumName(p.key)), p.point.Get()), p.key});
    UIButton& button = MainButton(Names::InsideOutsideButton, root, LocalizationLabelType::NONE);
    // The button is made with the label NONE and its text component goes to the view, since one
    // button serves two directions.
    UIText* text = button._textComp.Get();
    return *root.AddComponent<GameplayViewCommandModule>([&](GameplayViewCommandModule& v) {
        v._tagsOutside = std::move(outside);
        v._tagsInside = std::move(inside);
        v._buttonText = text;
        v._insideOutsideButton = &button;
    });
}

GameplayViewSuit& AddSuitGameplayView(Rv::GameObject& root, const SpaceSuitModel& model) {
    Rv::Runtime::BuildScope scope;
    Rv::GameObject& layer = TagLayer(root);
    std::vector<GameplayViewSuit::SuitTagType> tags;
    // The key is used twice: as text in the object's name and as the enum value by which the view
    // looks up the tag's wording.
    for (const auto& p : model.points) tags.push_back({&Tag(layer, root, std::string(EnumName(p.key)), p.point.Get()), p.key});
    return *root.AddComponent<GameplayViewSuit>([&](GameplayViewSuit& v) { v._tags = std::move(tags); });
}

}  // namespace Tenvar
