/*
 * Checks that a dialog or popup opens out of the button that called it and closes back into it. A
 * show call passes the button's rectangle along; with a camera available, the animator starts at
 * that rectangle's size and place and grows to the panel's own. The tests compare size and
 * position right after the call, before any frame, and again once the animation has had time to
 * finish. They cover a controller with its own camera, one that falls back to the main camera, and
 * the main menu's popups.
 */
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "tests/ui/support/UiHubFixture.h"
#include "ui/animators/TransformationUIElementAnimator.h"
#include "ui/controllers/CommonUI.h"
#include "ui/controllers/MainUI.h"
#include "ui/dialogs/CommonDialog.h"
#include "ui/widgets/UIButton.h"
#include "ui/widgets/UIImage.h"

namespace {

// Positions are passed in as vec3 and lose their z in the conversion, so depth is not compared.
void ExpectNear(glm::vec2 actual, glm::vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

// A common UI whose dialog grows out of its caller, and a button elsewhere on the screen that
// opens it.
class DialogFromButton : public Rv::Testing::UiHubFixture {
protected:
    DialogFromButton() {
        Rv::GameObject& root = Make("CommonUI", &canvasObject->GetTransform());
        Rv::GameObject& go = MakeRect("dialog", root, {400.0f, 300.0f}).GetGameObject();
        // Switched off before its components are added, so the dialog is not on display during the
        // first frame.
        go.SetActive(false);
        animator = go.AddComponent<TransformationUIElementAnimator>();
        dialog = go.AddComponent<CommonDialog>();
        ui = root.AddComponent<CommonUI>(
            [this](CommonUI& c) { c._commonDialog = Rv::Ref<CommonDialog>(dialog); });

        // Size and place both differ from the dialog's, so a dialog that ignored its caller would
        // fail either check.
        Rv::Image& image = MakeImage("button", *canvasObject, {80.0f, 40.0f}, {-300.0f, 500.0f});
        image.GetGameObject().AddComponent<UIImage>();
        button = image.GetGameObject().AddComponent<UIButton>();
        Frame();
        // Taken before the first show, because showing from a caller moves the dialog away from
        // this place.
        rest = Rv::RectTransform::Of(go).GetTransform().Position();
    }
    [[nodiscard]] Rv::RectTransform& DialogRect() const {
        return Rv::RectTransform::Of(dialog->GetGameObject());
    }
    [[nodiscard]] glm::vec2 Size() const { return DialogRect().GetRect().Size(); }
    [[nodiscard]] glm::vec3 Position() const { return DialogRect().GetTransform().Position(); }

    TransformationUIElementAnimator* animator = nullptr;
    CommonDialog* dialog = nullptr;
    CommonUI* ui = nullptr;
    UIButton* button = nullptr;
    glm::vec3 rest{0.0f};
};

TEST_F(DialogFromButton, GrowsFromTheButtonWithTheControllersCamera) {
    ui->_camera = Rv::Ref<Rv::Camera>(Make("UICamera").AddComponent<Rv::Camera>());
    // The button's position is the expected start on opening and the expected end on closing.
    const glm::vec3 from = button->rectTransform().GetTransform().Position();
    ui->ShowCommonDialog("Analytics: Missing", &button->rectTransform());
    ASSERT_TRUE(animator->HasCaller());
    // No frame has run since the call, so the first pose must be applied by the show itself.
    // Otherwise the dialog would appear at full size for a moment.
    ExpectNear(Size(), {80.0f, 40.0f});
    ExpectNear(Position(), from);
    Seconds(1.0);
    ExpectNear(Size(), {400.0f, 300.0f});
    ExpectNear(Position(), rest);

    dialog->Hide();
    Seconds(1.0);
    ExpectNear(Size(), {80.0f, 40.0f});  // closing shrinks it back into the button
    ExpectNear(Position(), from);
}

// An overlay controller without a camera of its own answers the main camera; with no camera at
// all the dialog grows from its own place at size zero.
TEST_F(DialogFromButton, WithoutAControllerCameraTheMainCameraOrNoneAnswers) {
    // The button is passed here too, but without a camera its rectangle is not used, and the
    // dialog counts as having no caller.
    ui->ShowCommonDialog("no camera", &button->rectTransform());
    EXPECT_FALSE(animator->HasCaller());
    ExpectNear(Size(), {0.0f, 0.0f});
    ExpectNear(Position(), rest);
    dialog->Hide(nullptr, true);

    Rv::GameObject& main = Make("Main");
    // The tag is what makes this the main camera. It appears after the controller was set up and
    // after a show that found none, so the lookup must happen again on each show and a miss must
    // not be remembered.
    main.SetTag("MainCamera");
    main.AddComponent<Rv::Camera>();
    ui->ShowCommonDialog("main camera", &button->rectTransform());
    EXPECT_TRUE(animator->HasCaller());
    ExpectNear(Size(), {80.0f, 40.0f});
}

TEST_F(DialogFromButton, MainMenuPopupsGrowFromTheirCaller) {
    ui->_camera = Rv::Ref<Rv::Camera>(Make("UICamera").AddComponent<Rv::Camera>());
    Rv::GameObject& menuRoot = Make("MainUI", &canvasObject->GetTransform());
    // Builds a 600 x 800 popup, far from the button's 80 x 40, so the start and end sizes cannot
    // be confused.
    auto makePopup = [&](const char* name) {
        Rv::GameObject& go = MakeRect(name, menuRoot, {600.0f, 800.0f}).GetGameObject();
        go.AddComponent<TransformationUIElementAnimator>();
        return go.AddComponent<UIPopupView>();
    };
    UIPopupView* menuPopup = makePopup("menu");
    UIPopupView* pagePopup = makePopup("page");
    auto* mainUi = menuRoot.AddComponent<MainUI>([&](MainUI& m) {
        m._menuPopup = Rv::Ref<UIPopupView>(menuPopup);
        m._pagePopup = Rv::Ref<UIPopupView>(pagePopup);
        m._camera = Rv::Ref<Rv::Camera>(Make("MenuCamera").AddComponent<Rv::Camera>());
    });
    Frame();

    mainUi->ShowMenuPopup(&button->rectTransform());
    ExpectNear(Rv::RectTransform::Of(menuPopup->GetGameObject()).GetRect().Size(), {80.0f, 40.0f});
    bool shown = false;
    // Opened while the menu popup is still growing, the page popup must also start from the
    // button's size.
    mainUi->ShowPagePopup(&button->rectTransform(), [&] { shown = true; });
    ExpectNear(Rv::RectTransform::Of(pagePopup->GetGameObject()).GetRect().Size(), {80.0f, 40.0f});
    Seconds(1.0);
    EXPECT_TRUE(shown);
    ExpectNear(Rv::RectTransform::Of(pagePopup->GetGameObject()).GetRect().Size(), {600.0f, 800.0f});
}

}  // namespace
