/*
 * Builds the panorama panel's object tree: a sheet with title, tip and shutter, a full-screen
 * flash, and a preview with a thumbnail and its own button. The children are made first so that
 * the panel component can be given references to them as it is added, and the two buttons are
 * subscribed last, once there is a panel to call. The root, the flash and the preview start
 * inactive.
 */
#include "experiences/mars_exploration/panels/PhotoCapturePanelBuilder.h"

#include <string>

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
    Rv::GameObject& sheet = Sheet("PhotoCaptureSheet", go, {1000.0f, 460.0f}, {0.0f, -440.0f});
    UIText& title = Label(Names::Title, sheet, {920.0f, 80.0f}, {0.0f, 170.0f}, 54.0f);
    UIText& tip = Label(Names::Tip, sheet, {920.0f, 150.0f}, {0.0f, 50.0f}, 38.0f, Rv::TextAnchor::MiddleCenter,
                        kMutedColor);
    UIButton& capture = Widgets::MakeButton(Names::CaptureButton, sheet, {190.0f, 190.0f}, {0.0f, -120.0f},
                                            Rv::Color{1.0f, 1.0f, 1.0f, 0.95f});
    DiscFace(capture.GetGameObject(), {1.0f, 1.0f, 1.0f, 0.95f}, true);
    // The inner disc leaves a white ring (190 - 150) / 2 = 20 units wide. It keeps DiscFace's
    // default of no raycast, so touches land on the button's own outer disc.
    Rv::GameObject& inner = Widgets::Rect("PhotoCaptureButtonInner", capture.GetGameObject(), {150.0f, 150.0f}, {0.0f, 0.0f});
    DiscFace(inner, kButtonColor);

    // The flash over the whole screen, fading from white.
    Rv::GameObject& flashObject = Widgets::Stretched(Names::Flash, go);
    flashObject.AddComponent<Rv::Image>([](Rv::Image& i) {
        i.color = Rv::ColorWhite;
        i.raycastTarget = false;
    });
    // The flash object covers the whole screen and stays active after a capture, so neither its
    // image nor its group may take touches meant for the controls.
    auto* flashGroup = flashObject.AddComponent<Rv::CanvasGroup>([](Rv::CanvasGroup& g) { g.blocksRaycasts = false; });
    auto* flash = flashObject.AddComponent<TenvarVR::UI::OpactityUiAnimation>([&](TenvarVR::UI::OpactityUiAnimation& a) {
        a._canvasGroup = flashGroup;
        // The curve falls from 1 at time 0 to 0 at time 1, matching the range of t that
        // FlashRoutine feeds it; halfway, at 0.5, the opacity is 0.5.
        a._curve = Rv::AnimationCurve::EaseInOut(0.0f, 1.0f, 1.0f, 0.0f);
    });
    flashObject.SetActive(false);

    // The preview: the picture taken, with the tip and the way on.
    Rv::GameObject& previewObject = Widgets::Stretched(Names::Preview, go);
    Rv::GameObject& previewSheet = Sheet("PhotoPreviewSheet", previewObject, {1000.0f, 560.0f}, {0.0f, -390.0f});
    Rv::GameObject& frame = Widgets::Rect("PhotoPreviewFrame", previewSheet, {300.0f, 200.0f}, {-320.0f, 110.0f});
    RoundedFace(frame, {1.0f, 1.0f, 1.0f, 0.95f});
    // The picture taken, as a thumbnail: butterscotch sky over a far ridge and the near ground.
    Rv::GameObject& picture = Widgets::Rect("PhotoPreviewPicture", frame, {280.0f, 180.0f}, {0.0f, 0.0f});
    struct Band {
        const char* name;
        float height;
        float y;
        Rv::Color color;
    };
    // Each y is a band's centre and the heights add up to the picture's 180, so the bands meet
    // without gaps: sky 10 to 90, ridge -20 to 10, ground -90 to -20. Changing one height means
    // moving its neighbours too.
    for (const Band& b : {Band{"Sky", 80.0f, 50.0f, {0.86f, 0.67f, 0.48f, 1.0f}}, Band{"Ridge", 30.0f, -5.0f, {0.74f, 0.5f, 0.36f, 1.0f}},
                          Band{"Ground", 70.0f, -55.0f, {0.5f, 0.27f, 0.16f, 1.0f}}})
        Widgets::Rect(std::string("PhotoPreview") + b.name, picture, {280.0f, b.height}, {0.0f, b.y})
            .AddComponent<Rv::Image>([&](Rv::Image& i) {
                i.color = b.color;
                i.raycastTarget = false;
            });
    UIText& previewTip = Label(Names::PreviewTip, previewSheet, {560.0f, 230.0f}, {150.0f, 110.0f}, 36.0f,
                               Rv::TextAnchor::MiddleLeft, kMutedColor);
    UIButton& previewContinue =
        ActionButton(Names::PreviewContinue, previewSheet, {460.0f, 140.0f}, {0.0f, -160.0f}, "CONTINUE");
    auto* preview = previewObject.AddComponent<UIAnimatedElement>();
    previewObject.SetActive(false);

    // _continueButton is left unset because the preview's button does the continuing; the panel's
    // Show skips it when null.
    auto* panel = go.AddComponent<PhotoCapturePanel>([&](PhotoCapturePanel& p) {
        p._titleText = &title;
        p._tipText = &tip;
        p._tipTextPreview = &previewTip;
        p._captureButton = &capture;
        p._flashAnimation = flash;
        p._previewPanel = preview;
    });
    // The handlers capture a Ref and test it on each press, instead of holding a bare pointer to
    // the panel.
    const Rv::Ref<PhotoCapturePanel> self(panel);
    capture.onButtonPressed.Subscribe([self] { if (self) self->Capture(); }, *panel);
    previewContinue.onButtonPressed.Subscribe([self] { if (self) self->Continue(); }, *panel);
    return *panel;
}

}  // namespace Tenvar
