#pragma once
// The part of every save manager that does not depend on its context type: paths, loading,
// and the deferred write (once at the end of the frame of a change, optionally on a worker).
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "core/save/SaveSystemConfig.h"
#include "core/save/SaveWorker.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace Tenvar::SaveSystem {

class SaveManagerBase : public Rv::Component {
public:
    /// A save file larger than this is not read (a save is a few kilobytes).
    static constexpr size_t kMaxFileBytes = size_t{16} << 20;
    static constexpr int kKeptBrokenFiles = 5;

    std::shared_ptr<const SaveSystemConfig> config;  ///< scene data, shared read-only

    /// Reads the save file into the context (initializing first if needed). True when the context
    /// came from the file or the file is missing or empty; false when the file could not be read
    /// or parsed, or the manager cannot initialize. The context is fresh whenever it is not read.
    bool Load();
    /// The config's folder name ("" without a config).
    [[nodiscard]] std::string SavesFolder() const;
    [[nodiscard]] bool IsInitialized() const noexcept { return _isInitialized; }
    /// The save file's full path (empty until initialized).
    [[nodiscard]] const std::filesystem::path& SaveFilePath() const noexcept { return _savePathFull; }
    /// File writes finished successfully since creation; for diagnostics.
    [[nodiscard]] int FileWriteCount() const noexcept { return _fileWrites; }
    /// True while a change waits to be written or a write runs.
    [[nodiscard]] bool IsSavePending() const noexcept { return _writeScheduled || _saveThread; }

protected:
    SaveManagerBase() = default;
    ~SaveManagerBase() override;

    /// Schedules a write of the context at the end of this frame; more calls in the same frame
    /// (or while that write waits for an earlier one) join it.
    void Save();
    void Initialize();
    void OnDisable() override;
    void OnDestroy() override;

    [[nodiscard]] virtual std::string SerializeContext() const = 0;
    /// Replaces the context with the one in `json`; "" on success, else the reason (the context
    /// is then unchanged). Members read as their defaults are noted in `problems`.
    [[nodiscard]] virtual std::string ParseContext(std::string_view json, std::vector<std::string>& problems) = 0;
    virtual void ResetContext() = 0;

private:
    Rv::Routine SaveRoutine();
    [[nodiscard]] std::string FileText() const;
    bool FailLoad(std::string_view reason);
    /// Keeps a copy (or, when `move`, the file itself) of a damaged save as
    /// "<file>.broken-<time>", and at most the last kKeptBrokenFiles of them.
    void KeepBrokenFile(bool move) const;
    /// Writes now on this thread, after any running worker.
    void WriteNow();
    void StartWorker();
    /// Joins a worker that has finished. True when none is left.
    bool ReapWorker();
    void JoinWorker();
    void FinishWrite(bool ok, std::string_view error);
    void FlushPendingWrite();
    void RemoveStaleTemporaryFiles() const;

    bool _isInitialized = false;
    std::filesystem::path _savePath;
    std::filesystem::path _savePathFull;
    std::unique_ptr<SaveWorker> _saveThread;
    Rv::RoutineHandle _saveRoutine;
    bool _writeScheduled = false;  // a change not yet handed to a write
    int _fileWrites = 0;
};

}  // namespace Tenvar::SaveSystem
