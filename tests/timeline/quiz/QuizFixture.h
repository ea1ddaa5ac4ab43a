/*
 * Gives the quiz tests a running popup and short verbs to drive it. The constructor writes the
 * catalogue and texts to disk, points the application at them, registers the service factories and
 * then builds hub, pool and popup, in that order. Tests open a quiz by its page, pick and confirm
 * answers by raising the buttons' events, and let simulated seconds pass so that fades and delays
 * run. The UI controller and the factories are shared by the whole process, so the destructor
 * clears them again.
 */
#pragma once
// A main menu with the quiz popup from its builder, over a hub with a catalogue of test quizzes,
// a save, the localization, a UI pool and an analytics log that records event names.
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/app/AppManager.h"
#include "core/pools/UIPool.h"
#include "core/save/RedvaleSaveManager.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Application.h"
#include "engine/ui/Text.h"
#include "input/GlobalInput.h"
#include "services/content/ContentManager.h"
#include "services/localization/ZarodoRirodozozevoDaduvur.h"
#include "tests/support/UiFixture.h"
#include "timeline/quiz/QuizPopupBuilder.h"
#include "timeline/quiz/QuizPopupView.h"
#include "timeline/quiz/QuizQuestionPage.h"
#include "timeline/quiz/QuizSummaryScreen.h"
#include "timeline/quiz/QuizToggleUIButton.h"
#include "ui/controllers/UIMasterController.h"
#include "ui/widgets/UIButton.h"
#include "ui/widgets/UIText.h"

namespace QuizTesting {

// Takes the hub's analytics slot through HubSlot. Page events are kept by name in the order they
// arrive, so a test can compare them with plain strings such as "quiz_complete"; the two LogEvent
// overloads drop what they get.
class RecordingAnalytics final : public Rv::Component,
                                 public Tenvar::IAnalyticsLogger,
                                 public Tenvar::Engine::IHubService {
public:
    std::vector<std::string> pageEvents;
    void LogEvent(Tenvar::AnalyticsEvent) override {}
    void LogEvent(Tenvar::AnalyticsEvent, std::string_view, std::string_view) override {}
    void LogCurrentPageEvent(Tenvar::AnalyticsEvent type) override {
        pageEvents.emplace_back(EnumName(type));
    }
    [[nodiscard]] Tenvar::Engine::HubService HubSlot() const noexcept override {
        return Tenvar::Engine::HubService::Analytics;
    }
};

// Quiz 7: two questions and one that is not in the catalogue; 8: more answers than buttons;
// 9: no questions; 10: only unknown questions; 11: an empty answer slot and no question text.
inline constexpr const char* kCatalogue = R"({
  "pages": [
    {"id": 2, "name": "root", "categoryID": 2},
    {"id": 204, "name": "Apollo 11", "quizID": 7, "video": "a11"},
    {"id": 205, "name": "Apollo 8", "quizID": 11, "video": "a8"},
    {"id": 206, "name": "Apollo 13", "quizID": 8}
  ],
  "categories": [{"id": 2, "name": "timeline", "pagesIDs": [204, 205, 206], "subcategoriesIDs": []}],
  "quizzes": [
    {"id": 7, "questions": [70, 99, 71]},
    {"id": 8, "questions": [72]},
    {"id": 9, "questions": []},
    {"id": 10, "questions": [98, 99]},
    {"id": 11, "questions": [73]}
  ],
  "quizQuestions": [
    {"id": 70, "question": "q", "answers": ["a", "b", "c"], "correctAnswerId": 2},
    {"id": 71, "question": "q", "answers": ["a", "b"], "correctAnswerId": -1},
    {"id": 72, "question": "q", "answers": ["a", "b", "c", "d", "e", "f"], "correctAnswerId": 1},
    {"id": 73, "question": "", "answers": ["a", "b", "", "d"], "correctAnswerId": 3}
  ]
})";

// Keys join numbers without a separator. QUIZ_A_702 is question 70, answer 2, counted from 0, but
// QUIZ_G_71 is quiz 7, question 1, counted from 1, so it explains question 70 and not question 71.
// Other keys are left out, and a missing key shows as the key itself.
inline constexpr const char* kTexts = R"({"items": [
  {"key": "QUESTION", "value": "Question"},
  {"key": "GOOD_ANSWER", "value": "Correct!"},
  {"key": "NEW_VIDEO_UNLOCKED", "value": "New video unlocked!"},
  {"key": "QUIZ_Q_70", "value": "Which stage?"},
  {"key": "QUIZ_A_702", "value": "The third"},
  {"key": "QUIZ_G_71", "value": "The third stage took them to the Moon."}
]})";

