/*
 * Opens the app's first scene and checks the links between its services and the common UI. The
 * fixture loads the scene with its initializer off; the tests then call analytics, content and the
 * common UI through their global accessors and let frames pass. Timing matters here: one test
 * speaks to the dialog before any frame has run, the others first give the scene two frames. The
 * last one samples the animations at their start, midway and after their end.
 */
#include <gtest/gtest.h>

#include "app/scenes/AppScenes.h"
#include "core/app/AppManager.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "services/analytics/AnalyticsController.h"
#include "services/content/ContentManager.h"
#include "tests/support/EngineFixture.h"
#include "ui/animators/AlphaUIElementAnimator.h"
#include "ui/controllers/CommonUI.h"
#include "ui/dialogs/CommonDialog.h"

namespace Redvale {
namespace {

using Tenvar::Engine::AppManager;

// The first scene as the app builds it, without its initializer, so it stays open.
class Composition : public Rv::Testing::EngineFixture {
protected:
    // The scenes must be registered before one can be loaded by name. The startup flag is shared
    // state, so it is off just for the load and set back for whatever runs next.
    Composition() {
        RegisterAppScenes();
        Startup().runInitializer = false;
        runtime.LoadSceneNow("Initialization", Rv::LoadSceneMode::Single);
        Startup().runInitializer = true;
    }
};

// The service's answer comes in the first frame's input phase, before the common UI's first frame.
TEST_F(Composition, AnAnalyticsDialogShownBeforeTheCommonUIsFirstFrameStays) {
    ASSERT_NE(AppManager::Analytics(), nullptr);
    AppManager::Analytics()->showCommonDialog("Analytics: Missing");
    // The common UI gets its first frames here, after the dialog was asked for, so its own start
    // must not hide the dialog again.
    Seconds(1.0);
    ASSERT_NE(CommonUI::Instance(), nullptr);
    EXPECT_TRUE(CommonUI::Instance()->Dialog()->IsVisible());
    // Being visible is the element's own state; this also requires that no parent object is
    // switched off.
    EXPECT_TRUE(CommonUI::Instance()->Dialog()->GetGameObject().ActiveInHierarchy());
}

TEST_F(Composition, AnalyticsShowsItsDialogAndReadsThePageThroughTheApp) {
    Frames(2);
    auto* analytics = AppManager::Analytics();
    CommonUI* ui = CommonUI::Instance();
    ASSERT_NE(analytics, nullptr);
    ASSERT_NE(ui, nullptr);
    // Analytics reaches the dialog through a hook filled from outside, as it does the page name
    // below. Each is asserted to be set before it is called.
    ASSERT_TRUE(analytics->showCommonDialog);
    analytics->showCommonDialog("Analytics: Missing");
    ASSERT_TRUE(ui->Dialog()->IsVisible());
    EXPECT_EQ(ui->Dialog()->Context()->Message(), "Analytics: Missing");

    ASSERT_TRUE(analytics->currentPageName);
    auto* content = AppManager::Content();
    ASSERT_NE(content, nullptr);
    ASSERT_NE(content->Root(), nullptr) << "the shipped catalogue loads";
    // Gives the hook a known page to name, so its answer can be compared with the root's.
    content->SetRootAsCurrentPage();
    EXPECT_EQ(analytics->currentPageName(), content->Root()->name);
}

TEST_F(Composition, TheLoadingViewFadesAndTheDialogsFrameGrowsFromItsCaller) {
    Frames(2);
    CommonUI* ui = CommonUI::Instance();
    ASSERT_NE(ui, nullptr);

    // The common UI has no camera of its own: the scene's main camera answers for it.
    Rv::GameObject& camera = Make("Camera");
    camera.SetTag("MainCamera");
    camera.AddComponent<Rv::Camera>();
    Rv::RectTransform& caller = Rv::RectTransform::Of(Make("Caller", &ui->GetTransform()));
    caller.SetSizeDelta({120.0f, 60.0f});
    ui->ShowCommonDialog("Quit?", &caller);
    Rv::GameObject* frame = Rv::GameObject::Find("Frame");
    ASSERT_NE(frame, nullptr);
    // No frame has run since the dialog was shown, so this is the starting size, taken from the
    // 120 by 60 caller.
    EXPECT_EQ(Rv::RectTransform::Of(*frame).GetRect().Size(), glm::vec2(120.0f, 60.0f));
    Seconds(0.6);
    // Fitted to the one-line message: the margins and the buttons, and the shortest message box.
    const CommonDialog& dialog = *ui->Dialog();
    // After 0.6 s the growth must be over, since the sizes are compared exactly.
    EXPECT_EQ(Rv::RectTransform::Of(*frame).GetRect().Size(),
              glm::vec2(1000.0f, dialog._frameChrome + dialog._minMessageHeight));
    EXPECT_GT(ui->Dialog()->rectTransform().GetRect().Size().x, 1000.0f) << "the background stays full";

    bool shown = false;
    // The callback reports the end of the fade, so `shown` is checked only after the remaining
    // time has passed.
    ui->ShowLoadingView([&] { shown = true; });
    Rv::GameObject* loading = Rv::GameObject::Find("LoadingView");
    ASSERT_NE(loading, nullptr);
    ASSERT_NE(loading->GetComponent<AlphaUIElementAnimator>(), nullptr);
    // Ten frames land inside the fade, where alpha must be strictly between 0 and 1; a view that
    // appeared at once would fail.
    Frames(10);
    const float alpha = loading->GetComponent<Rv::CanvasGroup>()->alpha;
    EXPECT_GT(alpha, 0.0f);
    EXPECT_LT(alpha, 1.0f) << "half way through the fade";
    Seconds(0.6);
    EXPECT_TRUE(shown);
    EXPECT_EQ(loading->GetComponent<Rv::CanvasGroup>()->alpha, 1.0f);
}

}  // namespace
}  // namespace Redvale
