#include "engine/storage/Storage.h"

#include <atomic>
#include <cerrno>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/core/Strings.h"
#include "engine/platform/Application.h"

namespace Rv {
namespace {

namespace fs = std::filesystem;

std::string ErrnoText(std::string_view what, const fs::path& path, int err) {
    return Str(what, " '", path.string(), "': ", std::generic_category().message(err));
}

void SetError(std::string* error, std::string text) {
    if (error) *error = std::move(text);
}

// Closes a descriptor once, keeping the result of close() for the caller that cares.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) noexcept : _fd(fd) {}
    ~FileDescriptor() {
        if (_fd >= 0) ::close(_fd);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    [[nodiscard]] int Get() const noexcept { return _fd; }
    [[nodiscard]] bool Close() noexcept {
        const int fd = _fd;
        _fd = -1;
        return ::close(fd) == 0;
    }

private:
    int _fd;
};

bool WriteFully(int fd, std::string_view text) noexcept {
    const char* data = text.data();
    size_t left = text.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, data, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

bool SyncFully(int fd) noexcept {
    while (::fsync(fd) != 0)
        if (errno != EINTR) return false;
    return true;
}

// Unique per process and call, so two writers of one file never share a temporary file.
fs::path TemporaryFileFor(const fs::path& target) {
    static std::atomic<unsigned> counter{0};
    fs::path tmp = target;
    tmp += Str(".tmp-", static_cast<long>(::getpid()), "-", counter.fetch_add(1));
    return tmp;
}

}  // namespace

fs::path Storage::PersistentDataPath() { return fs::path(Application::PersistentDataPath()); }

fs::path Storage::TemporaryCachePath() { return fs::path(Application::TemporaryCachePath()); }

TextResult Storage::ReadAllText(const fs::path& path) {
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (file.Get() < 0) return TextResult::Fail(ErrnoText("Cannot open", path, errno));
    struct stat info {};
    if (::fstat(file.Get(), &info) == 0 && S_ISDIR(info.st_mode))
        return TextResult::Fail(Str("Cannot read '", path.string(), "': it is a folder"));
    std::string text;
    char buffer[16384];
    for (;;) {
        const ssize_t n = ::read(file.Get(), buffer, sizeof buffer);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            return TextResult::Fail(ErrnoText("Cannot read", path, errno));
        }
        text.append(buffer, static_cast<size_t>(n));
    }
    return TextResult::Ok(std::move(text));
}

bool Storage::WriteAllTextAtomic(const fs::path& path, std::string_view text, std::string* error) {
    if (path.empty() || !path.has_filename()) {
        SetError(error, Str("Cannot write '", path.string(), "': no file name"));
        return false;
    }
    const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) {
        SetError(error, Str("Cannot create folder '", folder.string(), "': ", ec.message()));
        return false;
    }

    const fs::path tmp = TemporaryFileFor(path);
    FileDescriptor file(::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
    if (file.Get() < 0) {
        SetError(error, ErrnoText("Cannot create", tmp, errno));
        return false;
    }
    // The data must be on disk before the rename makes it the file's content; otherwise a crash
    // could leave the new name pointing at an empty or partial file.
    const bool written = WriteFully(file.Get(), text) && SyncFully(file.Get());
    const int writeErr = errno;
    const bool closed = file.Close();
    if (!written || !closed) {
        SetError(error, ErrnoText("Cannot write", tmp, written ? errno : writeErr));
        ::unlink(tmp.c_str());
        return false;
    }
    if (::rename(tmp.c_str(), path.c_str()) != 0) {
        SetError(error, ErrnoText("Cannot replace", path, errno));
        ::unlink(tmp.c_str());
        return false;
    }
    // Make the rename itself durable. The new content is already in place, so a folder that
    // cannot be synced (some file systems refuse) does not make the write a failure.
    FileDescriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.Get() >= 0) (void)SyncFully(dir.Get());
    return true;
}

bool Storage::Exists(const fs::path& path) noexcept {
    std::error_code ec;
    return fs::exists(path, ec);
}

bool Storage::Delete(const fs::path& path) noexcept {
    std::error_code ec;
    fs::remove(path, ec);
    return !ec && !Exists(path);
}

bool Storage::CreateDirectories(const fs::path& path) noexcept {
    std::error_code ec;
    fs::create_directories(path, ec);
    return fs::is_directory(path, ec);
}

}  // namespace Rv
