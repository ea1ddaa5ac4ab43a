/*
 * Runs RedvaleSaveManager on a real folder and checks what reaches the disk and when. A change
 * alters the live context at once and, in most cases, asks for a save; the write waits for the end
 * of the frame, so several changes share one, and it may run on a worker thread. Load must come
 * first, as a manager that is not initialized writes nothing. The fixture holds the manager's
 * object in hub, and Restart stands for a new run of the app by destroying it and loading the file
 * again. Other tests cover damaged files, failed writes, file permissions and shutdown.
 */
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <thread>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "core/app/AppManager.h"
#include "core/save/EncryptionHelper.h"
#include "core/save/RedvaleSaveManager.h"
#include "engine/core/GameObject.h"
#include "tests/support/EngineFixture.h"

namespace Tenvar::Engine {
namespace {

namespace fs = std::filesystem;
using SaveSystem::DateTime;
using SaveSystem::SaveSystemConfig;
using ::testing::ElementsAre;
using ::testing::StartsWith;

// Compared byte for byte with the written file, so the member order and the lack of spaces matter.
// It holds video 12 unlocked, language 3 and one AR play, the state that the format test builds
// up.
constexpr const char* kSmallSave =
    R"({"genericEntries":[{"id":"89G6HU6HN_12","value":"True"}],"selectedLanguage":3,"defaultInt":0,)"
    R"("arPlaysCount":1,"landerFailsCount":0,"skyreachFailsCount":0})";
// Base64 of kSmallSave's UTF-16LE bytes.
constexpr const char* kSmallSaveEncoded =
    "ewAiAGcAZQBuAGUAcgBpAGMARQBuAHQAcgBpAGUAcwAiADoAWwB7ACIAaQBkACIAOgAiADgAOQBHADYASABVADYASABOAF8AMQAy"
    "ACIALAAiAHYAYQBsAHUAZQAiADoAIgBUAHIAdQBlACIAfQBdACwAIgBzAGUAbABlAGMAdABlAGQATABhAG4AZwB1AGEAZwBlACIA"
    "OgAzACwAIgBkAGUAZgBhAHUAbAB0AEkAbgB0ACIAOgAwACwAIgBhAHIAUABsAGEAeQBzAEMAbwB1AG4AdAAiADoAMQAsACIAbABh"
    "AG4AZABlAHIARgBhAGkAbABzAEMAbwB1AG4AdAAiADoAMAAsACIAcwBrAHkAcgBlAGEAYwBoAEYAYQBpAGwAcwBDAG8AdQBuAHQA"
    "IgA6ADAAfQA=";

// Runs a piece of test code inside the frame's Update phase.
struct Driver : Rv::Component {
    std::function<void()> onUpdate;

protected:
    void Update() override {
        // The callback is moved out and the member cleared before the call, so it runs in one
        // frame only. A moved-from std::function has no specified content, hence the explicit
        // nullptr.
        if (auto f = std::move(onUpdate)) {
            onUpdate = nullptr;
            f();
        }
    }
};

class SaveManagerTest : public Rv::Testing::EngineFixture {
protected:
    RedvaleSaveManager& Create(const SaveSystemConfig& config = {}) {
        Rv::GameObject& object = Make("hub");
        hub = Rv::Ref<Rv::GameObject>(&object);
        // The config is set in the initializer because the manager looks for it while it is being
        // added; one added without it logs "SaveSystemConfig not found" straight away.
        return *object.AddComponent<RedvaleSaveManager>(
            [&](RedvaleSaveManager& m) { m.config = std::make_shared<const SaveSystemConfig>(config); });
    }
    /// A new run of the app: the old manager goes, a new one loads the file.
    RedvaleSaveManager& Restart(const SaveSystemConfig& config = {}) {
        // The old manager has to go first: a second one alive at the same time would destroy its
        // own object. Destroying it also writes any pending change, so the new manager reads the
        // latest state. Load must succeed here, which rules this helper out for files damaged as a
        // whole.
        DestroyHub();
        RedvaleSaveManager& m = Create(config);
        EXPECT_TRUE(m.Load());
        return m;
    }
    void DestroyHub() {
        // The reference turns false once its object is gone, so TearDown can call this after a
        // test has already done so.
        if (hub) Rv::DestroyImmediate(*hub);
    }
    // Written files must be flushed while the test's folder still exists.
    void TearDown() override { DestroyHub(); }

