/*
 * Builds the main menu's object tree in code and wires its views together. BuildMainMenuUI makes
 * the canvas, the MainUI and the starfield, then BuildTimeline adds the pool, the timeline view,
 * the page popup, the developer list, the parallax bodies and the remaining popups. The templates
 * are made first because the views are handed references to them. Functions passed to Template are
 * stored in a prefab, while the other builders run at once. One scroll event object is shared
 * between the timeline page and the parallax, linking them without either knowing the other.
 */
#include "timeline/TimelineBuilder.h"

#include <memory>
#include <string>

#include "core/events/FloatGameEvent.h"
#include "core/pools/PoolTemplates.h"
#include "core/pools/UIPool.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "timeline/CMSView.h"
#include "timeline/DadereROVIDUror.h"
#include "timeline/PagePopupView.h"
#include "timeline/TagIcon.h"
#include "timeline/TagsListUIElement.h"
#include "timeline/TimelineThumbnailsPreloader.h"
#include "timeline/TimelineUICMSPage.h"
#include "timeline/VizireZivizezoParallax.h"
#include "timeline/TimelineTagsFilter.h"
#include "timeline/VizireZivizezoUICMSPage.h"
#include "timeline/VizireZivizezoView.h"
#include "timeline/quiz/QuizPopupBuilder.h"
#include "timeline/quiz/QuizPopupView.h"
#include "timeline/slideshow/SlideshowPopupBuilder.h"
#include "timeline/slideshow/SlideshowPopupView.h"
#include "timeline/menu/CreditsView.h"
#include "timeline/menu/MenuPopupBuilder.h"
#include "timeline/menu/MenuPopupView.h"
#include "timeline/tutorial/TutorialPopupBuilder.h"
#include "timeline/tutorial/TutorialPopupView.h"
#include "ui/adaptors/Parallax.h"
#include "timeline/fragments/ButtonUIContentElementFragment.h"
#include "timeline/fragments/GalleryUIContentElementFragment.h"
#include "timeline/fragments/SpaceUIContentElementFragment.h"
#include "timeline/fragments/TextUIContentElementFragment.h"
#include "timeline/fragments/ThumbnailUICMSFragment.h"
#include "timeline/fragments/TimelineDateContainerUICMSFragment.h"
#include "timeline/fragments/VideoImageUIContentElementFragment.h"
#include "timeline/fragments/VizireZivizezoThumbnailUICMSFragment.h"
#include "ui/adaptors/ScreenAdaptors.h"
#include "ui/animators/UIElementAnimator.h"
#include "ui/controllers/CommonUIBuilder.h"
#include "ui/controllers/MainUI.h"
#include "ui/widgets/UIButton.h"
#include "ui/widgets/UIImage.h"
#include "ui/widgets/UIText.h"
#include "ui/widgets/UIToggleButton.h"
#include "ui/widgets/UiPalette.h"
#include "ui/widgets/WidgetFactory.h"

