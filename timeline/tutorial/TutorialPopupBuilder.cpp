/*
 * Assembles the tutorial popup from game objects: a scrim, a card with a content area, page dots
 * and three buttons, and the view that drives them. The children come first and the view last,
 * because it takes references to them. Pages are not built along with the popup; they come later
 * from the one template which the view and the pool list share. The connect functions then store
 * callbacks in the main menu's or the AR controller, through which the popup is opened.
 */
#include "timeline/tutorial/TutorialPopupBuilder.h"

#include <memory>
#include <string>

#include "ar/ui/ARBaseUI.h"
#include "core/pools/UIPool.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/video/VideoPlayer.h"
#include "services/video/SubtitlesController.h"
#include "services/video/VideoPlayerManager.h"
#include "timeline/slideshow/SlideshowPopupBuilder.h"
#include "timeline/slideshow/SlideshowUIImage.h"
#include "timeline/tutorial/TutorialPage.h"
#include "timeline/tutorial/TutorialPopupView.h"
#include "ui/adaptors/ScreenAdaptors.h"
#include "ui/animators/AlphaUIElementAnimator.h"
#include "ui/animators/MoveUIElementAnimator.h"
#include "ui/animators/TransformationUIElementAnimator.h"
#include "ui/controllers/MainUI.h"
#include "ui/localization/LocalizationLabel.h"
#include "ui/widgets/PaginationComponent.h"
#include "ui/widgets/UIButton.h"
#include "ui/widgets/UIImage.h"
#include "ui/widgets/UIText.h"
#include "ui/widgets/UiPalette.h"
#include "ui/widgets/WidgetFactory.h"