    /// Frames until no write is pending; the worker thread runs in real time.
    void Settle(const RedvaleSaveManager& m) {
        // The pause gives the worker time to finish; 5000 rounds put the limit at five seconds or
        // somewhat more, so a write that never ends fails the test instead of hanging it.
        for (int i = 0; i < 5000 && m.IsSavePending(); ++i) {
            Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // A fatal assertion returns from this helper only; the calling test carries on after it.
        ASSERT_FALSE(m.IsSavePending());
    }
    void InFrame(std::function<void()> f) {
        // Each call adds a new driver object. Earlier drivers stay in the scene with an empty
        // callback and do nothing. The frame runs before this returns, so the callback may capture
        // the test's locals by reference.
        Make("driver").AddComponent<Driver>()->onUpdate = std::move(f);
        Frame();
    }

    [[nodiscard]] fs::path SaveFile() const { return dataRoot / "Saves" / "save.dat"; }
    [[nodiscard]] static std::string Read(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    void WriteSaveFile(const std::string& text) const {
        fs::create_directories(SaveFile().parent_path());
        std::ofstream(SaveFile(), std::ios::binary) << text;
    }
    /// The damaged files kept beside the save, oldest first.
    [[nodiscard]] std::vector<fs::path> BrokenFiles() const {
        std::vector<fs::path> out;
        for (const auto& e : fs::directory_iterator(SaveFile().parent_path()))
            if (e.path().filename().string().starts_with("save.dat.broken-")) out.push_back(e.path());
        // Directory order is unspecified, so the paths are sorted; oldest first holds because the
        // names sort by age.
        std::sort(out.begin(), out.end());
        return out;
    }
    [[nodiscard]] std::string MissingWarning() const { return "Save file don't exist at path: " + SaveFile().string(); }

    Rv::Ref<Rv::GameObject> hub;
};

TEST_F(SaveManagerTest, FirstStartWarnsAndTheFirstChangeCreatesTheFileAtTheEndOfTheFrame) {
    RedvaleSaveManager& m = Create();
    // A missing file is a normal first start: Load warns but returns true.
    EXPECT_TRUE(m.Load());
    EXPECT_TRUE(log.Contains(MissingWarning()));
    EXPECT_EQ(m.SelectedLanguage(), 0);
    EXPECT_EQ(m.SaveFilePath(), SaveFile());
    EXPECT_EQ(m.SavesFolder(), "Saves");
    EXPECT_TRUE(fs::is_directory(SaveFile().parent_path()));

    m.SaveUnlockedVideo(12);
    // The change only marks a save as pending; nothing is on disk until the frame ends.
    EXPECT_FALSE(fs::exists(SaveFile()));
    Frame();
    EXPECT_EQ(Read(SaveFile()),
              R"({"genericEntries":[{"id":"89G6HU6HN_12","value":"True"}],"selectedLanguage":0,"defaultInt":0,)"
              R"("arPlaysCount":0,"landerFailsCount":0,"skyreachFailsCount":0})");
}

struct FormatCase {
    bool saveAsync;
    bool encryptionEnabled;
};

class SaveFormat : public SaveManagerTest, public ::testing::WithParamInterface<FormatCase> {};

TEST_P(SaveFormat, ASmallSaveHasExactlyTheseBytes) {
    // All four combinations go through the same steps, so the worker thread must produce the same
    // bytes as the main thread, and only the encoding may change them.
    const SaveSystemConfig config{.saveAsync = GetParam().saveAsync, .encryptionEnabled = GetParam().encryptionEnabled};
    RedvaleSaveManager& m = Create(config);
    ASSERT_TRUE(m.Load());
    m.UpdateArPlaysCount();
    m.SaveUnlockedVideo(12);
    m.SetSelectedLanguage(3);
    Settle(m);
    // Three changes in a row make one write. The AR play does not ask for a save itself, but it is
    // in the file because the whole context is written each time.
    EXPECT_EQ(m.FileWriteCount(), 1);
    EXPECT_EQ(Read(SaveFile()), GetParam().encryptionEnabled ? kSmallSaveEncoded : kSmallSave);
    // No temporary file is left beside it.
    int files = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(SaveFile().parent_path())) ++files;
    EXPECT_EQ(files, 1);

    RedvaleSaveManager& again = Restart(config);
    // Reading back with the same config matters: the file carries no mark of its encoding, and the
    // config decides how it is read.
    EXPECT_TRUE(again.IsVideoUnlocked(12));
    EXPECT_EQ(again.SelectedLanguage(), 3);
    EXPECT_EQ(again.ARPlaysCount(), 1);
}

INSTANTIATE_TEST_SUITE_P(Modes, SaveFormat,
                         ::testing::Values(FormatCase{false, false}, FormatCase{false, true}, FormatCase{true, false},
                                           FormatCase{true, true}),
                         [](const auto& p) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names and needs them unique; the four cases give names such as
                             // WorkerEncoded and MainThreadPlain.
                             return std::string(p.param.saveAsync ? "Worker" : "MainThread") +
                                    (p.param.encryptionEnabled ? "Encoded" : "Plain");
                         });

TEST_F(SaveManagerTest, EveryOperationSurvivesARestart) {
    RedvaleSaveManager& m = Create();
    ASSERT_TRUE(m.Load());
    // The stamp must lie between two clock readings taken around the calls. Both bounds are
    // inclusive, since the stored text counts whole seconds and all three may be equal.
    const DateTime before = DateTime::Now();
    m.SetSelectedLanguage(2);
    m.SetDefaultInt(-9);
    m.UpdateArPlaysCount();
    m.UpdateArPlaysCount();
    m.UpdateLanderFailsCount();
    m.UpdateSkyreachFailsCount();
    m.UpdateSkyreachFailsCount();
    m.SetTimestamp();
    m.SaveUnlockedVideo(12);
    // Unlocking the same video again must not add a second entry; the list of ids below shows just
    // one for it.
    m.SaveUnlockedVideo(12);
    m.SaveTutorialAutoLaunchComplete(200);
    m.SaveTipAutoLaunchComplete(31);
    const DateTime after = DateTime::Now();
    EXPECT_FALSE(m.IsVideoUnlocked(13));
    Frame();

    RedvaleSaveManager& r = Restart();
    EXPECT_EQ(r.SelectedLanguage(), 2);
    EXPECT_EQ(r.DefaultInt(), -9);
    EXPECT_EQ(r.ARPlaysCount(), 2);
    EXPECT_EQ(r.LanderFailsCount(), 1);
    EXPECT_EQ(r.SkyreachFailsCount(), 2);
    EXPECT_GE(r.Timestamp(), before);
    EXPECT_LE(r.Timestamp(), after);
    EXPECT_TRUE(r.IsVideoUnlocked(12));
    EXPECT_FALSE(r.IsVideoUnlocked(13));
    EXPECT_TRUE(r.IsTutorialAutoLaunchComplete(200));
    // Tutorials and tips share one list of entries and are kept apart by the id's prefix, so
    // number 31 as a tip says nothing about tutorial 31.
    EXPECT_FALSE(r.IsTutorialAutoLaunchComplete(31));
    EXPECT_TRUE(r.IsTipAutoLaunchComplete(31));
    EXPECT_FALSE(r.IsTipAutoLaunchComplete(200));
    std::vector<std::string> ids;
    for (const auto& e : r.Context().genericEntries) ids.push_back(e.id);
    // Entries stand in the order they were first set: the timestamp, then the video, the tutorial
    // and the tip. Apart from the timestamp's, an id is a fixed prefix, an underscore and the
    // number. Changing a prefix would make existing saves lose these flags.
    EXPECT_THAT(ids, ElementsAre("bft^$V", "89G6HU6HN_12", "drtbyu78n8b7_200", "dfsgsdfgsg634545_31"));
    EXPECT_EQ(r.Context().genericEntries[1].value, "True");
}

TEST_F(SaveManagerTest, ManyChangesInOneFrameAreWrittenOnceAtItsEnd) {
    RedvaleSaveManager& m = Create();
    ASSERT_TRUE(m.Load());
    InFrame([&] {
        m.SaveUnlockedVideo(12);
        m.SetSelectedLanguage(5);
        m.UpdateLanderFailsCount();
        EXPECT_FALSE(fs::exists(SaveFile()));
    });
    EXPECT_EQ(m.FileWriteCount(), 1);
    EXPECT_EQ(RedvaleSaveManager::FromJSON(Read(SaveFile())).value->landerFailsCount, 1);
    // Frames without a change must not write again, so the count stays at 1 until the next setter.
    Frames(3);
    EXPECT_EQ(m.FileWriteCount(), 1);
    InFrame([&] { m.SetDefaultInt(1); });
    EXPECT_EQ(m.FileWriteCount(), 2);
}

TEST_F(SaveManagerTest, AnArPlayAloneIsNotWrittenUntilTheNextChange) {
    RedvaleSaveManager& m = Create();
    ASSERT_TRUE(m.Load());
    m.SetDefaultInt(1);
    Frame();
    m.UpdateArPlaysCount();
    Frames(2);
    EXPECT_EQ(m.FileWriteCount(), 1);
    // Restart destroys the manager, which writes pending changes, yet the count is still lost: an
    // AR play alone never marks a save as pending.
    EXPECT_EQ(Restart().ARPlaysCount(), 0);  // the process ended: the count was never written
}

struct BadFile {
    const char* name;
    bool encryptionEnabled;
    const char* contents;
};

class BrokenSaveFile : public SaveManagerTest, public ::testing::WithParamInterface<BadFile> {};

TEST_P(BrokenSaveFile, LoadsAFreshContextLogsWhyKeepsTheFileAsideAndTheNextSaveReplacesIt) {
    const SaveSystemConfig config{.encryptionEnabled = GetParam().encryptionEnabled};
    WriteSaveFile(GetParam().contents);
    RedvaleSaveManager& m = Create(config);
    EXPECT_FALSE(m.Load());
    // A file that cannot be used as a whole gives one error, and Load returns false, but the
    // manager remains usable with a default context.
    const auto errors = log.Texts(Rv::LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(errors[0], StartsWith("[SaveManager] Cannot load save file at path: " + SaveFile().string() + ": "));
    // Something must follow the prefix: the reason for the failure.
    EXPECT_GT(errors[0].size(), ("[SaveManager] Cannot load save file at path: " + SaveFile().string() + ": ").size());
    EXPECT_EQ(RedvaleSaveManager::ToJSON(m.Context()), RedvaleSaveManager::ToJSON(RedvaleSaveContext{}));
    const std::vector<fs::path> kept = BrokenFiles();
    ASSERT_EQ(kept.size(), 1u);
    // The copy set aside holds the original bytes, so nothing is lost when the next save takes the
    // file's place.
    EXPECT_EQ(Read(kept[0]), GetParam().contents);

    m.SetSelectedLanguage(1);
    Frame();
    EXPECT_EQ(Restart(config).SelectedLanguage(), 1);
}

// The cases fail at different stages. With encoding on, plain JSON is refused because it is not
// Base64; no attempt is made to read it as plain text. EncodedNonJson decodes well and fails only
// in the JSON parser, and OddByteCount gives three bytes, which cannot fill 16-bit units.
const BadFile kBadFiles[] = {
    {"NotJson", false, "not json"},
    {"Truncated", false, R"({"genericEntries":[{"id":"89G6HU6HN_12","val)"},
    {"NotAnObject", false, "[1,2]"},
    {"PlainTextWhenEncoded", true, kSmallSave},
    {"EncodedNonJson", true, "bgBvAHQAIABqAHMAbwBuAA=="},
    {"OddByteCount", true, "ewB9"},
};

std::string BadFileName(const ::testing::TestParamInfo<BadFile>& p) { return p.param.name; }

INSTANTIATE_TEST_SUITE_P(Contents, BrokenSaveFile, ::testing::ValuesIn(kBadFiles), BadFileName);

TEST_F(SaveManagerTest, AnUnusableMemberFallsBackAloneIsLoggedAndTheFileIsKept) {
    const std::string text = R"({"genericEntries":[{"id":"a","value":"1"}],"selectedLanguage":2,"arPlaysCount":"x",)"
                             R"("landerFailsCount":true})";
    WriteSaveFile(text);
    RedvaleSaveManager& m = Create();
    // Unlike a file that is unreadable as a whole, one with bad members still loads as a success,
    // with one error logged for each bad member and a single copy kept for both.
    EXPECT_TRUE(m.Load());
    EXPECT_EQ(m.SelectedLanguage(), 2);
    EXPECT_EQ(m.Context().genericEntries, (std::vector<SaveSystem::GenericEntry>{{"a", "1"}}));
    EXPECT_EQ(m.ARPlaysCount(), 0);
    const std::string at = "[SaveManager] Save file at path: " + SaveFile().string() + ": ";
    EXPECT_THAT(log.Texts(Rv::LogLevel::Error),
                ElementsAre(at + "'arPlaysCount' must be an integer (its default is used)",
                            at + "'landerFailsCount' must be an integer (its default is used)"));
    ASSERT_EQ(BrokenFiles().size(), 1u);
    EXPECT_EQ(Read(BrokenFiles()[0]), text);
    EXPECT_EQ(Read(SaveFile()), text) << "still the save until the next write";
}

TEST_F(SaveManagerTest, DamagedFilesAreKeptFiveAtMostNewestLast) {
    for (int i = 0; i < 7; ++i) {
        WriteSaveFile("damaged " + std::to_string(i));
        RedvaleSaveManager& m = Create();
        EXPECT_FALSE(m.Load());
        DestroyHub();
        // The rounds are at least two milliseconds apart. BrokenFiles sorts by name alone, so the
        // checks below need names that grow with time.
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    const std::vector<fs::path> kept = BrokenFiles();
    ASSERT_EQ(kept.size(), 5u);
    // Seven files were damaged, numbered 0 to 6, and five are kept, so 0 and 1 are the ones
    // dropped.
    EXPECT_EQ(Read(kept.front()), "damaged 2");
    EXPECT_EQ(Read(kept.back()), "damaged 6");
    // The mask leaves out the set-id and sticky bits and compares only the read, write and execute
    // bits.
    EXPECT_EQ(fs::status(kept.back()).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
}

// A save that is not a regular file, or is far too large, is refused at once (a FIFO would
// otherwise hang the start) and set aside like any damaged file.
TEST_F(SaveManagerTest, AFifoOrAHugeSaveIsRefusedAtOnce) {
    fs::create_directories(SaveFile().parent_path());
    ASSERT_EQ(::mkfifo(SaveFile().c_str(), 0600), 0);
    RedvaleSaveManager& m = Create();
    EXPECT_FALSE(m.Load());
    EXPECT_THAT(log.Texts(Rv::LogLevel::Error),
                ElementsAre("[SaveManager] Cannot load save file at path: " + SaveFile().string() + ": Cannot read '" +
                            SaveFile().string() + "': not a regular file"));
    // Setting the FIFO aside has to clear the path: opening a FIFO for writing blocks until there
    // is a reader, so the stream below would hang if it were still there.
    DestroyHub();
    log.Clear();
    {
        std::ofstream huge(SaveFile(), std::ios::binary);
        // Seeking to the limit and writing one byte makes a file of kMaxFileBytes + 1 bytes, the
        // smallest size over the limit, without writing the bytes before it.
        huge.seekp(static_cast<std::streamoff>(SaveSystem::SaveManagerBase::kMaxFileBytes));
        huge.put('}');
    }
    EXPECT_FALSE(Create().Load());
    EXPECT_THAT(log.Texts(Rv::LogLevel::Error),
                ElementsAre("[SaveManager] Cannot load save file at path: " + SaveFile().string() + ": Cannot read '" +
                            SaveFile().string() + "': larger than 16 MB"));
    EXPECT_EQ(BrokenFiles().size(), 2u);
}

TEST_F(SaveManagerTest, TheFolderAndTheFileArePrivateWhateverTheUmask) {
    // With a umask of 0 the system removes no permission bits, so the modes found below are
    // exactly those the code asked for. The umask belongs to the whole process and is put back
    // before the checks.
    const mode_t old = ::umask(0);
    RedvaleSaveManager& m = Create();
    EXPECT_TRUE(m.Load());
    m.SetDefaultInt(3);
    Frame();
    Settle(m);
    ::umask(old);
    // The folder needs the execute bit for its owner to enter it; the file gets read and write
    // only.
    EXPECT_EQ(fs::status(SaveFile().parent_path()).permissions() & fs::perms::all, fs::perms::owner_all);
    EXPECT_EQ(fs::status(SaveFile()).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(SaveManagerTest, AnEmptyFileGivesBothWarningsAndAFreshContext) {
    WriteSaveFile("");
    RedvaleSaveManager& m = Create();
    EXPECT_TRUE(m.Load());
    // The order counts: the empty file is reported first and is then treated as missing. It is not
    // damage, so Load still returns true.
    EXPECT_THAT(log.Texts(Rv::LogLevel::Warning),
                ElementsAre("Empty save file at path: " + SaveFile().string(), MissingWarning()));
    EXPECT_EQ(m.SelectedLanguage(), 0);
}

TEST_F(SaveManagerTest, MissingMembersAndListsReadAsDefaults) {
    WriteSaveFile(R"({"selectedLanguage":2,"unknown":[1]})");
    RedvaleSaveManager& m = Create();
    EXPECT_TRUE(m.Load());
    EXPECT_EQ(m.SelectedLanguage(), 2);
    EXPECT_TRUE(m.Context().genericEntries.empty());
    EXPECT_TRUE(log.Texts(Rv::LogLevel::Error).empty());
}

TEST_F(SaveManagerTest, FirstRunModeIgnoresTheFileAndTheNextSaveOverwritesIt) {
    WriteSaveFile(kSmallSave);
    const SaveSystemConfig config{.firstRunMode = true};
    RedvaleSaveManager& m = Create(config);
    EXPECT_TRUE(m.Load());
    EXPECT_TRUE(log.Contains(MissingWarning()));
    EXPECT_FALSE(m.IsVideoUnlocked(12));
    // The existing save is skipped, not judged damaged, so no copy is kept; once the next write
    // replaces it, its content is gone.
    EXPECT_TRUE(BrokenFiles().empty());
    m.SetDefaultInt(4);
    Frame();
    // Restart uses the default config, with firstRunMode off, so this reads the file for real and
    // shows that the old content was overwritten.
    EXPECT_EQ(Restart().DefaultInt(), 4);
    EXPECT_FALSE(Restart().IsVideoUnlocked(12));
}

TEST_F(SaveManagerTest, WithoutAConfigNothingIsReadOrWritten) {
    Rv::GameObject& object = Make("hub");
    hub = Rv::Ref<Rv::GameObject>(&object);
    // No initializer is passed, so config stays unset.
    RedvaleSaveManager& m = *object.AddComponent<RedvaleSaveManager>();
    EXPECT_TRUE(log.Contains("[SaveManager] SaveSystemConfig not found"));
    EXPECT_FALSE(m.Load());
    EXPECT_FALSE(m.IsInitialized());
    EXPECT_EQ(m.SavesFolder(), "");
    m.SaveUnlockedVideo(3);
    EXPECT_TRUE(log.Contains("[SaveManager] initialization required before save"));
    EXPECT_TRUE(m.IsVideoUnlocked(3));  // the live state still changes
    Frame();
    // Not even the folder is created without a config.
    EXPECT_FALSE(fs::exists(dataRoot / "Saves"));
}

TEST_F(SaveManagerTest, ASecondManagerOfTheKindDestroysItsObject) {
    RedvaleSaveManager& first = Create();
    Rv::GameObject& other = Make("hub 2");
    other.AddComponent<RedvaleSaveManager>(
        [](RedvaleSaveManager& m) { m.config = std::make_shared<const SaveSystemConfig>(); });
    Rv::Ref<Rv::GameObject> otherRef(&other);
    // The extra object is still there after AddComponent and goes during the frame, so the
    // reference is checked only afterwards. The first manager stays the instance.
    Frame();
    EXPECT_FALSE(otherRef);
    EXPECT_EQ(RedvaleSaveManager::Instance(), &first);
}

TEST_F(SaveManagerTest, AChangeDuringAWorkerWriteIsWrittenAfterIt) {
    const SaveSystemConfig config{.saveAsync = true};
    RedvaleSaveManager& m = Create(config);
    ASSERT_TRUE(m.Load());
    InFrame([&] { m.SetSelectedLanguage(1); });
    InFrame([&] { m.SetSelectedLanguage(2); });  // the first write may still be running
    InFrame([&] { m.SetDefaultInt(7); });
    Settle(m);
    // The count depends on timing. If the first write is still running when the later changes
    // arrive, they share one write after it, giving 2; if each write ends before the next change,
    // there are 3.
    EXPECT_GE(m.FileWriteCount(), 2);
    EXPECT_LE(m.FileWriteCount(), 3);
    RedvaleSaveManager& r = Restart(config);
    EXPECT_EQ(r.SelectedLanguage(), 2);
    EXPECT_EQ(r.DefaultInt(), 7);
}

TEST_F(SaveManagerTest, PendingChangesAreWrittenWhenTheManagerGoesOrIsDeactivated) {
    for (const bool saveAsync : {false, true}) {
        const SaveSystemConfig config{.saveAsync = saveAsync};
        RedvaleSaveManager& m = Restart(config);
        // The value differs in each pass, 10 and then 11, so the second cannot pass on what the
        // first left in the file.
        m.SetDefaultInt(saveAsync ? 11 : 10);
        // Destruction has to finish the write before it returns, with the worker thread too,
        // because the file is read again at once.
        DestroyHub();  // before the end of the frame
        EXPECT_EQ(Restart(config).DefaultInt(), saveAsync ? 11 : 10) << saveAsync;
    }

    RedvaleSaveManager& m = Restart();
    m.SetDefaultInt(20);
    hub->SetActive(false);  // stops the save routine
    EXPECT_EQ(RedvaleSaveManager::FromJSON(Read(SaveFile())).value->defaultInt, 20);
    m.SetDefaultInt(21);  // no routine can run on an inactive object: written at once
    EXPECT_EQ(RedvaleSaveManager::FromJSON(Read(SaveFile())).value->defaultInt, 21);
    // All warnings must be the one about the missing file, so saving on an inactive object adds
    // none of its own.
    EXPECT_EQ(log.Texts(Rv::LogLevel::Warning).size(), static_cast<size_t>(log.Count(MissingWarning())));
    // Once active again, the object can run the save routine, and writes wait for the end of the
    // frame as before.
    hub->SetActive(true);
    m.SetDefaultInt(22);
    Frame();
    EXPECT_EQ(RedvaleSaveManager::FromJSON(Read(SaveFile())).value->defaultInt, 22);
}

TEST_F(SaveManagerTest, AFailedWriteIsLoggedAndKeepsNothingHalfWritten) {
    for (const bool saveAsync : {false, true}) {
        log.Clear();
        fs::remove_all(dataRoot / "Saves");
        const SaveSystemConfig config{.saveAsync = saveAsync};
        RedvaleSaveManager& m = Restart(config);
        // A directory with something in it, at the save's own path, cannot be replaced by a file,
        // so the write fails. It is made after Restart, since Load would otherwise refuse the path
        // as not being a regular file.
        fs::create_directories(SaveFile() / "in-the-way");
        m.SetDefaultInt(1);
        Settle(m);
        // Only writes that succeed are counted. A failed one does not stay pending either, or
        // Settle would not end; the single error below shows that it is not retried by itself.
        EXPECT_EQ(m.FileWriteCount(), 0);
        const auto errors = log.Texts(Rv::LogLevel::Error);
        ASSERT_EQ(errors.size(), 1u) << saveAsync;
        EXPECT_THAT(errors[0], StartsWith("[SaveManager] Cannot write save file at path: " + SaveFile().string()));
        EXPECT_TRUE(fs::is_directory(SaveFile() / "in-the-way"));
        fs::remove_all(SaveFile());
        m.SetDefaultInt(2);  // the next change tries again
        Settle(m);
        EXPECT_EQ(m.FileWriteCount(), 1);
    }
}

TEST_F(SaveManagerTest, StartUpClearsTemporaryFilesLeftByAKilledWrite) {
    WriteSaveFile(kSmallSave);
    const fs::path folder = SaveFile().parent_path();
    // The first two names have the "save.dat.tmp-" prefix and are removed. "save.dat.tmpx" lacks
    // the dash and must stay, as must files with unrelated names.
    for (const char* name : {"save.dat.tmp-123-0", "save.dat.tmp-9-41", "notes.txt", "save.dat.tmpx"})
        std::ofstream(folder / name) << "x";
    RedvaleSaveManager& m = Create();
    EXPECT_TRUE(m.Load());
    EXPECT_FALSE(fs::exists(folder / "save.dat.tmp-123-0"));
    EXPECT_FALSE(fs::exists(folder / "save.dat.tmp-9-41"));
    EXPECT_TRUE(fs::exists(folder / "notes.txt"));
    EXPECT_TRUE(fs::exists(folder / "save.dat.tmpx"));
    EXPECT_TRUE(m.IsVideoUnlocked(12));
}

TEST_F(SaveManagerTest, TheHubLoadsTheSaveAndHandsItOut) {
    WriteSaveFile(kSmallSave);
    Rv::GameObject& object = Make("AppManager");
    hub = Rv::Ref<Rv::GameObject>(&object);
    auto* save = object.AddComponent<RedvaleSaveManager>(
        [](RedvaleSaveManager& m) { m.config = std::make_shared<const SaveSystemConfig>(); });
    // The test never calls Load itself: adding AppManager to the object that already holds the
    // save manager does it, which is why language 3 and video 12 can be read right after.
    object.AddComponent<AppManager>([](AppManager& a) { a._appConfig = std::make_shared<const AppConfig>(); });
    EXPECT_EQ(AppManager::Save(), save);
    EXPECT_TRUE(log.Contains("[AppManager] RedvaleSaveManager ready"));
    EXPECT_EQ(save->SelectedLanguage(), 3);
    EXPECT_TRUE(save->IsVideoUnlocked(12));
    EXPECT_EQ(save->HubSlot(), HubService::Save);
}

}  // namespace
}  // namespace Tenvar::Engine
