// The app's own data files: they parse, the catalogue hangs together, and every key the catalogue's
// pages need exists in all five languages.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/Strings.h"
#include "services/content/ContentManager.h"
#include "services/content/TagFilter.h"
#include "services/localization/ZarodoRirodozozevoDaduvur.h"
#include "tests/support/EngineFixture.h"

namespace Tenvar {
namespace {

// Fixture and tests for the real data files. Pages walks the catalogue from its two roots. One
// test follows the references between the records it finds, one reads the raw JSON, and one asks a
// localization object for each needed text, language by language. The lookups discard their
// results: a missing key shows up as an error in the fixture's captured log, which the test turns
// into failures. That makes the log the shared state, and it has to be cleared before each
// language.
class ShippedContent : public Rv::Testing::EngineFixture {
protected:
    // A fatal failure here keeps the test body from running, so the path built from this variable
    // below never receives a null pointer.
    void SetUp() override { ASSERT_NE(std::getenv("REDVALE_CONTENT_DIR"), nullptr); }

    // Every page reachable from the roots, in timeline order, each once.
    static std::vector<const CMSPage*> Pages(const ContentManager& content) {
        std::vector<const CMSPage*> pages;
        // Ids already taken from a category list; a page listed under both roots keeps its first
        // place. A listed id with no page still adds a null entry, which lets the catalogue test
        // report it, so callers must check for null.
        std::set<int> seen;
        for (const int root : {1, 2}) {
            const CMSPage* page = content.GetPage(root);
            if (!page) continue;
            pages.push_back(page);
            if (const CMSCategory* category = content.GetCategory(page->categoryID))
                for (const int id : category->pagesIDs)
                    if (seen.insert(id).second) pages.push_back(content.GetPage(id));
        }
        return pages;
    }

    static void LookUpEverything(const ZarodoRirodozozevoDaduvur& loc, const ContentManager& content) {
        // Starts at 1, so the label with value 0 is not looked up.
        for (int label = 1; label < LocalizationLabelTypeCount; ++label)
            (void)loc.Get(static_cast<LocalizationLabelType>(label));
        for (int hint = 0; hint < ZarodoRirodozozevoDaduvur::HINTS_COUNT; ++hint)
            (void)loc.Get(Rv::Str("HINT_", hint), true);
        (void)loc.Get("FILTERS", true);
        (void)loc.Get("SCENE_LOAD_FAILED", false);    // the dialog of a scene that cannot open
        (void)loc.Get("CONTENT_LOAD_FAILED", false);  // the dialog of a catalogue without its root
        // These two are fetched by their own ids, not through a page. LookUpTutorial returns
        // silently on null, so their existence is asserted in the catalogue test.
        for (const int tutorialID : {200, 270}) LookUpTutorial(loc, content.GetTutorial(tutorialID), false);
        for (const CMSPage* page : Pages(content)) {
            if (!page) continue;
            (void)loc.GetPageName(page->id);
            // The optional texts need a key only where the catalogue's own field is filled; the
            // name is required of each page.
            if (!page->date.empty()) (void)loc.GetPageDate(page->id);
            if (!page->description.empty()) (void)loc.GetPageDescription(page->id);
            if (!page->experienceDescription.empty()) (void)loc.GetPageExpeDescription(page->id);
            if (!page->videoDescription.empty()) (void)loc.GetPageVideoDescription(page->id);
            // Tags that match no filter, or match Other, are skipped here and need no key.
            for (const std::string& tag : page->tags.value_or(std::vector<std::string>{}))
                if (const auto filter = TagFilterFromName(tag); filter && *filter != TagFilter::Other)
                    (void)loc.Get(EnumName(*filter), true);
            for (const std::string& key : page->galleryNameOverrides.value_or(std::vector<std::string>{}))
                (void)loc.Get(key, true);
            for (const int galleryID : {page->galleryID, page->secondGalleryID})
                if (const CMSGallery* gallery = content.GetContentGallery(galleryID))
                    for (const CMSGalleryImage& image : gallery->images)
                        (void)loc.GetImageDescription(image.name);
            if (const CMSQuiz* quiz = content.GetQuiz(page->quizID)) {
                (void)loc.GetQuizDescription(quiz->id);
                for (size_t number = 0; number < quiz->questions.size(); ++number) {
                    const CMSQuizQuestion* question = content.GetQuizQuestion(quiz->questions[number]);
                    if (!question) continue;
                    if (!question->question.empty()) (void)loc.GetQuizQuestion(question->id);
                    // Empty answers are skipped but still counted: with answers "A", "", "C" the
                    // indices asked for are 0 and 2.
                    for (size_t i = 0; i < question->answers.size(); ++i)
                        if (!question->answers[i].empty())
                            (void)loc.GetQuizAnswer(question->id, static_cast<int>(i));
                    // Keyed by the quiz and the question's 1-based place in it, as the quiz asks.
                    (void)loc.GetQuizGoodAnswerDescription(quiz->id, static_cast<int>(number) + 1);
                }
            }
            // A scene page's tutorial shares the page's id. Only pages 131 and 134 also need the
            // tip texts.
            if (page->sceneID != SceneID::None)
                LookUpTutorial(loc, content.GetTutorial(page->id), page->id == 131 || page->id == 134);
        }
    }

