#include "app/scenes/ArSceneKit.h"

#include <cassert>
#include <cmath>
#include <memory>
#include <numbers>
#include <string>

#include "ar/ARLevelController.h"
#include "core/app/AppManager.h"
#include "ar/ARPointCloudLifetimeManager.h"
#include "ar/ARSceneManager.h"
#include "ar/recording/VideoRecorder.h"
#include "ar/ui/ARBaseUI.h"
#include "ar/ui/ARPlacementView.h"
#include "ar/ui/ExperienceMainView.h"
#include "ar/ui/ExperienceMenuPopupView.h"
#include "ar/ui/ExperienceRecorderView.h"
#include "ar/ui/ExperienceRecordingView.h"
#include "ar/ui/ExperienceShareView.h"
#include "timeline/tutorial/TutorialPopupBuilder.h"
#include "ui/adaptors/ScreenAdaptors.h"
#include "timeline/tutorial/TutorialPopupView.h"
#include "ar/ui/WarningView.h"
#include "ar/ui/WatermarkRatio.h"
#include "engine/ar/ARPlaneManager.h"
#include "engine/ar/ARPointCloudManager.h"
#include "engine/ar/ARRaycastManager.h"
#include "engine/ar/ARRig.h"
#include "engine/ar/ARSession.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/physics/Collider.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/video/VideoPlayer.h"
#include "services/content/ContentManager.h"
#include "services/localization/LocalizationLabelType.h"
#include "ui/animators/UIElementAnimator.h"
#include "ui/localization/LocalizationLabel.h"
#include "ui/views/GameplayView.h"
#include "ui/widgets/UIButton.h"
#include "ui/widgets/UIImage.h"
#include "ui/widgets/UIText.h"
#include "ui/widgets/UiPalette.h"
#include "ui/widgets/WidgetFactory.h"
#include "ui/widgets/UIToggleButton.h"
#include "ui/widgets/PhoneScreenScaler.h"

