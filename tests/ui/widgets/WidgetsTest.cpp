/*
 * Tests the common widgets together with the input, text and language services they rely on:
 * buttons, toggles, styled text, the dialog, the progress bar, localized labels and the sliding
 * panel. Widgets supplies a button factory whose buttons all write to one trace, and Dialog builds
 * on it with a message and three buttons. Most input is sent as touches at canvas positions, so
 * what lies on top and what is active decide who receives it. Animations are stepped with Seconds,
 * and the waits are chosen to fall inside or just beyond a duration.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/Material.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "tests/ui/support/UiHubFixture.h"
#include "ui/animators/UIButtonInteractionsAnimator.h"
#include "ui/dialogs/CommonDialog.h"
#include "ui/localization/LocalizationLabel.h"
#include "ui/widgets/CollapsiblePanel.h"
#include "ui/widgets/UIButton.h"
#include "ui/widgets/UIImage.h"
#include "ui/widgets/UIProgressBar.h"
#include "ui/widgets/UIText.h"
#include "ui/widgets/UIToggleButton.h"
#include "ui/widgets/UIToggleGroup.h"

namespace {

using Rv::TouchPhase;

class Widgets : public Rv::Testing::UiHubFixture {
protected:
    // The init function runs inside the component's initializer, for settings the button needs
    // while it is being set up; changes made after the return come later than that. The events of
    // all buttons go to the same trace, so a test with several buttons cannot tell from it which
    // one was pressed.
    template <class B = UIButton>
    B& MakeButton(Rv::GameObject& parent, glm::vec2 position = {0, 0},
                  std::function<void(B&)> init = nullptr) {
        Rv::Image& image = MakeImage("button", parent, {200, 100}, position);
        image.GetGameObject().AddComponent<UIImage>();
        B* b = image.GetGameObject().AddComponent<B>([&](B& button) {
            // Calling an empty std::function throws, hence the check.
            if (init) init(button);
        });
        b->onButtonPressed.Subscribe([this] { trace.push_back("click"); });
        b->onButtonDown.Subscribe([this] { trace.push_back("down"); });
        b->onButtonUp.Subscribe([this] { trace.push_back("up"); });
        return *b;
    }
    std::vector<std::string> trace;
};

TEST_F(Widgets, APressClicksButAPressThatScrollsOnlyReleases) {
    MakeButton(*canvasObject);
    Tap(kCentre);
    // The release is reported before the click, so a click handler finds the button already up.
    EXPECT_EQ(trace, (std::vector<std::string>{"down", "up", "click"}));

    // The same button inside a vertical list: dragging scrolls the list and cancels the press.
    trace.clear();
    Rv::Image& viewport = MakeImage("list", *canvasObject, {800, 800}, {0, 0});
    viewport.GetGameObject().AddComponent<Rv::RectMask2D>();
    // Content of 2000 in a view of 800 leaves 1200 to scroll, far more than the 200 dragged below.
    Rv::RectTransform* content = &MakeRect("content", viewport.GetGameObject(), {800, 2000});
    auto* scroll = viewport.GetGameObject().AddComponent<Rv::ScrollRect>([content](Rv::ScrollRect& s) {
        s.content = content;
        s.horizontal = false;
        // Without inertia the content stops with the finger, so its position can be compared
        // straight after the drag.
        s.inertia = false;
    });
    // The first button lies at the same centre and writes to the same trace. It is looked up
    // before the second one is made, while the name "button" still belongs to a single object.
    Rv::GameObject::Find("button")->SetActive(false);
    MakeButton(content->GetGameObject());
    const float before = content->AnchoredPosition().y;
    // Only 50 of the 200 units are demanded, since part of a drag can be used up before scrolling
    // begins.
    DragPath(kCentre, kCentre + glm::vec2(0, 200), 6);
    EXPECT_GT(content->AnchoredPosition().y, before + 50.0f);
    EXPECT_EQ(trace, (std::vector<std::string>{"down", "up"})) << "no click after a scroll";
    (void)scroll;
}

TEST_F(Widgets, AQuickPressAndReleaseEndsAtFullSize) {
    auto& button = MakeButton(*canvasObject);
    auto scale = [&] { return button.GetTransform().LocalScale().x; };
    // The button adds its own animator during setup, which is why initializing it again below must
    // not add a second.
    ASSERT_EQ(button.GetGameObject().GetComponents<UIButtonInteractionsAnimator>().size(), 1u);
    Touch(kCentre, TouchPhase::Began);
    EXPECT_LT(scale(), 1.0f) << "the press shows at once";
    // The finger lifts before the shrinking has had time to finish; the release must still bring
    // the scale back to exactly 1.
    Touch(kCentre, TouchPhase::Ended);
    EXPECT_EQ(trace, (std::vector<std::string>{"down", "up", "click"}));
    Seconds(0.3);
    EXPECT_FLOAT_EQ(scale(), 1.0f);

    // Initialized again: still one animator, now scaling the override instead of the button.
    Rv::RectTransform& icon = MakeRect("icon", button.GetGameObject(), {50, 50});
    // The new target is only taken up by the Initialize call that follows.
    button._overrideInteractionAnimsTransform = Rv::Ref<Rv::RectTransform>(&icon);
    button.Initialize();
    EXPECT_EQ(button.GetGameObject().GetComponents<UIButtonInteractionsAnimator>().size(), 1u);
    Touch(kCentre, TouchPhase::Began);
    // Held long enough for the press animation to end, so the icon rests at its pressed scale of
    // 0.9 while the button keeps its own.
    Seconds(0.3);
    EXPECT_FLOAT_EQ(icon.GetTransform().LocalScale().x, 0.9f);
    EXPECT_FLOAT_EQ(scale(), 1.0f);
    Touch(kCentre, TouchPhase::Ended);
    Seconds(0.3);
    EXPECT_FLOAT_EQ(icon.GetTransform().LocalScale().x, 1.0f);

    // The flag has to be set in the initializer, because the animator already exists by the time
    // MakeButton returns.
    auto& still = MakeButton<UIButton>(*canvasObject, {0, 400}, [](UIButton& b) { b._enableInteractionAnims = false; });
    EXPECT_EQ(still.GetGameObject().GetComponent<UIButtonInteractionsAnimator>(), nullptr);
}

TEST_F(Widgets, ADisabledButtonNeitherClicksNorLooksEnabled) {
    auto& plain = MakeButton(*canvasObject);
    std::vector<bool> states;
    plain.onEnabledStateChange.Subscribe([&](bool v) { states.push_back(v); });
    plain.SetInteractable(false);
    plain.SetInteractable(false);  // no change, no event
    Tap(kCentre);
    EXPECT_TRUE(trace.empty());
    EXPECT_EQ(plain.CanvasGroup()->alpha, 0.5f);
    // Two calls with the same value leave a single entry, so listeners hear about changes, not
    // about calls.
    EXPECT_EQ(states, std::vector<bool>{false});

    // With a saturation material the button turns grey instead.
    auto material = std::make_shared<Rv::Material>("UI/Saturation");
    // Starts at full saturation, so both the drop to 0.1 on the button's copy and the untouched
    // original can be seen.
    material->SetFloat("_Saturation", 1.0f);
    auto& tinted = MakeButton(*canvasObject, {0, 400});
    tinted._imageComp->material = material;
    // The material is assigned after the button was set up, so the copy has to be prepared
    // explicitly before the button is disabled.
    tinted.PrepareImagesMaterial();
    tinted.SetInteractable(false);
    ASSERT_NE(tinted.ImagesMaterial(), nullptr);
    EXPECT_FLOAT_EQ(tinted.ImagesMaterial()->GetFloat("_Saturation"), 0.1f);
    EXPECT_FLOAT_EQ(material->GetFloat("_Saturation"), 1.0f) << "the shared material is untouched";
    // The grey replaces the fade: a button with a saturation material stays fully opaque.
    EXPECT_EQ(tinted.CanvasGroup()->alpha, 1.0f);
}

TEST_F(Widgets, TogglesAloneFlipButInAGroupStayAndExcludeEachOther) {
    auto& alone = MakeButton<UIToggleButton>(*canvasObject, {0, 600});
    auto* on = Make("on", &alone.GetTransform()).AddComponent<UIElement>();
    auto* off = Make("off", &alone.GetTransform()).AddComponent<UIElement>();
    alone._selectedGraphic = on;
    alone._deselectedGraphic = off;
    // Each state's graphic shows, every time round (not only the first).
    for (int round = 0; round < 2; ++round) {
        // Called directly instead of through a tap, as this test is about the toggle's state and
        // not its input.
        alone.TogglePressed();
        EXPECT_TRUE(alone.IsSelected());
        EXPECT_TRUE(on->GetGameObject().ActiveSelf()) << round;
        EXPECT_FALSE(off->GetGameObject().ActiveSelf()) << round;
        alone.TogglePressed();
        EXPECT_FALSE(alone.IsSelected());
        EXPECT_FALSE(on->GetGameObject().ActiveSelf()) << round;
        EXPECT_TRUE(off->GetGameObject().ActiveSelf()) << round;
    }

    auto* group = Make("group", &canvasObject->GetTransform()).AddComponent<UIToggleGroup>();
    std::vector<UIToggleButton*> buttons;
    // The buttons stand at x = -300, 0 and 300, and each joins the group from its initializer,
    // which is what fills the group's list.
    for (int i = 0; i < 3; ++i)
        buttons.push_back(&MakeButton<UIToggleButton>(*canvasObject,
                                                      {-300.0f + 300.0f * static_cast<float>(i), -600},
                                                      [group](UIToggleButton& b) { b.SetGroup(group); }));
    ASSERT_EQ(group->toggleButtons.size(), 3u);
    // Selecting the first button gives the press on the third something to deselect.
    group->SelectButton(0);
    buttons[2]->TogglePressed();
    buttons[2]->TogglePressed();  // in a group a second press keeps it selected
    EXPECT_FALSE(buttons[0]->IsSelected());
    EXPECT_TRUE(buttons[2]->IsSelected());
    // Index 3 is one past the last button and -1 lies before the first; both are refused and the
    // selection stays as it was.
    group->SelectButton(3);
    group->SelectButton(-1);
    EXPECT_TRUE(log.Contains("[UIToggleGroup] no button at index 3"));
    EXPECT_TRUE(buttons[2]->IsSelected());
    // A press cannot clear a selected button in a group, so leaving none selected takes this call.
    group->DeselectAll();
    for (auto* b : buttons) EXPECT_FALSE(b->IsSelected());
}

TEST_F(Widgets, TextWrapsItsStyle) {
    Rv::GameObject& go = Make("label", &canvasObject->GetTransform());
    auto* label = go.AddComponent<Rv::Text>();
    auto* text = go.AddComponent<UIText>([](UIText& t) { t._style = "H1"; });
    text->SetText("Hi");
    EXPECT_EQ(label->text, "<style=\"H1\">Hi</style>");
    // Without a style the text comes back bare, not wrapped in an empty tag.
    text->_style.clear();
    EXPECT_EQ(text->SetStyle("Hi"), "Hi");
}

class Dialog : public Widgets {
protected:
    Dialog() {
        Rv::GameObject& go = Make("dialog", &canvasObject->GetTransform());
        // Inactive while it is put together, so the dialog first appears through Show.
        go.SetActive(false);
        Rv::GameObject& msg = Make("message", &go.GetTransform());
        msg.AddComponent<Rv::Text>();
        auto* message = msg.AddComponent<UIText>();
        auto& background = MakeButton(go, {0, 700});
        auto& confirm = MakeButton(go, {200, -300});
        auto& decline = MakeButton(go, {-200, -300});
        // The references are set in the initializer, so the dialog has its label and buttons from
        // the start.
        dialog = go.AddComponent<CommonDialog>([&](CommonDialog& d) {
            d._messageLabel = Rv::Ref<UIText>(message);
            d.BackgroundButton = Rv::Ref<UIButton>(&background);
            d._confirmButton = Rv::Ref<UIButton>(&confirm);
            d._declineButton = Rv::Ref<UIButton>(&decline);
        });
        trace.clear();
    }
    // These three points repeat the offsets given to the buttons in the constructor; change one
    // and the other must follow, or the taps miss.
    static constexpr glm::vec2 kBackground = kCentre + glm::vec2(0, 700);
    static constexpr glm::vec2 kConfirm = kCentre + glm::vec2(200, -300);
    static constexpr glm::vec2 kDecline = kCentre + glm::vec2(-200, -300);
    CommonDialog* dialog = nullptr;
    std::vector<std::string> answers;
};

TEST_F(Dialog, ConfirmDeclineAndBackgroundClose) {
    // Shows a dialog with an optional decline action. The two empty strings are the button labels,
    // which leaves the dialog to use its default texts.
    auto show = [this](bool withDecline, bool backgroundClose) {
        DialogContext::Action decline = nullptr;
        if (withDecline) decline = [this] { answers.push_back("no"); };
        dialog->Show(DialogContext(
                         "Quit?", [this] { answers.push_back("yes"); }, decline, "", "", backgroundClose),
                     nullptr, false);
    };
    show(true, true);
    Tap(kConfirm);
    EXPECT_EQ(answers, std::vector<std::string>{"yes"});
    // The dialog stops being visible at the press itself, with no wait for a fade, so the next
    // show can follow at once.
    EXPECT_FALSE(dialog->IsVisible());

    show(true, true);
    Tap(kDecline);
    show(true, true);
    Tap(kBackground);
    // A background press runs the decline action, so the decline button and the background give
    // one "no" each.
    EXPECT_EQ(answers, (std::vector<std::string>{"yes", "no", "no"}));

    show(false, true);  // nothing to decline: the background does not close it
    Tap(kBackground);
    EXPECT_TRUE(dialog->IsVisible());
    // The dialog from the previous step is still open. The second show logs a message but takes
    // effect, and the confirm below must answer once, not once per show.
    show(true, false);  // the context forbids it
    EXPECT_TRUE(log.Contains("You try to initialize dialog box while another one is active"));
    Tap(kBackground);
    EXPECT_TRUE(dialog->IsVisible());
    Tap(kConfirm);
    EXPECT_EQ(answers, (std::vector<std::string>{"yes", "no", "no", "yes"})) << "one answer per press";
    // The empty confirm label falls back to the localized ACCEPT text, and the context can still
    // be read after the dialog has closed.
    EXPECT_EQ(dialog->Context()->ConfirmLabel(),
              Tenvar::Engine::AppManager::Localization()->Get(Tenvar::LocalizationLabelType::ACCEPT));
}

TEST_F(Dialog, ABackgroundPressAfterTheCloseDoesNothing) {
    dialog->Show(DialogContext(
                     "Quit?", [this] { answers.push_back("yes"); }, [this] { answers.push_back("no"); }, "", "", true),
                 nullptr, false);
    // Counts the event apart from the decline action, so a second raise would show even if the
    // action did not run again.
    int declines = 0;
    dialog->onDecline.Subscribe([&declines] { ++declines; });
    Seconds(0.6);
    Tap(kDecline);
    ASSERT_EQ(declines, 1);
    // A press that reaches the background once the dialog is closing, or closed, declines nothing.
    dialog->BackgroundButton->onButtonPressed.Raise();
    // The raise above meets the dialog just after the decline; half a second later the next one
    // meets it fully closed. Raising the event directly gets past the input system, which might
    // not deliver a tap to a closing dialog.
    Seconds(0.5);
    dialog->BackgroundButton->onButtonPressed.Raise();
    EXPECT_EQ(declines, 1);
    EXPECT_EQ(answers, std::vector<std::string>{"no"});
    EXPECT_FALSE(dialog->IsVisible());
}

TEST_F(Dialog, EnterPressesTheConfirmOnceWhileTheDialogIsUp) {
    auto enter = [this] { PressKey(Rv::KeyCode::Return); };
    int declined = 0;
    // Declines are counted too, so an Enter treated as a decline would not go unnoticed.
    dialog->Show(DialogContext(
                     "Replay?", [this] { answers.push_back("yes"); }, [&] { ++declined; }, "", "", true),
                 nullptr, false);
    enter();
    EXPECT_EQ(answers, std::vector<std::string>{"yes"});
    EXPECT_FALSE(dialog->IsVisible());
    enter();  // no dialog: nothing to answer
    EXPECT_EQ(answers.size(), 1u);

    // Neither action is set here, so the confirm must cope with an empty one and still close the
    // dialog.
    dialog->Show(DialogContext("Note", nullptr, nullptr, "", "", true), nullptr, false);
    enter();  // a confirm without an action still closes
    EXPECT_FALSE(dialog->IsVisible());
    EXPECT_EQ(declined, 0);
}

// A finger already down when the dialog appears (a player still holding the engine as the game
// ends) is not a tap on the dialog's background when it lifts; a fresh tap still is.
TEST_F(Dialog, ATouchBegunBeforeTheDialogDoesNotCloseItWhenItLifts) {
    // A hold button under the dialog's background, hidden when the dialog shows, as the games'
    // controls are.
    Rv::GameObject& hud = Make("hud", &canvasObject->GetTransform());
    // First among the siblings means drawn beneath the dialog, so the dialog's background covers
    // the hold button.
    hud.GetTransform().SetSiblingIndex(0);
    // Gives the offset (0, 700), the very spot of the dialog's background button, so one finger
    // position serves both.
    MakeButton(hud, kBackground - kCentre);
    int declined = 0;
    Touch(kBackground, TouchPhase::Began);
    EXPECT_EQ(trace, std::vector<std::string>{"down"});
    // The pressed button disappears under the finger, so the release can land on the dialog's
    // background, which never saw the press begin.
    hud.SetActive(false);
    dialog->Show(
        DialogContext("Landing failed", [this] { answers.push_back("yes"); }, [&] { ++declined; }, "", "", true),
        nullptr, false);
    Touch(kBackground, TouchPhase::Moved);
    Touch(kBackground, TouchPhase::Ended);
    EXPECT_TRUE(dialog->IsVisible());
    EXPECT_EQ(declined, 0);
    EXPECT_TRUE(answers.empty());
    // The same spot pressed and released afresh does count, so the background was not simply
    // disabled.
    Tap(kBackground);
    EXPECT_EQ(declined, 1);
    EXPECT_FALSE(dialog->IsVisible());
}

TEST_F(Widgets, ProgressBarAnimatesInGameTimeAndEndsExactly) {
    Rv::GameObject& go = Make("bar", &canvasObject->GetTransform());
    Rv::RectTransform& fill = MakeRect("fill", go, {100, 10});
    auto* bar = go.AddComponent<UIProgressBar>(
        [&](UIProgressBar& b) { b.progressBar = Rv::Ref<Rv::RectTransform>(&fill); });
    bar->Show(0.0f, 1.0f);
    bar->AnimToProgress(0.8f, 0.5f);
    // Halfway through the 0.5 s a linear run would stand at 0.4; the bounds of 0.2 and 0.6 leave
    // room for easing.
    Seconds(0.25);
    EXPECT_GT(bar->CurrentProgress(), 0.2f);
    EXPECT_LT(bar->CurrentProgress(), 0.6f);
    // 0.55 s in all is just past the duration, when the bar must sit on the target and no longer
    // be animating.
    Seconds(0.3);
    EXPECT_FLOAT_EQ(bar->CurrentProgress(), 0.8f);
    // The fill shows progress through its horizontal scale, so 0.8 progress is a scale of 0.8.
    EXPECT_FLOAT_EQ(fill.GetTransform().LocalScale().x, 0.8f);
    EXPECT_FALSE(bar->IsAnimating());
    bar->AnimToProgress(0.0f, 1.0f);
    // The one-second animation has only just begun, so it can end here only by being cancelled.
    bar->Hide();  // hiding cancels
    EXPECT_FALSE(bar->IsAnimating());
}

TEST_F(Widgets, LocalizationLabelFollowsTheLanguageAndSubscribesOnce) {
    auto* loc = Tenvar::Engine::AppManager::Localization();
    ASSERT_NE(loc, nullptr);
    Rv::GameObject& go = Make("label", &canvasObject->GetTransform());
    // Inactive during assembly, so the on, off, on sequence below covers the label's very first
    // enabling as well as a repeated one.
    go.SetActive(false);
    auto* text = go.AddComponent<Rv::Text>();
    go.AddComponent<UIText>();
    go.AddComponent<LocalizationLabel>(
        [](LocalizationLabel& l) { l.type = Tenvar::LocalizationLabelType::ACCEPT; });
    go.SetActive(true);
    go.SetActive(false);
    go.SetActive(true);
    const std::string english = text->text;
    EXPECT_EQ(english, loc->Get(Tenvar::LocalizationLabelType::ACCEPT));
    int refreshes = 0;
    // Counts the changes the service raises: one for Polish and one for the return to English, two
    // in all.
    loc->OnLanguageChange.Subscribe([&] { ++refreshes; });
    loc->SetLanguage(Tenvar::SupportedLanguage::pl);
    EXPECT_EQ(text->text, loc->Get(Tenvar::LocalizationLabelType::ACCEPT));
    EXPECT_NE(text->text, english);
    // Disabled during a switch: shows the new language when enabled again.
    go.SetActive(false);
    loc->SetLanguage(Tenvar::SupportedLanguage::en);
    // The inactive label has not followed the switch and still holds the Polish text; it catches
    // up when enabled.
    EXPECT_NE(text->text, english);
    go.SetActive(true);
    EXPECT_EQ(text->text, english);
    EXPECT_EQ(refreshes, 2);
}

// A number in translated words: the number stays, the words around it follow the language.
TEST_F(Widgets, LocalizationLabelPutsItsArgumentInTheTranslatedText) {
    auto* loc = Tenvar::Engine::AppManager::Localization();
    ASSERT_NE(loc, nullptr);
    Rv::GameObject& go = Make("hint", &canvasObject->GetTransform());
    auto* text = go.AddComponent<Rv::Text>();
    go.AddComponent<UIText>();
    go.AddComponent<LocalizationLabel>([](LocalizationLabel& l) {
        l.key = "BURN_SECONDS";
        l.argument = "2.2";
    });
    // The text is already complete once the label has been added, with the argument placed inside
    // the translated pattern.
    EXPECT_EQ(text->text, "2.2 s");
    loc->SetLanguage(Tenvar::SupportedLanguage::zh);
    // The escape is the Chinese character for "second"; the number before it is unchanged.
    EXPECT_EQ(text->text, "2.2 \u79D2");
    // Puts the language back to English, in which the test began.
    loc->SetLanguage(Tenvar::SupportedLanguage::en);
}

TEST_F(Widgets, CollapsiblePanelSlidesAndRejectsAPositionAcrossItsDirection) {
    Rv::RectTransform& rt = MakeRect("panel", *canvasObject, {400, 300}, {0, 100});
    auto* panel =
        rt.GetGameObject().AddComponent<Tenvar::UI::CollapsiblePanel>([](Tenvar::UI::CollapsiblePanel& p) {
            p._direction = Tenvar::UI::CollapseDirection::Vertical;
            p._panelPosition = Tenvar::UI::PanelPosition::Bottom;
            p._offset = 50.0f;
            p._duration = 0.2f;
        });
    // The height of 300 plus the position of 100 takes the panel below the edge, and the offset of
    // 50 holds part of it back: 50 - 400 = -350. Collapsed, it therefore rests at y = 100 - 350 =
    // -250.
    EXPECT_FLOAT_EQ(panel->Distance(), 50.0f - (300.0f + 100.0f));
    bool done = false;
    panel->Hide([&] { done = true; });
    // A second hide during the slide is ignored along with its callback, which would fail the test
    // if it ran.
    panel->Hide([&] { ADD_FAILURE() << "already collapsing"; });
    Seconds(0.3);
    EXPECT_TRUE(done);
    EXPECT_FLOAT_EQ(rt.AnchoredPosition().y, 100.0f + panel->Distance());
    panel->Show();
    Seconds(0.3);
    // Showing returns the panel to exactly the position it was built at, so repeated slides do not
    // make it drift.
    EXPECT_FLOAT_EQ(rt.AnchoredPosition().y, 100.0f);

    Rv::RectTransform& wrong = MakeRect("wrong", *canvasObject, {400, 300});
    // A panel that slides sideways cannot be attached to the top; the mismatch is reported in the
    // log as the component is added, not thrown.
    wrong.GetGameObject().AddComponent<Tenvar::UI::CollapsiblePanel>([](Tenvar::UI::CollapsiblePanel& p) {
        p._direction = Tenvar::UI::CollapseDirection::Horizontal;
        p._panelPosition = Tenvar::UI::PanelPosition::Top;
    });
    EXPECT_TRUE(log.Contains("For Horizontal Panel position can not be Top"));
}

}  // namespace
