/*
 * Pins down how the localization service picks a language, fills its key table and answers
 * lookups. Each test builds a manager through Make and calls Initialize before any lookup, since
 * that is where the language is chosen and its table read. A key with no entry comes back as its
 * own text, which lets a test with no files see the key a builder produced. Outcomes are read from
 * return values, from the log, and from the fixture's saved and stored members, which take the
 * place of the language store.
 */
#include <functional>
#include <set>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Strings.h"
#include "services/localization/ZarodoRirodozozevoDaduvur.h"
#include "tests/services/support/ContentFolder.h"

namespace Tenvar {
namespace {

using ::testing::ElementsAre;

class Localization : public Testing::ContentFolderFixture {
protected:
    // A manager whose language switch is on and whose save is the `saved` / `stored` pair.
    ZarodoRirodozozevoDaduvur Make(bool switchEnabled = true) {
        // The store callbacks capture this and read the fixture's members when called, so a test
        // may still change the saved language after Make as long as Initialize has not run. A
        // manager must not outlive the fixture.
        return ZarodoRirodozozevoDaduvur(
            LocalizationSettings{.languageSwitchEnabled = switchEnabled,
                                 .store = {.load = [this] { return saved; },
                                           .save = [this](SupportedLanguage l) { stored.push_back(l); }}});
    }

