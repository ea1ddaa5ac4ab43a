#include "core/save/SaveManagerBase.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <vector>

#include "core/save/EncryptionHelper.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/storage/Storage.h"

namespace Tenvar::SaveSystem {

SaveManagerBase::~SaveManagerBase() {
    // A running write must end before its manager goes; its result no longer matters here.
    if (_saveThread) (void)_saveThread->Join();
}

std::string SaveManagerBase::SavesFolder() const { return config ? config->SavesFolder : std::string(); }

void SaveManagerBase::Initialize() {
    if (!config) {
        Rv::Debug::LogError("[SaveManager] SaveSystemConfig not found");
        return;
    }
    const std::filesystem::path root = Rv::Storage::PersistentDataPath();
    if (root.empty()) {
        // Never fall back to the working folder.
        Rv::Debug::LogError("[SaveManager] persistent data folder not set");
        return;
    }
    _savePath = root / config->SavesFolder;
    _savePathFull = _savePath / config->SaveFilename;
    if (!Rv::Storage::Exists(_savePath) && !Rv::Storage::CreateDirectories(_savePath))
        Rv::Debug::LogWarning(Rv::Str("[SaveManager] Cannot create saves folder at path: ", _savePath.string()));
    RemoveStaleTemporaryFiles();
    _isInitialized = true;
}

void SaveManagerBase::RemoveStaleTemporaryFiles() const {
    // A process killed during a write leaves its temporary file behind; only one instance of
    // the app writes this folder, so at start-up every such file is stale.
    const std::string prefix = _savePathFull.filename().string() + ".tmp-";
    std::error_code ec;
    for (std::filesystem::directory_iterator it(_savePath, ec), end; !ec && it != end; it.increment(ec))
        if (it->path().filename().string().starts_with(prefix)) (void)Rv::Storage::Delete(it->path());
}

bool SaveManagerBase::Load() {
    if (!_isInitialized) Initialize();
    if (!_isInitialized) {
        ResetContext();
        return false;
    }
    const std::string path = _savePathFull.string();
    if (config->firstRunMode || !Rv::Storage::Exists(_savePathFull)) {
        Rv::Debug::LogWarning("Save file don't exist at path: " + path);
        ResetContext();
        return true;
    }
    // Only a regular file of sane size: a FIFO must not hang the start, nor a huge file fill memory.
    Rv::TextResult read = Rv::Storage::ReadAllText(_savePathFull, kMaxFileBytes);
    if (!read) return FailLoad(read.error);
    if (read.text->empty()) {
        Rv::Debug::LogWarning("Empty save file at path: " + path);
        Rv::Debug::LogWarning("Save file don't exist at path: " + path);
        ResetContext();
        return true;
    }
    std::string json = std::move(*read.text);
    if (config->encryptionEnabled) {
        SaveResult<std::string> decoded = EncryptionHelper::SimpleDecrypt(json);
        if (!decoded) return FailLoad(decoded.error);
        json = std::move(*decoded.value);
    }
    std::vector<std::string> problems;
    if (const std::string error = ParseContext(json, problems); !error.empty()) return FailLoad(error);
    for (const std::string& problem : problems)
        Rv::Debug::LogError(Rv::Str("[SaveManager] Save file at path: ", path, ": ", problem));
    // The file stays in use; what it held is kept beside it before the next save rewrites it.
    if (!problems.empty()) KeepBrokenFile(false);
    return true;
}

bool SaveManagerBase::FailLoad(std::string_view reason) {
    Rv::Debug::LogError(Rv::Str("[SaveManager] Cannot load save file at path: ", _savePathFull.string(), ": ", reason));
    ResetContext();
    // The next save replaces the file; keep the unreadable one beside it, so what the user had
    // is not lost for good.
    KeepBrokenFile(true);
    return false;
}

void SaveManagerBase::KeepBrokenFile(bool move) const {
    namespace fs = std::filesystem;
    const std::string prefix = _savePathFull.filename().string() + ".broken-";
    // UTC, to the millisecond, so names sort by age.
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    const auto millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char stamp[64];
    std::snprintf(stamp, sizeof stamp, "%04d%02d%02dT%02d%02d%02d.%03dZ", utc.tm_year + 1900, utc.tm_mon + 1,
                  utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, static_cast<int>(millis));
    fs::path kept = _savePath / (prefix + stamp);
    std::error_code ec;
    for (int n = 1; fs::exists(fs::symlink_status(kept, ec)); ++n) kept = _savePath / Rv::Str(prefix, stamp, "-", n);
    if (move)
        fs::rename(_savePathFull, kept, ec);
    else
        fs::copy_file(_savePathFull, kept, ec);
    if (ec) {
        Rv::Debug::LogWarning(Rv::Str("[SaveManager] Cannot keep the damaged save file at path: ", kept.string(), ": ",
                                      ec.message()));
        return;
    }
    fs::permissions(kept, fs::perms::owner_read | fs::perms::owner_write, ec);
    Rv::Debug::LogWarning(Rv::Str("[SaveManager] Unreadable save file kept at path: ", kept.string()));

    std::vector<fs::path> broken;
    for (fs::directory_iterator it(_savePath, ec), end; !ec && it != end; it.increment(ec))
        if (it->path().filename().string().starts_with(prefix)) broken.push_back(it->path());
    std::sort(broken.begin(), broken.end());
    for (size_t i = 0; i + kKeptBrokenFiles < broken.size(); ++i) (void)Rv::Storage::Delete(broken[i]);
}

void SaveManagerBase::Save() {
    if (!_isInitialized) {
        Rv::Debug::LogError("[SaveManager] initialization required before save");
        return;
    }
    _writeScheduled = true;
    // A routine that was stopped (its object deactivated) no longer counts as pending.
    if (_saveRoutine.IsRunning()) return;
    _saveRoutine = GetGameObject().ActiveInHierarchy() ? StartRoutine(SaveRoutine()) : Rv::RoutineHandle{};
    // Without a routine nothing would ever write the change: write it now.
    if (!_saveRoutine) WriteNow();
}

// A member routine is safe: the scheduler stops it, without resuming, before its owner goes.
Rv::Routine SaveManagerBase::SaveRoutine() {
    // Every change made in this frame goes out in one write.
    co_await Rv::WaitForEndOfFrame{};
    if (!config || !config->saveAsync) {
        _saveRoutine.Reset();
        if (_writeScheduled) WriteNow();  // unless a flush already wrote it
        co_return;
    }
    while (!ReapWorker()) co_await Rv::WaitForNextFrame{};
    if (_writeScheduled) StartWorker();
    _saveRoutine.Reset();  // a later change schedules its own write
    while (!ReapWorker()) co_await Rv::WaitForNextFrame{};
}

std::string SaveManagerBase::FileText() const {
    std::string json = SerializeContext();
    return config && config->encryptionEnabled ? EncryptionHelper::SimpleEncrypt(json) : json;
}

void SaveManagerBase::WriteNow() {
    JoinWorker();
    _writeScheduled = false;
    std::string error;
    const bool ok = Rv::Storage::WriteAllTextAtomic(_savePathFull, FileText(), &error);
    FinishWrite(ok, error);
}

void SaveManagerBase::StartWorker() {
    _writeScheduled = false;
    // The worker gets its own copy of the text, taken now on the main thread.
    _saveThread = std::make_unique<SaveWorker>(_savePathFull, FileText());
}

bool SaveManagerBase::ReapWorker() {
    if (!_saveThread) return true;
    if (!_saveThread->IsFinished()) return false;
    JoinWorker();
    return true;
}

void SaveManagerBase::JoinWorker() {
    if (!_saveThread) return;
    const SaveWorker::Outcome outcome = _saveThread->Join();
    _saveThread.reset();
    FinishWrite(outcome.ok, outcome.error);
}

void SaveManagerBase::FinishWrite(bool ok, std::string_view error) {
    if (ok) {
        ++_fileWrites;
        return;
    }
    // The previous file is still in place; the next change tries again.
    Rv::Debug::LogError(Rv::Str("[SaveManager] Cannot write save file at path: ", _savePathFull.string(), ": ", error));
}

void SaveManagerBase::FlushPendingWrite() {
    if (_writeScheduled && _isInitialized) {
        WriteNow();
    } else {
        JoinWorker();
    }
}

void SaveManagerBase::OnDisable() {
    // Deactivation stops the save routine; what it would have written is written now.
    FlushPendingWrite();
}

void SaveManagerBase::OnDestroy() { FlushPendingWrite(); }

}  // namespace Tenvar::SaveSystem