namespace Redvale {
namespace {

constexpr Rv::Color kButtonFace{0.07f, 0.11f, 0.2f, 0.78f};

Rv::GameObject& Child(Rv::Scene& scene, const std::string& name, Rv::GameObject& parent) {
    Rv::GameObject& go = scene.CreateObject(name);
    go.GetTransform().SetParent(&parent.GetTransform(), false);
    return go;
}

void MarkerDisc(Rv::GameObject& parent, float radius, const Rv::Color& fill, const Rv::Color& ring) {
    Rv::GameObject& disc = Rv::CreatePrimitive(Rv::PrimitiveType::Cylinder, &parent.GetTransform());
    disc.SetName("Disc");
    disc.GetTransform().SetLocalScale({2.0f * radius, 0.001f, 2.0f * radius});
    auto material = std::make_shared<Rv::Material>("Standard");
    material->SetColor("_Color", fill);
    disc.GetComponent<Rv::MeshRenderer>()->SetSharedMaterial(material);
    Rv::GameObject& ringObject = Rv::GameObject::Create("Ring", &parent.GetTransform());
    ringObject.AddComponent<Rv::LineRenderer>([&](Rv::LineRenderer& line) {
        constexpr int kSegments = 48;
        line.useWorldSpace = false;
        line.loop = true;
        line.startColor = line.endColor = ring;
        // Widths are world units: the marker shows before placement, while a unit is a metre.
        line.startWidth = line.endWidth = 0.006f;
        line.SetPositionCount(kSegments);
        for (int i = 0; i < kSegments; ++i) {
            const float a = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / kSegments;
            line.SetPosition(i, {radius * std::cos(a), 0.002f, radius * std::sin(a)});
        }
    });
}

using Tenvar::Widgets::Fill;

Rv::GameObject& Panel(Rv::Scene& scene, const std::string& name, Rv::GameObject& parent, glm::vec2 size,
                      glm::vec2 position) {
    Rv::GameObject& go = Child(scene, name, parent);
    Tenvar::Widgets::Place(go, size, position);
    return go;
}

// A label showing `text`, or the localized text of `key` when one is given (in capitals with
// `upperCase`); without either its controller fills it.
UIText& Label(Rv::Scene& scene, const std::string& name, Rv::GameObject& parent, const std::string& text = "",
              const std::string& key = "", bool upperCase = false) {
    Rv::GameObject& go = Child(scene, name, parent);
    Fill(go);
    go.AddComponent<Rv::Text>([&](Rv::Text& t) {
        t.alignment = Rv::TextAnchor::MiddleCenter;
        t.raycastTarget = false;  // hints never catch the placing tap
        t.bestFit = true;
        t.text = text;
    });
    auto* label = go.AddComponent<UIText>();
    if (!key.empty()) Tenvar::Widgets::Localize(go, key, upperCase);
    return *label;
}

/// Makes `text` follow the language: the localized text of `key`.
void Localize(UIText& text, Tenvar::LocalizationLabelType key) {
    text.GetGameObject().AddComponent<LocalizationLabel>([&](LocalizationLabel& l) {
        l.type = key;
        l.textComponent = Rv::Ref<UIText>(&text);
    });
}

// A button whose label shows the localized text of `key` (a label type's name or another key);
// `type`, when given, names the key instead.
template <class B = UIButton>
B& Button(Rv::Scene& scene, const std::string& name, Rv::GameObject& parent, glm::vec2 size, glm::vec2 position,
          const std::string& key, Tenvar::LocalizationLabelType type = Tenvar::LocalizationLabelType::NONE) {
    Rv::GameObject& go = Panel(scene, name, parent, size, position);
    // Light labels on a translucent dark face read over any room or scene behind them.
    go.AddComponent<Rv::Image>([](Rv::Image& i) { i.color = kButtonFace; });
    go.AddComponent<UIImage>();
    const std::string labelKey = type != Tenvar::LocalizationLabelType::NONE ? std::string(Tenvar::EnumName(type)) : key;
    // In capitals, as every other button of the app reads.
    UIText& label = Label(scene, name + "Label", go, "", labelKey, true);
    Rv::RectTransform::Of(label.GetGameObject()).SetSizeDelta({-32.0f, -8.0f});  // clear of the edges
    return *go.AddComponent<B>();
}

// A full-screen screen of the AR canvas, built hidden: the controller shows it when its turn comes.
Rv::GameObject& Screen(Rv::Scene& scene, const std::string& name, Rv::GameObject& canvas) {
    Rv::GameObject& go = Child(scene, name, canvas);
    go.SetActive(false);
    Fill(go);
    go.AddComponent<UIElementAnimator>();
    return go;
}

UIAnimatedElement& Hint(Rv::Scene& scene, const std::string& name, Rv::GameObject& parent, UIText*& text) {
    Rv::GameObject& go = Panel(scene, name, parent, {900.0f, 160.0f}, {0.0f, 700.0f});
    go.SetActive(false);
    // The hints fade in and out all through placement; they must not block the bar's buttons.
    go.AddComponent<UIElementAnimator>([](UIElementAnimator& a) { a._disableInput = false; });
    text = &Label(scene, name + "Text", go);
    return *go.AddComponent<UIAnimatedElement>();
}

WarningView& BuildWarning(Rv::Scene& scene, Rv::GameObject& canvas) {
    Rv::GameObject& go = Screen(scene, "WarningView", canvas);
    go.AddComponent<Rv::Image>([](Rv::Image& i) { i.color = Rv::Color{0.0f, 0.0f, 0.0f, 0.8f}; });
    Label(scene, "WarningText", go, "", "WARNING_DESCRIPTION");
    UIButton& accept = Button(scene, "AcceptButton", go, {500.0f, 160.0f}, {0.0f, -500.0f}, "GOT_IT");
    return *go.AddComponent<WarningView>([&](WarningView& w) { w._acceptButton = Rv::Ref<UIButton>(&accept); });
}

ARPlacementView& BuildPlacement(Rv::Scene& scene, Rv::GameObject& canvas) {
    Rv::GameObject& go = Screen(scene, "ARPlacementView", canvas);
    UIText *t1 = nullptr, *t2 = nullptr, *t3 = nullptr;
    UIAnimatedElement& s1 = Hint(scene, "Step1", go, t1);
    UIAnimatedElement& s2 = Hint(scene, "Step2", go, t2);
    UIAnimatedElement& s3 = Hint(scene, "Step3", go, t3);
    return *go.AddComponent<ARPlacementView>([&](ARPlacementView& v) {
        v._step1 = Rv::Ref<UIAnimatedElement>(&s1);
        v._step2 = Rv::Ref<UIAnimatedElement>(&s2);
        v._step3 = Rv::Ref<UIAnimatedElement>(&s3);
        v._step1Text = Rv::Ref<UIText>(t1);
        v._step2Text = Rv::Ref<UIText>(t2);
        v._step3Text = Rv::Ref<UIText>(t3);
    });
}

ExperienceMainView& BuildMainView(Rv::Scene& scene, Rv::GameObject& canvas) {
    Rv::GameObject& go = Screen(scene, "ExperienceMainView", canvas);
    // The corner buttons are wider than high: "REINICIAR" and the like read at a fair size.
    UIButton& menu = Button(scene, "MenuButton", go, {200.0f, 160.0f}, {-416.0f, 830.0f}, "MENU");
    UIButton& camera = Button(scene, "CameraButton", go, {200.0f, 200.0f}, {0.0f, -800.0f}, "CAMERA");
    UIButton& reset = Button(scene, "ResetButton", go, {200.0f, 160.0f}, {416.0f, 830.0f}, "RESET");
    auto& info = Button<UIToggleButton>(scene, "InfoToggle", go, {160.0f, 160.0f}, {430.0f, 640.0f}, "INFO");
    // Selected, an accent bar lights under the toggle's label.
    Rv::GameObject& lit = Panel(scene, "InfoToggleSelected", info.GetGameObject(), {120.0f, 10.0f}, {0.0f, -62.0f});
    lit.AddComponent<Rv::Image>([](Rv::Image& i) {
        i.color = Palette::kAccent;
        i.raycastTarget = false;
    });
    info._selectedGraphic = lit.AddComponent<UIElement>();
    lit.SetActive(false);
    return *go.AddComponent<ExperienceMainView>([&](ExperienceMainView& v) {
        v._menuButton = Rv::Ref<UIButton>(&menu);
        v._cameraButton = Rv::Ref<UIButton>(&camera);
        v._resetGameplayButton = Rv::Ref<UIButton>(&reset);
        v._infoToggleButton = Rv::Ref<UIToggleButton>(&info);
    });
}

ExperienceMenuPopupView& BuildMenu(Rv::Scene& scene, Rv::GameObject& canvas) {
    Rv::GameObject& go = Screen(scene, "ExperienceMenuPopup", canvas);
    UIButton& background = Button(scene, "MenuBackground", go, {0.0f, 0.0f}, {0.0f, 0.0f}, "");
    Fill(background.GetGameObject());
    background._muteAudioClip = true;
    // The menu is a sheet of the app's palette over a dimmed scene, headed by its title.
    background.GetGameObject().GetComponent<Rv::Image>()->color = Palette::kScrim;
    // The sheet stacks its title, a rule and the buttons, and is as tall as they are: a hidden
    // button (an experience without a tutorial) leaves no gap.
    Rv::GameObject& content = Panel(scene, "MenuContent", go, {800.0f, 1300.0f}, {0.0f, 0.0f});
    content.AddComponent<Rv::Image>([](Rv::Image& i) { i.color = Palette::kPanel; });
    content.AddComponent<Rv::VerticalLayoutGroup>([](Rv::VerticalLayoutGroup& g) {
        g.padding.top = 30;
        g.padding.bottom = 70;
        g.spacing = 30.0f;
        g.childAlignment = Rv::TextAnchor::UpperCenter;
        g.childControlWidth = g.childControlHeight = false;
        g.childForceExpandWidth = g.childForceExpandHeight = false;
    });
    content.AddComponent<Rv::ContentSizeFitter>(
        [](Rv::ContentSizeFitter& f) { f.verticalFit = Rv::ContentSizeFitter::FitMode::PreferredSize; });
    UIText& title = Label(scene, "MenuTitle", content, "", "MENU");
    Rv::RectTransform::Of(title.GetGameObject()).SetSizeDelta({720.0f, 140.0f});
    if (auto* t = title.GetGameObject().GetComponent<Rv::Text>()) {
        t->fontSize = 64.0f;
        t->fontStyle = Rv::FontStyle::Bold;
        t->color = Palette::kAccent;
    }
    Rv::GameObject& rule = Panel(scene, "MenuTitleRule", content, {640.0f, 4.0f}, {0.0f, 0.0f});
    rule.AddComponent<Rv::Image>([](Rv::Image& i) { i.color = Palette::kRaised; });
    auto menuButton = [&](const char* name, const char* key) -> UIButton& {
        UIButton& b = Button(scene, name, content, {600.0f, 150.0f}, {0.0f, 0.0f}, key);
        b.GetGameObject().GetComponent<Rv::Image>()->color = Palette::kRaised;
        return b;
    };
    UIButton& back = menuButton("MenuBackButton", "BACK");
    UIButton& restart = menuButton("MenuRestartButton", "RESTART_EXPERIENCE");
    UIButton& tutorial = menuButton("MenuTutorialButton", "TUTORIAL");
    UIButton& tips = menuButton("MenuTipsButton", "TIPS");
    UIButton& close = menuButton("MenuCloseButton", "CLOSE_EXPERIENCE");
    return *go.AddComponent<ExperienceMenuPopupView>([&](ExperienceMenuPopupView& m) {
        m.BackgroundButton = Rv::Ref<UIButton>(&background);
        m._contentTransform = Rv::Ref<Rv::RectTransform>(&Rv::RectTransform::Of(content));
        m._backButton = Rv::Ref<UIButton>(&back);
        m._restartButton = Rv::Ref<UIButton>(&restart);
        m._tutorialButton = Rv::Ref<UIButton>(&tutorial);
        m._tipsButton = Rv::Ref<UIButton>(&tips);
        m._closeButton = Rv::Ref<UIButton>(&close);
    });
}

/// The watermark of photos and videos: the app's name in a corner, one layout per orientation.
Rv::GameObject& BuildWatermark(Rv::Scene& scene, const std::string& name, Rv::GameObject& parent,
                               Rv::CanvasScaler& scaler) {
    Rv::GameObject& go = Child(scene, name, parent);
    Fill(go);
    auto layout = [&](const std::string& which, glm::vec2 corner, glm::vec2 position) -> Rv::GameObject& {
        Rv::GameObject& mark = Panel(scene, name + which, go, {280.0f, 80.0f}, position);
        Rv::RectTransform& rt = Rv::RectTransform::Of(mark);
        rt.SetAnchors(corner, corner);
        rt.SetPivot(corner);
        mark.AddComponent<Rv::Image>([](Rv::Image& i) {
            i.color = Rv::Color{0.0f, 0.0f, 0.0f, 0.35f};
            i.raycastTarget = false;
        });
        UIText& text = Label(scene, name + which + "Text", mark, "Redvale");
        if (Rv::Text* t = text.GetGameObject().GetComponent<Rv::Text>()) {
            t->fontSize = 40.0f;
            t->color = Rv::Color{1.0f, 1.0f, 1.0f, 0.85f};
        }
        Localize(text, Tenvar::LocalizationLabelType::APP_NAME);
        return mark;
    };
    // Portrait: the top right corner, beside the heads-up bars and clear of the game's buttons;
    // landscape: the bottom right corner.
    Rv::GameObject& portrait = layout("Portrait", {1.0f, 1.0f}, {-30.0f, -40.0f});
    Rv::GameObject& landscape = layout("Landscape", {1.0f, 0.0f}, {-30.0f, 30.0f});
    go.AddComponent<WatermarkRatio>([&](WatermarkRatio& w) {
        w._scaler = Rv::Ref<Rv::CanvasScaler>(&scaler);
        w._portraitWatermark = &portrait;
        w._landscapeWatermark = &landscape;
    });
    return go;
}

ExperienceRecorderView& BuildRecorderView(Rv::Scene& scene, Rv::GameObject& canvas, Rv::CanvasScaler& scaler) {
    using Key = Tenvar::LocalizationLabelType;
    Rv::GameObject& go = Screen(scene, "ExperienceRecorderView", canvas);
    Rv::GameObject& watermark = BuildWatermark(scene, "PhotoWatermark", go, scaler);
    Rv::GameObject& anchor = Child(scene, "RecorderAnchor", go);
    Fill(anchor);
    UIButton& photo = Button(scene, "PhotoButton", anchor, {420.0f, 200.0f}, {-240.0f, -700.0f}, "Photo", Key::PHOTOS);
    UIButton& video = Button(scene, "VideoButton", anchor, {420.0f, 200.0f}, {240.0f, -700.0f}, "Record", Key::RECORD);
    UIButton& back = Button(scene, "RecorderBackButton", anchor, {300.0f, 140.0f}, {-350.0f, 830.0f}, "Back", Key::BACK);
    return *go.AddComponent<ExperienceRecorderView>([&](ExperienceRecorderView& v) {
        v._anchor = &anchor;
        v._watermark = &watermark;
        v._photoButton = Rv::Ref<UIButton>(&photo);
        v._videoButton = Rv::Ref<UIButton>(&video);
        v._backButton = Rv::Ref<UIButton>(&back);
    });
}

ExperienceRecordingView& BuildRecordingView(Rv::Scene& scene, Rv::GameObject& canvas) {
    using Key = Tenvar::LocalizationLabelType;
    Rv::GameObject& go = Screen(scene, "ExperienceRecordingView", canvas);
    Rv::GameObject& counterPanel = Panel(scene, "Counter", go, {400.0f, 400.0f}, {0.0f, 0.0f});
    UIText& counter = Label(scene, "CounterText", counterPanel, "3");
    if (Rv::Text* t = counter.GetGameObject().GetComponent<Rv::Text>()) t->fontSize = 260.0f;
    // The top left corner: the menu button's place, which the bar leaves free while recording.
    Rv::GameObject& timerPanel = Panel(scene, "Timer", go, {300.0f, 110.0f}, {-360.0f, 830.0f});
    timerPanel.AddComponent<Rv::Image>([](Rv::Image& i) {
        i.color = Rv::Color{0.75f, 0.08f, 0.08f, 0.8f};  // the red of a running recording
        i.raycastTarget = false;
    });
    UIText& timer = Label(scene, "TimerText", timerPanel, "00:00");
    if (Rv::Text* t = timer.GetGameObject().GetComponent<Rv::Text>()) t->fontSize = 60.0f;
    UIButton& stop = Button(scene, "StopButton", go, {360.0f, 160.0f}, {0.0f, -800.0f}, "Stop", Key::RECORDING);
    if (auto* face = stop.GetGameObject().GetComponent<Rv::Image>()) face->color = Rv::Color{0.75f, 0.08f, 0.08f, 0.85f};
    return *go.AddComponent<ExperienceRecordingView>([&](ExperienceRecordingView& v) {
        v._stopButton = Rv::Ref<UIButton>(&stop);
        v._counterText = Rv::Ref<UIText>(&counter);
        v._timerText = Rv::Ref<UIText>(&timer);
    });
}

ExperienceShareView& BuildShareView(Rv::Scene& scene, Rv::GameObject& canvas) {
    using Key = Tenvar::LocalizationLabelType;
    Rv::GameObject& go = Screen(scene, "ExperienceShareView", canvas);
    go.AddComponent<Rv::Image>([](Rv::Image& i) { i.color = Rv::Color{0.02f, 0.03f, 0.06f, 0.92f}; });
    // The preview keeps the screen's shape, scaled to leave room for the buttons.
    Rv::GameObject& frame = Panel(scene, "Preview", go, {810.0f, 1440.0f}, {0.0f, 80.0f});
    Rv::GameObject& photo = Child(scene, "Photo", frame);
    Fill(photo);
    auto* photoImage = photo.AddComponent<Rv::Image>([](Rv::Image& i) { i.raycastTarget = false; });
    Rv::GameObject& video = Child(scene, "Video", frame);
    Rv::RectTransform& videoRect = Fill(video);
    auto* videoImage = video.AddComponent<Rv::Image>([](Rv::Image& i) { i.raycastTarget = false; });
    auto* player = video.AddComponent<Rv::VideoPlayer>([](Rv::VideoPlayer& p) { p.playOnAwake = false; });
    UIButton& share = Button(scene, "ShareButton", go, {420.0f, 170.0f}, {240.0f, -800.0f}, "Share", Key::SHARE);
    UIButton& back = Button(scene, "ShareBackButton", go, {420.0f, 170.0f}, {-240.0f, -800.0f}, "Back", Key::BACK);
    return *go.AddComponent<ExperienceShareView>([&](ExperienceShareView& v) {
        v._rawImage = photoImage;
        v._videoPlayer = player;
        v._videoImage = videoImage;
        v._videoRectTransform = &videoRect;
        v._shareButton = Rv::Ref<UIButton>(&share);
        v._backButton = Rv::Ref<UIButton>(&back);
    });
}

}  // namespace

void AddPlacementMarkerLook(Rv::GameObject& valid, Rv::GameObject& invalid, float radius) {
    MarkerDisc(valid, radius, Rv::Color{0.3f, 0.95f, 0.45f, 0.3f}, Rv::Color{0.6f, 1.0f, 0.7f, 1.0f});
    MarkerDisc(invalid, radius, Rv::Color{1.0f, 0.3f, 0.25f, 0.35f}, Rv::Color{1.0f, 0.55f, 0.5f, 1.0f});
    // The scene manager shows the red one only after losing the surface; the ground-level search
    // never switches the two, so they must not both start shown.
    invalid.SetActive(false);
}

ArSceneObjects BuildArScene(Rv::Scene& scene, const ArSceneDef& def) {
    assert(def.addLevel && "an AR scene needs its level controller");
    ArSceneObjects out;
    // Opened directly, no timeline page led here: the page events name the timeline's root.
    if (auto* content = Tenvar::Engine::AppManager::Content(); content && !content->CurrentPage())
        content->SetRootAsCurrentPage();
    // The common UI's event system survives scene loads; a scene opened on its own brings one.
    if (!Rv::EventSystem::Current()) scene.CreateObject("EventSystem").AddComponent<Rv::EventSystem>();

    scene.CreateObject("AR Session").AddComponent<Rv::ARSession>();

    Rv::GameObject& ground = scene.CreateObject("Ground");
    ground.SetLayer(kArGroundLayer);
    ground.AddComponent<Rv::BoxCollider>([](Rv::BoxCollider& b) {
        b.size = {20.0f, 0.01f, 20.0f};
        b.center = {0.0f, -0.005f, 0.0f};  // the top face is the ground
    });
    Rv::GameObject& marker = scene.CreateObject("Marker");
    Rv::GameObject& markerValid = Child(scene, "MarkerValid", marker);
    Rv::GameObject& markerInvalid = Child(scene, "MarkerInvalid", marker);
    AddPlacementMarkerLook(markerValid, markerInvalid, def.markerRadius);
    Rv::GameObject& content = scene.CreateObject("Content");
    if (def.buildContent) def.buildContent(scene, content);
    if (def.sunRotation) {
        Rv::GameObject& sun = Rv::GameObject::Create("Sun", &content.GetTransform());
        sun.GetTransform().SetLocalRotation(Rv::Euler(*def.sunRotation));
        sun.AddComponent<Rv::Light>();
    }
    out.content = &content;

    Rv::GameObject& rigObject = scene.CreateObject("AR Rig");
    out.rig = rigObject.AddComponent<Rv::ARRig>([&](Rv::ARRig& rig) {
        if (!def.configureCamera) return;  // the rig makes its own camera when it wakes
        Rv::GameObject& offset = Child(scene, "Camera Offset", rigObject);
        Rv::GameObject& cam = Child(scene, "AR Camera", offset);
        cam.SetTag("MainCamera");
        rig.cameraOffset = &offset;
        rig.camera = cam.AddComponent<Rv::Camera>();
        def.configureCamera(cam);
    });
    // The face-filter mode looks at a face, not for surfaces: no planes, no feature points.
    if (!def.faceFilterSetup) {
        rigObject.AddComponent<Rv::ARPlaneManager>();
        rigObject.AddComponent<Rv::ARPointCloudManager>([](Rv::ARPointCloudManager& clouds) {
            // The feature points show while the user looks for a surface, and go once it is chosen.
            clouds.pointCloudPrefab = {"PointCloud", [](Rv::GameObject& root) {
                                           root.AddComponent<Tenvar::ARPointCloudLifetimeManager>();
                                       }};
        });
    }
    rigObject.AddComponent<Rv::ARRaycastManager>();
    out.sceneManager = rigObject.AddComponent<Tenvar::ARSceneManager>([&](Tenvar::ARSceneManager& m) {
        m._groundLevelMask = 1 << kArGroundLayer;
        m._groundTransform = &ground;
        m._markerTransform = &marker;
        m._markerValid = &markerValid;
        m._markerInvalid = &markerInvalid;
        m.m_Content = &content;
        m._allowTouchPlacement = true;
        if (def.contentScale > 0.0f) m._initScale = m._invalidMarkerScale = def.contentScale;
        if (def.configureSceneManager) def.configureSceneManager(m);
    });

    // The level before the screens: the controller finds it when it is created.
    Rv::GameObject& levelObject = scene.CreateObject("Level");
    Tenvar::ARLevelController& level = def.addLevel(levelObject);
    level._arSceneManager = out.sceneManager;
    out.level = &level;

    Rv::GameObject& canvas = scene.CreateObject("ARCanvas");
    canvas.AddComponent<Rv::Canvas>([](Rv::Canvas& c) { c.sortingOrder = 10; });
    auto* scaler =
        canvas.AddComponent<Rv::CanvasScaler>([](Rv::CanvasScaler& s) { Redvale::UsePhoneScreen(s); });
    canvas.AddComponent<Rv::GraphicRaycaster>();
    out.canvas = &canvas;

    WarningView& warning = BuildWarning(scene, canvas);
    ARPlacementView& placement = BuildPlacement(scene, canvas);
    GameplayView* gameplay = nullptr;
    {
        Rv::GameObject& viewObject = Screen(scene, "GameplayView", canvas);
        gameplay = def.addGameplayView ? def.addGameplayView(scene, viewObject) : viewObject.AddComponent<GameplayView>();
        if (!gameplay) Rv::DestroyImmediate(viewObject);
    }
    ExperienceMainView& mainView = BuildMainView(scene, canvas);
    ExperienceMenuPopupView& menu = BuildMenu(scene, canvas);
    ExperienceRecordingView& recording = BuildRecordingView(scene, canvas);
    ExperienceRecorderView& recorderView = BuildRecorderView(scene, canvas, *scaler);
    ExperienceShareView& shareView = BuildShareView(scene, canvas);
    // Shown over the game while a video records (the controller hides it at creation).
    Rv::GameObject& watermark = BuildWatermark(scene, "VideoWatermark", canvas, *scaler);
    VideoRecorder& recorder = *canvas.AddComponent<VideoRecorder>();
    // Over every other screen; the scene has no UI pool or player of its own, so it brings them.
    Rv::GameObject& tutorial = BuildTutorialPopup(canvas, {.ownPoolAndPlayer = true});

    ARBaseUI& ui = def.addController ? def.addController(canvas) : *canvas.AddComponent<ARBaseUI>();
    ui._warningView = &warning;
    ui._arPlacementView = &placement;
    ui._gameplayView = gameplay;
    ui._experienceMainView = &mainView;
    ui._menuPopup = &menu;
    ui._experienceRecorderView = &recorderView;
    ui._experienceRecordingView = &recording;
    ui._experienceShareView = &shareView;
    ui._watermarkAnchor = &watermark;
    ui._videoRecorder = &recorder;
    ui._faceFilterSetup = def.faceFilterSetup;
    mainView._disableInfoToggleButton = !def.infoToggle;
    mainView._disableGameplayResetButton = !def.gameplayResetButton;
    // The AR screens may turn with the device once AR has started, where the app allows it.
    auto* orientation = canvas.AddComponent<ScreenOrientationController>([](ScreenOrientationController& o) {
        o._viewOrientationChangeEnabled = true;
        o._enableOnAwake = false;
    });
    const Rv::Ref<ScreenOrientationController> turn(orientation);
    ui.enableScreenOrientation = [turn] {
        if (turn) turn->Enable();
    };
    if (auto* popup = tutorial.GetComponent<TutorialPopupView>()) ConnectTutorialPopup(ui, *popup);
    out.ui = &ui;
    out.recorder = &recorder;
    out.gameplayView = gameplay;

    // Every hook an AR level exposes, so no experience can forget one.
    const Rv::Ref<ExperienceMainView> bar(&mainView);
    level.setInfoToggleState = [bar](bool on) {
        if (bar) bar->SetInfoToggleState(on);
    };
    const Rv::Ref<ARBaseUI> uiRef(&ui);
    level.showTips = [uiRef] {
        if (ARBaseUI* u = uiRef.Get()) (void)u->ShowTips();
    };
    return out;
}

std::function<GameplayView*(Rv::Scene&, Rv::GameObject&)> NamedGameplayView(
    std::string name, std::function<GameplayView&(Rv::GameObject&)> add) {
    return [name = std::move(name), add = std::move(add)](Rv::Scene&, Rv::GameObject& viewObject) -> GameplayView* {
        viewObject.SetName(name);
        return &add(viewObject);
    };
}

}  // namespace Redvale
