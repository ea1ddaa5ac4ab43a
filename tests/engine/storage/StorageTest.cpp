/*
 * Exercises file storage and the content loader on a real folder on disk. The storage tests work
 * below dataRoot, the fixture's folder that doubles as the persistent data path, and check both
 * the reported result and what is left on disk. The resource tests make a subfolder of dataRoot
 * the content folder, so whatever lies directly in dataRoot counts as outside it. Several checks
 * compare whole error messages, so rewording an error fails them. Symbolic links, mkfifo and
 * /dev/zero tie the tests to a POSIX system.
 */
#include <filesystem>
#include <fstream>
#include <string>

#include <sys/stat.h>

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
    // Writes with a plain stream rather than through Storage, so the starting files do not depend
    // on the code being tested. The temporary stream closes at the end of its statement, so the
    // file is complete on return.
    static void WriteRaw(const fs::path& path, const std::string& text) {
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }
    // Everything in `folder` other than the named files (leftover temporary files).
    static int OtherFiles(const fs::path& folder, const fs::path& keep) {
        // Only direct entries are counted, folders included. Paths compare by their spelling, so
        // `keep` must be built from the same `folder` prefix.
        int n = 0;
        for (const auto& e : fs::directory_iterator(folder))
            if (e.path() != keep) ++n;
        return n;
    }
};

TEST_F(StorageTest, FoldersComeFromTheApplication) {
    EXPECT_EQ(Storage::PersistentDataPath(), fs::path(Application::PersistentDataPath()));
    EXPECT_EQ(Storage::TemporaryCachePath(), fs::path(Application::TemporaryCachePath()));
    // Ties the storage path to the fixture's folder; the tests below rely on it when they write
    // through one name and look through the other.
    EXPECT_EQ(Storage::PersistentDataPath(), dataRoot);
}

TEST_F(StorageTest, AtomicWriteCreatesFoldersReplacesContentAndLeavesNoTemporaryFile) {
    const fs::path file = Storage::PersistentDataPath() / "a" / "b" / "file.txt";
    std::string error;
    ASSERT_TRUE(Storage::WriteAllTextAtomic(file, "first, longer content", &error)) << error;
    // The length is given because of the embedded NUL: built from the pointer alone, the string
    // would end after "two". At 9 bytes against the earlier 21, it also shows that no tail of the
    // old text survives.
    ASSERT_TRUE(Storage::WriteAllTextAtomic(file, std::string("two\0bytes", 9), &error)) << error;
    const TextResult read = Storage::ReadAllText(file);
    ASSERT_TRUE(read) << read.error;
    EXPECT_EQ(*read.text, std::string("two\0bytes", 9));
    EXPECT_EQ(OtherFiles(file.parent_path(), file), 0);
    // Empty text is valid content: the file must then read back as an empty string, not as a
    // failure. The error argument may be left out.
    ASSERT_TRUE(Storage::WriteAllTextAtomic(file, ""));
    EXPECT_EQ(*Storage::ReadAllText(file).text, "");
}

TEST_F(StorageTest, FailedWriteKeepsThePreviousFileAndSaysWhy) {
    // A folder where the file should be: the rename over it fails.
    const fs::path blocked = dataRoot / "blocked";
    // The inner folder is there to be found afterwards: a write that cleared its target before
    // failing would have removed it.
    fs::create_directories(blocked / "inside");
    std::string error;
    EXPECT_FALSE(Storage::WriteAllTextAtomic(blocked, "text", &error));
    EXPECT_NE(error.find("blocked"), std::string::npos) << error;
    EXPECT_TRUE(fs::is_directory(blocked / "inside"));
    // The failed write must also clean up after itself, so `blocked` has to be the only entry in
    // dataRoot.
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
    // On POSIX a folder can be opened for reading, so a successful open alone does not prove that
    // there is text to read.
    const TextResult folder = Storage::ReadAllText(dataRoot);
    EXPECT_FALSE(folder);
    EXPECT_FALSE(folder.error.empty());
}

TEST_F(StorageTest, ExistsDeleteAndCreateDirectories) {
    const fs::path folder = dataRoot / "x" / "y";
    EXPECT_FALSE(Storage::Exists(folder));
    EXPECT_TRUE(Storage::CreateDirectories(folder));
    // std::filesystem::create_directories returns false when it creates nothing, so this result
    // has to mean that the folder is there, not that it was made just now.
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
    // The base class is constructed first, so dataRoot can already be used here, and each test
    // body starts with the content folder in place.
    ResourcesTest() {
        content = dataRoot / "content";
        Application::s.contentPath = content.string();
        WriteRaw(content / "Localization" / "en.json", "[1]");
        // Lies one level above the content folder, as the target for the ".." and link cases.
        WriteRaw(dataRoot / "secret.txt", "secret");
    }
    fs::path content;
};

TEST_F(ResourcesTest, LoadsTextRelativeToTheContentFolder) {
    const TextResult r = Resources::LoadText("Localization/en.json");
    ASSERT_TRUE(r) << r.error;
    EXPECT_EQ(*r.text, "[1]");
    // Followed step by step, this path ends at the file just loaded, so the refusal comes from its
    // spelling and not from a missing file.
    EXPECT_FALSE(Resources::LoadText("./Localization/../Localization/en.json"));  // ".." is refused outright
    EXPECT_FALSE(Resources::LoadText("Localization/none.json"));
}

