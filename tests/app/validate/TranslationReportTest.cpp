// `redvale validate --translations` on the shipped content, on a copy with a key taken out, and on a
// small set of language files with one fault of each kind the report lists.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/validate/ContentValidator.h"
#include "app/validate/TranslationReport.h"
#include "tests/support/EngineFixture.h"

namespace Redvale {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Reads the shipped content from the path in REDVALE_CONTENT_DIR and writes copies and small files
// under the fixture's dataRoot, so neither test alters the shipped files.
class TranslationReportTest : public Rv::Testing::EngineFixture {
protected:
    TranslationReportTest() {
        // getenv returns null for an unset variable, and a path must not be built from null. A
        // throw ends the construction here, since gtest's ASSERT macros cannot be used in a
        // constructor.
        const char* dir = std::getenv("REDVALE_CONTENT_DIR");
        if (!dir) throw std::runtime_error("REDVALE_CONTENT_DIR is not set");
        shipped = dir;
    }

    int Run(const fs::path& content, std::string& out) const {
        std::ostringstream o, e;
        const int rc = RunValidate(std::vector<std::string>{"--translations", "--content", content.string()}, "", o, e);
        // Normal output comes first and error output after it, whatever order they were written
        // in, so offsets in `out` tell the order only within one of the two streams.
        out = o.str() + e.str();
        return rc;
    }

    static void WriteLanguage(const fs::path& dir, const char* code, const std::vector<std::pair<std::string, std::string>>& items) {
        json j;
        j["items"] = json::array();
        for (const auto& [key, value] : items) j["items"].push_back({{"key", key}, {"value", value}});
        fs::create_directories(dir / "Localization");
        // The stream is a temporary: it is flushed and closed at the end of this statement, so the
        // file is complete when the report reads it.
        std::ofstream(dir / "Localization" / (std::string(code) + ".json")) << j.dump(2);
    }

