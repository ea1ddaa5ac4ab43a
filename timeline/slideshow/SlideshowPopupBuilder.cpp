#include "timeline/slideshow/SlideshowPopupBuilder.h"

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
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

void BuildPicture(Rv::GameObject& root) {
    Place(root, {1080.0f, 1920.0f}, {0.0f, 0.0f});
    root.AddComponent<Rv::CanvasGroup>();
    root.AddComponent<MoveUIElementAnimator>();
    Rv::GameObject& picture = Child("Picture", root);
    Place(picture, {1080.0f, 1080.0f}, {0.0f, 0.0f});
    picture.AddComponent<Rv::Image>([](Rv::Image& i) { i.preserveAspect = true; });
    auto* image = picture.AddComponent<UIImage>();
    root.AddComponent<SlideshowUIImage>([image](SlideshowUIImage& s) { s._image = Rv::Ref<UIImage>(image); });
}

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

std::shared_ptr<const Tenvar::PoolSystem::PoolTemplate> PictureTemplate() {
    static const auto tmpl = Tenvar::PoolSystem::PoolTemplate::Of<SlideshowUIImage>(Rv::Prefab{"SlideshowUIImage", BuildPicture});
    return tmpl;
}

std::shared_ptr<const Tenvar::PoolSystem::PoolTemplate> DotTemplate() {
    static const auto tmpl = Tenvar::PoolSystem::PoolTemplate::Of<SelectableUIImage>(Rv::Prefab{"PageDot", BuildDot});
    return tmpl;
}

Rv::Text* MakeText(const std::string& name, Rv::GameObject& parent, glm::vec2 size, glm::vec2 position) {
    Rv::GameObject& go = Child(name, parent);
    Place(go, size, position);
    return go.AddComponent<Rv::Text>([](Rv::Text& t) { t.alignment = Rv::TextAnchor::MiddleCenter; });
}

UIVideoControll& BuildControlBar(Rv::GameObject& parent) {
    Rv::GameObject& bar = Child("VideoControll", parent);
    Fill(bar);
    bar.AddComponent<UIElementAnimator>();
    Rv::Text* timer = MakeText("Timer", bar, {200.0f, 60.0f}, {-400.0f, -850.0f});
    Rv::Text* duration = MakeText("Duration", bar, {200.0f, 60.0f}, {400.0f, -850.0f});
    return *bar.AddComponent<UIVideoControll>([timer, duration](UIVideoControll& c) {
        c._timerText = Rv::Ref<Rv::Text>(timer);
        c._durationText = Rv::Ref<Rv::Text>(duration);
    });
}

}  // namespace

std::vector<Tenvar::PoolSystem::TemplateConfig> SlideshowPoolTemplates() {
    return {{PictureTemplate(), 2}, {DotTemplate(), 0}};
}

Rv::GameObject& BuildSlideshowPopup(Rv::GameObject& canvasParent) {
    Rv::GameObject& root = Child("SlideshowPopup", canvasParent);
    root.SetActive(false);
    Fill(root);
    // The background catches the drags of the swipe anywhere on the popup.
    root.AddComponent<Rv::Image>([](Rv::Image& i) { i.color = Rv::Color{0.0f, 0.0f, 0.0f, 1.0f}; });
    root.AddComponent<TransformationUIElementAnimator>();

    Rv::GameObject& content = Child("Content", root);
    Fill(content);

    Rv::GameObject& gradient = Child("TopGradient", root);
    Place(gradient, {1080.0f, 300.0f}, {0.0f, 810.0f});

    UIText* caption = nullptr;
    {
        Rv::GameObject& go = Child("Description", root);
        Place(go, {1000.0f, 300.0f}, {0.0f, -700.0f});
        go.AddComponent<Rv::Text>([](Rv::Text& t) { t.alignment = Rv::TextAnchor::MiddleCenter; });
        caption = go.AddComponent<UIText>();
    }

    Rv::GameObject& dots = Child("Pagination", root);
    Place(dots, {1000.0f, 40.0f}, {0.0f, -880.0f});
    auto* pagination = dots.AddComponent<PaginationComponent>();

    Rv::GameObject& subtitleObject = Child("Subtitles", root);
    Place(subtitleObject, {1000.0f, 200.0f}, {0.0f, -600.0f});
    Rv::Text* subtitleText = MakeText("SubtitleText", subtitleObject, {1000.0f, 200.0f}, {0.0f, 0.0f});
    auto* subtitles = subtitleObject.AddComponent<UISubtitle>(
        [subtitleText](UISubtitle& s) { s._text = Rv::Ref<Rv::Text>(subtitleText); });

    UIVideoControll& bar = BuildControlBar(root);

    Rv::GameObject& backObject = Child("BackButton", root);
    Place(backObject, {140.0f, 140.0f}, {-450.0f, 860.0f});
    // A light arrow on a dark face: the popup's ground is black.
    backObject.AddComponent<Rv::Image>([](Rv::Image& i) { i.color = Rv::Color{0.137f, 0.188f, 0.322f, 0.9f}; });
    backObject.AddComponent<UIImage>();
    auto* back = backObject.AddComponent<UIButton>();
    {
        Rv::GameObject& arrow = Child("BackButtonLabel", backObject);
        Place(arrow, {140.0f, 140.0f}, {0.0f, 0.0f});
        arrow.AddComponent<Rv::Text>([](Rv::Text& t) {
            t.alignment = Rv::TextAnchor::MiddleCenter;
            t.raycastTarget = false;
            t.text = std::string(1, '<');  // built, not assigned from a literal: g++ 12 misreads that as an overlap
        });
    }

    Rv::GameObject& videoObject = Child("SlideshowVideo", root);
    auto* player = videoObject.AddComponent<Rv::VideoPlayer>([](Rv::VideoPlayer& p) { p.playOnAwake = false; });
    auto* subtitlesController = videoObject.AddComponent<Tenvar::SubtitlesController>();
    videoObject.AddComponent<Tenvar::VideoPlayerManager>([player, subtitlesController](Tenvar::VideoPlayerManager& m) {
        m._player = Rv::Ref<Rv::VideoPlayer>(player);
        m._subtitles = Rv::Ref<Tenvar::SubtitlesController>(subtitlesController);
        m._renderTexture = std::make_shared<Rv::RenderTexture>(1920, 1080);
        m._videoMaterial = std::make_shared<Rv::Material>("UI/Video");
        m._videoMaterial->SetMainTexture(m._renderTexture);  // the picture the video material shows
    });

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

void ConnectSlideshowPopup(MainUI& ui, SlideshowPopupView& popup) {
    ui._slideshowPopup = Rv::Ref<UIPopupView>(&popup);
    const Rv::Ref<SlideshowPopupView> target(&popup);
    ui.showSlideshowPopup = [target](const SlideshowParams& params) {
        if (target) target->Show(params, nullptr, false);
    };
}
