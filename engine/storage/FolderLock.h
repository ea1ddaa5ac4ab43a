#pragma once
// One running copy per data folder: a lock file held while the app runs. The kernel lets go of it
// when the process ends, however it ends, so a killed run never leaves a stale lock.
#include <filesystem>
#include <string>

namespace Rv {

class FolderLock {
public:
    /// The lock file's name inside the folder.
    static constexpr const char* kFileName = "redvale.lock";

    /// Takes the folder's lock without waiting. On failure the lock is not held and `error` says
    /// why: another copy holds it (naming that copy's process id when known), or the file could
    /// not be made.
    [[nodiscard]] static FolderLock Acquire(const std::filesystem::path& folder, std::string& error);

    FolderLock() noexcept = default;
    FolderLock(FolderLock&& other) noexcept;
    FolderLock& operator=(FolderLock&& other) noexcept;
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    ~FolderLock();

    [[nodiscard]] bool Held() const noexcept { return _fd >= 0; }

private:
    explicit FolderLock(int fd) noexcept : _fd(fd) {}
    int _fd = -1;
};

}  // namespace Rv
