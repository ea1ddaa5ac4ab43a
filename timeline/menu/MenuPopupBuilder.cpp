/*
 * Builds the menu popup and the credits view as inactive object trees, then hands both to the
 * main-menu controller. Each builder creates the visible parts first and adds the view component
 * near the end, because the view's reference fields point at those parts. The menu entries come
 * after the popup's view, since their press handlers call its methods. Presses on the header, the
 * scrim and the credits buttons are not subscribed here; those buttons are only stored in the
 * views' fields. ConnectMenuPopup needs both finished views.
 */
#include "timeline/menu/MenuPopupBuilder.h"

#include <array>
#include <tuple>
#include <string>
#include <utility>

#include "core/app/AppManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "services/localization/LocalizationLabelType.h"
#include "services/localization/SupportedLanguage.h"
#include "services/localization/ZarodoRirodozozevoDaduvur.h"
#include "timeline/fragments/TextUIContentElementFragment.h"
#include "timeline/menu/CreditsView.h"
#include "timeline/menu/MenuPopupView.h"
#include "ui/adaptors/ScreenAdaptors.h"
#include "ui/animators/AlphaUIElementAnimator.h"
#include "ui/animators/TransformationUIElementAnimator.h"
#include "ui/controllers/MainUI.h"
#include "ui/localization/LocalizationLabel.h"
#include "ui/views/UIAnimatedElement.h"
#include "ui/widgets/MainMenuBackButton.h"
#include "ui/widgets/UIButton.h"
#include "ui/widgets/UIImage.h"
#include "ui/widgets/UIText.h"
#include "ui/widgets/UiPalette.h"
#include "ui/widgets/WidgetFactory.h"

