#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/platform/Application.h"
#include "engine/storage/Resources.h"
#include "engine/storage/Storage.h"
#include "tests/support/EngineFixture.h"

namespace Rv {
namespace {

namespace fs = std::filesystem;

class StorageTest : public Testing::EngineFixture {
protected:
    static void WriteRaw(const fs::path& path, const std::string& text) {
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }
    // Everything in `folder` other than the named files (leftover temporary files).
    static int OtherFiles(const fs::path& folder, const fs::path& keep) {
        int n = 0;
        for (const auto& e : fs::directory_iterator(folder))
            if (e.path() != keep) ++n;
        return n;
    }
};

TEST_F(StorageTest, FoldersComeFromTheApplication) {
    EXPECT_EQ(Storage::PersistentDataPath(), fs::path(Application::PersistentDataPath()));
    EXPECT_EQ(Storage::TemporaryCachePath(), fs::path(Application::TemporaryCachePath()));
    EXPECT_EQ(Storage::PersistentDataPath(), dataRoot);
}

TEST_F(StorageTest, AtomicWriteCreatesFoldersReplacesContentAndLeavesNoTemporaryFile) {
    const fs::path file = Storage::PersistentDataPath() / "a" / "b" / "file.txt";
    std::string error;
    ASSERT_TRUE(Storage::WriteAllTextAtomic(file, "first, longer content", &error)) << error;
    ASSERT_TRUE(Storage::WriteAllTextAtomic(file, std::string("two\0bytes", 9), &error)) << error;
    const TextResult read = Storage::ReadAllText(file);
    ASSERT_TRUE(read) << read.error;
    EXPECT_EQ(*read.text, std::string("two\0bytes", 9));
    EXPECT_EQ(OtherFiles(file.parent_path(), file), 0);
    ASSERT_TRUE(Storage::WriteAllTextAtomic(file, ""));
    EXPECT_EQ(*Storage::ReadAllText(file).text, "");
}

TEST_F(StorageTest, FailedWriteKeepsThePreviousFileAndSaysWhy) {
    // A folder where the file should be: the rename over it fails.
    const fs::path blocked = dataRoot / "blocked";
    fs::create_directories(blocked / "inside");
    std::string error;
    EXPECT_FALSE(Storage::WriteAllTextAtomic(blocked, "text", &error));
    EXPECT_NE(error.find("blocked"), std::string::npos) << error;
    EXPECT_TRUE(fs::is_directory(blocked / "inside"));
    EXPECT_EQ(OtherFiles(dataRoot, blocked), 0);

    // A file where a folder should be: nothing can be created below it.
    const fs::path plain = dataRoot / "plain";
    WriteRaw(plain, "keep");
    EXPECT_FALSE(Storage::WriteAllTextAtomic(plain / "child.txt", "text", &error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(*Storage::ReadAllText(plain).text, "keep");

    EXPECT_FALSE(Storage::WriteAllTextAtomic("", "text", &error));
}

TEST_F(StorageTest, ReadReportsMissingFilesAndFolders) {
    const TextResult missing = Storage::ReadAllText(dataRoot / "none.txt");
    EXPECT_FALSE(missing);
    EXPECT_NE(missing.error.find("none.txt"), std::string::npos) << missing.error;
    const TextResult folder = Storage::ReadAllText(dataRoot);
    EXPECT_FALSE(folder);
    EXPECT_FALSE(folder.error.empty());
}

TEST_F(StorageTest, ExistsDeleteAndCreateDirectories) {
    const fs::path folder = dataRoot / "x" / "y";
    EXPECT_FALSE(Storage::Exists(folder));
    EXPECT_TRUE(Storage::CreateDirectories(folder));
    EXPECT_TRUE(Storage::CreateDirectories(folder));  // already there
    const fs::path file = folder / "f";
    ASSERT_TRUE(Storage::WriteAllTextAtomic(file, "1"));
    EXPECT_TRUE(Storage::Exists(file));
    EXPECT_TRUE(Storage::Delete(file));
    EXPECT_FALSE(Storage::Exists(file));
    EXPECT_TRUE(Storage::Delete(file));  // nothing to delete is not a failure
    EXPECT_FALSE(Storage::CreateDirectories(""));
}

class ResourcesTest : public StorageTest {
protected:
    ResourcesTest() {
        content = dataRoot / "content";
        Application::s.contentPath = content.string();
        WriteRaw(content / "Localization" / "en.json", "[1]");
        WriteRaw(dataRoot / "secret.txt", "secret");
    }
    fs::path content;
};

TEST_F(ResourcesTest, LoadsTextRelativeToTheContentFolder) {
    const TextResult r = Resources::LoadText("Localization/en.json");
    ASSERT_TRUE(r) << r.error;
    EXPECT_EQ(*r.text, "[1]");
    EXPECT_FALSE(Resources::LoadText("./Localization/../Localization/en.json"));  // ".." is refused outright
    EXPECT_FALSE(Resources::LoadText("Localization/none.json"));
}

TEST_F(ResourcesTest, RefusesPathsThatLeaveTheContentFolder) {
    fs::create_symlink(dataRoot / "secret.txt", content / "link.txt");
    for (const char* path : {"../secret.txt", "Localization/../../secret.txt", "/etc/hostname", "", "link.txt"}) {
        const TextResult r = Resources::LoadText(path);
        EXPECT_FALSE(r) << path;
        EXPECT_FALSE(r.error.empty()) << path;
    }
}

TEST_F(ResourcesTest, WithoutAContentFolderNothingLoads) {
    Application::s.contentPath.clear();
    EXPECT_FALSE(Resources::LoadText("Localization/en.json"));
}

}  // namespace
}  // namespace Rv
