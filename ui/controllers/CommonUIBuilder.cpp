/*
 * Builds the common UI's object tree in code: a root canvas that holds the event system, the safe
 * area and the audio listener, with the loading view and the dialog under the safe area.
 * MakeCommonDialog and MakeButton assemble the nested pieces and return the component their caller
 * wires up. References run from the outer component to its parts, so the parts are created first
 * and the component that points at them is added last. BuildRootCanvas is also usable alone for
 * other screens.
 */
#include "ui/controllers/CommonUIBuilder.h"

#include <string>

#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/animators/AlphaUIElementAnimator.h"
#include "ui/animators/TransformationUIElementAnimator.h"
#include "ui/controllers/CommonUI.h"
#include "ui/controllers/ScreenRatioProcessor.h"
#include "ui/dialogs/CommonDialog.h"
#include "ui/widgets/UIButton.h"
#include "ui/widgets/UIImage.h"
#include "ui/widgets/UIText.h"
#include "ui/widgets/WidgetFactory.h"
#include "ui/widgets/UiPalette.h"
#include "ui/widgets/PhoneScreenScaler.h"

namespace Redvale {
namespace {

constexpr float kBackdropTilt = 60.0f;  ///< reference units the starfield moves at a full tilt

using Tenvar::Widgets::Fill;

Rv::GameObject& Child(Rv::Scene& scene, const std::string& name, Rv::GameObject& parent) {
    Rv::GameObject& go = scene.CreateObject(name);
    go.GetTransform().SetParent(&parent.GetTransform(), false);
    return go;
}

UIButton& MakeButton(Rv::Scene& scene, const std::string& name, Rv::GameObject& parent, glm::vec2 size,
                     glm::vec2 position) {
    Rv::GameObject& go = Child(scene, name, parent);
    Tenvar::Widgets::Place(go, size, position);
    go.AddComponent<Rv::Image>([](Rv::Image& i) { i.color = Palette::kAccent; });
    go.AddComponent<UIImage>();
    // The label is a child named after its button, so "Confirm" gets "ConfirmLabel". Its text is
    // not set here.
    Rv::GameObject& label = Child(scene, name + "Label", go);
    Fill(label);
    label.AddComponent<Rv::Text>([](Rv::Text& t) {
        t.alignment = Rv::TextAnchor::MiddleCenter;
        t.color = Palette::kOnAccent;
        t.fontStyle = Rv::FontStyle::Bold;
    });
    label.AddComponent<UIText>();
    // UIButton goes on last, when the image, its UIImage and the label are already in place.
    return *go.AddComponent<UIButton>();
}

CommonDialog& MakeCommonDialog(Rv::Scene& scene, Rv::GameObject& parent) {
    Rv::GameObject& go = Child(scene, "CommonDialog", parent);
    // Built hidden: until the common UI's first frame nothing of it may catch a touch.
    go.SetActive(false);
    Fill(go);
    // The background is a full-screen button behind the content; tapping it may decline.
    UIButton& background = MakeButton(scene, "Background", go, {0.0f, 0.0f}, {0.0f, 0.0f});
    // The zero size passed to MakeButton is only a placeholder; this spreads the button over the
    // whole dialog.
    Fill(background.GetGameObject());
    background._muteAudioClip = true;
    background._enableInteractionAnims = false;  // a catch area, not a button to press in
    auto* backgroundImage = background.GetGameObject().GetComponent<UIImage>();
    // Replaces the accent colour that MakeButton gives to each button.
    background.GetGameObject().GetComponent<Rv::Image>()->color = Palette::kScrim;

    // The content frame grows out of the button that opened the dialog; the background does not.
    Rv::GameObject& frame = Child(scene, "Frame", go);
    Rv::RectTransform& frameRect = Rv::RectTransform::Of(frame);
    // The height of 800 is only a starting value, since the frame is later fitted to its message;
    // the width leaves 50 on each side of the 900 wide text.
    frameRect.SetSizeDelta({1000.0f, 800.0f});
    frame.AddComponent<Rv::Image>([](Rv::Image& i) { i.color = Palette::kPanel; });
    frame.AddComponent<Rv::RectMask2D>();

    // The frame fits every message (CommonDialog::FitFrame): the message hangs from its top, the
    // buttons stand on its bottom.
    // The top margin is the smaller: a text's first line brings its own leading.
    constexpr float kTop = 60.0f, kGap = 100.0f, kButtonHeight = 140.0f, kBottom = 80.0f;
    Rv::GameObject& message = Child(scene, "Message", frame);
    Rv::RectTransform& messageRect = Rv::RectTransform::Of(message);
    // With anchor and pivot both at the top centre, the position of -60 puts the text's top edge
    // 60 below the frame's top, and a taller message extends downward only.
    messageRect.SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    messageRect.SetPivot({0.5f, 1.0f});
    messageRect.SetSizeDelta({900.0f, 400.0f});
    messageRect.SetAnchoredPosition({0.0f, -kTop});
    message.AddComponent<Rv::Text>([](Rv::Text& t) {
        t.alignment = Rv::TextAnchor::MiddleCenter;
        t.color = Palette::kText;
    });
    auto* messageLabel = message.AddComponent<UIText>();

    // The offsets of 220 leave a gap between the buttons: Confirm spans 20 to 420 and Decline -420
    // to -20, so they stand 40 apart with 80 left to each edge of the 1000 wide frame.
    UIButton& confirm = MakeButton(scene, "Confirm", frame, {400.0f, kButtonHeight}, {220.0f, 0.0f});
    UIButton& decline = MakeButton(scene, "Decline", frame, {400.0f, kButtonHeight}, {-220.0f, 0.0f});
    for (UIButton* button : {&confirm, &decline}) {
        Rv::RectTransform& rt = Rv::RectTransform::Of(button->GetGameObject());
        // Anchoring to the bottom keeps the buttons in place when the frame's height changes.
        // Their centre sits at 80 + 70 = 150, which puts the lower edge 80 above the frame's
        // bottom; x keeps the offset given to MakeButton.
        rt.SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
        rt.SetAnchoredPosition({rt.AnchoredPosition().x, kBottom + kButtonHeight * 0.5f});
    }
    // The second choice is the quieter one.
    decline.GetGameObject().GetComponent<Rv::Image>()->color = Palette::kRaised;
    // The dialog is built inactive: its label is found only when inactive objects count.
    if (auto* t = decline.GetGameObject().GetComponentInChildren<Rv::Text>(true)) t->color = Palette::kText;
    // The animator sits on the dialog object but is given the frame as its mask transform. It is
    // created before CommonDialog, which takes a reference to it.
    auto* grow = go.AddComponent<TransformationUIElementAnimator>([&](TransformationUIElementAnimator& a) {
        a._maskTransform = Rv::Ref<Rv::RectTransform>(&frameRect);
        a._disableMaskOnAnimFinished = true;
    });
    return *go.AddComponent<CommonDialog>([&](CommonDialog& d) {
        d.BackgroundButton = Rv::Ref<UIButton>(&background);
        d._backgroundImage = Rv::Ref<UIImage>(backgroundImage);
        d._messageLabel = Rv::Ref<UIText>(messageLabel);
        d._confirmButton = Rv::Ref<UIButton>(&confirm);
        d._declineButton = Rv::Ref<UIButton>(&decline);
        d._transformationAnimator = Rv::Ref<TransformationUIElementAnimator>(grow);
        d._frame = Rv::Ref<Rv::RectTransform>(&frameRect);
        // The part of the frame's height the message does not use: 60 + 100 + 140 + 80 = 380.
        // Added to the message limits below, it gives 440 and 1480. Summing the layout constants
        // keeps it right when one of them changes.
        d._frameChrome = kTop + kGap + kButtonHeight + kBottom;
        d._minMessageHeight = 60.0f;
        d._maxMessageHeight = 1100.0f;
    });
}

}  // namespace

Rv::GameObject& BuildRootCanvas(Rv::Scene& scene, const std::string& name, int sortingOrder) {
    Rv::GameObject& go = scene.CreateObject(name);
    go.AddComponent<Rv::Canvas>([sortingOrder](Rv::Canvas& c) { c.sortingOrder = sortingOrder; });
    go.AddComponent<Rv::CanvasScaler>([](Rv::CanvasScaler& s) { Redvale::UsePhoneScreen(s); });
    // The raycaster is what lets graphics on this canvas receive touches.
    go.AddComponent<Rv::GraphicRaycaster>();
    return go;
}

Rv::GameObject& BuildCommonUI(Rv::Scene& scene) {
    // The order of 100 draws this canvas over root canvases with a lower order, so the loading
    // view and the dialog can cover them.
    Rv::GameObject& root = BuildRootCanvas(scene, "CommonUI", 100);
    auto* ratio = root.AddComponent<ScreenRatioProcessor>();

    Rv::GameObject& events = Child(scene, "EventSystem", root);
    events.AddComponent<Rv::EventSystem>();

    Rv::GameObject& safeArea = Child(scene, "SafeArea", root);
    // Starts as large as the canvas; CommonUI::ApplySafeArea later moves the anchors, and
    // everything under this object follows.
    Fill(safeArea);

    Rv::GameObject& loading = Child(scene, "LoadingView", safeArea);
    // Switched off before its components are added; it stays hidden until the loading view is
    // shown.
    loading.SetActive(false);
    Fill(loading);
    loading.AddComponent<Rv::Image>([](Rv::Image& i) { i.color = Palette::kSpace; });
    // The loading view fades its whole group in and out over the screen.
    loading.AddComponent<Rv::CanvasGroup>();
    loading.AddComponent<AlphaUIElementAnimator>();
    auto* loadingView = loading.AddComponent<LoadingView>();

    CommonDialog& dialog = MakeCommonDialog(scene, safeArea);

    // The listener hangs on the root, so it lives as long as the common UI and does not depend on
    // the loading view or dialog being active.
    Rv::GameObject& listener = Child(scene, "AudioListener", root);
    auto* audioListener = listener.AddComponent<Rv::AudioListener>();

    // Added last because it refers to every part above. CommonUI::Awake already uses the safe-area
    // rectangle, and Start the dialog.
    root.AddComponent<CommonUI>([&](CommonUI& ui) {
        ui._audioListener = Rv::Ref<Rv::AudioListener>(audioListener);
        ui._screenSizeDeltaCanvas = Rv::Ref<Rv::RectTransform>(&Rv::RectTransform::Of(root));
        ui._safeAreaRect = Rv::Ref<Rv::RectTransform>(&Rv::RectTransform::Of(safeArea));
        ui._screenRatioProcessor = Rv::Ref<ScreenRatioProcessor>(ratio);
        ui._loadingView = Rv::Ref<LoadingView>(loadingView);
        ui._commonDialog = Rv::Ref<CommonDialog>(&dialog);
        // BuildRootCanvas returns only the object, so the scaler it added is looked up here.
        ui._canvasScaler = Rv::Ref<Rv::CanvasScaler>(root.GetComponent<Rv::CanvasScaler>());
    });
    return root;
}

}  // namespace Redvale