namespace Redvale {
namespace {

constexpr Rv::Color kScrim{0.0f, 0.02f, 0.06f, 0.85f};
using Redvale::Palette::kAccent;
using Redvale::Palette::kText;
constexpr Rv::Color kCard = Redvale::Palette::kPanel;
constexpr Rv::Color kPictureGround = Redvale::Palette::kSpace;
using Tenvar::Widgets::AccentButton;
using Tenvar::Widgets::Child;
using Tenvar::Widgets::Fill;
using Tenvar::Widgets::MakeButton;
using Tenvar::Widgets::Place;
using Tenvar::Widgets::RaisedButton;

UIText& MakeText(const std::string& name, Rv::GameObject& parent, const Tenvar::Widgets::TextStyle& style,
                 glm::vec2 size, glm::vec2 position) {
    UIText& text = Tenvar::Widgets::MakeText(name, parent, style);
    Place(text.GetGameObject(), size, position);
    return text;
}

// The picture or video surface of a page; the page slides, the picture stays put inside it.
SlideshowUIImage& MakePicture(Rv::GameObject& page) {
    // Three nested objects: the frame paints the ground, the surface carries the SlideshowUIImage,
    // and the innermost one carries the image which that component refers to.
    Rv::GameObject& frame = Child("PictureFrame", page);
    Place(frame, {880.0f, 880.0f}, {0.0f, 330.0f});
    frame.AddComponent<Rv::Image>([](Rv::Image& i) {
        i.color = kPictureGround;
        // Takes no pointer input, so the picture does not stop a swipe that begins on it.
        i.raycastTarget = false;
    });
    Rv::GameObject& surface = Child("Picture", frame);
    Fill(surface);
    Rv::GameObject& picture = Child("PictureImage", surface);
    Fill(picture);
    picture.AddComponent<Rv::Image>([](Rv::Image& i) {
        // A picture that is not square keeps its shape inside the square frame: a 16:9 one fills
        // the width of 880 and is 495 high.
        i.preserveAspect = true;
        i.raycastTarget = false;
    });
    auto* image = picture.AddComponent<UIImage>();
    return *surface.AddComponent<SlideshowUIImage>([image](SlideshowUIImage& s) { s._image = Rv::Ref<UIImage>(image); });
}

void BuildPage(Rv::GameObject& root) {
    Fill(root);
    root.AddComponent<Rv::CanvasGroup>();
    // Has to sit on the same object as TutorialPage, whose Initialize looks for it there; without
    // it the directions given to Show and Hide have no effect.
    root.AddComponent<MoveUIElementAnimator>();
    SlideshowUIImage& picture = MakePicture(root);
    UIText& counter = MakeText("Counter", root, {64.0f, kAccent, Rv::TextAnchor::MiddleCenter, Rv::FontStyle::Bold},
                               {880.0f, 110.0f}, {0.0f, -190.0f});
    UIText& description = MakeText("Description", root, {46.0f, kText}, {860.0f, 330.0f}, {0.0f, -420.0f});
    // The close button is left unset, so Initialize subscribes nothing for these pages and they
    // are closed through the popup's own controls.
    root.AddComponent<TutorialPage>([&](TutorialPage& p) {
        p._image = Rv::Ref<SlideshowUIImage>(&picture);
        p._counterText = Rv::Ref<UIText>(&counter);
        p._descriptionText = Rv::Ref<UIText>(&description);
    });
}

std::shared_ptr<const Tenvar::PoolSystem::PoolTemplate> PageTemplate() {
    // Made on the first call and kept for the life of the program. Each caller gets the same
    // template object, so the pool's list and the view's spawn request refer to one template and
    // not to two equal ones.
    static const auto tmpl = Tenvar::PoolSystem::PoolTemplate::Of<TutorialPage>(Rv::Prefab{"TutorialPage", BuildPage});
    return tmpl;
}

// A scene of its own: a looping player for the pages' videos.
void AddVideoPlayer(Rv::GameObject& root) {
    Rv::GameObject& videoObject = Child("TutorialVideo", root);
    auto* player = videoObject.AddComponent<Rv::VideoPlayer>([](Rv::VideoPlayer& p) {
        // The player waits for TutorialPage::FadeInComplete to start a clip; the clip then loops
        // until the page's Hide stops it.
        p.playOnAwake = false;
        p.isLooping = true;
    });
    auto* subtitles = videoObject.AddComponent<Tenvar::SubtitlesController>();
    videoObject.AddComponent<Tenvar::VideoPlayerManager>([player, subtitles](Tenvar::VideoPlayerManager& m) {
        m._player = Rv::Ref<Rv::VideoPlayer>(player);
        m._subtitles = Rv::Ref<Tenvar::SubtitlesController>(subtitles);
        // The player manager and the material share this one texture: what is rendered into it is
        // what the material shows. If it is replaced, the material's main texture has to be set
        // again.
        m._renderTexture = std::make_shared<Rv::RenderTexture>(640, 360);
        m._videoMaterial = std::make_shared<Rv::Material>("UI/Video");
        m._videoMaterial->SetMainTexture(m._renderTexture);
    });
}

}  // namespace

std::vector<Tenvar::PoolSystem::TemplateConfig> TutorialPoolTemplates() {
    std::vector<Tenvar::PoolSystem::TemplateConfig> list{{PageTemplate(), 2}};
    // The dots are picked out of the slideshow's templates by name. If that template is renamed,
    // the loop finds nothing and the list holds just the page, without any error.
    for (const auto& config : SlideshowPoolTemplates())
        if (config.reference && config.reference->Name() == "PageDot") list.push_back({config.reference, 6});
    return list;
}

Rv::GameObject& BuildTutorialPopup(Rv::GameObject& canvasParent, const TutorialPopupOptions& options) {
    // Lives until the function returns, so the whole popup is put together inside one build scope.
    Rv::Runtime::BuildScope build;
    Rv::GameObject& root = Child("TutorialPopup", canvasParent);
    // Built hidden: nothing of it may catch a touch before it opens.
    root.SetActive(false);
    Fill(root);
    // The scrim takes the drags of a swipe anywhere on the popup.
    root.AddComponent<Rv::Image>([](Rv::Image& i) { i.color = kScrim; });
    root.AddComponent<Rv::CanvasGroup>();
    // This is the only animator added to the root. No TransformationUIElementAnimator is added
    // here, so unless one is attached elsewhere the view finds none and the caller's rectangle
    // goes unused.
    root.AddComponent<AlphaUIElementAnimator>();
    // Pool and player hang under the popup's root, so they share its lifetime and go when it is
    // destroyed. Where the scene already has both, the option stays off and the pages use those
    // through Instance().
    if (options.ownPoolAndPlayer) {
        auto templates = std::make_shared<Tenvar::PoolSystem::PoolTemplates>();
        templates->references = TutorialPoolTemplates();
        Rv::GameObject& pool = Child("TutorialPool", root);
        pool.AddComponent<Tenvar::PoolSystem::UIPool>([&](Tenvar::PoolSystem::UIPool& p) { p.templates = templates; });
        AddVideoPlayer(root);
    }

    Rv::GameObject& card = Child("Card", root);
    Fill(card, 40.0f);
    // The same component twice is no duplicate: the first keeps its default edge, the second is
    // set to the bottom one.
    card.AddComponent<SafeAreaRectTransformOffset>();
    card.AddComponent<SafeAreaRectTransformOffset>(
        [](SafeAreaRectTransformOffset& s) { s._targetEdge = SafeAreaRectTransformOffset::Edge::BOTTOM; });
    card.AddComponent<Rv::Image>([](Rv::Image& i) { i.color = kCard; });
    // Created before the dots and the buttons, which as later siblings are drawn over it; pages
    // slide beneath the controls.
    Rv::GameObject& content = Child("Content", card);
    Rv::RectTransform& contentRect = Fill(content);

    Rv::GameObject& dots = Child("Pagination", card);
    Place(dots, {600.0f, 40.0f}, {0.0f, -640.0f});
    // With expanding and size control off, the dots keep their own size and gather in the middle:
    // three dots have two gaps, 48 units in all.
    dots.AddComponent<Rv::HorizontalLayoutGroup>([](Rv::HorizontalLayoutGroup& g) {
        g.spacing = 24.0f;
        g.childAlignment = Rv::TextAnchor::MiddleCenter;
        g.childForceExpandWidth = g.childForceExpandHeight = false;
        g.childControlWidth = g.childControlHeight = false;
    });
    auto* pagination = dots.AddComponent<PaginationComponent>();

    using Tenvar::LocalizationLabelType;
    // Back and next are 380 wide with 480 between their positions, which leaves a gap of 100.
    UIButton& back = MakeButton("TutorialBackButton", card, {380.0f, 140.0f}, {-240.0f, -780.0f}, RaisedButton(48.0f),
                                 LocalizationLabelType::BACK);
    UIButton& next = MakeButton("TutorialNextButton", card, {380.0f, 140.0f}, {240.0f, -780.0f}, AccentButton(48.0f),
                                 LocalizationLabelType::NEXT);
    // Lies exactly over the next button. LoadCurrentPage shows one of the two and hides the other,
    // so a change to that rule or to either rectangle must keep them in step.
    UIButton& accept = MakeButton("TutorialAcceptButton", card, {380.0f, 140.0f}, {240.0f, -780.0f}, AccentButton(48.0f),
                                   LocalizationLabelType::GOT_IT);

    // Added last, once everything it refers to exists. Initialize skips a button whose reference
    // is empty, so a forgotten one here would simply not react.
    root.AddComponent<TutorialPopupView>([&](TutorialPopupView& v) {
        v._backButton = Rv::Ref<UIButton>(&back);
        v._nextButton = Rv::Ref<UIButton>(&next);
        v._acceptButton = Rv::Ref<UIButton>(&accept);
        v._contentTransform = Rv::Ref<Rv::RectTransform>(&contentRect);
        v._quizQuestionPageTemplate = PageTemplate();
        v._pagination = Rv::Ref<PaginationComponent>(pagination);
    });
    return root;
}

void ConnectTutorialPopup(MainUI& mainUI, TutorialPopupView& popup) {
    mainUI._tutorialPopup = Rv::Ref<UIPopupView>(&popup);
    // The callback holds a reference and tests it: once the popup is gone, a request opens
    // nothing, and onClosed is not called either.
    const Rv::Ref<TutorialPopupView> target(&popup);
    mainUI.showTutorialPopup = [target](int contentID, MainUI::Action onClosed) {
        // The main menu gives no caller rectangle and no completion callback, and it opens the
        // popup outside tips mode.
        if (target) target->Show(contentID, nullptr, nullptr, std::move(onClosed), false, false);
    };
}

void ConnectTutorialPopup(ARBaseUI& arUI, TutorialPopupView& popup) {
    arUI._tutorialPopup = Rv::Ref<UIPopupView>(&popup);
    const Rv::Ref<TutorialPopupView> target(&popup);
    // Unlike the menu's version, this one passes on the completion callback and the tips flag,
    // which selects the tips texts and videos.
    arUI.showTutorialPopup = [target](int tutorialID, ARBaseUI::Action complete, ARBaseUI::Action closed, bool tips) {
        if (target) target->Show(tutorialID, nullptr, std::move(complete), std::move(closed), false, tips);
    };
}

}  // namespace Redvale