    static void LookUpTutorial(const ZarodoRirodozozevoDaduvur& loc, const CMSTutorial* tutorial, bool tips) {
        if (!tutorial) return;
        for (int i = 0; i < tutorial->PageCount(); ++i) {
            // The image name is the key, with the video name at the same index as fallback, so the
            // two lists must line up.
            const std::string key = tutorial->images[i].empty() ? tutorial->videos[i] : tutorial->images[i];
            if (key.empty()) continue;
            (void)loc.GetTutorialPageDesc(key);
            (void)loc.GetTutorialPageHeader(key);
            if (!tips) continue;
            std::string tip = key;
            // Replaces each occurrence, so TUT3_TUT1 would become TIP3_TIP1.
            for (size_t at = tip.find("TUT"); at != std::string::npos; at = tip.find("TUT", at + 3))
                tip.replace(at, 3, "TIP");
            (void)loc.GetTutorialPageDesc(tip);
        }
    }
};

TEST_F(ShippedContent, CatalogueLoadsAndHangsTogether) {
    const ContentManager content;
    // The log was capturing before the manager was constructed, so errors raised while loading are
    // seen here.
    EXPECT_TRUE(log.Texts(Rv::LogLevel::Error).empty());
    ASSERT_TRUE(content.GetPage(204));  // the timeline centres on it by default
    ASSERT_TRUE(content.Root());
    EXPECT_EQ(content.Root()->id, 2);
    // The promo manager is a temporary; its root is only tested for null before the manager is
    // destroyed.
    ASSERT_TRUE(ContentManager({.isPromoBuild = true}).Root());
    ASSERT_TRUE(content.GetTutorial(200));
    ASSERT_TRUE(content.GetTutorial(270));

    for (const CMSPage* page : Pages(content)) {
        // Fatal, because the lines below dereference the page.
        ASSERT_TRUE(page) << "a category lists a page that does not exist";
        SCOPED_TRACE(page->id);
        EXPECT_FALSE(page->name.empty());
        if (page->sceneID != SceneID::None) {
            EXPECT_FALSE(EnumName(page->sceneID).empty());
            EXPECT_GE(static_cast<int>(page->sceneID), static_cast<int>(SceneID::Level0));
        }
        // -1 stands for no gallery, and likewise for no quiz below.
        if (page->galleryID != -1) {
            EXPECT_TRUE(content.GetContentGallery(page->galleryID));
        }
        if (page->quizID != -1) {
            const CMSQuiz* quiz = content.GetQuiz(page->quizID);
            ASSERT_TRUE(quiz);
            EXPECT_FALSE(quiz->questions.empty());
            for (const int id : quiz->questions) {
                const CMSQuizQuestion* question = content.GetQuizQuestion(id);
                ASSERT_TRUE(question) << id;
                // With four answers the accepted values are -1 to 3; with none, only -1 passes.
                EXPECT_GE(question->correctAnswerId, -1);
                EXPECT_LT(question->correctAnswerId, static_cast<int>(question->answers.size()));
            }
        }
        // The roots, ids 1 and 2, are exempt.
        if (page->tags && page->id > 2) {
            EXPECT_NE(page->TagsMask(), 0) << "a tag outside the vocabulary";
        }
    }
}

TEST_F(ShippedContent, IdsAreUniqueAndTutorialListsMatch) {
    // Reads the file directly, since a lookup by id yields one record and cannot reveal a
    // duplicate.
    std::ifstream in(std::filesystem::path(std::getenv("REDVALE_CONTENT_DIR")) / "Content/content.json");
    const nlohmann::json data = nlohmann::json::parse(in);
    for (const char* kind : {"pages", "categories", "galleries", "quizzes", "quizQuestions", "tutorials"}) {
        SCOPED_TRACE(kind);
        // Must be fatal: indexing a const JSON object with an absent key is undefined behaviour.
        ASSERT_TRUE(data.contains(kind));
        std::set<int> ids;
        for (const auto& record : data[kind]) EXPECT_TRUE(ids.insert(record.at("id").get<int>()).second);
    }
    for (const auto& tutorial : data["tutorials"])
        EXPECT_EQ(tutorial["images"].size(), tutorial["videos"].size());
}

TEST_F(ShippedContent, EveryKeyExistsInEveryLanguage) {
    const ContentManager content;
    for (int code = 1; code <= 5; ++code) {
        const auto language = static_cast<SupportedLanguage>(code);
        SCOPED_TRACE(EnumName(language));
        // Without this, one language's missing keys would be reported again under the next one's
        // trace.
        log.Clear();
        // The stored choice is faked: load hands back the language under test, and the check after
        // Initialize confirms it was taken up.
        ZarodoRirodozozevoDaduvur loc(LocalizationSettings{
            .languageSwitchEnabled = true, .store = {.load = [language] { return language; }, .save = {}}});
        loc.Initialize();
        EXPECT_EQ(loc.CurrentLanguage(), language);
        LookUpEverything(loc, content);
        // Non-fatal, so one run lists all the missing keys in all five languages.
        for (const std::string& line : log.Texts(Rv::LogLevel::Error)) ADD_FAILURE() << line;
    }
}

}  // namespace
}  // namespace Tenvar
