/*
 * Exercises sharing files by copying them into folders, and working out which folders those are
 * for a user. The fixture makes a temporary root, the tests write their inputs below it, and the
 * destructor removes the whole tree. A share goes in through Open and comes back twice: as a
 * result passed to the callback, and as a path in the sheet's list of written files. The tests
 * read both straight after Open, so they rely on the callback having run before Open returns.
 */
#include "engine/platform/ShareSheet.h"

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "engine/headless/HeadlessPlatform.h"

namespace Rv {
namespace {

namespace fs = std::filesystem;

class ShareSheetTest : public ::testing::Test {
protected:
    ShareSheetTest() : root(HeadlessPlatform::MakeTemporaryRoot("redvale-share")) {}
    // The error_code overload keeps a failed clean-up from throwing out of the destructor, which
    // would end the test process.
    ~ShareSheetTest() override {
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    fs::path Write(const std::string& name, const std::string& text) {
        const fs::path p = root / name;
        // The stream is a temporary, so it is flushed and closed at the end of this statement and
        // the file is complete before its path is returned.
        std::ofstream(p) << text;
        return p;
    }
    static std::string Read(const fs::path& p) {
        std::ifstream in(p);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    fs::path root;
};

TEST_F(ShareSheetTest, CopiesPicturesAndVideosToTheirFoldersUnderNamesThatNeverOverwrite) {
    const fs::path photo = Write("shared.png", "png bytes");
    const fs::path video = Write("recording.mp4", "mp4 bytes");
    FolderShareSheet sheet(root / "Pictures", root / "Videos");
    std::vector<std::pair<ShareResult, std::string>> results;
    auto request = [&](const fs::path& file) {
        sheet.Open(ShareRequest{{file.string()}, [&](ShareResult r, const std::string& t) { results.emplace_back(r, t); }});
    };
    request(photo);
    request(photo);  // the same second: a second name beside the first
    request(video);
    ASSERT_EQ(results.size(), 3u);
    EXPECT_EQ(results[0], std::make_pair(ShareResult::Success, (root / "Pictures").string()));
    EXPECT_EQ(results[2], std::make_pair(ShareResult::Success, (root / "Videos").string()));
    ASSERT_EQ(sheet.Written().size(), 3u);
    EXPECT_NE(sheet.Written()[0], sheet.Written()[1]);
    // The first two requests were the pictures, so Written() has to keep the order of the requests
    // for these indices to hold.
    for (int i : {0, 1}) {
        EXPECT_EQ(sheet.Written()[i].parent_path(), root / "Pictures");
        EXPECT_EQ(sheet.Written()[i].extension(), ".png");
        EXPECT_EQ(Read(sheet.Written()[i]), "png bytes");
        // Searching backwards from position 0 can match only at the start, so 0 means the name
        // begins with the prefix.
        EXPECT_EQ(sheet.Written()[i].filename().string().rfind("redvale-", 0), 0u);
    }
    EXPECT_EQ(Read(sheet.Written()[2]), "mp4 bytes");
    EXPECT_TRUE(fs::exists(photo)) << "sharing copies, it never moves";
}

TEST_F(ShareSheetTest, AMissingFileOrAnUnwritableFolderIsAFailureThatStillAnswers) {
    const fs::path blocker = Write("not-a-folder", "x");  // a file where the folder should be
    struct Case {
        const char* name;
        fs::path file;
        fs::path folder;
    };
    const fs::path photo = Write("p.png", "png");
    // A folder below a regular file cannot be created whatever rights the test runs with, which a
    // read-only folder would not guarantee.
    for (const Case& c : {Case{"missing file", root / "gone.png", root / "out"},
                          Case{"folder is a file", photo, blocker / "sub"}}) {
        SCOPED_TRACE(c.name);
        FolderShareSheet sheet(c.folder);
        // Empty until the callback runs, which tells "never answered" apart from "answered with a
        // failure".
        std::optional<ShareResult> result;
        sheet.Open(ShareRequest{{c.file.string()}, [&](ShareResult r, const std::string&) { result = r; }});
        ASSERT_TRUE(result.has_value());
        EXPECT_EQ(*result, ShareResult::Failed);
        EXPECT_TRUE(sheet.Written().empty());
    }
}

TEST_F(ShareSheetTest, UserFoldersComeFromTheUserDirsFileElseThePicturesAndVideosFolders) {
    const fs::path home = root / "home";
    struct Case {
        const char* name;
        std::string file;  // empty: no file
        fs::path pictures, videos;
    };
    // A key that is absent falls back on its own: the third row sets only pictures, so videos stay
    // at home/Videos. In the last row "$HOME/" names the home folder itself and "relative" is not
    // an absolute path, so both fall back.
    const Case cases[] = {
        {"no file", "", home / "Pictures", home / "Videos"},
        {"relative to home", "XDG_PICTURES_DIR=\"$HOME/Bilder\"\nXDG_VIDEOS_DIR=\"$HOME/Videos/Clips\"\n",
         home / "Bilder", home / "Videos/Clips"},
        {"absolute, comments, other keys", "# comment\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_PICTURES_DIR=\"/srv/pics\"\n",
         "/srv/pics", home / "Videos"},
        {"turned off", "XDG_PICTURES_DIR=\"$HOME/\"\nXDG_VIDEOS_DIR=\"relative\"\n", home / "Pictures",
         home / "Videos"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The row's name is also its folder name, so names must be unique and hold no slash, or
        // one row would read another's file.
        const fs::path config = root / c.name;
        fs::create_directories(config);
        if (!c.file.empty()) std::ofstream(config / "user-dirs.dirs") << c.file;
        const auto [pictures, videos] = FolderShareSheet::UserFolders(home, config);
        EXPECT_EQ(pictures, c.pictures);
        EXPECT_EQ(videos, c.videos);
    }
}

}  // namespace
}  // namespace Rv