    // The value none means that nothing was saved, which leaves the choice to the device language.
    SupportedLanguage saved = SupportedLanguage::none;
    std::vector<SupportedLanguage> stored;
};

TEST_F(Localization, KeyBuildersLookUpTheirPatterns) {
    ZarodoRirodozozevoDaduvur loc = Make();
    loc.Initialize();  // no files: every lookup answers with the key it looked up
    // The flag in the second argument of Get turns the key to upper case before the lookup. Quiz
    // numbers are joined without a separator, so answers (1, 23) and (12, 3) both look up
    // QUIZ_A_123, while rover keys keep an underscore before the number.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {loc.Get(LocalizationLabelType::QUIT_APP_QUESTION), "QUIT_APP_QUESTION"},
        {loc.Get(LocalizationLabelType::CAMERA_PERMISSION_DESC), "CAMERA_PERMISSION_DESC"},
        {loc.Get("page_7_name", true), "PAGE_7_NAME"},
        {loc.Get("page_7_name", false), "page_7_name"},
        {loc.GetPageName(7), "PAGE_7_NAME"},
        {loc.GetPageDescription(204), "PAGE_204_DESC"},
        {loc.GetPageExpeDescription(131), "PAGE_131_EXP_DESC"},
        {loc.GetPageVideoDescription(5), "PAGE_5_VIDEO_DESC"},
        {loc.GetPageDate(5), "PAGE_5_DATE"},
        {loc.GetQuizDescription(3), "QUIZ_DESC_3"},
        {loc.GetQuizQuestion(12), "QUIZ_Q_12"},
        {loc.GetQuizAnswer(1, 23), "QUIZ_A_123"},
        {loc.GetQuizAnswer(12, 3), "QUIZ_A_123"},
        {loc.GetQuizGoodAnswerDescription(4, 56), "QUIZ_G_456"},
        {loc.GetImageDescription("moon"), "IMG_DESC_moon"},
        {loc.GetTutorialPageDesc("ar_scan"), "ar_scan"},
        {loc.GetTutorialPageDesc(""), ""},
        {loc.GetTutorialPageHeader("ar_scan"), "ar_scan_HEADER"},
        {loc.GetPortalLocationDescription("crater"), "PORTAL_LOC_DESC_crater"},
        {loc.GetPortalLocationName("crater"), "PORTAL_LOC_NAME_crater"},
        {loc.GetCommandModuleTagName("hatch"), "COMMAND_MOD_TAG_NAME_hatch"},
        {loc.GetCommandModuleTagDescription("hatch"), "COMMAND_MOD_TAG_DESC_hatch"},
        {loc.GetSuitTagName("helmet"), "SUIT_TAG_NAME_helmet"},
        {loc.GetSuitTagDescription("helmet"), "SUIT_TAG_DESC_helmet"},
        {loc.GetARStepText(2), "ARStep2"},
        {loc.GetRoverHotspotDescription("Perseverance", 3), "ROVER_HOTSPOT_DESC_Perseverance_3"},
        {loc.GetRoverHotspotTitle("Perseverance", 3), "ROVER_HOTSPOT_TITLE_Perseverance_3"},
        {loc.GetMarsOverviewDescription(4), "MARS_OVERVIEW_HOTSPOT_DESC_4"},
        {loc.GetMarsOverviewTitle("Moon"), "MARS_OVERVIEW_HOTSPOT_TITLE_Moon"},
        {loc.GetMarsExplorerMessage("Fail"), "MARS_EXPLORER_MSG_Fail"},
    };
    for (const auto& [got, key] : cases) EXPECT_EQ(got, key);
    EXPECT_TRUE(log.Contains("Localization key not found: QUIZ_A_123"));
}

TEST_F(Localization, LabelValuesWithoutANameLogAndShowTheirNumber) {
    ZarodoRirodozozevoDaduvur loc = Make();
    loc.Initialize();
    // The cast makes a label value that has no name, so the lookup uses the number's digits as its
    // key.
    EXPECT_EQ(loc.Get(static_cast<LocalizationLabelType>(93)), "93");
    EXPECT_TRUE(log.Contains("Localization key not found: 93"));
}

TEST_F(Localization, RandomHintDrawsAllElevenHints) {
    std::string items;
    // The comma goes before each item but the first, so the list runs from HINT_0 with value h0 to
    // HINT_10 with value h10 and stays valid JSON.
    for (int i = 0; i < ZarodoRirodozozevoDaduvur::HINTS_COUNT; ++i)
        items += Rv::Str(i ? "," : "", R"({"key":"HINT_)", i, R"(","value":"h)", i, R"("})");
    Write("Localization/en.json", Rv::Str(R"({"items":[)", items, "]}"));
    ZarodoRirodozozevoDaduvur loc = Make(false);
    loc.Initialize();
    std::set<std::string> seen;
    // If the eleven hints are equally likely, a given one stays unseen through 400 draws with
    // chance (10/11)^400, about 3 in 10^17, so bad luck does not fail the test.
    for (int i = 0; i < 400; ++i) seen.insert(loc.GetRandomHint());
    EXPECT_EQ(seen.size(), 11u);
    EXPECT_TRUE(seen.contains("h0"));
    EXPECT_TRUE(seen.contains("h10"));
    EXPECT_EQ(log.Count("Localization key not found: "), 0);
}

// One start-up situation and its outcome. A null logLine means that the case checks no extra line.
struct ChoiceCase {
    bool switchEnabled;
    SupportedLanguage saved;
    const char* system;
    SupportedLanguage expected;
    const char* logLine;
};

// The order of choice is fixed: with the switch off it is English whatever was saved, otherwise a
// supported saved language, otherwise the device language, and English again when the app does not
// offer that one. So Portuguese gives pt and German gives en.
TEST_F(Localization, ChoosesTheLanguageAtStartUp) {
    const std::vector<ChoiceCase> cases = {
        {false, SupportedLanguage::pl, "Spanish", SupportedLanguage::en, nullptr},
        {true, SupportedLanguage::zh, "Spanish", SupportedLanguage::zh,
         "[LocalizationManager] saved language found: zh"},
        {true, SupportedLanguage::none, "Portuguese", SupportedLanguage::pt,
         "[LocalizationManager] system language: Portuguese / App language pt"},
        {true, SupportedLanguage::none, "German", SupportedLanguage::en,
         "[LocalizationManager] system language: German / App language en"},
        {true, SupportedLanguage::none, "ChineseTraditional", SupportedLanguage::zh, nullptr},
        {true, SupportedLanguage::none, "ChineseSimplified", SupportedLanguage::zh, nullptr},
        {true, SupportedLanguage::none, "Chinese", SupportedLanguage::zh, nullptr},
        {true, SupportedLanguage::none, "Polish", SupportedLanguage::pl, nullptr},
        {true, SupportedLanguage::none, "Spanish", SupportedLanguage::es, nullptr},
        // A saved number that names no language is ignored and the device decides.
        {true, static_cast<SupportedLanguage>(9), "Spanish", SupportedLanguage::es, nullptr},
    };
    for (const ChoiceCase& c : cases) {
        SCOPED_TRACE(c.system);
        log.Clear();
        // The save and the device language must be in place before Initialize, which is where both
        // are consulted.
        saved = c.saved;
        Rv::Application::s.systemLanguage = c.system;
        ZarodoRirodozozevoDaduvur loc = Make(c.switchEnabled);
        loc.Initialize();
        EXPECT_EQ(loc.CurrentLanguage(), c.expected);
        if (c.logLine) {
            EXPECT_TRUE(log.Contains(c.logLine));
        }
        // No files exist in this test, so the missing-file line names the file of the chosen
        // language and confirms that the choice reached the loader.
        EXPECT_TRUE(log.Contains(Rv::Str("Localization file not found ", c.expected, ".json")));
    }
    EXPECT_TRUE(stored.empty());  // choosing at start-up saves nothing
}

TEST_F(Localization, LoadsValuesDroppingOneLeadingSpace) {
    Write("Localization/en.json", R"({"items":[{"key":"A","value":" one"},{"key":"B","value":"  two"},)"
                                  R"({"key":"C","value":"three"},{"key":"A","value":"again"}]})");
    ZarodoRirodozozevoDaduvur loc = Make(false);
    loc.Initialize();
    // Four items give three entries because key A occurs twice.
    EXPECT_TRUE(log.Contains("Localization loaded: 3 entries"));
    EXPECT_EQ(loc.Get("a", true), "again");  // a repeated key keeps its last value
    // Two leading spaces become one: just the first is dropped.
    EXPECT_EQ(loc.Get("B", false), " two");
    EXPECT_EQ(loc.Get("C", false), "three");
    EXPECT_EQ(log.Count("Localization key not found: "), 0);
    // Without the upper-case flag the key is matched as written, so c misses the entry C.
    EXPECT_EQ(loc.Get("c", false), "c");
    EXPECT_EQ(log.Count("Localization key not found: c"), 1);
}

// Each round breaks the chosen file in a different way: pl.json is absent, es.json stops in the
// middle of its JSON, and zh.json holds a number where a string is required.
TEST_F(Localization, AMissingOrBrokenFileLogsAndFallsBackToEnglish) {
    Write("Localization/en.json", R"({"items":[{"key":"PLAY","value":"Play"}]})");
    Write("Localization/es.json", R"({"items":[{"key":"PLAY","value":)");
    Write("Localization/zh.json", R"({"items":[{"key":"PLAY","value":7}]})");
    Rv::Application::s.systemLanguage = "Polish";  // pl.json does not exist
    for (const SupportedLanguage language :
         {SupportedLanguage::pl, SupportedLanguage::es, SupportedLanguage::zh}) {
        SCOPED_TRACE(EnumName(language));
        log.Clear();
        saved = language;
        ZarodoRirodozozevoDaduvur loc = Make();
        loc.Initialize();
        EXPECT_TRUE(log.Contains(Rv::Str("Localization file not found ", language, ".json")));
        EXPECT_TRUE(log.Contains("[LocalizationManager] falling back to en.json"));
        // The chosen language stays current although the text shown is English.
        EXPECT_EQ(loc.CurrentLanguage(), language);
        EXPECT_EQ(loc.Get(LocalizationLabelType::PLAY), "Play");
    }
    // The parser's own message comes first for a file that is there but unreadable.
    const std::vector<std::string> errors = log.Texts(Rv::LogLevel::Error);
    // The log was cleared at the start of each round, so these are the lines of the last one, zh.
    // The fallback message is not among them because it is not logged as an error.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_THAT(errors[0], ::testing::HasSubstr("member 'value' must be a string"));
    EXPECT_EQ(errors[1], "Localization file not found zh.json");
}

TEST_F(Localization, WithoutEnglishEveryLookupShowsItsKey) {
    Write("Localization/en.json", "not json");
    ZarodoRirodozozevoDaduvur loc = Make(false);
    loc.Initialize();
    EXPECT_TRUE(log.Contains("Localization file not found en.json"));
    // English is itself the fallback, so no second attempt is announced.
    EXPECT_FALSE(log.Contains("falling back"));
    EXPECT_EQ(loc.EntryCount(), 0u);
    EXPECT_EQ(loc.Get(LocalizationLabelType::MENU), "MENU");
}

TEST_F(Localization, SetLanguageReloadsSavesAndAnnounces) {
    Write("Localization/en.json",
          R"({"items":[{"key":"PLAY","value":"Play"},{"key":"ONLY_EN","value":"x"}]})");
    Write("Localization/pl.json", R"({"items":[{"key":"PLAY","value":"Graj"}]})");
    // The switch flag rules the choice at start-up, not SetLanguage: with it off the manager
    // starts in English and still changes to Polish below.
    ZarodoRirodozozevoDaduvur loc = Make(false);
    loc.Initialize();
    int raised = 0;
    loc.OnLanguageChange.Subscribe([&] {
        ++raised;
        EXPECT_EQ(loc.Get(LocalizationLabelType::PLAY), "Graj");  // the new table is in place
    });

    loc.SetLanguage(SupportedLanguage::en);  // already current: nothing at all
    EXPECT_EQ(raised, 0);
    EXPECT_TRUE(stored.empty());

    loc.SetLanguage(SupportedLanguage::pl);
    EXPECT_EQ(raised, 1);
    EXPECT_THAT(stored, ElementsAre(SupportedLanguage::pl));
    EXPECT_EQ(loc.CurrentLanguage(), SupportedLanguage::pl);
    EXPECT_EQ(loc.EntryCount(), 1u);  // replaced wholesale
    EXPECT_EQ(loc.Get("ONLY_EN", false), "ONLY_EN");

    // Both none and 6 are refused with a log line; the language stays Polish and no change is
    // announced.
    loc.SetLanguage(SupportedLanguage::none);
    loc.SetLanguage(static_cast<SupportedLanguage>(6));
    EXPECT_TRUE(log.Contains("[LocalizationManager] unsupported language none"));
    EXPECT_TRUE(log.Contains("[LocalizationManager] unsupported language 6"));
    EXPECT_EQ(loc.CurrentLanguage(), SupportedLanguage::pl);
    EXPECT_EQ(raised, 1);
}

TEST_F(Localization, ASwitchBackTakesTheTableShownBeforeWithoutReadingItsFileAgain) {
    Write("Localization/en.json",
          R"({"items":[{"key":"PLAY","value":"Play"},{"key":"ONLY_EN","value":"x"}]})");
    Write("Localization/pl.json", R"({"items":[{"key":"PLAY","value":"Graj"}]})");
    ZarodoRirodozozevoDaduvur loc = Make(false);
    loc.Initialize();
    // After this both tables have been shown once, which is what lets the switches below do
    // without the files.
    loc.SetLanguage(SupportedLanguage::pl);
    Write("Localization/en.json", "not json");  // a second read would fail
    Write("Localization/pl.json", "not json");
    // Cleared so that the counts below cover the switches back and not the first two loads.
    log.Clear();

    loc.SetLanguage(SupportedLanguage::en);
    EXPECT_EQ(loc.Get(LocalizationLabelType::PLAY), "Play");
    EXPECT_EQ(loc.Get("ONLY_EN", false), "x");
    loc.SetLanguage(SupportedLanguage::pl);
    EXPECT_EQ(loc.Get(LocalizationLabelType::PLAY), "Graj");
    EXPECT_EQ(loc.EntryCount(), 1u);
    // The same lines as a read of the file: the trace does not tell the two apart.
    EXPECT_EQ(log.Count("Localization loaded: 2 entries"), 1);
    EXPECT_EQ(log.Count("Localization loaded: 1 entries"), 1);
    EXPECT_TRUE(log.Texts(Rv::LogLevel::Error).empty());

    // A language whose file is missing falls back to the kept English table, logging as before.
    loc.SetLanguage(SupportedLanguage::es);
    EXPECT_TRUE(log.Contains("Localization file not found es.json"));
    EXPECT_TRUE(log.Contains("[LocalizationManager] falling back to en.json"));
    EXPECT_EQ(loc.Get(LocalizationLabelType::PLAY), "Play");
}

TEST_F(Localization, LoadsTheSubtitlesOfTheCurrentLanguage) {
    Write("Localization/Subtitles/es_launch.json",
          R"({"items":[{"start":0.5,"end":2,"text":"Uno<br />dos"},{"start":3,"end":4.25,"text":"tres"}]})");
    Write("Localization/Subtitles/es_broken.json", R"({"items":[{"start":"soon"}]})");
    saved = SupportedLanguage::es;
    ZarodoRirodozozevoDaduvur loc = Make();
    loc.Initialize();

    const std::optional<SubtitlesData> subtitles = loc.GetVideoSubtitles("launch");
    ASSERT_TRUE(subtitles);
    ASSERT_EQ(subtitles->items.size(), 2u);
    EXPECT_FLOAT_EQ(subtitles->items[0].start, 0.5f);
    EXPECT_FLOAT_EQ(subtitles->items[1].end, 4.25f);
    // The line-break tag is handed over as written; the loader does not interpret it.
    EXPECT_EQ(subtitles->items[0].text, "Uno<br />dos");

    // Initialize found no es.json and logged that; those lines must go before the empty-log check
    // can mean anything.
    log.Clear();
    EXPECT_FALSE(loc.GetVideoSubtitles("missing"));
    EXPECT_TRUE(log.Lines().empty());  // the caller reports a missing file
    EXPECT_FALSE(loc.GetVideoSubtitles("broken"));
    EXPECT_TRUE(log.Contains("member 'start' must be a number"));
    // The clip name is pasted between the language prefix and .json, so this one yields a path
    // with a .. segment. It is refused with a log line, where a clip that is merely missing stays
    // silent.
    EXPECT_FALSE(loc.GetVideoSubtitles("../../es"));
    EXPECT_TRUE(log.Contains("path leaves the content folder: Localization/Subtitles/es_../../es.json"));
}

}  // namespace
}  // namespace Tenvar
