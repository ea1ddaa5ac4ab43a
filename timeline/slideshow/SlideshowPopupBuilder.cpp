/*
 * Assembles the slideshow popup in code: a canvas of its own, a frame that holds the pictures,
 * caption, page dots, subtitles, control bar and back button, and an object that plays the video.
 * The pieces are created first and the popup view last, because its setup stores references to
 * them. Children are added from back to front, so the order of the calls decides what covers what.
 * The picture and dot templates are shared objects, handed both to the pool and, for the picture,
 * to the view. A separate step connects the finished popup to the main menu.
 */
#include "timeline/slideshow/SlideshowPopupBuilder.h"

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/video/VideoPlayer.h"
#include "services/video/SubtitlesController.h"
#include "services/video/VideoPlayerManager.h"
#include "timeline/slideshow/SlideshowPopupView.h"
#include "timeline/slideshow/SlideshowUIImage.h"
#include "ui/animators/MoveUIElementAnimator.h"
#include "ui/animators/TransformationUIElementAnimator.h"
#include "ui/controllers/MainUI.h"
#include "ui/video/UISubtitle.h"
#include "ui/video/SliderSeekListener.h"
#include "ui/video/UIVideoControll.h"
#include "ui/widgets/PaginationComponent.h"
#include "ui/widgets/UIButton.h"
#include "ui/widgets/UIImage.h"
#include "ui/widgets/UIText.h"
#include "ui/widgets/WidgetFactory.h"

