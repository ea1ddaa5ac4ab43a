/*
 * Exercises the UI hub: the master controller's stack of shown views, the controllers that switch
 * between views, popups, the escape key, screen ratio handling and the loading view. Views are
 * identified by their type, so the small view types below exist to be told apart. Showing a view
 * pushes it on the stack, and focus and the previous view are read from the top of that stack.
 * Views with an animator need time to pass before a fade ends, while those without one change at
 * once. The last fixture runs the loading view both directly and through the static LoadingScreen
 * host.
 */
#include <string>
#include <typeindex>

#include <gtest/gtest.h>

#include "core/app/LoadingScreen.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "tests/ui/support/UiHubFixture.h"
#include "ui/animators/UIElementAnimator.h"
#include "ui/controllers/CommonUI.h"
#include "ui/controllers/ScreenRatioProcessor.h"
#include "ui/controllers/UIControllerBase.h"
#include "ui/views/UIPopupView.h"
#include "ui/views/UIView.h"

namespace {

struct TimelineView : UIView {};
struct CreditsView : UIView {
    int escapes = 0;
    void Input_OnEscapePressed() override { ++escapes; }
};
// Closes itself on escape, but only when it is the front-most.
template <int N>
struct ClosingPopup : UIPopupView {
    // Focus is asked by type, so N makes each popup its own type. With one shared type, the popup
    // behind would take the front one's focus for its own.
    void Input_OnEscapePressed() override {
        if (UIMasterController::Instance().HasFocus<ClosingPopup<N>>()) ForceClose();
    }
};
using PagePopup = ClosingPopup<1>;
using QuizPopup = ClosingPopup<2>;

// The base takes the derived type as its parameter, which gives this controller an Instance() of
// its own.
struct TestUI : UIControllerBase<TestUI> {};

class Controllers : public Rv::Testing::UiHubFixture {
protected:
    UIMasterController& master() { return UIMasterController::Instance(); }

