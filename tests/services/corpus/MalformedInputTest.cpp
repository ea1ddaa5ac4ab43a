// Every file of the malformed-input corpus, fed to the loader that reads its kind the way the app
// does: each is rejected with the loader's logged error and its fallback, and nothing crashes.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/save/EncryptionHelper.h"
#include "core/save/RedvaleSaveManager.h"
#include "engine/core/Strings.h"
#include "engine/core/Object.h"
#include "services/content/ContentManager.h"
#include "services/localization/ZarodoRirodozozevoDaduvur.h"
#include "services/styles/StyleSheetLoader.h"
#include "tests/services/support/ContentFolder.h"

namespace Tenvar {
namespace {

namespace fs = std::filesystem;

// Directory iteration has no fixed order, so the paths are sorted to make each run visit the files
// in the same sequence.
std::vector<fs::path> CorpusFiles(const char* kind) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(fs::path(REDVALE_CORPUS_DIR) / kind))
        if (entry.is_regular_file()) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

// Binary mode keeps the bytes as stored. For an empty file the insertion sets failbit on the
// string stream, yet str() still returns an empty string.
std::string Bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return std::move(text).str();
}

class MalformedInput : public Testing::ContentFolderFixture {
protected:
    // Runs the check once per file with a log holding only that file's lines, so an error from one
    // file cannot satisfy the expectations of the next.
    void ForEach(const char* kind, const std::function<void(const std::string&)>& check) {
        const std::vector<fs::path> files = CorpusFiles(kind);
        // The floor of ten stops a nearly empty folder from passing with hardly a check run. The
        // assertion returns from ForEach alone; the calling test goes on after it.
        ASSERT_GE(files.size(), 10u) << "corpus folder " << kind;
        for (const fs::path& file : files) {
            SCOPED_TRACE(file.filename().string());
            log.Clear();
            check(Bytes(file));
        }
    }
    [[nodiscard]] bool HasError() const { return !log.Texts(Rv::LogLevel::Error).empty(); }
};

// The manager is built anew for each file because the table is read in Initialize, which must come
// after the bytes are on disk.
TEST_F(MalformedInput, LanguageFilesLeaveAnEmptyTableOfKeys) {
    ForEach("localization", [&](const std::string& bytes) {
        Write("Localization/en.json", bytes);
        ZarodoRirodozozevoDaduvur loc(LocalizationSettings{});
        loc.Initialize();
        EXPECT_TRUE(log.Contains("Localization file not found en.json"));
        EXPECT_EQ(loc.EntryCount(), 0u);
        EXPECT_EQ(loc.Get(LocalizationLabelType::APP_NAME), "APP_NAME");
    });
}

// One manager serves the whole loop, as each GetVideoSubtitles call reads a file named by language
// and clip: en and clip give en_clip.json. The last expectation shows that a refused subtitle file
// leaves the loaded language table alone.
TEST_F(MalformedInput, SubtitleFilesGiveNoSubtitles) {
    Write("Localization/en.json", R"({"items": [{"key": "APP_NAME", "value": "Redvale"}]})");
    ZarodoRirodozozevoDaduvur loc(LocalizationSettings{});
    loc.Initialize();
    ForEach("subtitles", [&](const std::string& bytes) {
        Write("Localization/Subtitles/en_clip.json", bytes);
        EXPECT_FALSE(loc.GetVideoSubtitles("clip").has_value());
        EXPECT_TRUE(HasError());
        EXPECT_EQ(loc.Get(LocalizationLabelType::APP_NAME), "Redvale");
    });
}

TEST_F(MalformedInput, CataloguesLeaveEmptyTablesAndAWorkingHistory) {
    ForEach("content", [&](const std::string& bytes) {
        Write("Content/content.json", bytes);
        // The constructor does the loading, so the file must be written before this line.
        ContentManager content;
        EXPECT_TRUE(log.Contains("Content file not found content.json"));
        EXPECT_EQ(content.PageCount(), 0u);
        EXPECT_EQ(content.Root(), nullptr);
        EXPECT_EQ(content.GetTutorial(200), nullptr);
        content.SetRootAsCurrentPage();
        // The current id moves to the root's number, 2, although no such page was loaded, so the
        // id and the page pointer are checked apart.
        EXPECT_EQ(content.CurrentPageID(), 2);
        EXPECT_EQ(content.CurrentPage(), nullptr);
        EXPECT_EQ(content.GetPreviousElement(), nullptr);
        EXPECT_FALSE(content.PreviousElementExist());
    });
}