namespace {

using Tenvar::Widgets::Child;
using Tenvar::Widgets::Fill;
using Tenvar::Widgets::Place;

/// `go` pinned to a point of its parent (0..1 from the bottom left), `position` away from it: it
/// keeps its distance from that edge or corner when the popup turns to landscape.
void Pin(Rv::GameObject& go, glm::vec2 size, glm::vec2 anchor, glm::vec2 position) {
    Rv::RectTransform& rt = Rv::RectTransform::Of(go);
    // Both anchors are the same point, so the size passed to Place is the real size and does not
    // stretch with the parent.
    rt.SetAnchors(anchor, anchor);
    Place(go, size, position);
}

// Builds one picture of the slideshow: a root as large as its parent, which moves and fades, and a
// square child that holds the image itself. SlideshowUIImage is added last because it needs the
// UIImage made before it.
void BuildPicture(Rv::GameObject& root) {
    // As large as the popup, so a video can fill a landscape screen.
    Fill(root);
    root.AddComponent<Rv::CanvasGroup>();
    root.AddComponent<MoveUIElementAnimator>();
    Rv::GameObject& picture = Child("Picture", root);
    Place(picture, {1080.0f, 1080.0f}, {0.0f, 0.0f});
    // Keeps the proportions of the picture inside the 1080 by 1080 square instead of stretching
    // it.
    picture.AddComponent<Rv::Image>([](Rv::Image& i) { i.preserveAspect = true; });
    auto* image = picture.AddComponent<UIImage>();
    root.AddComponent<SlideshowUIImage>([image](SlideshowUIImage& s) { s._image = Rv::Ref<UIImage>(image); });
}

// Builds a page dot from two images of the same size on top of each other, an opaque one for the
// selected page and a faint one for the others. SelectableUIImage receives both.
void BuildDot(Rv::GameObject& root) {
    Place(root, {24.0f, 24.0f}, {0.0f, 0.0f});
    auto make = [&root](const std::string& name, float alpha) {
        Rv::GameObject& go = Child(name, root);
        Fill(go);
        go.AddComponent<Rv::Image>([alpha](Rv::Image& i) { i.color = Rv::Color{1.0f, 1.0f, 1.0f, alpha}; });
        return go.AddComponent<UIImage>();
    };
    UIImage* on = make("Selected", 1.0f);
    UIImage* off = make("Deselected", 0.4f);
    root.AddComponent<SelectableUIImage>([on, off](SelectableUIImage& d) {
        d.selectedImage = Rv::Ref<UIImage>(on);
        d.deselectedImage = Rv::Ref<UIImage>(off);
    });
}

// The static is created on the first call and lives on, so the pool list and the popup view refer
// to one and the same template rather than to two equal ones.
std::shared_ptr<const Tenvar::PoolSystem::PoolTemplate> PictureTemplate() {
    static const auto tmpl = Tenvar::PoolSystem::PoolTemplate::Of<SlideshowUIImage>(Rv::Prefab{"SlideshowUIImage", BuildPicture});
    return tmpl;
}

// Kept in the same way as the picture template, but handed out here only through the pool list.
std::shared_ptr<const Tenvar::PoolSystem::PoolTemplate> DotTemplate() {
    static const auto tmpl = Tenvar::PoolSystem::PoolTemplate::Of<SelectableUIImage>(Rv::Prefab{"PageDot", BuildDot});
    return tmpl;
}

Rv::Text* MakeText(const std::string& name, Rv::GameObject& parent, glm::vec2 size, glm::vec2 position) {
    Rv::GameObject& go = Child(name, parent);
    Place(go, size, position);
    // Returns the text component, so the caller can still change the font size or reach the object
    // through it.
    return go.AddComponent<Rv::Text>([](Rv::Text& t) { t.alignment = Rv::TextAnchor::MiddleCenter; });
}

// A flat face of one colour.
Rv::Image& Face(Rv::GameObject& go, Rv::Color color) {
    return *go.AddComponent<Rv::Image>([color](Rv::Image& i) { i.color = color; });
}

// A round-cornered face with a symbol on it, pressed with the mouse or a finger.
Rv::Button& BarButton(const std::string& name, Rv::GameObject& parent, glm::vec2 size, glm::vec2 position,
                      const std::string& symbol) {
    Rv::GameObject& go = Child(name, parent);
    Place(go, size, position);
    Face(go, Rv::Color{1.0f, 1.0f, 1.0f, 0.16f});
    auto* button = go.AddComponent<Rv::Button>();
    // An empty symbol leaves the face bare; the play button uses this and adds its own two icons.
    if (!symbol.empty()) {
        Rv::GameObject& label = Child(name + "Label", go);
        Fill(label);
        label.AddComponent<Rv::Text>([&symbol](Rv::Text& t) {
            t.text = symbol;
            t.fontSize = 48.0f;
            t.fontStyle = Rv::FontStyle::Bold;
            t.alignment = Rv::TextAnchor::MiddleCenter;
            // The label lies over the whole face, so it must let the pointer through to the button
            // below.
            t.raycastTarget = false;
        });
    }
    return *button;
}

// The video's control bar along the bottom: a dark band with play / pause, 10-second seeks, the
// seek slider and the elapsed and total times. A tap beside the bar hides it.
UIVideoControll& BuildControlBar(Rv::GameObject& parent) {
    Rv::GameObject& bar = Child("VideoControll", parent);
    Fill(bar);
    bar.AddComponent<UIElementAnimator>();
    Rv::GameObject& background = Child("VideoControllBackground", bar);
    // The background fills the popup and is created before the band, so the band's buttons lie
    // over it and it gets the taps beside them.
    Fill(background);
    // Invisible, but still a graphic that the pointer can hit, which the button on it needs.
    Face(background, Rv::ColorClear);
    auto* backgroundButton = background.AddComponent<Rv::Button>();

    Rv::GameObject& band = Child("VideoControllBand", bar);
    // Across the bottom edge, however wide the screen.
    Rv::RectTransform& bandRect = Rv::RectTransform::Of(band);
    bandRect.SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    // With anchors at both sides a width of 0 means exactly the parent's width. The height of 300
    // around a centre at 150 covers the lowest 300 units.
    Place(band, {0.0f, 300.0f}, {0.0f, 150.0f});
    Face(band, Rv::Color{0.02f, 0.04f, 0.1f, 0.82f});

    Rv::Button& play = BarButton("PlayPauseButton", band, {150.0f, 150.0f}, {0.0f, -50.0f}, "");
    // The play and pause icons are both children of the one button and are both handed to the
    // control below.
    Rv::GameObject& playIcon = Child("PlayIcon", play.GetGameObject());
    Fill(playIcon);
    playIcon.AddComponent<Rv::Text>([](Rv::Text& t) {
        t.text = "\u25B6";  // a play triangle
        t.fontSize = 64.0f;
        t.alignment = Rv::TextAnchor::MiddleCenter;
        t.raycastTarget = false;
    });
    Rv::GameObject& pauseIcon = Child("PauseIcon", play.GetGameObject());
    Fill(pauseIcon);
    // Two strokes 20 wide, centred at -18 and 18, cover -28 to -8 and 8 to 28 and so leave a gap
    // of 16 between them.
    for (const float x : {-18.0f, 18.0f}) {
        Rv::GameObject& stroke = Child("PauseStroke", pauseIcon);
        Place(stroke, {20.0f, 64.0f}, {x, 0.0f});
        Face(stroke, Rv::ColorWhite).raycastTarget = false;
    }
    Rv::Button& back = BarButton("SeekBackButton", band, {150.0f, 110.0f}, {-240.0f, -50.0f}, "\u221210");
    Rv::Button& forward = BarButton("SeekForwardButton", band, {150.0f, 110.0f}, {240.0f, -50.0f}, "+10");

    // The slider: a track, the played part filled in the accent, a round handle.
    Rv::GameObject& sliderObject = Child("SeekSlider", band);
    Place(sliderObject, {640.0f, 60.0f}, {0.0f, 80.0f});
    Face(sliderObject, Rv::Color{1.0f, 1.0f, 1.0f, 0.0f});  // the whole height takes the pointer
    Rv::GameObject& track = Child("Track", sliderObject);
    Place(track, {640.0f, 10.0f}, {0.0f, 0.0f});
    // The track, the fill and the handle all ignore the pointer, so the slider object's own face
    // receives each press and drag.
    Face(track, Rv::Color{1.0f, 1.0f, 1.0f, 0.25f}).raycastTarget = false;
    Rv::GameObject& fillArea = Child("FillArea", sliderObject);
    // The same size and place as the track, so a completely filled slider covers it exactly.
    Place(fillArea, {640.0f, 10.0f}, {0.0f, 0.0f});
    Rv::GameObject& fill = Child("Fill", fillArea);
    Fill(fill);
    Face(fill, Rv::Color{0.302f, 0.875f, 0.514f, 1.0f}).raycastTarget = false;
    Rv::GameObject& handleArea = Child("HandleArea", sliderObject);
    Fill(handleArea);
    Rv::GameObject& handle = Child("Handle", handleArea);
    Place(handle, {40.0f, 40.0f}, {0.0f, 0.0f});
    Face(handle, Rv::ColorWhite).raycastTarget = false;
    // The slider needs the fill and handle rectangles, so both exist before it is added.
    auto* slider = sliderObject.AddComponent<Rv::Slider>([&](Rv::Slider& sl) {
        sl.fillRect = Rv::Ref<Rv::RectTransform>(&Rv::RectTransform::Of(fill));
        sl.handleRect = Rv::Ref<Rv::RectTransform>(&Rv::RectTransform::Of(handle));
    });
    // Sits on the same object as the slider, so it sees the same presses; its two events are
    // connected at the end of this function.
    auto* seek = sliderObject.AddComponent<SliderSeekListener>(
        [slider](SliderSeekListener& l) { l._slider = Rv::Ref<Rv::Slider>(slider); });

    // The times flank the slider: a width of 200 around -440 reaches from -540 to -340, which
    // leaves 20 units to the slider's edge at -320 and ends at the edge of a 1080 wide canvas.
    Rv::Text* timer = MakeText("Timer", band, {200.0f, 60.0f}, {-440.0f, 80.0f});
    Rv::Text* duration = MakeText("Duration", band, {200.0f, 60.0f}, {440.0f, 80.0f});
    for (Rv::Text* t : {timer, duration}) {
        t->fontSize = 40.0f;
        t->raycastTarget = false;
    }
    // Added once all parts exist, since the setup stores a reference to each of them.
    auto* control = bar.AddComponent<UIVideoControll>([&](UIVideoControll& c) {
        c._playButton = Rv::Ref<Rv::Button>(&play);
        c._backgroundButton = Rv::Ref<Rv::Button>(backgroundButton);
        c._slider = Rv::Ref<Rv::Slider>(slider);
        c._timerText = Rv::Ref<Rv::Text>(timer);
        c._durationText = Rv::Ref<Rv::Text>(duration);
        c._playIcon = Rv::Ref<Rv::GameObject>(&playIcon);
        c._pauseIcon = Rv::Ref<Rv::GameObject>(&pauseIcon);
    });
    // The handlers below hold this Ref and test it, so an event that arrives after the control is
    // gone does nothing.
    const Rv::Ref<UIVideoControll> ref(control);
    // The argument is only the direction, -1 for back and 1 for forward; the control decides on
    // the length of the step.
    back.onClick.Subscribe([ref] { if (ref) ref->OnSeekPressed(-1); }, *control);
    forward.onClick.Subscribe([ref] { if (ref) ref->OnSeekPressed(1); }, *control);
    // A press and a release are reported separately, so the control knows when a drag of the
    // handle begins and gets the chosen position when it ends.
    seek->_OnPointerDown.Subscribe([ref](float v) { if (ref) ref->OnSliderPointerDown(v); }, *control);
    seek->_OnPointerUp.Subscribe([ref](float v) { if (ref) ref->OnNormalizedTimeSet(v); }, *control);
    return *control;
}

}  // namespace