    fs::path shipped;
};

TEST_F(TranslationReportTest, ShippedContentPassesAndACopyWithoutAKeyFailsNamingIt) {
    std::string out;
    EXPECT_EQ(Run(shipped, out), 0) << out;
    for (const char* language : {"en: ", "zh: ", "es: ", "pt: ", "pl: "}) EXPECT_NE(out.find(language), std::string::npos) << out;
    EXPECT_NE(out.find("translations: no key missing"), std::string::npos) << out;

    const fs::path copy = dataRoot / "content";
    fs::create_directories(copy);
    for (const char* folder : {"Content", "Localization"}) fs::copy(shipped / folder, copy / folder, fs::copy_options::recursive);
    json es = json::parse(std::ifstream(copy / "Localization/es.json"));
    auto& items = es["items"];
    const auto before = items.size();
    items.erase(std::remove_if(items.begin(), items.end(), [](const json& i) { return i["key"] == "GOT_IT"; }), items.end());
    // Proves that the key stood in the file exactly once. Without GOT_IT the size would stay at
    // `before`; with two entries it would drop by two.
    ASSERT_EQ(items.size() + 1, before);
    std::ofstream(copy / "Localization/es.json") << es.dump(2);

    ASSERT_EQ(Run(copy, out), 1) << out;
    const size_t esAt = out.find("es: ");
    const size_t key = out.find("    GOT_IT (needed by label types)");
    ASSERT_NE(key, std::string::npos) << out;
    // An absent `es: ` gives npos, the largest size_t, so this check also fails when the heading
    // is not there.
    EXPECT_LT(esAt, key) << "reported under Spanish";
    EXPECT_EQ(out.find("    GOT_IT", key + 1), std::string::npos) << "only Spanish lacks it";
    EXPECT_NE(out.find("translations: 1 missing key(s)"), std::string::npos) << out;
}

TEST_F(TranslationReportTest, ListsWhatATranslatorHasLeftToDo) {
    const fs::path dir = dataRoot / "small";
    // ORPHAN and LANDING_FAILED3 are both left out of `needed`, yet only ORPHAN may come back as
    // unused at the end.
    WriteLanguage(dir, "en", {{"TITLE", "Launch"},
                              {"SCORE", "Score {0} of {1}"},
                              {"NUMBER", "11"},
                              {"LONG", "Go"},
                              {"ORPHAN", "Nobody asks for me"},
                              {"LANDING_FAILED3", "Built at run time"}});
    // Spanish: a text left in English, a placeholder lost, a text too long for its box, one key
    // English has that Spanish lacks; a number equal to English is no fault.
    WriteLanguage(dir, "es", {{"TITLE", "Launch"},
                              {"SCORE", "Puntos {0}"},
                              {"NUMBER", "11"},
                              {"LONG", "Un texto mucho demasiado largo para la etiqueta"},
                              {"LANDING_FAILED3", "x"}});
    for (const char* code : {"zh", "pt"})
        WriteLanguage(dir, code, {{"TITLE", "T"}, {"SCORE", "{1} {0}"}, {"NUMBER", "11"}, {"LONG", "Go"},
                                  {"ORPHAN", "o"}, {"LANDING_FAILED3", "x"}});
    // Polish has no file at all.

    const std::map<std::string, std::string> needed = {{"TITLE", "the title"}, {"SCORE", "the score"},
                                                       {"LONG", "a button"}, {"NUMBER", "a badge"}};
    // The Spanish text has 47 characters for a width of 200, little more than 4 units each at font
    // size 36, and two lines of 36 would already exceed the height of 50.
    LabelBox box;
    box.where = "Scene: Canvas/Button";
    box.key = "LONG";
    box.width = 200.0f;
    box.height = 50.0f;
    box.fontSize = 36.0f;
    const std::vector<LabelBox> boxes = {box};
    const TranslationReport report = BuildTranslationReport(dir, needed, boxes);

    // Polish has its entry although its file is absent. The assert also guards the index 0 below.
    ASSERT_EQ(report.languages.size(), 5u);
    const LanguageReport& en = report.languages[0];
    EXPECT_EQ(en.language, "en");
    // English is compared with itself, so each text equals the English one; that must not be
    // listed.
    EXPECT_TRUE(en.missing.empty() && en.equalToEnglish.empty() && en.placeholders.empty() && en.overflows.empty());

    // The written return type hands out the report's own entry; a deduced one would copy it.
    // `code` must be a language in the report, because the found entry is dereferenced at once.
    const auto find = [&](const char* code) -> const LanguageReport& {
        return *std::find_if(report.languages.begin(), report.languages.end(),
                             [&](const LanguageReport& l) { return l.language == code; });
    };
    const LanguageReport& es = find("es");
    // `needed` does not ask for ORPHAN; it is missing only by comparison with the English file,
    // and the note in brackets says so.
    EXPECT_EQ(es.missing, std::vector<std::string>{"ORPHAN (English has it)"});
    EXPECT_EQ(es.equalToEnglish, std::vector<std::string>{"TITLE"});
    EXPECT_EQ(es.placeholders, std::vector<std::string>{"SCORE: en {0} {1}, here {0}"});
    ASSERT_EQ(es.overflows.size(), 1u);
    // rfind with position 0 tests for a prefix, which leaves the measured size after `needs `
    // open.
    EXPECT_EQ(es.overflows[0].rfind("LONG in Scene: Canvas/Button: needs ", 0), 0u) << es.overflows[0];

    // The same placeholders in another order, and a short text in the box, are fine.
    const LanguageReport& pt = find("pt");
    EXPECT_TRUE(pt.missing.empty() && pt.placeholders.empty() && pt.overflows.empty());
    EXPECT_EQ(find("pl").error, "file is missing");

    EXPECT_EQ(report.unusedKeys, std::vector<std::string>{"ORPHAN"});
    std::ostringstream out;
    EXPECT_EQ(PrintTranslationReport(report, out), 1);
    EXPECT_NE(out.str().find("pl: Localization/pl.json: file is missing"), std::string::npos) << out.str();
}

}  // namespace
}  // namespace Redvale