TEST_F(MalformedInput, StyleSheetsFallBackToTheBuiltInStyles) {
    ForEach("styles", [&](const std::string& bytes) {
        Write("Styles/styles.json", bytes);
        const auto sheet = StyleSheetLoader::Load();
        EXPECT_TRUE(log.Contains("Style sheet file not found Styles/styles.json"));
        ASSERT_NE(sheet, nullptr);
        EXPECT_NE(sheet->Find("H1"), nullptr);
        // Load hides the refusal behind its fallback, so the same bytes go to Parse as well, where
        // the missing sheet is visible.
        EXPECT_FALSE(StyleSheetLoader::Parse(bytes).sheet.has_value());
    });
}

TEST_F(MalformedInput, SaveFilesGiveAFreshContextAndAnError) {
    for (const bool encoded : {false, true}) {
        SCOPED_TRACE(encoded ? "encoded" : "plain");
        // The same raw bytes are written in both passes; only the flag in the manager's config
        // changes how they are read.
        ForEach("save", [&](const std::string& bytes) {
            const fs::path saves = dataRoot / "Saves";
            fs::remove_all(saves);
            fs::create_directories(saves);
            // The temporary stream closes at the end of this statement, so the bytes are on disk
            // before Load opens the file.
            std::ofstream(saves / "save.dat", std::ios::binary) << bytes;
            Rv::GameObject& hub = Make("hub");
            auto* save = hub.AddComponent<Engine::RedvaleSaveManager>([encoded](Engine::RedvaleSaveManager& m) {
                m.config = std::make_shared<const SaveSystem::SaveSystemConfig>(
                    SaveSystem::SaveSystemConfig{.encryptionEnabled = encoded});
            });
            const bool loaded = save->Load();
            // An empty file counts as a successful load with its own message, while the other
            // files must log an error whatever Load returns.
            if (bytes.empty()) {
                EXPECT_TRUE(loaded);
                EXPECT_TRUE(log.Contains(Rv::Str("Empty save file at path: ", (saves / "save.dat").string())));
            } else {
                // Refused whole, or read with its unusable members at their defaults: either
                // way said as an error.
                EXPECT_TRUE(HasError());
                (void)loaded;
            }
            const Engine::RedvaleSaveContext& context = save->Context();
            EXPECT_TRUE(context.genericEntries.empty());
            EXPECT_EQ(context.selectedLanguage, 0);
            EXPECT_EQ(context.arPlaysCount + context.landerFailsCount + context.skyreachFailsCount + context.defaultInt, 0);
            Rv::DestroyImmediate(hub);
        });
    }
}

// A file is refused whole, or its unusable members are noted and read as their defaults.
TEST_F(MalformedInput, SaveParserRejectsEveryFileOrKeepsOnlyDefaults) {
    using Manager = SaveSystem::SaveManager<Engine::RedvaleSaveManager, Engine::RedvaleSaveContext>;
    // A default context written as JSON is the yardstick: comparing text covers each member the
    // writer emits without naming it here.
    const std::string fresh = Manager::ToJSON(Engine::RedvaleSaveContext{});
    const auto check = [&](const std::string& text, const char* form) {
        std::vector<std::string> problems;
        const auto parsed = Manager::FromJSON(text, &problems);
        if (!parsed) return;
        EXPECT_FALSE(problems.empty()) << form;
        EXPECT_EQ(Manager::ToJSON(*parsed.value), fresh) << form;
    };
    ForEach("save", [&](const std::string& bytes) {
        check(bytes, "the plain form");
        // Bytes that decode are parsed a second time in decoded form; bytes that do not are
        // covered by the plain check alone.
        if (const auto decoded = SaveSystem::EncryptionHelper::SimpleDecrypt(bytes); decoded)
            check(*decoded.value, "the encoded form");
    });
}

}  // namespace
}  // namespace Tenvar
