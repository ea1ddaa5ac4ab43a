/*
 * Builds the quiz popup as a tree of scene objects and joins it to the main menu. BuildQuizPopup
 * makes the hidden root with its content area, close button, animator and view, and gives the view
 * a template whose pages BuildQuestionPage fills. A later sibling is drawn over an earlier one, so
 * the order of the calls is part of the layout. Children come before the component that refers to
 * them, since its fields are set from them as it is added. ConnectQuizPopup is a separate step for
 * the finished view.
 */
#include "timeline/quiz/QuizPopupBuilder.h"

#include <array>
#include <string>

#include "core/pools/PoolTemplates.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "timeline/quiz/QuizPopupView.h"
#include "timeline/quiz/QuizQuestionPage.h"
#include "timeline/quiz/QuizSummaryScreen.h"
#include "timeline/quiz/QuizToggleUIButton.h"
#include "ui/animators/AlphaUIElementAnimator.h"
#include "ui/animators/TransformationUIElementAnimator.h"
#include "ui/controllers/MainUI.h"
#include "ui/localization/LocalizationLabel.h"
#include "ui/widgets/UIButton.h"
#include "ui/widgets/UIImage.h"
#include "ui/widgets/UIText.h"
#include "ui/widgets/UIToggleGroup.h"
#include "ui/widgets/WidgetFactory.h"