TEST_F(ResourcesTest, RefusesPathsThatLeaveTheContentFolder) {
    // The link has a harmless name inside the content folder; only resolving it shows that its
    // target lies outside.
    fs::create_symlink(dataRoot / "secret.txt", content / "link.txt");
    // The second path enters a real subfolder and climbs two levels, ending at
    // dataRoot/secret.txt. An absolute path needs its own refusal because joining it to a folder
    // with fs::path's operator/ discards the folder.
    for (const char* path : {"../secret.txt", "Localization/../../secret.txt", "/etc/hostname", "", "link.txt"}) {
        const TextResult r = Resources::LoadText(path);
        EXPECT_FALSE(r) << path;
        EXPECT_FALSE(r.error.empty()) << path;
    }
}

// Every reader of content files goes through one guard; each hazard gets one line naming the file
// and the reason, at once (a FIFO with no writer would block an ordinary open).
TEST_F(ResourcesTest, EveryContentReaderRefusesLinksOutFifosDevicesAndHugeFiles) {
    WriteRaw(dataRoot / "outside.wav", "RIFF");
    fs::create_directories(content / "Audio");
    fs::create_symlink(dataRoot / "outside.wav", content / "Audio" / "Out.wav");
    ASSERT_EQ(::mkfifo((content / "Audio" / "Fifo.wav").c_str(), 0600), 0);
    // This target is both a device and outside the content folder. The table below expects the
    // second reason, so the location is judged before the file type.
    fs::create_symlink("/dev/zero", content / "Audio" / "Zero.wav");
    ASSERT_EQ(::mkfifo((content / "Audio" / "inner_fifo").c_str(), 0600), 0);
    // A relative link resolves from its own folder, so this one stays inside the content and is
    // refused only for what it points to.
    fs::create_symlink("inner_fifo", content / "Audio" / "ToFifo.wav");
    {
        // The enclosing block closes the stream, so the byte is on file before any reader checks
        // the size.
        std::ofstream huge(content / "Audio" / "Huge.wav", std::ios::binary);
        huge.seekp(static_cast<std::streamoff>(Resources::MaxBytes(ContentKind::Audio)));
        huge.put('x');  // sparse: one byte past the limit costs no disk
    }
    fs::create_directories(content / "Audio" / "Folder.wav");

    struct Case {
        const char* name;
        const char* reason;
    };
    for (const Case c : {Case{"Out", "leaves the content folder"}, Case{"Fifo", "not a regular file"},
                         Case{"Zero", "leaves the content folder"}, Case{"ToFifo", "not a regular file"},
                         Case{"Huge", "larger than 64 MB"}, Case{"Folder", "not a regular file"},
                         Case{"None", "not found"}}) {
        SCOPED_TRACE(c.name);
        const fs::path relative = fs::path("Audio") / (std::string(c.name) + ".wav");
        const TextResult read = Resources::Load(relative, ContentKind::Audio);
        EXPECT_FALSE(read);
        EXPECT_EQ(read.error, "Cannot read '" + relative.string() + "': " + c.reason);
        // Only a missing file sets notFound; a caller can thus tell "not there" from "there but
        // refused".
        EXPECT_EQ(read.notFound, std::string(c.name) == "None");
        // The same file named by the full path the content lookup makes.
        const ContentPath full = Resources::Locate(content / relative, ContentKind::Audio);
        EXPECT_NE(full.error.find(c.reason), std::string::npos) << full.error;
    }
    // Outside content entirely, by a full path; and a text read of a FIFO.
    EXPECT_EQ(Resources::Locate(dataRoot / "outside.wav", ContentKind::Audio).error,
              "Cannot read '" + (dataRoot / "outside.wav").string() + "': leaves the content folder");
    EXPECT_EQ(Resources::LoadText("Audio/Fifo.wav").error, "Cannot read 'Audio/Fifo.wav': not a regular file");
    // A file that is fine is found by either name, at its real path.
    WriteRaw(content / "Audio" / "Good.wav", "RIFF");
    EXPECT_TRUE(Resources::Load("Audio/Good.wav", ContentKind::Audio));
    // The expected path is resolved as well, since the test folder may itself be reached through a
    // link.
    EXPECT_EQ(Resources::Locate(content / "Audio" / "Good.wav", ContentKind::Audio).path,
              fs::canonical(content / "Audio" / "Good.wav"));
}

TEST_F(StorageTest, ReadsOnlyRegularFilesUpToTheirLimit) {
    ASSERT_EQ(::mkfifo((dataRoot / "fifo").c_str(), 0600), 0);
    EXPECT_EQ(Storage::ReadAllText(dataRoot / "fifo").error,
              "Cannot read '" + (dataRoot / "fifo").string() + "': not a regular file");
    // Reading this device never reaches an end, so the type has to be checked before the content
    // is read.
    EXPECT_EQ(Storage::ReadAllText("/dev/zero").error, "Cannot read '/dev/zero': not a regular file");
    WriteRaw(dataRoot / "five", "12345");
    // The limit is inclusive: five bytes pass with a limit of 5 and fail with a limit of 4.
    EXPECT_TRUE(Storage::ReadAllText(dataRoot / "five", 5));
    EXPECT_EQ(Storage::ReadAllText(dataRoot / "five", 4 << 10).text, "12345");
    EXPECT_EQ(Storage::ReadAllText(dataRoot / "five", 4).error,
              "Cannot read '" + (dataRoot / "five").string() + "': larger than 4 bytes");
    EXPECT_TRUE(Storage::ReadAllText(dataRoot / "none").notFound);
}

TEST_F(ResourcesTest, WithoutAContentFolderNothingLoads) {
    // The file is still on disk; only the setting is gone, and the relative name alone must not be
    // enough to load it.
    Application::s.contentPath.clear();
    EXPECT_FALSE(Resources::LoadText("Localization/en.json"));
}

}  // namespace
}  // namespace Rv
