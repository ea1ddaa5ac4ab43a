// `redvale validate` on the shipped content and on a copy with one fault of each kind seeded in.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/validate/CodeLabels.h"
#include "app/validate/ContentValidator.h"
#include "tests/support/EngineFixture.h"

namespace Redvale {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Gives each test a private copy of the shipped content, so faults can be seeded by editing or
// deleting files while the shipped folder stays as it is. A test changes the copy, runs
// ValidateContent on it and looks for reports by file, field and a piece of the message.
class ContentValidatorTest : public Rv::Testing::EngineFixture {
protected:
    // The data root belongs to the base class, which is built first, so it can already be used
    // here.
    ContentValidatorTest() : copy(dataRoot / "content") {
        const char* dir = std::getenv("REDVALE_CONTENT_DIR");
        // Throwing makes the test fail with this message, where running on without content would
        // say nothing useful.
        if (!dir) throw std::runtime_error("REDVALE_CONTENT_DIR is not set");
        shipped = dir;
        // The recursive copy below creates each folder but not its parent, so the parent has to
        // exist first.
        fs::create_directories(copy);
        // Everything but the sounds, which the validator does not read.
        for (const char* folder : {"Content", "Localization", "Styles", "UI", "Textures"})
            fs::copy(shipped / folder, copy / folder, fs::copy_options::recursive);
    }

    // Parsing throws on malformed text, so this is only for files that are still intact.
    json ReadJson(const char* file) const {
        std::ifstream in(copy / file);
        return json::parse(in);
    }
    // Replaces the whole file. The temporary stream closes at the end of the statement, so the
    // text is on disk before the validator runs.
    void WriteText(const char* file, const std::string& text) const { std::ofstream(copy / file) << text; }
    void WriteJson(const char* file, const json& j) const { WriteText(file, j.dump(2)); }

    // Returns a reference into the given document, so edits through it change that document, which
    // must then be written back with WriteJson. A page missing from the catalogue throws rather
    // than letting a fault go unseeded.
    static json& Page(json& content, int id) {
        for (json& page : content["pages"])
            if (page["id"] == id) return page;
        throw std::runtime_error("no page");
    }

    // One problem per line, attached to the assertions so that a failure shows everything the
    // validator found.
    static std::string Dump(const std::vector<ContentProblem>& problems) {
        std::string out;
        for (const ContentProblem& p : problems) out += FormatProblem(p) + "\n";
        return out;
    }

    // File and field must match exactly, the message only in part, so its wording may change
    // around the piece a test looks for.
    static bool Reported(const std::vector<ContentProblem>& problems, const std::string& file,
                         const std::string& field, const std::string& text) {
        for (const ContentProblem& p : problems)
            if (p.file == file && p.field == field && p.message.find(text) != std::string::npos) return true;
        return false;
    }