namespace Redvale {
namespace {

using Tenvar::LocalizationLabelType;

using Redvale::Palette::kAccent;
using Redvale::Palette::kOnAccent;
using Redvale::Palette::kPanel;
using Redvale::Palette::kRaised;
using Redvale::Palette::kScrim;
using Redvale::Palette::kSpace;
using Redvale::Palette::kText;
using Tenvar::Widgets::AccentButton;
using Tenvar::Widgets::Child;
using Tenvar::Widgets::Fill;
using Tenvar::Widgets::MakeButton;
using Tenvar::Widgets::MakeText;
using Tenvar::Widgets::Place;
using Tenvar::Widgets::RaisedButton;
using Tenvar::Widgets::TextStyle;

// A page of the popup: fades in and out over the content frame.
UIAnimatedElement& MakePage(const std::string& name, Rv::GameObject& parent) {
    // The page's name is reused by BuildTextPage for its text object: "MenuAboutPage" gives
    // "MenuAboutPageText".
    Rv::GameObject& go = Child(name, parent);
    Fill(go);
    go.AddComponent<Rv::CanvasGroup>();
    go.AddComponent<AlphaUIElementAnimator>();
    return *go.AddComponent<UIAnimatedElement>();
}

// The entries of a page, top-down from below the title.
glm::vec2 Row(int index) { return {0.0f, 360.0f - 190.0f * static_cast<float>(index)}; }

// The handler keeps a Ref and looks the popup up at each press, doing nothing when it is gone.
// `action` is copied into the handler and runs long after the builder has returned, so it must
// hold its own data by value and not refer to the builder's locals.
template <class F>
void OnPress(UIButton& button, MenuPopupView& popup, F action) {
    const Rv::Ref<MenuPopupView> target(&popup);
    button.onButtonPressed.Subscribe([target, action] {
        if (MenuPopupView* p = target.Get()) action(*p);
    }, popup);
}

// Entries and handlers are matched by position: the index in `entries` is also the row and the
// index in `buttons`. Inserting or reordering an entry means changing the OnPress indices below
// and, for a new one, both array sizes.
void BuildMainPage(UIAnimatedElement& page, MenuPopupView& popup) {
    Rv::GameObject& go = page.GetGameObject();
    using Entry = std::pair<const char*, LocalizationLabelType>;
    const std::array<Entry, 6> entries = {{{"MenuLanguageButton", LocalizationLabelType::LANGUAGE},
                                           {"MenuAboutButton", LocalizationLabelType::ABOUT_APP},
                                           {"MenuHelpButton", LocalizationLabelType::HELP},
                                           {"MenuCreditsButton", LocalizationLabelType::CREDITS},
                                           {"MenuOptOutButton", LocalizationLabelType::OPT_OUT},
                                           {"MenuQuitButton", LocalizationLabelType::QUIT}}};
    std::array<UIButton*, 6> buttons{};
    // Row places the six entries at y = 360, 170, -20, -210, -400 and -590. At a height of 150
    // that leaves 40 units between neighbours.
    for (size_t i = 0; i < entries.size(); ++i)
        buttons[i] = &MakeButton(entries[i].first, go, {760.0f, 150.0f}, Row(static_cast<int>(i)), RaisedButton(),
                                 entries[i].second);
    OnPress(*buttons[0], popup, [](MenuPopupView& p) { p.ShowLanguagesPage(); });
    OnPress(*buttons[1], popup, [](MenuPopupView& p) { p.ShowAboutPage(); });
    OnPress(*buttons[2], popup, [](MenuPopupView& p) { p.ShowHelpPage(); });
    OnPress(*buttons[3], popup, [](MenuPopupView& p) { p.ShowCreditsPage(); });
    OnPress(*buttons[4], popup, [](MenuPopupView& p) { p.OptOutAnalytics(); });
    OnPress(*buttons[5], popup, [](MenuPopupView& p) { p.QuitApp(); });
    // The developer's list, behind a small unlabeled corner of the page.
    Rv::GameObject& debug = Child("MenuDebugButton", go);
    Place(debug, {90.0f, 90.0f}, {400.0f, -700.0f});
    // At an alpha of 0.04 the square is barely visible, yet it still gives the button a graphic to
    // be pressed on.
    debug.AddComponent<Rv::Image>([](Rv::Image& i) { i.color = Rv::Color{1.0f, 1.0f, 1.0f, 0.04f}; });
    auto* debugButton = debug.AddComponent<UIButton>([](UIButton& b) { b._muteAudioClip = true; });
    OnPress(*debugButton, popup, [](MenuPopupView& p) { p.ShowDebugView(); });
}

// The current language's button is marked, and follows a switch.
class LanguageMark final : public Rv::Component {
public:
    // Filled by BuildLanguagesPage after the component has been added. Until then the image
    // references are empty, and Apply passes over them.
    std::array<std::pair<Tenvar::SupportedLanguage, Rv::Ref<Rv::Image>>, 5> buttons;

protected:
    // Applies the marks before subscribing, so a language changed while the page was disabled
    // shows as soon as it is enabled again. Later switches arrive through the subscription, which
    // lasts until OnDisable.
    void OnEnable() override {
        Apply();
        if (auto* texts = Tenvar::Engine::AppManager::Localization())
            _languageConnection = texts->OnLanguageChange.Subscribe([this] { Apply(); }, *this);
    }
    void OnDisable() override { _languageConnection.Disconnect(); }

private:
    void Apply() {
        const auto* texts = Tenvar::Engine::AppManager::Localization();
        // Without the localization service `current` is `none`, which matches no listed button, so
        // they all get the unmarked colours.
        const Tenvar::SupportedLanguage current = texts ? texts->CurrentLanguage() : Tenvar::SupportedLanguage::none;
        for (auto& [language, image] : buttons)
            if (image) image->color = language == current ? kAccent : kRaised;
        // The label is recoloured along with its button to stay readable on the accent colour. It
        // is searched for among the button's children, and a button without a text changes only
        // its background.
        for (auto& [language, image] : buttons)
            if (image)
                if (auto* label = image->GetGameObject().GetComponentInChildren<Rv::Text>())
                    label->color = language == current ? kOnAccent : kText;
    }
    Rv::ScopedConnection _languageConnection;
};

// Makes one button per language and registers each with the LanguageMark on the page object.
// `entries` and `mark->buttons` share their index and their size of 5, so a new language has to
// grow both.
void BuildLanguagesPage(UIAnimatedElement& page, MenuPopupView& popup) {
    Rv::GameObject& go = page.GetGameObject();
    using Tenvar::SupportedLanguage;
    using Entry = std::tuple<const char*, LocalizationLabelType, SupportedLanguage>;
    const std::array<Entry, 5> entries = {{{"LanguageEnButton", LocalizationLabelType::LANG_EN, SupportedLanguage::en},
                                           {"LanguageZhButton", LocalizationLabelType::LANG_ZH, SupportedLanguage::zh},
                                           {"LanguageEsButton", LocalizationLabelType::LANG_ES, SupportedLanguage::es},
                                           {"LanguagePtButton", LocalizationLabelType::LANG_PT, SupportedLanguage::pt},
                                           {"LanguagePlButton", LocalizationLabelType::LANG_PL, SupportedLanguage::pl}}};
    UIText& title = MakeText("MenuLanguagesTitle", go, {50.0f, kText}, LocalizationLabelType::LANGUAGE);
    // The title's lower edge is at 500 - 50 = 450, just above the first row, whose upper edge is
    // at 360 + 75 = 435.
    Place(title.GetGameObject(), {760.0f, 100.0f}, {0.0f, 500.0f});
    auto* mark = go.AddComponent<LanguageMark>();
    for (size_t i = 0; i < entries.size(); ++i) {
        const auto& [name, label, language] = entries[i];
        UIButton& button = MakeButton(name, go, {760.0f, 150.0f}, Row(static_cast<int>(i)), RaisedButton(), label);
        // SetLanguage takes the language as a number, casts it back and checks it. The handler
        // captures this copy by value, as the loop's variables are gone when the button is
        // pressed.
        const int number = static_cast<int>(language);
        OnPress(button, popup, [number](MenuPopupView& p) { p.SetLanguage(number); });
        mark->buttons[i] = {language, Rv::Ref<Rv::Image>(button.GetGameObject().GetComponent<Rv::Image>())};
    }
}

void BuildTextPage(UIAnimatedElement& page, LocalizationLabelType text) {
    UIText& body = MakeText(page.GetGameObject().Name() + "Text", page.GetGameObject(), {50.0f, kText}, text);
    // Measured from the centre, the text runs from y = 460 down to -540. That keeps it clear of
    // the header, whose lower edge is at 630 - 70 = 560.
    Place(body.GetGameObject(), {760.0f, 1000.0f}, {0.0f, -40.0f});
}

}  // namespace

Rv::GameObject& BuildMenuPopup(Rv::GameObject& canvasParent) {
    Rv::Runtime::BuildScope build;
    Rv::GameObject& root = Child("MenuPopup", canvasParent);
    // Built hidden: nothing of it may catch a touch before it opens.
    root.SetActive(false);
    Fill(root);
    // A tap beside the frame closes the popup.
    Rv::GameObject& scrim = Child("MenuBackground", root);
    // Created before the frame, so as the earlier sibling it lies behind it and only the area
    // around the frame is left to tap.
    Fill(scrim);
    scrim.AddComponent<Rv::Image>([](Rv::Image& i) { i.color = kScrim; });
    auto* scrimButton = scrim.AddComponent<UIButton>([](UIButton& b) {
        b._muteAudioClip = true;
        // Keeps this full-screen surface from animating like an ordinary button when it is
        // touched.
        b._enableInteractionAnims = false;
    });

    Rv::GameObject& frame = Child("MenuFrame", root);
    Rv::RectTransform& frameRect = Place(frame, {920.0f, 1500.0f}, {0.0f, 0.0f});
    frame.AddComponent<Rv::Image>([](Rv::Image& i) { i.color = kPanel; });
    // Clips the header and the pages to the frame. The animator below gets the same rectangle as
    // its mask transform, so the contents stay cut to the frame while the popup opens.
    frame.AddComponent<Rv::RectMask2D>();
    Rv::GameObject& content = Child("MenuContent", frame);
    Rv::RectTransform& contentRect = Fill(content);

    // The five pages fill the same rectangle on top of each other, and MenuPopupView decides which
    // one shows. The two text pages are filled right away because they need no popup; the main and
    // languages pages have to wait for it.
    UIAnimatedElement& main = MakePage("MenuMainPage", content);
    UIAnimatedElement& languages = MakePage("MenuLanguagesPage", content);
    UIAnimatedElement& about = MakePage("MenuAboutPage", content);
    UIAnimatedElement& help = MakePage("MenuHelpPage", content);
    UIAnimatedElement& credits = MakePage("MenuCreditsPage", content);
    BuildTextPage(about, LocalizationLabelType::ABOUT_APP_DESC);
    BuildTextPage(help, LocalizationLabelType::HELP_APP_DESC);

    // The title is the back button: on a sub-page it shrinks and an arrow shows beside it.
    auto& pageBack = MakeButton<MainMenuBackButton>("MenuPageBackButton", frame, {560.0f, 140.0f}, {-100.0f, 630.0f},
                                                    RaisedButton(), LocalizationLabelType::MENU);
    // Clears the button's background so that it reads as a plain title. The Image stays in place
    // as the button's graphic. This relies on MakeButton having put an Image on the button's own
    // object.
    pageBack.GetGameObject().GetComponent<Rv::Image>()->color = Rv::ColorClear;
    pageBack._textComp->textComp->fontSize = 72.0f;
    // The arrow: a chip of the frame's colour carrying the "<"; the button fades both together.
    Rv::GameObject& arrowImage = Child("MenuPageBackIcon", pageBack.GetGameObject());
    Place(arrowImage, {140.0f, 140.0f}, {-230.0f, 0.0f});
    arrowImage.AddComponent<Rv::Image>([](Rv::Image& i) {
        // Starts with the frame's colour at alpha 0, so fading it in only has to change the alpha.
        i.color = Rv::Color{kPanel.r, kPanel.g, kPanel.b, 0.0f};
        // Touches on the chip go through to the title button beneath it, which handles the press.
        i.raycastTarget = false;
    });
    auto* arrowIcon = arrowImage.AddComponent<UIImage>();
    UIText& arrow = MakeText("MenuPageBackArrow", arrowImage,
                             {72.0f, kAccent, Rv::TextAnchor::MiddleCenter, Rv::FontStyle::Bold});
    Fill(arrow.GetGameObject());
    // The text was made without a localization label, so this character is set by hand and is the
    // same in every language.
    arrow.textComp->text = std::string(1, '<');
    // Matches the chip's starting alpha, so that neither part shows before the other.
    arrow.textComp->color.a = 0.0f;
    pageBack._backIcon = Rv::Ref<UIImage>(arrowIcon);

    auto& close = MakeButton("MenuCloseButton", frame, {140.0f, 140.0f}, {360.0f, 630.0f}, RaisedButton(),
                              LocalizationLabelType::NONE);
    close._textComp->textComp->text = "\u00D7";  // a close mark, not a word

    // Must be on the root, next to MenuPopupView, whose Initialize looks it up with GetComponent
    // on its own object. The view later passes it the rectangle of the button that opened the
    // popup.
    root.AddComponent<TransformationUIElementAnimator>([&](TransformationUIElementAnimator& a) {
        a._maskTransform = Rv::Ref<Rv::RectTransform>(&frameRect);
        a._disableMaskOnAnimFinished = true;
    });
    auto* popup = root.AddComponent<MenuPopupView>([&](MenuPopupView& v) {
        // Two similar names to keep apart: `_backButton` is the close mark and hides the whole
        // popup, while `_pageBackButton` is the title and returns to the main page.
        v._backButton = Rv::Ref<UIButton>(&close);
        v._contentTransform = Rv::Ref<Rv::RectTransform>(&contentRect);
        v._mainPage = Rv::Ref<UIAnimatedElement>(&main);
        v._languagesPage = Rv::Ref<UIAnimatedElement>(&languages);
        v._aboutPage = Rv::Ref<UIAnimatedElement>(&about);
        v._helpPage = Rv::Ref<UIAnimatedElement>(&help);
        v._creditsPage = Rv::Ref<UIAnimatedElement>(&credits);
        v._pageBackButton = Rv::Ref<MainMenuBackButton>(&pageBack);
        v.BackgroundButton = Rv::Ref<UIButton>(scrimButton);
    });
    // Only now does the popup exist for the entries' handlers to refer to.
    BuildMainPage(main, *popup);
    BuildLanguagesPage(languages, *popup);
    return root;
}

Rv::GameObject& BuildCreditsView(Rv::GameObject& canvasParent) {
    Rv::Runtime::BuildScope build;
    Rv::GameObject& root = Child("CreditsView", canvasParent);
    root.SetActive(false);
    Fill(root);
    // An alpha of 0.82 lets the moving background, which CreditsView::Update keeps running, show
    // through.
    root.AddComponent<Rv::Image>([](Rv::Image& i) { i.color = Rv::Color{kSpace.r, kSpace.g, kSpace.b, 0.82f}; });
    root.AddComponent<Rv::CanvasGroup>();
    root.AddComponent<AlphaUIElementAnimator>();
    root.AddComponent<SafeAreaRectTransformOffset>();

    UIText& title = MakeText("CreditsTitle", root, {72.0f, kAccent, Rv::TextAnchor::MiddleCenter, Rv::FontStyle::Bold},
                             LocalizationLabelType::CREDITS);
    Place(title.GetGameObject(), {700.0f, 140.0f}, {0.0f, 830.0f});

    // The scrolling text between the title and the logos; it moves freely, the view places it.
    Rv::GameObject& scrollObject = Child("CreditsScroll", root);
    Rv::RectTransform& scrollRect = Rv::RectTransform::Of(scrollObject);
    // Stretched to the root with insets of 80 at the sides, 360 at the bottom and 220 at the top.
    // On a root of 1080 by 1920 the text area is 920 by 1340, between the title and the two lower
    // buttons.
    scrollRect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    scrollRect.SetOffsetMin({80.0f, 360.0f});
    scrollRect.SetOffsetMax({-80.0f, -220.0f});
    // The Mask takes its shape from a graphic on the same object, so this colourless Image has to
    // stay.
    scrollObject.AddComponent<Rv::Image>([](Rv::Image& i) { i.color = Rv::ColorClear; });
    scrollObject.AddComponent<Rv::Mask>();
    Rv::GameObject& contentObject = Child("CreditsContent", scrollObject);
    Rv::RectTransform& content = Rv::RectTransform::Of(contentObject);
    // Anchors and pivot at the top edge give the anchored y the meaning NextScrollY counts on: at
    // 0 the text's top meets the viewport's top, at minus the viewport's height it sits just below
    // the view, and at the content's own height it has just left at the top.
    content.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    content.SetPivot({0.5f, 1.0f});
    // The height of 100 is only a start; the size fitter replaces it with the layout's preferred
    // height, which NextScrollY uses as the end of the text.
    content.SetSizeDelta({0.0f, 100.0f});
    contentObject.AddComponent<Rv::VerticalLayoutGroup>([](Rv::VerticalLayoutGroup& g) { g.childForceExpandHeight = false; });
    contentObject.AddComponent<Rv::ContentSizeFitter>(
        [](Rv::ContentSizeFitter& f) { f.verticalFit = Rv::ContentSizeFitter::FitMode::PreferredSize; });
    // No viewport is set, so CreditsView measures this object's own rectangle instead. Movement
    // must be unrestricted because the text starts and ends outside the view, and a bounded mode
    // would pull it back. Without inertia a released text stops at once and the automatic scroll
    // continues from there.
    auto* scroll = scrollObject.AddComponent<Rv::ScrollRect>([&](Rv::ScrollRect& s) {
        s.content = Rv::Ref<Rv::RectTransform>(&content);
        s.horizontal = false;
        s.movementType = Rv::ScrollRect::MovementType::Unrestricted;
        s.inertia = false;
    });
    Rv::GameObject& textObject = Child("CreditsText", contentObject);
    Rv::RectTransform& textRect = Rv::RectTransform::Of(textObject);
    textRect.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    textRect.SetPivot({0.5f, 1.0f});
    textRect.SetSizeDelta({0.0f, 100.0f});
    textObject.AddComponent<Rv::LayoutElement>();
    Rv::GameObject& label = Child("CreditsTextLabel", textObject);
    Fill(label);
    // Made without a localization label: CreditsView::Show supplies the text through the fragment
    // below.
    UIText& text = MakeText("CreditsTextBody", label, {54.0f, kText, Rv::TextAnchor::UpperCenter});
    Fill(text.GetGameObject());
    auto* fragment = textObject.AddComponent<TextUIContentElementFragment>([&](TextUIContentElementFragment& f) {
        f._text = Rv::Ref<UIText>(&text);
        f._inheritScreenWidth = false;
    });

    UIButton& back = MakeButton("CreditsBackButton", root, {140.0f, 140.0f}, {-430.0f, 830.0f}, RaisedButton(),
                               LocalizationLabelType::NONE);
    back._textComp->textComp->text = std::string(1, '<');
    UIButton& maker = MakeButton("CreditsMakerButton", root, {820.0f, 130.0f}, {0.0f, -700.0f}, RaisedButton(),
                                 LocalizationLabelType::CREDITS_SHORT_DESC);
    UIButton& partner = MakeButton("CreditsPartnerButton", root, {820.0f, 130.0f}, {0.0f, -850.0f}, AccentButton(),
                                   LocalizationLabelType::APP_NAME);
    // Only the references are set here. CreditsView::Initialize subscribes to the three buttons,
    // so they need no OnPress.
    root.AddComponent<CreditsView>([&](CreditsView& v) {
        v._halcyraDesc = Rv::Ref<TextUIContentElementFragment>(fragment);
        v._crollRect = Rv::Ref<Rv::ScrollRect>(scroll);
        v._backButton = Rv::Ref<UIButton>(&back);
        v._tenvarLogoButton = Rv::Ref<UIButton>(&maker);
        v._halcyraLogoButton = Rv::Ref<UIButton>(&partner);
    });
    return root;
}

// Call it once both views are built. The opener captures a Ref by value and does nothing once the
// popup is gone. It uses the Show overload that takes the caller's rectangle, since the popup's
// other overload is empty.
void ConnectMenuPopup(MainUI& mainUI, MenuPopupView& popup, CreditsView& credits) {
    mainUI._menuPopup = Rv::Ref<UIPopupView>(&popup);
    mainUI._creditsView = Rv::Ref<UIView>(&credits);
    const Rv::Ref<MenuPopupView> target(&popup);
    mainUI.showMenuPopup = [target](Rv::RectTransform* callerRect) {
        if (target) target->Show(callerRect, nullptr, false);
    };
}

}  // namespace Redvale