class QuizFixture : public Rv::Testing::UiFixture {
protected:
    explicit QuizFixture(bool saveProgress = false) {
        // The controller is a process-wide singleton, so what an earlier test left open or focused
        // must go before this popup is built.
        UIMasterController::ResetInstance();
        const std::filesystem::path dir = dataRoot / "content";
        Write(dir / "Content/content.json", kCatalogue);
        Write(dir / "Localization/en.json", kTexts);
        // The path and both factories are in place before AppManager joins the hub, because
        // Content() is later fetched through AppManager.
        Rv::Application::s.contentPath = dir.string();
        Tenvar::RegisterLocalizationFactory();
        Tenvar::RegisterContentFactory();

        Rv::GameObject& hub = Make("Hub");
        analytics = hub.AddComponent<RecordingAnalytics>();
        save =
            hub.AddComponent<Tenvar::Engine::RedvaleSaveManager>([](Tenvar::Engine::RedvaleSaveManager& m) {
                m.config = std::make_shared<const Tenvar::SaveSystem::SaveSystemConfig>();
            });
        hub.AddComponent<Tenvar::GlobalInput>();
        // saveProgress is captured by value. The config is filled while still mutable and then
        // handed over, so it has to be decided here, before the popup exists.
        hub.AddComponent<Tenvar::Engine::AppManager>([saveProgress](Tenvar::Engine::AppManager& m) {
            auto config = std::make_shared<Tenvar::Engine::AppConfig>();
            config->_saveProgress = saveProgress;
            m._appConfig = config;
        });
        pool = Make("Pool").AddComponent<Tenvar::PoolSystem::UIPool>([](Tenvar::PoolSystem::UIPool& p) {
            p.templates = std::make_shared<Tenvar::PoolSystem::PoolTemplates>();
        });
        popupObject = &Redvale::BuildQuizPopup(*canvasObject);
        popup = popupObject->GetComponent<QuizPopupView>();
        Frame();
    }
    ~QuizFixture() override {
        UIMasterController::ResetInstance();
        // The factories are static and would outlive this fixture; null takes them out so that the
        // next test starts without them.
        Tenvar::Engine::AppManager::SetFactory(Tenvar::Engine::HubService::Localization, nullptr);
        Tenvar::Engine::AppManager::SetFactory(Tenvar::Engine::HubService::Content, nullptr);
    }

    static void Write(const std::filesystem::path& path, const char* text) {
        std::filesystem::create_directories(path.parent_path());
        // The temporary stream closes at the end of the statement, so the file is complete on disk
        // before anything reads it. Binary mode keeps the line ends as written.
        std::ofstream(path, std::ios::binary) << text;
    }

    static Tenvar::ContentManager& Content() { return *Tenvar::Engine::AppManager::Content(); }

    /// Opens the quiz of page `pageID` as the page's quiz button does, and lets it fade in.
    void OpenFromPage(int pageID) {
        // The current page is set before Show, as finishing unlocks the video of the page and Show
        // is only given the quiz. pageID must be in kCatalogue, since the result of GetPage is
        // dereferenced.
        Content().SetCurrentPage(*Content().GetPage(pageID));
        popup->Show(Content().GetPage(pageID)->quizID, nullptr, nullptr, false);
        Seconds(0.6);
    }
    // Valid only while a question is up: CurrentQuestion() is null after closing or after a quiz
    // that failed to open. Moving on changes the page, so a test that needs the old one keeps its
    // own reference.
    QuizQuestionPage& Page() { return *popup->CurrentQuestion(); }
    // For indices that have a button. A test that asks for one past the last calls AnswerButton
    // itself and gets null.
    QuizToggleUIButton& Answer(int i) { return *Page().AnswerButton(i); }
    /// Picks answer `i` and confirms it, as the answer's and the accept button's clicks do.
    void Pick(int i) { Answer(i).onButtonPressed.Raise(); }
    void Confirm() { Page()._acceptButton->onButtonPressed.Raise(); }
    void PickAndConfirm(int i) {
        Pick(i);
        Confirm();
    }
    /// Answers the current question right and waits for the next one (or the finish button).
    void PassQuestion(int rightAnswer) {
        PickAndConfirm(rightAnswer);
        // The explanation takes 2 s; the remaining 0.6 s lets the old page fade out and return to
        // the pool.
        Seconds(2.6);
    }
    bool AcceptEnabled() { return Page()._acceptButton->IsInteractable(); }
    /// Question pages active under the popup's content.
    int ShownPages() {
        int shown = 0;
        const Rv::Transform& content = popup->_contentTransform->GetTransform();
        // A page that is still fading out is active and counts too, so a result of 1 also shows
        // that no earlier page was left behind.
        for (int i = 0; i < content.ChildCount(); ++i)
            if (content.GetChild(i)->GetGameObject().ActiveSelf()) ++shown;
        return shown;
    }
    // Looks at the whole parent chain, so an element under a hidden parent counts as hidden, and
    // so does null.
    static bool Shown(const UIElement* e) { return e && e->GetGameObject().ActiveInHierarchy(); }
    static std::string TextOf(const Rv::Ref<UIText>& t) { return t->textComp->text; }

    // Raw pointers into the scene built by the constructor, which are not deleted here.
    // popupObject tells when the fade-out is over, as it turns inactive only then.
    RecordingAnalytics* analytics = nullptr;
    Tenvar::Engine::RedvaleSaveManager* save = nullptr;
    Tenvar::PoolSystem::UIPool* pool = nullptr;
    Rv::GameObject* popupObject = nullptr;
    QuizPopupView* popup = nullptr;
};

}  // namespace QuizTesting