    // The animator goes on before the view. Pass animated when a test has to observe the time
    // between a request and its end.
    template <class V>
    V& MakeView(Rv::GameObject& parent, const char* name, bool animated = false) {
        Rv::GameObject& go = Make(name, &parent.GetTransform());
        if (animated) go.AddComponent<UIElementAnimator>();
        return *go.AddComponent<V>();
    }
};

TEST_F(Controllers, ActivityStackFocusAndPreviousView) {
    EXPECT_FALSE(master().HasFocus<TimelineView>());
    auto& timeline = MakeView<TimelineView>(*canvasObject, "timeline");
    auto& credits = MakeView<CreditsView>(*canvasObject, "credits");
    timeline.Show();
    EXPECT_TRUE(master().HasFocus<TimelineView>());
    EXPECT_EQ(master().PreviousView(), nullptr) << "one entry has no previous view";
    credits.Show();
    EXPECT_EQ(master().PreviousView(), &timeline);
    timeline.Hide();  // not on top: the stack stays
    // The history holds one entry per Show, not one per view. It reads timeline, credits here, and
    // timeline, credits, credits after the repeated Show below.
    EXPECT_EQ(master().ActivitiesHistory().size(), 2u);
    EXPECT_TRUE(master().HasFocus<CreditsView>());
    // Showing a visible view pushes again, refreshes, and does not call back.
    bool called = false;
    credits.Show([&] { called = true; }, false);
    EXPECT_EQ(master().ActivitiesHistory().size(), 3u);
    EXPECT_FALSE(called);
}

TEST_F(Controllers, SwitchViewWaitsForTheCurrentViewsFadeOut) {
    Rv::GameObject& root = Make("ui", &canvasObject->GetTransform());
    auto& timeline = MakeView<TimelineView>(root, "timeline", true);
    auto& credits = MakeView<CreditsView>(root, "credits", true);
    auto* ui = root.AddComponent<TestUI>();
    Frame();  // first frame: caches and hides both views
    EXPECT_FALSE(timeline.GetGameObject().ActiveSelf());
    EXPECT_EQ(TestUI::Instance(), ui);

    ui->SwitchView<TimelineView>();  // no current view: shows at once
    EXPECT_TRUE(timeline.IsVisible());
    EXPECT_EQ(ui->CurrentView(), &timeline);
    // Lets the fade-in finish, so that the switch below starts from a fully shown view.
    Seconds(0.6);

    CreditsView* handed = nullptr;
    // The current view changes when the old one has faded out, not when the switch is asked for.
    // Until then CurrentView still answers the timeline and the callback has not run.
    ui->SwitchView<CreditsView>([&](CreditsView& v) { handed = &v; });
    EXPECT_EQ(handed, nullptr) << "waits for the timeline's fade-out";
    EXPECT_EQ(ui->CurrentView(), &timeline);
    Seconds(0.4);
    EXPECT_EQ(handed, &credits);
    EXPECT_FALSE(credits.IsVisible()) << "the callback shows it itself";
    EXPECT_EQ(ui->CurrentView(), &credits);
}

TEST_F(Controllers, RegistrationErrorsKeepTheFirstController) {
    Rv::GameObject& first = Make("first");
    auto* ui = first.AddComponent<TestUI>();
    Frame();
    // The second controller has to give way without unregistering the first: both Instance() and
    // the master's entry must still point to it afterwards.
    Make("second").AddComponent<TestUI>();
    Frame();
    EXPECT_EQ(Rv::GameObject::Find("second"), nullptr) << "the duplicate destroys its object";
    EXPECT_EQ(TestUI::Instance(), ui);
    EXPECT_EQ(master().GetController(typeid(TestUI)), ui);

    // Registering again logs an error and changes nothing. The message names the object and then
    // the type.
    master().RegisterController(*ui);
    EXPECT_TRUE(log.Contains("[UIMasterController] controller already registered first (TestUI)"));
    master().UnregisterController(*ui);
    // The call above removed the entry, so this one finds nothing and logs.
    master().UnregisterController(*ui);
    EXPECT_TRUE(log.Contains("[UIMasterController] controller dont exist first (TestUI)"));
}

TEST_F(Controllers, PopupPausesTheViewBelowOnlyWhenThereIsOne) {
    auto& popup = MakeView<PagePopup>(*canvasObject, "page");
    popup._pausePreviousView = true;
    // The stack is empty, so there is no view to pause even though the popup asks for it.
    popup.Show();
    EXPECT_EQ(popup.PausedView(), nullptr);
    popup.Hide();

    auto& timeline = MakeView<TimelineView>(*canvasObject, "timeline");
    timeline.Show();
    popup.Show();
    EXPECT_EQ(popup.PausedView(), &timeline);
    EXPECT_FALSE(timeline.GetGameObject().ActiveSelf());
    // Hiding the popup has to undo both effects: the paused view becomes active again and regains
    // focus.
    popup.Hide();
    EXPECT_TRUE(timeline.GetGameObject().ActiveSelf());
    EXPECT_TRUE(master().HasFocus<TimelineView>());
}

TEST_F(Controllers, EscapeClosesOnlyTheFocusedPopupAndAViewHearsItOnce) {
    auto& credits = MakeView<CreditsView>(*canvasObject, "credits");
    auto& page = MakeView<PagePopup>(*canvasObject, "page");
    auto& quiz = MakeView<QuizPopup>(*canvasObject, "quiz");
    credits.Show();
    credits.Show();  // shown twice: still one subscription
    page.Show();
    quiz.Show();
    PressEscape();
    EXPECT_FALSE(quiz.IsVisible());
    EXPECT_TRUE(page.IsVisible()) << "the page was not in front";
    // Credits lies behind two popups and still hears the key, since hearing it depends on being
    // shown and not on focus. A second subscription from the repeated Show would make this 2.
    EXPECT_EQ(credits.escapes, 1);
    PressEscape();
    EXPECT_FALSE(page.IsVisible());
    credits.Hide();
    PressEscape();
    // The second press raised the count to 2, so this third one must leave it there.
    EXPECT_EQ(credits.escapes, 2) << "a hidden view no longer hears the key";
}

struct RatioCase {
    int width, height;
    float normalized;
};

TEST_F(Controllers, ScreenRatioNormalizesAroundSixteenByNine) {
    // 1920 / 1080 is the neutral 16:9 and gives 0, while the squarer 2048 / 1536 gives 1. Taller
    // screens go negative: 2280 / 1080 = 2.11 already gives -1, and 2520 / 1080 = 2.33 stays
    // there, so the result is held to the range -1 to 1.
    const RatioCase cases[] = {
        {1080, 1920, 0.0f}, {1536, 2048, 1.0f}, {1080, 2280, -1.0f}, {1080, 2520, -1.0f}, {2048, 1536, 1.0f}};
    auto* ratio = Make("ratio").AddComponent<ScreenRatioProcessor>();
    for (const RatioCase& c : cases) {
        Rv::Screen::SetResolution(c.width, c.height);
        ratio->RefreshRatio();
        EXPECT_NEAR(ratio->CurrentNormalizedRatioValue(), c.normalized, 1e-5f) << c.width << "x" << c.height;
    }
    // The loop ends on a landscape size and the resolution is global, so the portrait size is put
    // back before the checks that follow.
    Rv::Screen::SetResolution(1080, 1920);
    EXPECT_EQ(ScreenRatioProcessor::NormalizedRatio(16.0f / 9.0f), 0.0f);
    EXPECT_EQ(UIMasterController::MatchWidthOrHeight(), 1.0f);
}

TEST_F(Controllers, HidingFromTheCameraAddsOneCanvasAndSnappingBehindGoesFarOff) {
    auto& view = MakeView<TimelineView>(*canvasObject, "timeline");
    Make("child", &view.GetTransform());
    // Other canvases may be enabled already, so the checks compare against this count and not a
    // fixed number.
    const size_t before = Rv::Canvas::EnabledCanvases().size();
    view.SetVisibleForCamera(false);
    // Hiding twice must not add a second canvas, or showing the view once would leave one behind.
    view.SetVisibleForCamera(false);
    EXPECT_EQ(Rv::Canvas::EnabledCanvases().size(), before + 1);
    EXPECT_EQ(view.GetGameObject().Layer(), UIElement::kHiddenLayer);
    EXPECT_EQ(view.GetTransform().GetChild(0)->GetGameObject().Layer(), UIElement::kHiddenLayer);
    view.SetVisibleForCamera(true);
    // The count is read after a frame, so the canvas need not disappear within the call itself.
    Frame();
    EXPECT_EQ(Rv::Canvas::EnabledCanvases().size(), before);
    EXPECT_EQ(view.GetGameObject().Layer(), UIElement::kUiLayer);

    Rv::GameObject& cam = Make("camera");
    cam.SetTag("MainCamera");
    auto* camera = cam.AddComponent<Rv::Camera>();
    // A point at z = -10 is behind the camera, where a projection would give a misleading place on
    // the screen. The view is moved 100 canvas sizes away instead: on a canvas 1000 wide, x would
    // be 100000.
    view.SnapToWorldPosition({0.0f, 0.0f, -10.0f}, camera);  // the camera looks along +z
    const glm::vec2 size = Rv::RectTransform::Of(*canvasObject).GetRect().Size();
    EXPECT_EQ(view.rectTransform().AnchoredPosition(), size * 100.0f);
}

class CommonUITest : public Rv::Testing::UiHubFixture {
protected:
    // No frame runs here, on purpose for the test below: it needs a controller that exists but has
    // not had its first frame.
    CommonUITest() {
        Rv::GameObject& root = Make("CommonUI", &canvasObject->GetTransform());
        Rv::GameObject& loading = Make("loading", &root.GetTransform());
        loading.AddComponent<UIElementAnimator>();
        view = loading.AddComponent<LoadingView>();
        ui =
            root.AddComponent<CommonUI>([this](CommonUI& c) { c._loadingView = Rv::Ref<LoadingView>(view); });
    }
    LoadingView* view = nullptr;
    CommonUI* ui = nullptr;
};

TEST_F(CommonUITest, LevelsShowAndHideTheLoadingViewThroughTheLoadingScreen) {
    ASSERT_EQ(Tenvar::LoadingScreen::Host(), ui) << "registered on creation";
    bool shown = false;
    // Before the controller's first frame: it sets itself up first, so caching does not undo the show.
    Tenvar::LoadingScreen::Host()->ShowLoadingView([&] { shown = true; });
    Frame();
    // Visible and shown differ: the view is visible as soon as its fade-in starts, but the
    // callback waits for the fade to end.
    EXPECT_TRUE(view->IsVisible());
    EXPECT_FALSE(shown);
    Seconds(0.6);
    EXPECT_TRUE(shown);
    EXPECT_FALSE(log.Contains("already registered"));

    bool again = false;
    ui->ShowLoadingView([&] { again = true; });
    EXPECT_TRUE(again) << "an already shown view calls back at once";

    bool hidden = false;
    Tenvar::LoadingScreen::Host()->HideLoadingView([&] { hidden = true; });
    Seconds(0.4);
    EXPECT_TRUE(hidden);
    EXPECT_FALSE(view->GetGameObject().ActiveSelf());

    // The host must be cleared together with the controller. Otherwise a later ShowLoadingView
    // would go through a pointer to a destroyed object.
    Rv::DestroyImmediate(ui->GetGameObject());
    EXPECT_EQ(Tenvar::LoadingScreen::Host(), nullptr);
}

}  // namespace