    // Only read from; edits go to the copy.
    fs::path shipped;
    fs::path copy;
};

TEST_F(ContentValidatorTest, ShippedContentIsSound) {
    const std::vector<ContentProblem> problems = ValidateContent(shipped);
    EXPECT_TRUE(problems.empty()) << Dump(problems);

    // The command must agree with the function: exit code 0 without problems. The tests below
    // expect 1 for faults in the content and 2 for an unknown option.
    std::ostringstream out, err;
    EXPECT_EQ(RunValidate(std::vector<std::string>{"--content", shipped.string()}, "", out, err), 0) << out.str();
}

// The app's own labels as its builders write them: the words come from keys, the rest are symbols.
TEST_F(ContentValidatorTest, TheAppsCodeLabelsAllNameKeys) {
    const std::vector<CodeLabel>& labels = AppCodeLabels();
    // The first label of `scene` (any scene when empty) whose path ends with `pathEnd`.
    auto find = [&](const std::string& scene, const std::string& pathEnd) -> const CodeLabel* {
        // The length is compared first because the subtraction is unsigned and would wrap for a
        // path shorter than the ending. For "Canvas/BurnHint" and "BurnHint" it is 15 - 8 = 7, so
        // the comparison starts right after the slash.
        for (const CodeLabel& l : labels)
            if ((scene.empty() || l.scene == scene) && l.path.size() >= pathEnd.size() &&
                l.path.compare(l.path.size() - pathEnd.size(), pathEnd.size(), pathEnd) == 0)
                return &l;
        return nullptr;
    };
    // Scenes, templates the pools spawn, and screens the experiences build.
    struct Expected {
        const char* scene;
        const char* path;
        const char* key;
    };
    // The scene matters: ThrustButtonLabel names THRUST in one scene and HOLD in another. An empty
    // scene takes the first match anywhere.
    for (const Expected& e : {Expected{"", "PlayButton/PlayLabel", "PLAY"}, Expected{"", "SplashTitle", "APP_NAME"},
                              Expected{"Lander", "ThrustButtonLabel", "THRUST"},
                              Expected{"MarsLanding", "ThrustButtonLabel", "HOLD"},
                              Expected{"Skyreach", "EngineButtonLabel", "ENGINE"},
                              Expected{"Skyreach", "MenuCloseButtonLabel", "CLOSE_EXPERIENCE"},
                              Expected{"Skyreach", "BurnHint", "BURN_SECONDS"}}) {
        const CodeLabel* label = find(e.scene, e.path);
        // Fatal, because the next line reads through the pointer.
        ASSERT_NE(label, nullptr) << e.scene << " " << e.path;
        EXPECT_EQ(label->key, e.key) << e.scene << " " << e.path;
    }
    const std::vector<CodePicture>& pictures = AppCodePictures();
    EXPECT_TRUE(std::any_of(pictures.begin(), pictures.end(), [](const CodePicture& p) { return p.file == "UI/Starfield.png"; }));
    // Collected as text rather than counted, so a failure names every label that lacks a key.
    std::string unlocalized;
    for (const CodeLabel& l : labels)
        if (IsUnlocalized(l)) unlocalized += l.scene + ": " + l.path + ": '" + l.text + "'\n";
    EXPECT_EQ(unlocalized, "");
}

// A label written in code is reported with its scene and object; a key a label names must exist.
TEST_F(ContentValidatorTest, ReportsACodeLabelWithoutAKeyAndAMissingLabelKey) {
    // The first label is a word without a key and the last names a key that does not exist, so
    // both are faults. The symbol and the number between them must pass.
    const std::vector<CodeLabel> labels = {
        {"Lander", "Canvas/Hud/BoostLabel", "BOOST", "", {}},
        {"Lander", "Canvas/Hud/Turn", "<", "", {}},
        {"Lander", "Canvas/Hud/Altitude", "120", "", {}},
        {"Lander", "Canvas/Hud/Boost2", "", "NO_SUCH_LABEL_KEY", {}},
    };
    // One picture that the content has and one that it lacks, so only the second may be reported.
    const std::vector<CodePicture> pictures = {{"MainMenu", "MainUI/Backdrop", "UI/Starfield.png"},
                                               {"MainMenu", "MainUI/Badge", "UI/NoSuchBadge.png"}};
    // Runs on the shipped content, which has no problems of its own, so every report comes from
    // the labels and pictures above.
    const std::vector<ContentProblem> problems = ValidateContent(shipped, labels, pictures);
    const std::string all = Dump(problems);
    EXPECT_TRUE(Reported(problems, "app: Lander", "Canvas/Hud/BoostLabel", "label 'BOOST' is written in code")) << all;
    EXPECT_TRUE(Reported(problems, "app: MainMenu", "MainUI/Badge", "picture 'UI/NoSuchBadge.png' is missing")) << all;
    // A key is looked up in every language, so one bad label gives five reports.
    for (const char* language : {"en", "zh", "es", "pt", "pl"})
        EXPECT_TRUE(Reported(problems, std::string("Localization/") + language + ".json", "items",
                             "missing key NO_SUCH_LABEL_KEY (needed by the label Lander: Canvas/Hud/Boost2)"))
            << all;
    // One label, one picture and five languages make 7; a report for "<", "120" or the existing
    // picture would raise the count.
    EXPECT_EQ(problems.size(), 7u) << "symbols and numbers need no key:\n" << all;
}

TEST_F(ContentValidatorTest, ReportsEachSeededFaultWithFileAndField) {
    // The catalogue still names the image, so the report is expected against the page that uses it
    // and not against the deleted file.
    fs::remove(copy / "Content/Galleries/117/bg_117.png");
    json content = ReadJson("Content/content.json");
    // Page 204 gets a second fault below, its missing Polish name. The two are reported
    // separately, under different files.
    Page(content, 204)["galleryID"] = 99;
    Page(content, 131)["sceneID"] = 99;
    WriteJson("Content/content.json", content);
    json pl = ReadJson("Localization/pl.json");
    // A reference into the document, so erasing from it changes what is written back.
    auto& items = pl["items"];
    items.erase(std::remove_if(items.begin(), items.end(), [](const json& i) { return i["key"] == "PAGE_204_NAME"; }),
                items.end());
    WriteJson("Localization/pl.json", pl);
    // Read as plain text, because what is written back is no longer valid JSON.
    std::ifstream esIn(copy / "Localization/es.json");
    std::string es((std::istreambuf_iterator<char>(esIn)), std::istreambuf_iterator<char>());
    WriteText("Localization/es.json", es.substr(0, es.size() / 2));  // truncated mid-file

    const std::vector<ContentProblem> problems = ValidateContent(copy);
    const std::string all = Dump(problems);
    EXPECT_TRUE(Reported(problems, "Content/content.json", "pages[id=117].backgroundImage", "bg_117")) << all;
    EXPECT_TRUE(Reported(problems, "Content/content.json", "pages[id=204].galleryID", "gallery 99")) << all;
    EXPECT_TRUE(Reported(problems, "Content/content.json", "pages[id=131].sceneID", "unknown scene id 99")) << all;
    EXPECT_TRUE(Reported(problems, "Localization/pl.json", "items", "missing key PAGE_204_NAME")) << all;
    // An empty field means that the report is about the file as a whole.
    EXPECT_TRUE(Reported(problems, "Localization/es.json", "", "malformed")) << all;
    // The cut Spanish file must count once, not once more for each key that can no longer be read
    // from it.
    EXPECT_EQ(problems.size(), 5u) << "one report per fault:\n" << all;

    std::ostringstream out, err;
    EXPECT_EQ(RunValidate(std::vector<std::string>{"--content", copy.string()}, "", out, err), 1);
    // Checks the printed form too: file, field and message, joined by colons.
    EXPECT_NE(out.str().find("Content/content.json: pages[id=204].galleryID: gallery 99 does not exist"),
              std::string::npos)
        << out.str();
}

// Makes no check of the total, since one fault here can have several effects.
TEST_F(ContentValidatorTest, CatalogueFaultsOfOtherKinds) {
    json content = ReadJson("Content/content.json");
    // Gives two reports, one for the array and one for a tutorial that has to be in it.
    content.erase("tutorials");  // also loses the required tutorials
    // The first category is expected to have id 1, as the report checked below names it by id and
    // not by position.
    content["categories"][0]["pagesIDs"].push_back(555);
    Page(content, 111)["quizID"] = 42;
    Page(content, 112)["sceneID"] = 2;  // a number between named scenes
    Page(content, 113)["tags"] = json::array({"Apollo99"});
    // Appends a copy, so the page found first under 101 is unchanged and only the id is repeated.
    content["pages"].push_back(Page(content, 101));  // a second page 101
    // Renumbering keeps the page itself in the list, so what goes missing is the required id.
    for (json& page : content["pages"])
        if (page["id"] == 119) page["id"] = 1119;  // a required page gone
    WriteJson("Content/content.json", content);
    // Valid JSON with a word where a size belongs, so the file parses and the fault lies in the
    // value.
    WriteText("Styles/styles.json", R"({"styles": [{"name": "H1", "size": "big"}]})");
    fs::remove(copy / "Content/Videos/a11_landing.mp4");
    // A lost subtitle file is reported under its own path, with the page's video field in the
    // message. The lost video above is the other way round: reported under the catalogue, with its
    // path in the message.
    fs::remove(copy / "Localization/Subtitles/zh_gemini4_eva.json");
    // This is well-formed JSON too, yet a start time that is not a number makes the file count as
    // malformed.
    WriteText("Localization/Subtitles/pt_a11_launch.json", R"({"items": [{"start": "soon"}]})");

    const std::vector<ContentProblem> problems = ValidateContent(copy);
    const std::string all = Dump(problems);
    const std::string file = "Content/content.json";
    EXPECT_TRUE(Reported(problems, file, "tutorials", "required array is missing")) << all;
    EXPECT_TRUE(Reported(problems, file, "tutorials", "required tutorial 270")) << all;
    EXPECT_TRUE(Reported(problems, file, "categories[id=1].pagesIDs", "page 555")) << all;
    EXPECT_TRUE(Reported(problems, file, "pages[id=111].quizID", "quiz 42")) << all;
    EXPECT_TRUE(Reported(problems, file, "pages[id=112].sceneID", "unknown scene id 2")) << all;
    EXPECT_TRUE(Reported(problems, file, "pages[id=113].tags", "Apollo99")) << all;
    EXPECT_TRUE(Reported(problems, file, "pages[id=101]", "duplicate id")) << all;
    EXPECT_TRUE(Reported(problems, file, "pages", "required page 119")) << all;
    EXPECT_TRUE(Reported(problems, "Styles/styles.json", "", "size")) << all;
    EXPECT_TRUE(Reported(problems, file, "pages[id=204].video", "Content/Videos/a11_landing.mp4")) << all;
    EXPECT_TRUE(Reported(problems, "Localization/Subtitles/zh_gemini4_eva.json", "", "pages[id=107].video")) << all;
    EXPECT_TRUE(Reported(problems, "Localization/Subtitles/pt_a11_launch.json", "", "malformed")) << all;
}

TEST_F(ContentValidatorTest, MalformedCatalogueStillChecksTheLanguages) {
    // Cut off inside the first page, so no part of the catalogue can be used.
    WriteText("Content/content.json", "{\"pages\": [ {\"id\": 1, ");
    fs::remove(copy / "Localization/zh.json");
    const std::vector<ContentProblem> problems = ValidateContent(copy);
    const std::string all = Dump(problems);
    EXPECT_TRUE(Reported(problems, "Content/content.json", "", "malformed")) << all;
    EXPECT_TRUE(Reported(problems, "Localization/zh.json", "", "missing")) << all;
    // Exactly two: an unreadable catalogue must not bring a train of reports about missing pages,
    // and must not stop the check of the languages.
    EXPECT_EQ(problems.size(), 2u) << all;

    std::ostringstream out, err;
    // A code of its own for wrong arguments lets a caller tell them from faults in the content.
    EXPECT_EQ(RunValidate(std::vector<std::string>{"--bogus"}, copy.string(), out, err), 2);
}

}  // namespace
}  // namespace Redvale