namespace Redvale {
namespace {

using Tenvar::PoolSystem::PoolTemplate;
using Tenvar::PoolSystem::PoolTemplates;
using Tenvar::PoolSystem::TemplateConfig;

// Callers rely on the size given here staying in place when they move the anchors afterwards, as
// CornerButton does. The position is measured from the anchors, so those callers set it again.
Rv::GameObject& Child(const std::string& name, Rv::GameObject& parent, glm::vec2 size = {0, 0}, glm::vec2 pos = {0, 0}) {
    Rv::GameObject& go = Rv::GameObject::Create(name, &parent.GetTransform());
    Rv::RectTransform& rt = Rv::RectTransform::Of(go);
    rt.SetSizeDelta(size);
    rt.SetAnchoredPosition(pos);
    return go;
}

// With the anchors on opposite corners the size delta is a difference from the parent's size: zero
// fills the parent, and a negative value set afterwards leaves a margin, as the filter tab labels
// do.
Rv::RectTransform& Stretch(Rv::GameObject& go) {
    Rv::RectTransform& rt = Rv::RectTransform::Of(go);
    rt.SetAnchors({0, 0}, {1, 1});
    rt.SetSizeDelta({0, 0});
    rt.SetAnchoredPosition({0, 0});
    return rt;
}

// Anchored to the top edge of its parent, full width.
Rv::RectTransform& TopStretch(Rv::GameObject& go, float height) {
    Rv::RectTransform& rt = Rv::RectTransform::Of(go);
    rt.SetAnchors({0, 1}, {1, 1});
    // The pivot lies on the top edge, so when a size fitter or a later call changes the height,
    // the object grows downwards and its top stays where it is.
    rt.SetPivot({0.5f, 1});
    rt.SetSizeDelta({0, height});
    rt.SetAnchoredPosition({0, 0});
    return rt;
}

// Puts a Text and its UIText on the same object and returns the UIText. Callers that need the Text
// itself, for bold or best fit, get it from that object with GetComponent.
UIText& Label(Rv::GameObject& go, Rv::TextAnchor anchor = Rv::TextAnchor::MiddleCenter,
             Rv::Color color = Palette::kText) {
    go.AddComponent<Rv::Text>([anchor, color](Rv::Text& t) {
        t.alignment = anchor;
        t.color = color;
    });
    return *go.AddComponent<UIText>();
}

// A decoration drawn under its siblings that never takes a touch.
Rv::Image& Shape(const std::string& name, Rv::GameObject& parent, Rv::Color color) {
    // The shape starts out filling its parent. Callers wanting a strip or a bar, such as the title
    // band and the menu bars, replace the anchors and the size afterwards.
    Rv::GameObject& go = Child(name, parent);
    Stretch(go);
    return *go.AddComponent<Rv::Image>([color](Rv::Image& i) {
        i.color = color;
        i.raycastTarget = false;
    });
}

// `text` may be null for a button without a caption, and the button's text field is then left
// unset. The initializer captures locals by reference, here and in the builders below, which
// relies on AddComponent running it before it returns.
UIButton& Button(Rv::GameObject& go, UIText* text, Rv::Color color = Palette::kAccent) {
    go.AddComponent<Rv::Image>([color](Rv::Image& i) { i.color = color; });
    auto* image = go.AddComponent<UIImage>();
    return *go.AddComponent<UIButton>([&](UIButton& b) {
        b._imageComp = Rv::Ref<UIImage>(image);
        if (text) b._textComp = Rv::Ref<UIText>(text);
    });
}

// T has to be a component that `build` puts on the root, so the two must be changed together.
// `build` is kept in the prefab and can run long after this call, so it must not hold references
// to locals of the caller.
template <class T>
TemplateConfig Template(const char* name, int count, std::function<void(Rv::GameObject&)> build) {
    return TemplateConfig{PoolTemplate::Of<T>(Rv::Prefab{name, std::move(build)}), count};
}

Rv::LayoutElement& Layout(Rv::GameObject& go) { return *go.AddComponent<Rv::LayoutElement>(); }

// The list component goes on last, once its chips exist, because its initializer copies references
// to them. The chips' 120 width is only a start: TagIcon sets it from the text, and with
// childControlWidth off the group leaves that width alone.
TagsListUIElement& TagsList(Rv::GameObject& parent, glm::vec2 pos) {
    Rv::GameObject& list = Child("Tags", parent, {600, 60}, pos);
    list.AddComponent<Rv::HorizontalLayoutGroup>([](Rv::HorizontalLayoutGroup& g) {
        g.spacing = 10.0f;
        g.childForceExpandWidth = false;
        g.childControlWidth = false;
        g.childAlignment = Rv::TextAnchor::MiddleCenter;  // the chips centred under the title
    });
    std::vector<Rv::Ref<TagIcon>> icons;
    auto icon = [&](const std::string& name) {
        Rv::GameObject& chip = Child(name, list, {120, 60});
        chip.AddComponent<Rv::Image>([&name](Rv::Image& i) { i.color = name == "TagAR" ? Palette::kAccent : Palette::kChip; });
        Rv::GameObject& text = Child(name + "Text", chip);
        Stretch(text);
        UIText& label = Label(text, Rv::TextAnchor::MiddleCenter, name == "TagAR" ? Palette::kOnAccent : Palette::kText);
        return chip.AddComponent<TagIcon>([&](TagIcon& t) { t._text = Rv::Ref<UIText>(&label); });
    };
    // The AR chip is created first, so it stands leftmost in the row. Three ordinary chips follow,
    // and since TagsListUIElement matches tags to chips by position, a page with five tags has its
    // first three looked at.
    TagIcon* ar = icon("TagAR");
    for (int i = 0; i < 3; ++i) icons.emplace_back(icon("Tag" + std::to_string(i)));
    return *list.AddComponent<TagsListUIElement>([&](TagsListUIElement& t) {
        t._icons = icons;
        t._arIcon = Rv::Ref<TagIcon>(ar);
    });
}

void BuildThumbnail(Rv::GameObject& root) {
    Rv::RectTransform& rt = Rv::RectTransform::Of(root);
    rt.SetAnchors({0.5f, 1}, {0.5f, 1});
    rt.SetSizeDelta({640, 400});
    auto* group = root.AddComponent<Rv::CanvasGroup>();
    // A dark band under the title keeps it readable over any picture.
    Rv::Image& band = Shape("TitleBand", root, Palette::kShade);
    // Overrides the full stretch from Shape: the band is 150 high along the bottom edge of the 400
    // high thumbnail, from -200 to -50 measured from the middle. The title, 120 high around -120,
    // covers -180 to -60 and so lies inside it.
    band.GetRectTransform().SetAnchors({0, 0}, {1, 0});
    band.GetRectTransform().SetPivot({0.5f, 0});
    band.GetRectTransform().SetSizeDelta({0, 150});
    Rv::GameObject& title = Child("Title", root, {600, 120}, {0, -120});
    UIText& titleText = Label(title);
    // The button sits on the root, so the whole thumbnail takes the tap and not just its title.
    // White leaves the picture's own colours as they are.
    UIButton& button = Button(root, &titleText, Rv::ColorWhite);
    TagsListUIElement& tags = TagsList(root, {0, 150});
    root.AddComponent<VizireZivizezoThumbnailUICMSFragment>([&](VizireZivizezoThumbnailUICMSFragment& t) {
        t._button = Rv::Ref<UIButton>(&button);
        t._headerText = Rv::Ref<UIText>(&titleText);
        t._tagsListUIElement = Rv::Ref<TagsListUIElement>(&tags);
        t._canvasGroup = Rv::Ref<Rv::CanvasGroup>(group);
        // 0: above the top edge, 0.5: screen centre, 1: below the bottom edge.
        t._horizontalModifierByHeightOnScreen = Rv::AnimationCurve({{0, 1, 0, 0}, {0.5f, 0, 0, 0}, {1, 1, 0, 0}});
        // Each key is a time, a value and two slopes; zero slopes flatten the curve at its keys.
        // The thumbnail is fully opaque from 0.35 to 0.65 and gone at 0.05 and 0.95; at 0.2,
        // halfway up the rise, its alpha is 0.5.
        t._alphaModifierByHeightOnScreen = Rv::AnimationCurve({{0.05f, 0, 0, 0}, {0.35f, 1, 0, 0}, {0.65f, 1, 0, 0}, {0.95f, 0, 0, 0}});
        t._scaleModifierByHeightOnScreen = Rv::AnimationCurve({{0, 0.7f, 0, 0}, {0.5f, 1, 0, 0}, {1, 0.7f, 0, 0}});
        // The title has a narrower window than the thumbnail: it is full at the screen's centre
        // and already gone at 0.2, where the thumbnail is still half visible. This keeps the
        // titles of neighbouring thumbnails from competing.
        t._headerAlphaByHeightOnScreen = Rv::AnimationCurve({{0.2f, 0, 0, 0}, {0.5f, 1, 0, 0}, {0.8f, 0, 0, 0}});
    });
}

// Used in two ways: stored as the pooled text fragment's builder, and called directly for the
// description that is a fixed part of the event page. A change here shows in both.
void BuildTextFragment(Rv::GameObject& root) {
    TopStretch(root, 100);
    Layout(root);
    // The label sits on a child, so the fragment is the element its object answers for.
    Rv::GameObject& label = Child("Text", root);
    Stretch(label);
    UIText& text = Label(label, Rv::TextAnchor::UpperLeft);
    root.AddComponent<TextUIContentElementFragment>([&](TextUIContentElementFragment& f) {
        f._text = Rv::Ref<UIText>(&text);
        f._inheritScreenWidth = true;
    });
}

void BuildEventPage(Rv::GameObject& root) {
    // The 1920 is only a starting height. The size fitter below replaces it with the preferred
    // height of the stacked rows, so the page grows and shrinks with its fragments.
    TopStretch(root, 1920);
    auto* layout = root.AddComponent<Rv::LayoutElement>();
    auto* group = root.AddComponent<Rv::VerticalLayoutGroup>([](Rv::VerticalLayoutGroup& g) {
        g.spacing = 24.0f;  // a breath between the texts, the gallery and the buttons
        g.childForceExpandHeight = false;
        g.padding.left = g.padding.right = 60.0f;
    });
    root.AddComponent<Rv::ContentSizeFitter>(
        [](Rv::ContentSizeFitter& f) { f.verticalFit = Rv::ContentSizeFitter::FitMode::PreferredSize; });
    // The page's opaque sheet: from just above the title down, it scrolls over the header picture,
    // its top edge fading in, so no text ever sits on the picture.
    Rv::GameObject& sheet = Child("Sheet", root);
    // The sheet is the first child, so it is drawn under the title, the texts and the buttons. It
    // also has to ignore the layout: the vertical group would otherwise stack it as one more row
    // instead of leaving it behind them.
    Stretch(sheet);
    sheet.AddComponent<Rv::LayoutElement>([](Rv::LayoutElement& l) { l.ignoreLayout = true; });
    sheet.AddComponent<Rv::Image>([](Rv::Image& i) {
        i.color = Palette::kSpace;
        i.raycastTarget = false;
    });
    // Thin bands, so the fade reads as a gradient and not as steps.
    constexpr int kFadeSteps = 40;
    constexpr float kFadeBand = 6.0f;
    for (int i = 0; i < kFadeSteps; ++i) {
        Rv::Image& band = Shape("SheetFade" + std::to_string(i), sheet, Palette::kSpace);
        Rv::RectTransform& bandRect = band.GetRectTransform();
        bandRect.SetAnchors({0, 1}, {1, 1});
        // With its pivot on the bottom edge each band rises from the sheet's top. Band 0 starts on
        // the edge and band 39 at 234, so the fade reaches 40 times 6, or 240 units, above the
        // sheet. A different step count or band height changes that reach.
        bandRect.SetPivot({0.5f, 0});
        bandRect.SetSizeDelta({0, kFadeBand});
        bandRect.SetAnchoredPosition({0, kFadeBand * static_cast<float>(i)});
        // Dividing by one more than the number of steps keeps both ends useful: the lowest band
        // has alpha 1 - 1/41, about 0.98, and the highest 1 - 40/41, about 0.02. None is as solid
        // as the sheet or fully invisible.
        band.color.a = 1.0f - static_cast<float>(i + 1) / static_cast<float>(kFadeSteps + 1);
    }
    Rv::GameObject& title = Child("Title", root, {960, 160});
    Layout(title).preferredHeight = 160.0f;
    UIText& titleText = Label(title);
    // The chips keep a clear band between the title above and the description below.
    Rv::GameObject& tagsHolder = Child("TagsRow", root, {960, 100});
    Layout(tagsHolder).preferredHeight = 100.0f;
    // The list sits inside a holder because TagsListUIElement switches its own object off when a
    // page has no chip to show. The holder stays active and keeps its 100 units, so the
    // description does not jump up.
    TagsListUIElement& tags = TagsList(tagsHolder, {0, 0});
    Rv::GameObject& description = Child("Description", root, {960, 100});
    BuildTextFragment(description);
    // BuildTextFragment has the signature of a pool builder and returns nothing, so the fragment
    // is looked up on the object it was added to.
    auto* descriptionText = description.GetComponent<TextUIContentElementFragment>();
    Rv::GameObject& play = Child("PlayButton", root, {600, 160});
    Layout(play).preferredHeight = 160.0f;
    Rv::GameObject& playLabel = Child("PlayLabel", play);
    Stretch(playLabel);
    UIText& playText = Label(playLabel, Rv::TextAnchor::MiddleCenter, Palette::kOnAccent);
    playLabel.GetComponent<Rv::Text>()->fontStyle = Rv::FontStyle::Bold;
    playText.textComp = Rv::Ref<Rv::Text>(playLabel.GetComponent<Rv::Text>());
    // Best fit lets a long translation of the caption shrink to stay inside the 600 by 160 button.
    playLabel.GetComponent<Rv::Text>()->bestFit = true;
    Tenvar::Widgets::Localize(playLabel, "PLAY", true);
    UIButton& playButton = Button(play, &playText);
    root.AddComponent<DadereROVIDUror>([&](DadereROVIDUror& p) {
        p._layoutElement = Rv::Ref<Rv::LayoutElement>(layout);
        p._layoutGroup = Rv::Ref<Rv::VerticalLayoutGroup>(group);
        p._descriptionText = Rv::Ref<TextUIContentElementFragment>(descriptionText);
        p._tagsList = Rv::Ref<TagsListUIElement>(&tags);
        p._playButton = Rv::Ref<UIButton>(&playButton);
        // The page is its own content parent, so fragments it adds at run time join the same
        // vertical group as the title and the Play button, and count towards the fitted height.
        p._contentParent = Rv::Ref<Rv::RectTransform>(&Rv::RectTransform::Of(root));
        p._titleText = Rv::Ref<UIText>(&titleText);
        p._sheet = Rv::Ref<Rv::RectTransform>(&Rv::RectTransform::Of(sheet));
    });
}

void BuildGallery(Rv::GameObject& root) {
    TopStretch(root, 420);
    Layout(root).preferredHeight = 420.0f;
    // Only the mask's shape counts; the strip itself is not drawn.
    root.AddComponent<Rv::Image>([](Rv::Image& i) { i.color = Rv::ColorClear; });
    root.AddComponent<Rv::Mask>();
    Rv::GameObject& row = Child("Row", root, {0, 400});
    Rv::RectTransform& rowRect = Rv::RectTransform::Of(row);
    // The row is pinned to the left edge with its pivot there too. It starts with no width and the
    // fitter widens it to hold the images, so it grows to the right and the first image stays at
    // the left edge.
    rowRect.SetAnchors({0, 0.5f}, {0, 0.5f});
    rowRect.SetPivot({0, 0.5f});
    row.AddComponent<Rv::HorizontalLayoutGroup>([](Rv::HorizontalLayoutGroup& g) {
        g.spacing = 20.0f;
        g.childForceExpandWidth = false;
        // The group spaces the images but does not resize them, so each keeps the width and height
        // its fragment gives it; the row's fitted width is the sum of those widths and the gaps.
        g.childControlWidth = false;
        g.childControlHeight = false;
    });
    row.AddComponent<Rv::ContentSizeFitter>(
        [](Rv::ContentSizeFitter& f) { f.horizontalFit = Rv::ContentSizeFitter::FitMode::PreferredSize; });
    auto* scroll = root.AddComponent<Rv::ScrollRect>([&](Rv::ScrollRect& s) {
        s.content = Rv::Ref<Rv::RectTransform>(&rowRect);
        // The gallery moves sideways only, since it lies inside the page's own scroll view, which
        // has its horizontal direction turned off.
        s.vertical = false;
    });
    root.AddComponent<GalleryUIContentElementFragment>([&](GalleryUIContentElementFragment& g) {
        g._content = Rv::Ref<Rv::RectTransform>(&rowRect);
        g._scrollArea = Rv::Ref<Rv::ScrollRect>(scroll);
        g._prefferedImageSize = {0.0f, 400.0f};
    });
}

// Serves the image and the video image fragments; F must have a `_button` that takes a
// Ref<UIButton>. The Layout element is left without a preferred size here, unlike the button
// fragment's, and 400 by 400 is just the starting size.
template <class F>
void BuildImage(Rv::GameObject& root) {
    Rv::RectTransform::Of(root).SetSizeDelta({400, 400});
    Layout(root);
    UIButton& button = Button(root, nullptr, Rv::ColorWhite);
    root.AddComponent<F>([&](F& f) { f._button = Rv::Ref<UIButton>(&button); });
}

// Also needs a `_button` in F. The fixed preferred height gives the button its row in a vertical
// group, where the size set on the rectangle alone would not be enough to reserve it.
template <class F>
void BuildButtonFragment(Rv::GameObject& root) {
    Rv::RectTransform::Of(root).SetSizeDelta({600, 160});
    Layout(root).preferredHeight = 160.0f;
    Rv::GameObject& label = Child("Label", root);
    Stretch(label);
    UIText& text = Label(label, Rv::TextAnchor::MiddleCenter, Palette::kOnAccent);
    label.GetComponent<Rv::Text>()->fontStyle = Rv::FontStyle::Bold;
    UIButton& button = Button(root, &text);
    root.AddComponent<F>([&](F& f) { f._button = Rv::Ref<UIButton>(&button); });
}

// A plain page of the debug list: its fragments stacked top-down.
template <class P>
void BuildListPage(Rv::GameObject& root) {
    TopStretch(root, 1920);
    root.AddComponent<Rv::VerticalLayoutGroup>([](Rv::VerticalLayoutGroup& g) { g.childForceExpandHeight = false; });
    root.AddComponent<Rv::ContentSizeFitter>(
        [](Rv::ContentSizeFitter& f) { f.verticalFit = Rv::ContentSizeFitter::FitMode::PreferredSize; });
    root.AddComponent<P>();
}

// Holds the same shared pointers that go into the pool's list, so a view spawns from the very
// template the pool was given and not from a lookalike. TimelineTemplates fills it, and it must
// have run before a view's template field is set.
struct ListTemplates {
    std::shared_ptr<const PoolTemplate> timelinePage, eventPage, debugTimelinePage, debugPage;
};

using ScrollEvent = std::shared_ptr<Tenvar::GameEventsSystem::FloatGameEvent>;

std::shared_ptr<PoolTemplates> TimelineTemplates(ListTemplates& refs, const ScrollEvent& scrollEvent) {
    auto templates = std::make_shared<PoolTemplates>();
    // The outer lambda is stored in the prefab and outlives this function, so it holds its own
    // shared pointer to the event. The inner one is used on the spot and can capture by reference.
    TemplateConfig page = Template<VizireZivizezoUICMSPage>("TimelinePage", 1, [scrollEvent](Rv::GameObject& root) {
        TopStretch(root, 1920);
        root.AddComponent<VizireZivizezoUICMSPage>(
            [&](VizireZivizezoUICMSPage& p) { p._onScrollValueChangeGameEvent = scrollEvent; });
    });
    TemplateConfig event = Template<DadereROVIDUror>("EventPage", 1, BuildEventPage);
    // The developer pages have a count of 0, so none are prepared ahead for a screen that is
    // rarely opened, while the timeline and event pages have one each ready.
    TemplateConfig debugTimeline = Template<TimelineUICMSPage>("DebugTimelinePage", 0, BuildListPage<TimelineUICMSPage>);
    TemplateConfig debugPage = Template<UICMSPage>("DebugPage", 0, BuildListPage<UICMSPage>);
    refs.timelinePage = page.reference;
    refs.eventPage = event.reference;
    refs.debugTimelinePage = debugTimeline.reference;
    refs.debugPage = debugPage.reference;
    templates->references = {
        page,
        event,
        debugTimeline,
        debugPage,
        // Enough thumbnails for the rows near one screen, so scrolling never builds new ones.
        Template<VizireZivizezoThumbnailUICMSFragment>("Thumbnail", 8, BuildThumbnail),
        Template<SpaceUIContentElementFragment>("SpaceFragment", 4,
                                                [](Rv::GameObject& root) {
                                                    TopStretch(root, 35);
                                                    Layout(root);
                                                    root.AddComponent<SpaceUIContentElementFragment>();
                                                }),
        Template<TextUIContentElementFragment>("TextFragment", 4, BuildTextFragment),
        Template<ButtonUIContentElementFragment>("ButtonFragment", 1, BuildButtonFragment<ButtonUIContentElementFragment>),
        Template<ThumbnailUICMSFragment>("ThumbnailButton", 0, BuildButtonFragment<ThumbnailUICMSFragment>),
        Template<ImageUIContentElementFragment>("ImageFragment", 6, BuildImage<ImageUIContentElementFragment>),
        Template<VideoImageUIContentElementFragment>("VideoImageFragment", 1,
                                                     BuildImage<VideoImageUIContentElementFragment>),
        Template<GalleryUIContentElementFragment>("GalleryFragment", 1, BuildGallery),
        Template<TimelineDateContainerUICMSFragment>("DateContainer", 0,
                                                     [](Rv::GameObject& root) {
                                                         TopStretch(root, 400);
                                                         Layout(root);
                                                         root.AddComponent<TimelineDateContainerUICMSFragment>();
                                                     }),
    };
    // The tutorial's templates join the same list, so the one pool built from it serves them too.
    for (const TemplateConfig& config : TutorialPoolTemplates()) templates->references.push_back(config);
    return templates;
}

// `content` is an output: it receives the moving rectangle, to which the caller adds a layout if
// it needs one. The timeline view adds none, while the page popup and the developer list stack
// their items with a vertical group and a fitter.
Rv::ScrollRect& ScrollView(Rv::GameObject& go, Rv::RectTransform*& content) {
    Stretch(go);
    go.AddComponent<Rv::Image>([](Rv::Image& i) { i.color = Rv::Color{0, 0, 0, 0}; });
    go.AddComponent<Rv::Mask>();
    Rv::GameObject& c = Child("Content", go);
    content = &TopStretch(c, 1920);
    // A plain copy of the pointer, so the initializer does not depend on the caller's variable.
    Rv::RectTransform* contentRect = content;
    return *go.AddComponent<Rv::ScrollRect>([contentRect](Rv::ScrollRect& s) {
        s.content = Rv::Ref<Rv::RectTransform>(contentRect);
        s.horizontal = false;
    });
}

UIButton& CornerButton(const std::string& name, Rv::GameObject& parent, glm::vec2 anchor, glm::vec2 pos) {
    Rv::GameObject& go = Child(name, parent, {140, 140});
    // Both anchors are the same point, which pins the button to that corner at a fixed size. For
    // the top left corner, {0, 1} with {100, -100} puts the centre 100 units in and 100 down,
    // leaving 30 between the 140 wide button and each edge.
    Rv::RectTransform::Of(go).SetAnchors(anchor, anchor);
    Rv::RectTransform::Of(go).SetAnchoredPosition(pos);
    return Button(go, nullptr);
}

// The three-bar button in the top right corner that opens the main menu popup.
UIButton& MenuButton(const std::string& name, Rv::GameObject& parent) {
    Rv::GameObject& menu = Child(name, parent, {140, 140});
    Rv::RectTransform::Of(menu).SetAnchors({1, 1}, {1, 1});
    Rv::RectTransform::Of(menu).SetAnchoredPosition({-100, -100});
    UIButton& button = Button(menu, nullptr, Palette::kRaised);
    for (int i = 0; i < 3; ++i) {
        Rv::Image& bar = Shape(name + "Bar" + std::to_string(i), menu, Palette::kText);
        // Shape made the bar fill the button, so the anchors are brought back to one point before
        // a size is set. The three bars land at 24, 0 and -24; being 10 high, they have gaps of 14
        // between them.
        bar.GetRectTransform().SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        bar.GetRectTransform().SetSizeDelta({70, 10});
        bar.GetRectTransform().SetAnchoredPosition({0, 24.0f - 24.0f * static_cast<float>(i)});
    }
    return button;
}

// The developer's list screen, hidden until the timeline's hidden control opens it.
CMSView& BuildDebugView(Rv::GameObject& root, const ListTemplates& refs) {
    Rv::GameObject& view = Child("DebugView", root);
    Stretch(view);
    Rv::GameObject& scrollObject = Child("DebugScroll", view);
    // Filled in by ScrollView, and valid for the layout components added right after it.
    Rv::RectTransform* content = nullptr;
    ScrollView(scrollObject, content);
    content->GetGameObject().AddComponent<Rv::VerticalLayoutGroup>(
        [](Rv::VerticalLayoutGroup& g) { g.childForceExpandHeight = false; });
    content->GetGameObject().AddComponent<Rv::ContentSizeFitter>(
        [](Rv::ContentSizeFitter& f) { f.verticalFit = Rv::ContentSizeFitter::FitMode::PreferredSize; });
    scrollObject.AddComponent<UIElementAnimator>();
    auto* scrollPanel = scrollObject.AddComponent<UIAnimatedElement>();
    Rv::GameObject& menu = Child("DebugMenuPanel", view, {1000, 600});
    menu.AddComponent<Rv::Image>();
    menu.AddComponent<UIElementAnimator>();
    auto* menuPanel = menu.AddComponent<UIAnimatedElement>();
    Rv::GameObject& filters = Child("DebugFilters", view, {1000, 140});
    Rv::RectTransform::Of(filters).SetAnchors({0.5f, 1}, {0.5f, 1});
    Rv::RectTransform::Of(filters).SetAnchoredPosition({0, -120});
    // TimelineTagsFilter gets no buttons or header here, unlike the timeline's filter panel, which
    // is given both.
    filters.AddComponent<UIElementAnimator>();
    auto* filterPanel = filters.AddComponent<TimelineTagsFilter>();
    UIButton& back = CornerButton("DebugBackButton", view, {0, 1}, {100, -100});
    UIButton& filtersButton = CornerButton("DebugFiltersButton", view, {1, 1}, {-100, -100});
    view.AddComponent<UIElementAnimator>();
    auto* debugView = view.AddComponent<CMSView>([&](CMSView& v) {
        v._scrollPanel = Rv::Ref<UIAnimatedElement>(scrollPanel);
        v._menuPanel = Rv::Ref<UIAnimatedElement>(menuPanel);
        v._filtersPanel = Rv::Ref<TimelineTagsFilter>(filterPanel);
        v._backButton = Rv::Ref<UIButton>(&back);
        v._filtersButton = Rv::Ref<UIButton>(&filtersButton);
        v._timelinePageTemplate = refs.debugTimelinePage;
        v._pageTemplate = refs.debugPage;
        v._contentTransform = Rv::Ref<Rv::RectTransform>(content);
    });
    view.SetActive(false);
    return *debugView;
}

// The Earth and the Moon behind the timeline, with the intro's overlay; hidden until the
// timeline shows or the intro plays.
VizireZivizezoParallax& BuildParallax(Rv::Scene& scene, const ScrollEvent& scrollEvent) {
    // Created in the scene and not under the canvas, because the Earth and the Moon are placed in
    // world units and not in the canvas's reference units.
    Rv::GameObject& root = scene.CreateObject("Parallax");
    auto body = [&](const char* name, glm::vec3 pos) -> Rv::GameObject& {
        Rv::GameObject& go = Rv::GameObject::Create(name, &root.GetTransform());
        go.GetTransform().SetPosition(pos);
        return go;
    };
    Rv::GameObject& earth = body("Earth", {0, -6, 20});
    // The two End objects are empty markers that carry only a position. The Earth's lies 12 units
    // above its start and the Moon's 8 to the left and 5 up, each at the same depth as its body,
    // so moving a marker changes the path without touching the component.
    Rv::GameObject& earthEnd = body("EarthEnd", {0, 6, 20});
    Rv::GameObject& moon = body("Moon", {4, -2, 30});
    Rv::GameObject& moonEnd = body("MoonEnd", {-4, 3, 30});
    Rv::GameObject& overlay = Rv::GameObject::Create("IntroCanvas", &root.GetTransform());
    auto* parallax = root.AddComponent<VizireZivizezoParallax>([&](VizireZivizezoParallax& p) {
        p._earth = Rv::Ref<Rv::GameObject>(&earth);
        p._earthEndPos = Rv::Ref<Rv::GameObject>(&earthEnd);
        p._moon = Rv::Ref<Rv::GameObject>(&moon);
        p._moonEndPos = Rv::Ref<Rv::GameObject>(&moonEnd);
        p._moonMovement = Rv::AnimationCurve::EaseInOut(0, 0, 1, 1);
        p._canvas = Rv::Ref<Rv::GameObject>(&overlay);
    });
    // The Earth and the Moon drift with the timeline's scroll position.
    auto* listener = root.AddComponent<Tenvar::GameEventsSystem::FloatGameEventListener>(
        [&](Tenvar::GameEventsSystem::FloatGameEventListener& l) { l.Event = scrollEvent; });
    // The listener and the timeline page hold the same event object. A scroll height raised on it
    // arrives here and goes on to the parallax, so giving either side a different event would
    // leave the bodies still.
    listener->Action.Subscribe([parallax](float height) { parallax->OnTimelineScrollValueChange(height); }, *parallax);
    root.SetActive(false);
    return *parallax;
}

}  // namespace

// The order of the calls is also the drawing order, as later children of the root cover earlier
// ones: the timeline, the page popup, the developer list, the slideshow, the quiz, the credits,
// the menu popup and last the tutorial. A new screen has to be added at the right place in this
// sequence.
void BuildTimeline(Rv::Scene& scene, Rv::GameObject& root, MainUI& ui) {
    ListTemplates refs;
    const auto scrollEvent = std::make_shared<Tenvar::GameEventsSystem::FloatGameEvent>();
    auto templates = TimelineTemplates(refs, scrollEvent);
    const auto& timelinePage = refs.timelinePage;
    const auto& eventPage = refs.eventPage;
    // Idle pooled objects are parked, inactive, under the pool.
    Rv::GameObject& poolHost = Child("UIPool", root);
    // The pool shares the template list with this function and does not need it to stay alive. It
    // is set up before any view, as the page popup and the lists spawn their items from it.
    poolHost.AddComponent<Tenvar::PoolSystem::UIPool>([&](Tenvar::PoolSystem::UIPool& p) { p.templates = templates; });
    poolHost.AddComponent<TimelineThumbnailsPreloader>();

    // The timeline view.
    Rv::GameObject& view = Child("TimelineView", root);
    Stretch(view);
    Rv::GameObject& scrollObject = Child("TimelineScroll", view);
    Rv::RectTransform* content = nullptr;
    Rv::ScrollRect& scroll = ScrollView(scrollObject, content);
    Rv::GameObject& filters = Child("Filters", view, {1000, 140});
    Rv::RectTransform::Of(filters).SetAnchors({0.5f, 1}, {0.5f, 1});
    // Left of centre, so the tabs stay clear of the menu button in the top right corner.
    Rv::RectTransform::Of(filters).SetAnchoredPosition({-70, -120});
    Rv::GameObject& header = Child("FiltersHeader", filters, {1000, 40}, {0, 60});
    UIText& headerText = Label(header, Rv::TextAnchor::MiddleCenter, Palette::kMuted);
    std::vector<Rv::Ref<UIToggleButton>> tabs;
    // The order here fixes both the tab positions and the order in which the filter panel receives
    // its buttons. The loop's count and the x formula assume three names.
    const char* names[] = {"FilterAll", "FilterExperiences", "FilterVideos"};
    for (int i = 0; i < 3; ++i) {
        // The centres fall at -280, 0 and 280. With a width of 260 that leaves 20 between
        // neighbours, and the outer edges at -410 and 410 stay inside the 1000 wide panel.
        Rv::GameObject& tab = Child(names[i], filters, {260, 100}, {-280.0f + 280.0f * static_cast<float>(i), -20});
        tab.AddComponent<Rv::Image>([](Rv::Image& im) { im.color = Palette::kRaised; });
        auto* image = tab.AddComponent<UIImage>();
        // Selected: the accent with a dark label; otherwise the raised panel with a light one.
        Rv::Image& selected = Shape(std::string(names[i]) + "Selected", tab, Palette::kAccent);
        auto* selectedGraphic = selected.GetGameObject().AddComponent<UIImage>();
        // Both labels are created after the accent shape, so they are drawn over it. The toggle
        // gets the dark and the light one as separate texts, which avoids recolouring one label at
        // each change.
        Rv::GameObject& label = Child(std::string(names[i]) + "Label", tab);
        Stretch(label);
        UIText& text = Label(label, Rv::TextAnchor::MiddleCenter, Palette::kOnAccent);
        label.GetComponent<Rv::Text>()->fontStyle = Rv::FontStyle::Bold;
        Rv::GameObject& offLabel = Child(std::string(names[i]) + "LabelOff", tab);
        Stretch(offLabel);
        UIText& offText = Label(offLabel, Rv::TextAnchor::MiddleCenter, Palette::kText);
        // Every language's word fits the tab: shrunk, never broken; a little margin each side.
        for (Rv::GameObject* l : {&label, &offLabel}) {
            l->GetComponent<Rv::Text>()->bestFit = true;
            // The label was stretched, so this is a difference from the tab's size: of 260 by 100,
            // 236 by 92 is left, with 12 free at each side and 4 above and below.
            Rv::RectTransform::Of(*l).SetSizeDelta({-24, -8});
        }
        tabs.emplace_back(tab.AddComponent<UIToggleButton>([&](UIToggleButton& b) {
            b._imageComp = Rv::Ref<UIImage>(image);
            b._textComp = Rv::Ref<UIText>(&text);
            b._selectedText = Rv::Ref<UIText>(&text);
            b._deselectedText = Rv::Ref<UIText>(&offText);
            b._selectedGraphic = Rv::Ref<UIElement>(selectedGraphic);
            b._allowDeselect = false;
        }));
    }
    auto* filterPanel = filters.AddComponent<TimelineTagsFilter>([&](TimelineTagsFilter& f) {
        f._buttons = tabs;
        f._filtersHeader = Rv::Ref<UIText>(&headerText);
    });
    UIButton& menuButton = MenuButton("MenuButton", view);
    // Here the offset applies to the whole view. The page popup has it on its top bar alone, so
    // its sheet and picture still reach the screen's edges.
    view.AddComponent<SafeAreaRectTransformOffset>();
    view.AddComponent<UIElementAnimator>();
    auto* timelineView = view.AddComponent<VizireZivizezoView>([&](VizireZivizezoView& v) {
        v._filtersPanel = Rv::Ref<TimelineTagsFilter>(filterPanel);
        v._menuButton = Rv::Ref<UIButton>(&menuButton);
        v._timelinePageTemplate = timelinePage;
        v._contentTransform = Rv::Ref<Rv::RectTransform>(content);
        v._scrollArea = Rv::Ref<Rv::ScrollRect>(&scroll);
    });
    view.SetActive(false);

    // The page popup.
    Rv::GameObject& popup = Child("PagePopup", root);
    Stretch(popup);
    // The page is a sheet of its own over the timeline.
    Shape("Sheet", popup, Palette::kSpace);
    Rv::GameObject& background = Child("Background", popup);
    // Matches the end of the popup's show animation, where the anchors and the pivot are on the
    // top edge. The height holds until PagePopupView::Initialize replaces it with one chosen from
    // the screen's proportions.
    TopStretch(background, 1262);
    // The picture keeps its shape whatever the header's: its sides are cut, never squeezed.
    background.AddComponent<Rv::Image>([](Rv::Image& i) { i.cropToFill = true; });
    auto* backgroundImage = background.AddComponent<UIImage>();
    Rv::GameObject& popupScrollObject = Child("PageScroll", popup);
    Rv::RectTransform* popupContent = nullptr;
    Rv::ScrollRect& popupScroll = ScrollView(popupScrollObject, popupContent);
    // The event page sizes itself from its rows and this content sizes itself from the page, so
    // the scroll range follows the fragments that the page adds or removes.
    popupContent->GetGameObject().AddComponent<Rv::VerticalLayoutGroup>(
        [](Rv::VerticalLayoutGroup& g) { g.childForceExpandHeight = false; });
    popupContent->GetGameObject().AddComponent<Rv::ContentSizeFitter>(
        [](Rv::ContentSizeFitter& f) { f.verticalFit = Rv::ContentSizeFitter::FitMode::PreferredSize; });
    // Over the page, clear of a notch: the main menu from the event page too.
    Rv::GameObject& pageBar = Child("PageTopBar", popup);
    // The bar covers the whole popup but has no image of its own, so touches beside the menu
    // button still reach the page below.
    Stretch(pageBar);
    pageBar.AddComponent<SafeAreaRectTransformOffset>();
    UIButton& pageMenuButton = MenuButton("PageMenuButton", pageBar);
    popup.AddComponent<UIElementAnimator>();
    auto* pagePopup = popup.AddComponent<PagePopupView>([&](PagePopupView& p) {
        p._menuButton = Rv::Ref<UIButton>(&pageMenuButton);
        p._pageTemplate = eventPage;
        p._contentTransform = Rv::Ref<Rv::RectTransform>(popupContent);
        p._scrollView = Rv::Ref<Rv::ScrollRect>(&popupScroll);
        p._backgroundImage = Rv::Ref<UIImage>(backgroundImage);
    });
    popup.SetActive(false);

    ui._debugView = Rv::Ref<UIView>(&BuildDebugView(root, refs));
    const Rv::Ref<VizireZivizezoParallax> parallax(&BuildParallax(scene, scrollEvent));
    ui._parallax = Rv::Ref<Rv::GameObject>(&parallax->GetGameObject());
    // The callback captures a Ref and tests it when called. If the parallax is gone, the end of
    // the intro is still reported, so the start of the menu cannot stall waiting for it.
    ui.beginParallaxIntro = [parallax](MainUI::Action onFinished) {
        if (parallax)
            parallax->BeginIntro(std::move(onFinished));
        else if (onFinished)
            onFinished();
    };
    ui.skipParallaxIntro = [parallax] {
        if (parallax) parallax->SkipIntro();
    };
    ui._vizireZivizezoView = Rv::Ref<UIView>(timelineView);
    ui._pagePopup = Rv::Ref<UIPopupView>(pagePopup);
    // The callback is stored in the MainUI itself and may be called much later, so it holds a Ref
    // that can be tested and not a plain reference.
    const Rv::Ref<MainUI> uiRef(&ui);
    ui.showTimeline = [uiRef] {
        if (uiRef) uiRef->SwitchView<VizireZivizezoView>();
    };

    // The slideshow and quiz popups over the timeline.
    Rv::GameObject& slideshow = ::BuildSlideshowPopup(root);
    // The builder returns a bare object, so the view is looked up on it; when it is not found, the
    // popup exists but stays unconnected. The popups below follow the same pattern.
    if (auto* s = slideshow.GetComponent<SlideshowPopupView>()) ::ConnectSlideshowPopup(ui, *s);
    Rv::GameObject& quiz = BuildQuizPopup(root);
    if (auto* q = quiz.GetComponent<QuizPopupView>()) {
        // The page below pauses while the quiz is open and, enabled again, unlocks its video.
        q->_pausePreviousView = true;
        ConnectQuizPopup(ui, *q);
    }
    // The menu popup over the timeline and the event pages, and the credits as a view of their own.
    Rv::GameObject& credits = BuildCreditsView(root);
    Rv::GameObject& menuPopup = BuildMenuPopup(root);
    if (auto* m = menuPopup.GetComponent<MenuPopupView>())
        if (auto* c = credits.GetComponent<CreditsView>()) ConnectMenuPopup(ui, *m, *c);
    // The onboarding tutorial, over everything else of the menu.
    Rv::GameObject& tutorial = BuildTutorialPopup(root);
    if (auto* t = tutorial.GetComponent<TutorialPopupView>()) ConnectTutorialPopup(ui, *t);
}

Rv::GameObject& BuildMainMenuUI(Rv::Scene& scene) {
    Rv::GameObject& root = BuildRootCanvas(scene, "MainUI", 0);
    MainUI& ui = *root.AddComponent<MainUI>();
    // The starfield behind every view of the menu; it never takes a touch.
    Rv::GameObject& backdrop = scene.CreateObject("Backdrop");
    // Parented before BuildTimeline runs, so the starfield is the root's first child here and the
    // views are drawn over it. Its rectangle is set only after this, since stretching refers to
    // the parent.
    backdrop.GetTransform().SetParent(&root.GetTransform(), false);
    // A margin beyond the screen's edges, so the tilt never shows an edge of the stars.
    constexpr float kBackdropTilt = 60.0f;  ///< reference units the starfield moves at a full tilt
    Rv::RectTransform& backdropRect = Stretch(backdrop);
    // The image reaches 60 units past the screen on each side, exactly as far as a full tilt moves
    // it, so at the limit its edge just meets the screen's edge. Both use the same constant and
    // have to stay equal.
    backdropRect.SetOffsetMin({-kBackdropTilt, -kBackdropTilt});
    backdropRect.SetOffsetMax({kBackdropTilt, kBackdropTilt});
    backdrop.AddComponent<Rv::Image>([](Rv::Image& i) {
        i.sprite = Rv::Sprite{"Starfield", {540.0f, 960.0f}, "UI/Starfield.png", {}};
        i.raycastTarget = false;
    });
    auto* tilt = backdrop.AddComponent<ParallaxMovement>([](ParallaxMovement& p) {
        p._smoothData = true;
        p._sensivity = {kBackdropTilt, kBackdropTilt};
    });
    // Must run before the block below, which finds the parallax through the `_parallax` field that
    // this call fills in.
    BuildTimeline(scene, root, ui);
    // The intro holds the tilt still.
    if (ui._parallax)
        if (auto* parallax = ui._parallax->GetComponent<VizireZivizezoParallax>())
            parallax->_parallaxBehaviours.emplace_back(tilt);
    return root;
}

}  // namespace Redvale
