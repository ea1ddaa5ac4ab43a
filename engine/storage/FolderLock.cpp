/*
 * Holds an exclusive flock on a file in the folder for as long as a FolderLock owns the open
 * descriptor. Acquire opens the file, tries the lock once and then records its process id there.
 * Moving hands the descriptor on, and closing it releases the lock while the file stays.
 */
#include "engine/storage/FolderLock.h"

#include <cerrno>
#include <string_view>
#include <system_error>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "engine/core/Strings.h"

namespace Rv {

FolderLock FolderLock::Acquire(const std::filesystem::path& folder, std::string& error) {
    const std::filesystem::path file = folder / kFileName;
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        error = Str("cannot create the lock file '", file.string(), "': ", std::generic_category().message(errno));
        return {};
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Kept at once, since pread and close below may overwrite errno.
        const int err = errno;
        char buffer[32] = {};
        const ssize_t n = ::pread(fd, buffer, sizeof buffer - 1, 0);
        ::close(fd);
        if (err != EWOULDBLOCK) {
            error = Str("cannot lock '", file.string(), "': ", std::generic_category().message(err));
            return {};
        }
        std::string_view pid(buffer, n > 0 ? static_cast<size_t>(n) : 0);
        while (!pid.empty() && (pid.back() == '\n' || pid.back() == ' ')) pid.remove_suffix(1);
        error = Str("the data folder '", folder.string(), "' is in use by another copy of redvale",
                    pid.empty() ? std::string() : Str(" (process ", pid, ")"));
        return {};
    }
    // Who holds it, for the next copy's message; the lock itself is the flock, not this text.
    const std::string pid = Str(static_cast<long>(::getpid()), "\n");
    // Emptied first so that a short id does not keep the tail of a longer one. A failure is
    // ignored because the lock is already held.
    if (::ftruncate(fd, 0) == 0) (void)!::pwrite(fd, pid.data(), pid.size(), 0);
    return FolderLock(fd);
}

FolderLock::FolderLock(FolderLock&& other) noexcept : _fd(other._fd) { other._fd = -1; }

FolderLock& FolderLock::operator=(FolderLock&& other) noexcept {
    if (this != &other) {
        if (_fd >= 0) ::close(_fd);
        _fd = other._fd;
        // The source must forget the descriptor, or its destructor would close the lock now held
        // here.
        other._fd = -1;
    }
    return *this;
}

FolderLock::~FolderLock() {
    if (_fd >= 0) ::close(_fd);
}

}  // namespace Rv