std::vector<Tenvar::PoolSystem::TemplateConfig> SlideshowPoolTemplates() {
    return {{PictureTemplate(), 2}, {DotTemplate(), 0}};
}

Rv::GameObject& BuildSlideshowPopup(Rv::GameObject& over) {
    // A root canvas of its own, drawn over `over`'s: a video turned to landscape changes the match
    // weight of this canvas only, and the scaler sits where the popup's aspect handling looks for it.
    Rv::Canvas* below = Rv::Canvas::Of(over);
    // One above the root canvas of `over`, so an order of 3 there gives 4 here; without a canvas
    // the order is 1.
    const int sortingOrder = below ? below->RootCanvas().sortingOrder + 1 : 1;
    // An object outside a scene has none to give, and the popup is then created without one.
    Rv::Scene* scene = over.GetScene();
    Rv::GameObject& root = scene ? scene->CreateObject("SlideshowPopup") : Rv::GameObject::Create("SlideshowPopup");
    // Inactive from the start, so the half-built popup is not shown; it is also returned in this
    // state, and showing it is left to the view.
    root.SetActive(false);
    root.AddComponent<Rv::Canvas>([sortingOrder](Rv::Canvas& c) { c.sortingOrder = sortingOrder; });
    // The fixed sizes below, such as the 1080 wide picture and gradient, are meant for this
    // portrait reference size.
    root.AddComponent<Rv::CanvasScaler>([](Rv::CanvasScaler& s) { s.referenceResolution = {1080.0f, 1920.0f}; });
    root.AddComponent<Rv::GraphicRaycaster>();

    // The canvas fills the screen; the frame inside it is what grows out of the tapped picture.
    Rv::GameObject& frame = Child("SlideshowFrame", root);
    Fill(frame);
    // The background catches the drags of the swipe anywhere on the popup.
    frame.AddComponent<Rv::Image>([](Rv::Image& i) { i.color = Rv::Color{0.0f, 0.0f, 0.0f, 1.0f}; });
    // The animator sits on the root but is given the frame, so the canvas itself keeps its size
    // while the frame changes.
    root.AddComponent<TransformationUIElementAnimator>(
        [&frame](TransformationUIElementAnimator& a) { a._maskTransform = Rv::Ref<Rv::RectTransform>(&Rv::RectTransform::Of(frame)); });

    // The parent of the spawned pictures. As the first child of the frame it stays behind the
    // parts that are added after it.
    Rv::GameObject& content = Child("Content", frame);
    Fill(content);

    Rv::GameObject& gradient = Child("TopGradient", frame);
    // A height of 300 with the centre 150 below the top edge covers the top 300 units. The view
    // switches this object on for pictures only.
    Pin(gradient, {1080.0f, 300.0f}, {0.5f, 1.0f}, {0.0f, -150.0f});

    UIText* caption = nullptr;
    {
        Rv::GameObject& go = Child("Description", frame);
        // Covers 110 to 410 above the bottom edge, while the row of dots covers 60 to 100, so the
        // two do not overlap.
        Pin(go, {1000.0f, 300.0f}, {0.5f, 0.0f}, {0.0f, 260.0f});
        go.AddComponent<Rv::Text>([](Rv::Text& t) { t.alignment = Rv::TextAnchor::MiddleCenter; });
        caption = go.AddComponent<UIText>();
    }

    Rv::GameObject& dots = Child("Pagination", frame);
    Pin(dots, {1000.0f, 40.0f}, {0.5f, 0.0f}, {0.0f, 80.0f});
    // One dot per picture in a centred row.
    dots.AddComponent<Rv::HorizontalLayoutGroup>([](Rv::HorizontalLayoutGroup& g) {
        g.spacing = 24.0f;
        g.childAlignment = Rv::TextAnchor::MiddleCenter;
        // The group neither stretches nor resizes its children: the dots keep their width of 24
        // and, with the spacing of 24, follow each other every 48 units.
        g.childForceExpandWidth = g.childForceExpandHeight = false;
        g.childControlWidth = g.childControlHeight = false;
    });
    auto* pagination = dots.AddComponent<PaginationComponent>();

    Rv::GameObject& subtitleObject = Child("Subtitles", frame);
    // Above the control bar, as wide as the screen but for a margin: two lines at most, large
    // enough to read on a landscape screen too.
    Rv::RectTransform& subtitleRect = Rv::RectTransform::Of(subtitleObject);
    subtitleRect.SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    // With anchors at both sides the width is relative to the parent: -80 leaves 40 units free on
    // each side, so 1000 remain of 1080.
    Place(subtitleObject, {-80.0f, 200.0f}, {0.0f, 360.0f});
    // The zero size is only a start value, as the next line stretches the text over its parent.
    Rv::Text* subtitleText = MakeText("SubtitleText", subtitleObject, {0.0f, 0.0f}, {0.0f, 0.0f});
    Fill(subtitleText->GetGameObject());
    subtitleText->fontSize = 48.0f;
    auto* subtitles = subtitleObject.AddComponent<UISubtitle>(
        [subtitleText](UISubtitle& s) { s._text = Rv::Ref<Rv::Text>(subtitleText); });

    UIVideoControll& bar = BuildControlBar(frame);

    // Created after the control bar, whose invisible background fills the frame and would
    // otherwise lie over this button and take its presses.
    Rv::GameObject& backObject = Child("BackButton", frame);
    // Half of 140 is 70, so the face starts 20 units from the left edge and 30 below the top.
    Pin(backObject, {140.0f, 140.0f}, {0.0f, 1.0f}, {90.0f, -100.0f});
    // A light arrow on a dark face: the popup's ground is black.
    backObject.AddComponent<Rv::Image>([](Rv::Image& i) { i.color = Rv::Color{0.137f, 0.188f, 0.322f, 0.9f}; });
    backObject.AddComponent<UIImage>();
    auto* back = backObject.AddComponent<UIButton>();
    {
        Rv::GameObject& arrow = Child("BackButtonLabel", backObject);
        Place(arrow, {140.0f, 140.0f}, {0.0f, 0.0f});
        arrow.AddComponent<Rv::Text>([](Rv::Text& t) {
            t.alignment = Rv::TextAnchor::MiddleCenter;
            // The arrow is as large as the face and must let the press through to it.
            t.raycastTarget = false;
            t.text = std::string(1, '<');  // built, not assigned from a literal: g++ 12 misreads that as an overlap
        });
    }

    Rv::GameObject& videoObject = Child("SlideshowVideo", frame);
    // Nothing plays when the popup appears; the view starts a video itself once the item has faded
    // in.
    auto* player = videoObject.AddComponent<Rv::VideoPlayer>([](Rv::VideoPlayer& p) { p.playOnAwake = false; });
    auto* subtitlesController = videoObject.AddComponent<Tenvar::SubtitlesController>();
    // The manager comes after the player and the subtitles controller because it stores references
    // to both. It also owns the texture and the material together with whoever else shares them.
    videoObject.AddComponent<Tenvar::VideoPlayerManager>([player, subtitlesController](Tenvar::VideoPlayerManager& m) {
        m._player = Rv::Ref<Rv::VideoPlayer>(player);
        m._subtitles = Rv::Ref<Tenvar::SubtitlesController>(subtitlesController);
        m._renderTexture = std::make_shared<Rv::RenderTexture>(1920, 1080);
        m._videoMaterial = std::make_shared<Rv::Material>("UI/Video");
        m._videoMaterial->SetMainTexture(m._renderTexture);  // the picture the video material shows
    });

    // The last component to be added, as its setup refers to parts from the whole function. The
    // picture template is the one that SlideshowPoolTemplates also hands out.
    SlideshowPopupView* popup = root.AddComponent<SlideshowPopupView>([&](SlideshowPopupView& v) {
        v._backButton = Rv::Ref<UIButton>(back);
        v._contentTransform = Rv::Ref<Rv::RectTransform>(&Rv::RectTransform::Of(content));
        v._slideshowImageTemplate = PictureTemplate();
        v._videoControllPanel = Rv::Ref<UIVideoControll>(&bar);
        v._subtitlePanel = Rv::Ref<UISubtitle>(subtitles);
        v._pagination = Rv::Ref<PaginationComponent>(pagination);
        v._topGradient = Rv::Ref<Rv::GameObject>(&gradient);
        v._descriptionText = Rv::Ref<UIText>(caption);
    });
    const Rv::Ref<SlideshowPopupView> self(popup);
    back->onButtonPressed.Subscribe([self] {
        if (self) self->ShowDebugView();
    }, *popup);
    return root;
}

// Stores the popup under its base type and installs the function that opens it. Connecting another
// popup replaces both.
void ConnectSlideshowPopup(MainUI& ui, SlideshowPopupView& popup) {
    ui._slideshowPopup = Rv::Ref<UIPopupView>(&popup);
    const Rv::Ref<SlideshowPopupView> target(&popup);
    ui.showSlideshowPopup = [target](const SlideshowParams& params) {
        // Opens with the animation and without a callback; once the popup is gone the call does
        // nothing.
        if (target) target->Show(params, nullptr, false);
    };
}
