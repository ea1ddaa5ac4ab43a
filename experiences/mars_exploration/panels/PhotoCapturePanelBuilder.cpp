#include "experiences/mars_exploration/panels/PhotoCapturePanelBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "experiences/mars_exploration/panels/PhotoCapturePanel.h"
#include "experiences/mars_exploration/panels/SciencePanelLayout.h"
#include "ui/animators/OpactityUiAnimation.h"
#include "ui/widgets/UIButton.h"
#include "ui/widgets/UIText.h"
#include "ui/widgets/WidgetFactory.h"

namespace Tenvar {

PhotoCapturePanel& AddPhotoCapturePanel(Rv::GameObject& root) {
    using namespace SciencePanels;
    using Names = PhotoCapturePanelNames;
    Rv::Runtime::BuildScope scope;
    Rv::GameObject& go = PanelRoot(Names::Panel, root);

    // The title and the tip on a band at the bottom, the shutter below them.
    Rv::GameObject& sheet = Sheet("PhotoCaptureSheet", go, {1000.0f, 460.0f}, {0.0f, -690.0f});
    UIText& title = Label(Names::Title, sheet, {920.0f, 80.0f}, {0.0f, 170.0f}, 54.0f);
    UIText& tip = Label(Names::Tip, sheet, {920.0f, 150.0f}, {0.0f, 50.0f}, 38.0f, Rv::TextAnchor::MiddleCenter,
                        kMutedColor);
    UIButton& capture = Widgets::MakeButton(Names::CaptureButton, sheet, {190.0f, 190.0f}, {0.0f, -120.0f},
                                            Rv::Color{1.0f, 1.0f, 1.0f, 0.95f});
    DiscFace(capture.GetGameObject(), {1.0f, 1.0f, 1.0f, 0.95f}, true);
    Rv::GameObject& inner = Widgets::Rect("PhotoCaptureButtonInner", capture.GetGameObject(), {150.0f, 150.0f}, {0.0f, 0.0f});
    DiscFace(inner, kButtonColor);

    // The flash over the whole screen, fading from white.
    Rv::GameObject& flashObject = Widgets::Stretched(Names::Flash, go);
    flashObject.AddComponent<Rv::Image>([](Rv::Image& i) {
        i.color = Rv::ColorWhite;
        i.raycastTarget = false;
    });
    auto* flashGroup = flashObject.AddComponent<Rv::CanvasGroup>([](Rv::CanvasGroup& g) { g.blocksRaycasts = false; });
    auto* flash = flashObject.AddComponent<TenvarVR::UI::OpactityUiAnimation>([&](TenvarVR::UI::OpactityUiAnimation& a) {
        a._canvasGroup = flashGroup;
        a._curve = Rv::AnimationCurve::EaseInOut(0.0f, 1.0f, 1.0f, 0.0f);
    });
    flashObject.SetActive(false);

    // The preview: the picture taken, with the tip and the way on.
    Rv::GameObject& previewObject = Widgets::Stretched(Names::Preview, go);
    Rv::GameObject& previewSheet = Sheet("PhotoPreviewSheet", previewObject, {1000.0f, 560.0f}, {0.0f, -640.0f});
    Rv::GameObject& frame = Widgets::Rect("PhotoPreviewFrame", previewSheet, {300.0f, 200.0f}, {-320.0f, 110.0f});
    RoundedFace(frame, {1.0f, 1.0f, 1.0f, 0.95f});
    Rv::GameObject& picture = Widgets::Rect("PhotoPreviewPicture", frame, {280.0f, 180.0f}, {0.0f, 0.0f});
    picture.AddComponent<Rv::Image>([](Rv::Image& i) {
        i.color = {0.78f, 0.45f, 0.3f, 1.0f};
        i.raycastTarget = false;
    });
    UIText& previewTip = Label(Names::PreviewTip, previewSheet, {560.0f, 230.0f}, {150.0f, 110.0f}, 36.0f,
                               Rv::TextAnchor::MiddleLeft, kMutedColor);
    UIButton& previewContinue =
        ActionButton(Names::PreviewContinue, previewSheet, {460.0f, 140.0f}, {0.0f, -160.0f}, "CONTINUE");
    auto* preview = previewObject.AddComponent<UIAnimatedElement>();
    previewObject.SetActive(false);

    auto* panel = go.AddComponent<PhotoCapturePanel>([&](PhotoCapturePanel& p) {
        p._titleText = &title;
        p._tipText = &tip;
        p._tipTextPreview = &previewTip;
        p._captureButton = &capture;
        p._flashAnimation = flash;
        p._previewPanel = preview;
    });
    const Rv::Ref<PhotoCapturePanel> self(panel);
    capture.onButtonPressed.Subscribe([self] { if (self) self->Capture(); }, *panel);
    previewContinue.onButtonPressed.Subscribe([self] { if (self) self->Continue(); }, *panel);
    return *panel;
}

}  // namespace Tenvar
