#include "experiences/portal_and_models/PortalHudBuilder.h"

#include <string>

#include "engine/core/Runtime.h"
#include "engine/math/AnimationCurve.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "experiences/portal_and_models/ARPortalLevelController.h"
#include "experiences/portal_and_models/GameplayViewMoonPortal.h"
#include "services/localization/LocalizationLabelType.h"
#include "ui/animators/AlphaUIElementAnimator.h"
#include "ui/animators/OpactityUiAnimation.h"
#include "ui/widgets/FadeUIPanel.h"
#include "ui/widgets/SpotsListPanel.h"
#include "ui/widgets/SpotsNavigationBuilder.h"
#include "ui/widgets/UISpotsNavigation.h"
#include "ui/widgets/UIText.h"
#include "ui/widgets/UiPalette.h"
#include "ui/widgets/WidgetFactory.h"

namespace Tenvar {
namespace {

using Names = PortalHudNames;
using Widgets::Rect;
using Widgets::Stretched;
namespace Palette = Redvale::Palette;

Rv::Sprite RoundedSprite() { return {"Rounded", {64.0f, 64.0f}, "Textures/Skyreach/Rounded", {24.0f, 24.0f, 24.0f, 24.0f}}; }

constexpr Rv::Color kSheet{0.031f, 0.055f, 0.125f, 0.82f};
// Heights from the middle of the screen. The navigation bar stands clear of the experience bar's
// camera button at the bottom; the description's text sits above the bar, and its sheet reaches
// from just above the camera button to a little over the text (the view makes it the text's
// height plus its padding).
constexpr float kBarY = -560.0f;
constexpr float kDescriptionBottom = -350.0f;
constexpr float kDescriptionHeight = 600.0f;
constexpr float kSheetBottom = -690.0f;
constexpr float kListRoom = 1420.0f;
constexpr float kListCentre = 15.0f;

void Sheet(Rv::GameObject& go, const Rv::Color& color, bool raycast) {
    go.AddComponent<Rv::Image>([&](Rv::Image& i) {
        i.sprite = RoundedSprite();
        i.type = Rv::Image::Type::Sliced;
        i.color = color;
        i.raycastTarget = raycast;
    });
}

UIText& Label(Rv::GameObject& go, float size, Rv::TextAnchor alignment, Rv::FontStyle style = Rv::FontStyle::Normal) {
    auto* t = go.AddComponent<Rv::Text>([&](Rv::Text& x) {
        x.fontSize = size;
        x.alignment = alignment;
        x.fontStyle = style;
        x.color = Palette::kText;
        x.raycastTarget = false;
    });
    return *go.AddComponent<UIText>([&](UIText& u) { u.textComp = t; });
}

/// The invitation to walk in, at the top, pulsing through its group's alpha.
UIAnimatedElement& Invitation(Rv::GameObject& root, TenvarVR::UI::OpactityUiAnimation*& pulse) {
    Rv::GameObject& go = Rect(Names::Invitation, root, {940.0f, 220.0f}, {0.0f, 600.0f});
    Sheet(go, kSheet, false);
    auto* group = go.AddComponent<Rv::CanvasGroup>([](Rv::CanvasGroup& g) { g.blocksRaycasts = false; });
    pulse = go.AddComponent<TenvarVR::UI::OpactityUiAnimation>([&](TenvarVR::UI::OpactityUiAnimation& a) {
        a._canvasGroup = group;
        a._curve = Rv::AnimationCurve({{0.0f, 1.0f}, {0.5f, 0.45f}, {1.0f, 1.0f}});
    });
    Rv::GameObject& text = Rect(Names::InvitationText, go, {860.0f, 180.0f}, {0.0f, 0.0f});
    Label(text, 46.0f, Rv::TextAnchor::MiddleCenter, Rv::FontStyle::Bold).textComp->bestFit = true;
    Widgets::Localize(text, std::string(EnumName(LocalizationLabelType::ENTER_PORTAL_MESSAGE)));
    auto* element = go.AddComponent<UIAnimatedElement>();
    go.SetActive(false);
    return *element;
}

struct Description {
    UIAnimatedElement* anchor = nullptr;
    UIText* text = nullptr;
    Rv::RectTransform* background = nullptr;
};

/// The location's title and text over a sheet rising from the bottom edge; the view sets the
/// sheet's height to the text's.
Description MakeDescription(Rv::GameObject& root) {
    Description d;
    Rv::GameObject& go = Stretched(Names::Description, root);
    Rv::GameObject& sheet = Rect(Names::DescriptionBackground, go, {1080.0f, 700.0f}, {0.0f, kSheetBottom});
    Rv::RectTransform& sheetRect = Rv::RectTransform::Of(sheet);
    sheetRect.SetPivot({0.5f, 0.0f});
    Sheet(sheet, kSheet, false);
    Rv::GameObject& text = Rect(Names::DescriptionText, go, {960.0f, kDescriptionHeight},
                                {0.0f, kDescriptionBottom + kDescriptionHeight * 0.5f});
    d.text = &Label(text, 36.0f, Rv::TextAnchor::LowerLeft);
    d.background = &sheetRect;
    d.anchor = go.AddComponent<UIAnimatedElement>();
    go.SetActive(false);
    return d;
}

/// The full-screen fade with the other era's name in the middle.
FadeUIPanel& Fade(Rv::GameObject& root) {
    Rv::GameObject& go = Stretched(Names::Fade, root);
    go.AddComponent<Rv::Image>([](Rv::Image& i) {
        i.color = Rv::Color{0.0f, 0.0f, 0.0f, 1.0f};
        i.raycastTarget = true;  // no taps reach the scene while it moves
    });
    go.AddComponent<Rv::CanvasGroup>();
    go.AddComponent<AlphaUIElementAnimator>();
    Rv::GameObject& text = Rect(Names::FadeText, go, {1000.0f, 200.0f}, {0.0f, 0.0f});
    UIText& label = Label(text, 96.0f, Rv::TextAnchor::MiddleCenter, Rv::FontStyle::Bold);
    label.textComp->bestFit = true;
    auto* fade = go.AddComponent<FadeUIPanel>([&](FadeUIPanel& f) { f._infoText = &label; });
    go.SetActive(false);
    return *fade;
}

/// The era bar: present and future, each with its own strip; hidden until scene controls show it.
UIAnimatedElement& EnviroBar(Rv::GameObject& root, Rv::GameObject*& presentStrip, Rv::GameObject*& futureStrip) {
    Rv::GameObject& bar = Rect(Names::EnviroBar, root, {960.0f, 150.0f}, {0.0f, 420.0f});
    Sheet(bar, kSheet, false);
    UIButton& present = Widgets::LocalizedButton(Names::PresentButton, bar, {440.0f, 120.0f}, {-235.0f, 0.0f},
                                                 std::string(EnumName(LocalizationLabelType::PRESENT)));
    UIButton& future = Widgets::LocalizedButton(Names::FutureButton, bar, {440.0f, 120.0f}, {235.0f, 0.0f},
                                                std::string(EnumName(LocalizationLabelType::FUTURE)));
    presentStrip = &Rect("PortalPresentStrip", present.GetGameObject(), {400.0f, 8.0f}, {0.0f, -56.0f});
    presentStrip->AddComponent<Rv::Image>([](Rv::Image& i) { i.color = Palette::kAccent; });
    futureStrip = &Rect("PortalFutureStrip", future.GetGameObject(), {400.0f, 8.0f}, {0.0f, -56.0f});
    futureStrip->AddComponent<Rv::Image>([](Rv::Image& i) { i.color = Palette::kAccent; });
    (void)present.onButtonPressed.Subscribe([] {
        if (auto* level = dynamic_cast<ARPortalLevelController*>(LevelController::Instance())) level->SwitchToPresentEnviro();
    }, present);
    (void)future.onButtonPressed.Subscribe([] {
        if (auto* level = dynamic_cast<ARPortalLevelController*>(LevelController::Instance())) level->SwitchToFutureEnviro();
    }, future);
    auto* element = bar.AddComponent<UIAnimatedElement>();
    bar.SetActive(false);
    return *element;
}

}  // namespace

GameplayViewMoonPortal& AddPortalGameplayView(Rv::GameObject& viewObject, int locations) {
    Rv::Runtime::BuildScope scope;
    TenvarVR::UI::OpactityUiAnimation* pulse = nullptr;
    UIAnimatedElement& invitation = Invitation(viewObject, pulse);
    const Description description = MakeDescription(viewObject);
    Rv::GameObject* presentStrip = nullptr;
    Rv::GameObject* futureStrip = nullptr;
    UIAnimatedElement& enviroBar = EnviroBar(viewObject, presentStrip, futureStrip);
    UISpotsNavigation& navigation = Widgets::MakeSpotsNavigation(viewObject, kBarY);
    SpotsListPanel& list = Widgets::MakeSpotsListPanel(viewObject, locations);
    // Every location in one column, between the experience bar's buttons at the top and its
    // camera button at the bottom: the list is drawn smaller to fit.
    Rv::RectTransform& listRect = Rv::RectTransform::Of(list.GetGameObject());
    const float listHeight = listRect.SizeDelta().y;
    if (listHeight > kListRoom) list.GetTransform().SetLocalScale(glm::vec3(kListRoom / listHeight));
    listRect.SetAnchoredPosition({0.0f, kListCentre});
    FadeUIPanel& fade = Fade(viewObject);
    return *viewObject.AddComponent<GameplayViewMoonPortal>([&](GameplayViewMoonPortal& v) {
        v._enviroNavigationBar = &enviroBar;
        v._presentNavigationBar = presentStrip;
        v._futureNavigationBar = futureStrip;
        v._description = description.text;
        v._descriptionBackground = description.background;
        v._descriptionAnchor = description.anchor;
        v._enterPortalAnchor = &invitation;
        v._enterPortalAlphaAnimation = pulse;
        v._spotsNavigation = &navigation;
        v._spotsListPanel = &list;
        v._fadePanel = &fade;
    });
}

}  // namespace Tenvar