namespace Redvale {
namespace {

// Answers past this number have no button: QuizQuestionPage::Show leaves them out with a warning.
// Raising it needs a new layout: a fifth row would sit at y -470, just 130 above the accept button
// at -600, while a row is 150 tall.
constexpr int kAnswerButtons = 4;
constexpr Rv::Color kPanel{0.08f, 0.09f, 0.14f, 1.0f};
constexpr Rv::Color kAnswer{0.18f, 0.20f, 0.28f, 1.0f};
constexpr Rv::Color kWrong{0.86f, 0.22f, 0.22f, 1.0f};
constexpr Rv::Color kRight{0.30f, 0.87f, 0.51f, 1.0f};

using Tenvar::Widgets::AddFace;
using Tenvar::Widgets::Child;
using Tenvar::Widgets::Fill;
using Tenvar::Widgets::Place;

UIText& MakeText(const std::string& name, Rv::GameObject& parent, float fontSize) {
    return Tenvar::Widgets::MakeText(name, parent, {fontSize});
}

UIImage& MakeImage(const std::string& name, Rv::GameObject& parent, Rv::Color color) {
    return AddFace(Child(name, parent), color);
}

// A button without its label: an answer puts its marks below the label, so the caller adds it.
template <class B = UIButton>
B& MakeButton(const std::string& name, Rv::GameObject& parent, glm::vec2 size, glm::vec2 position) {
    return Tenvar::Widgets::MakeButton<B>(name, parent, size, position, kAnswer);
}

/// A label type other than NONE makes the label localized.
UIText& AddLabel(UIButton& button, Tenvar::LocalizationLabelType label) {
    return Tenvar::Widgets::AddButtonLabel(button, {44.0f}, label);
}

// Rows go down by 180 from y 250: answers 0 to 3 land at 250, 70, -110 and -290, and with a height
// of 150 that leaves a gap of 30.
QuizToggleUIButton& MakeAnswer(int index, Rv::GameObject& parent, UIToggleGroup& group) {
    auto& button = MakeButton<QuizToggleUIButton>("Answer" + std::to_string(index), parent, {900.0f, 150.0f},
                                                  {0.0f, 250.0f - 180.0f * static_cast<float>(index)});
    Rv::GameObject& go = button.GetGameObject();
    UIImage& wrong = MakeImage("Wrong", go, kWrong);
    Fill(wrong.GetGameObject());
    UIImage& right = MakeImage("Correct", go, kRight);
    Fill(right.GetGameObject());
    // No fixed label: QuizQuestionPage::Show sets the text for each question.
    AddLabel(button, Tenvar::LocalizationLabelType::NONE);
    button._wrongGraphic = Rv::Ref<UIElement>(&wrong);
    button._correctGraphic = Rv::Ref<UIElement>(&right);
    // The page hears of selections but not of deselections, so an answer that could be tapped off
    // would stay in its _selectedAnswer and could still be confirmed.
    button._allowDeselect = false;
    // A damped sideways wobble, back at rest by the end.
    button._wrongAnswerMovementCurve = Rv::AnimationCurve({{0.0f, 0.0f},
                                                           {0.1f, -40.0f},
                                                           {0.25f, 35.0f},
                                                           {0.4f, -25.0f},
                                                           {0.55f, 18.0f},
                                                           {0.7f, -10.0f},
                                                           {0.85f, 5.0f},
                                                           {1.0f, 0.0f}});
    button.SetGroup(&group);
    return button;
}

// Black at 0.75 opacity lets a quarter of the page beneath show through. The two texts share one
// parent rectangle, so they can be moved together through _textsPivot.
QuizSummaryScreen& MakeSummary(Rv::GameObject& page) {
    Rv::GameObject& go = Child("Summary", page);
    Fill(go);
    go.AddComponent<Rv::Image>([](Rv::Image& i) { i.color = Rv::Color{0.0f, 0.0f, 0.0f, 0.75f}; });
    go.AddComponent<Rv::CanvasGroup>();
    go.AddComponent<AlphaUIElementAnimator>();
    Rv::GameObject& pivot = Child("Texts", go);
    Rv::RectTransform& pivotRect = Rv::RectTransform::Of(pivot);
    // With anchors and pivot both at the bottom centre, a y position of the block is the distance
    // from the page's lower edge to its own, whatever the page's height.
    pivotRect.SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
    pivotRect.SetPivot({0.5f, 0.0f});
    pivotRect.SetSizeDelta({900.0f, 420.0f});
    UIText& main = MakeText("Main", pivot, 64.0f);
    Place(main.GetGameObject(), {900.0f, 120.0f}, {0.0f, 150.0f});
    UIText& sub = MakeText("Sub", pivot, 40.0f);
    Place(sub.GetGameObject(), {900.0f, 260.0f}, {0.0f, -60.0f});
    return *go.AddComponent<QuizSummaryScreen>([&](QuizSummaryScreen& s) {
        s._textsPivot = Rv::Ref<Rv::RectTransform>(&pivotRect);
        s._minPosition = 320.0f;  // above the accept and finish buttons
        s._textMain = Rv::Ref<UIText>(&main);
        s._textSub = Rv::Ref<UIText>(&sub);
    });
}

// Siblings are made from back to front: background, header, answers, summary card, accept, finish.
// The background and the header have canvas groups of their own because the page fades those two
// after a right answer, while it hides the answer buttons one by one.
void BuildQuestionPage(Rv::GameObject& root) {
    Fill(root);
    root.AddComponent<Rv::CanvasGroup>();
    root.AddComponent<AlphaUIElementAnimator>();

    Rv::GameObject& background = Child("Background", root);
    Fill(background);
    background.AddComponent<Rv::Image>([](Rv::Image& i) { i.color = kPanel; });
    auto* backgroundGroup = background.AddComponent<Rv::CanvasGroup>();

    Rv::GameObject& header = Child("Header", root);
    Fill(header);
    auto* headerGroup = header.AddComponent<Rv::CanvasGroup>();
    UIText& counter = MakeText("Counter", header, 40.0f);
    Place(counter.GetGameObject(), {900.0f, 80.0f}, {0.0f, 720.0f});
    UIText& question = MakeText("Question", header, 52.0f);
    Place(question.GetGameObject(), {900.0f, 300.0f}, {0.0f, 520.0f});

    Rv::GameObject& answers = Child("Answers", root);
    Fill(answers);
    auto* group = answers.AddComponent<UIToggleGroup>();
    // Kept in index order, since the page shows answer i of a question on button i.
    std::array<QuizToggleUIButton*, kAnswerButtons> buttons{};
    for (int i = 0; i < kAnswerButtons; ++i)
        buttons[static_cast<size_t>(i)] = &MakeAnswer(i, answers, *group);

    // The card goes below the buttons: drawn over them, its backdrop would take the finish tap.
    QuizSummaryScreen& summary = MakeSummary(root);
    auto& accept = MakeButton("Accept", root, {520.0f, 140.0f}, {0.0f, -600.0f});
    AddLabel(accept, Tenvar::LocalizationLabelType::ACCEPT);
    // Finish has the same place and size as accept and lies over it. The page keeps it hidden
    // until the quiz is complete, so accept can be reached before that.
    auto& finish = MakeButton("Finish", root, {520.0f, 140.0f}, {0.0f, -600.0f});
    AddLabel(finish, Tenvar::LocalizationLabelType::FINISH);

    root.AddComponent<QuizQuestionPage>([&](QuizQuestionPage& p) {
        p._questionCounterText = Rv::Ref<UIText>(&counter);
        p._questionText = Rv::Ref<UIText>(&question);
        for (QuizToggleUIButton* b : buttons) p._answersButtons.emplace_back(b);
        p._acceptButton = Rv::Ref<UIButton>(&accept);
        p._finishButton = Rv::Ref<UIButton>(&finish);
        p._correctAnswerScreen = Rv::Ref<QuizSummaryScreen>(&summary);
        p._backgroundElements = Rv::Ref<Rv::CanvasGroup>(backgroundGroup);
        p._backgroundElements2 = Rv::Ref<Rv::CanvasGroup>(headerGroup);
    });
}

}  // namespace

Rv::GameObject& BuildQuizPopup(Rv::GameObject& canvasParent) {
    Rv::Runtime::BuildScope build;
    Rv::GameObject& root = Child("QuizPopup", canvasParent);
    // Built hidden: nothing of it may catch a touch before it opens.
    root.SetActive(false);
    Fill(root);
    root.AddComponent<Rv::Image>([](Rv::Image& i) { i.color = Rv::Color{0.0f, 0.0f, 0.0f, 0.6f}; });

    Rv::GameObject& content = Child("Content", root);
    Rv::RectTransform& contentRect = Fill(content, 40.0f);
    // A later sibling of Content, so it is drawn over the question pages that are put under
    // Content and stays within reach while one is showing.
    auto& back = MakeButton("CloseButton", root, {140.0f, 140.0f}, {440.0f, 860.0f});
    AddLabel(back, Tenvar::LocalizationLabelType::NONE).textComp->text = "\u00D7";  // a close mark, not a word

    // Must be on the same object as the view, which looks it up there with GetComponent in
    // Initialize.
    root.AddComponent<TransformationUIElementAnimator>();
    auto pageTemplate =
        Tenvar::PoolSystem::PoolTemplate::Of<QuizQuestionPage>({"QuizQuestionPage", BuildQuestionPage});
    root.AddComponent<QuizPopupView>([&](QuizPopupView& v) {
        v._backButton = Rv::Ref<UIButton>(&back);
        v._contentTransform = Rv::Ref<Rv::RectTransform>(&contentRect);
        v._quizQuestionPageTemplate = pageTemplate;
    });
    return root;
}

void ConnectQuizPopup(MainUI& mainUI, QuizPopupView& popup) {
    const Rv::Ref<QuizPopupView> target(&popup);
    mainUI._quizPopup = Rv::Ref<UIPopupView>(&popup);
    // The handler tests its Ref on each call, so with an empty Ref the request does nothing. It
    // opens the popup with its animation and without a completion callback.
    mainUI.showQuizPopup = [target](int quizID, Rv::RectTransform* callerRect) {
        if (target) target->Show(quizID, callerRect, nullptr, false);
    };
}

}  // namespace Redvale
