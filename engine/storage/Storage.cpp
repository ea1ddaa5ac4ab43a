/*
 * Reads whole files under a size limit, replaces files through a temporary file and a rename,
 * appends text and creates private folders. Both kinds of write create missing folders first and
 * share WriteFully, which finishes partial writes. FileDescriptor closes the descriptor on each
 * early return. The durable setting is shared by the whole process and decides whether SyncFully
 * waits for the disk. Failures are returned as a result or as false with an optional error text.
 */
#include "engine/storage/Storage.h"

#include <atomic>
#include <cerrno>
#include <system_error>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/core/Strings.h"
#include "engine/platform/Application.h"

namespace Rv {
namespace {

namespace fs = std::filesystem;

constexpr mode_t kFolderMode = 0700;
constexpr mode_t kFileMode = 0600;

// Takes the error number as an argument, so a caller can save errno before other calls change it.
std::string ErrnoText(std::string_view what, const fs::path& path, int err) {
    return Str(what, " '", path.string(), "': ", std::generic_category().message(err));
}

void SetError(std::string* error, std::string text) {
    if (error) *error = std::move(text);
}

// Closes a descriptor once, keeping the result of close() for the caller that cares.
class FileDescriptor {
public:
    // Takes ownership of `fd`; a negative value from a failed open is allowed and is not closed.
    explicit FileDescriptor(int fd) noexcept : _fd(fd) {}
    ~FileDescriptor() {
        if (_fd >= 0) ::close(_fd);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    [[nodiscard]] int Get() const noexcept { return _fd; }
    // Forgets the descriptor before closing it, so the destructor does not close it a second time
    // even if close() fails. Call it at most once, on an open descriptor.
    [[nodiscard]] bool Close() noexcept {
        const int fd = _fd;
        _fd = -1;
        return ::close(fd) == 0;
    }

private:
    int _fd;
};

// Repeats until everything is written, because write() may take less than it was given: if 6 of 10
// bytes go out, the next call starts at byte 6 with 4 left. A signal restarts the call. Empty text
// succeeds without a write. On failure errno is still that of write(), and part of the text may be
// in the file.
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

std::atomic<bool> g_durable{true};

bool SyncFully(int fd) noexcept {
    // Reports success when syncing is off, so callers carry on the same way. Relaxed order is
    // enough because the flag guards no other data.
    if (!g_durable.load(std::memory_order_relaxed)) return true;
    while (::fsync(fd) != 0)
        if (errno != EINTR) return false;
    return true;
}

// Unique per process and call, so two writers of one file never share a temporary file.
fs::path TemporaryFileFor(const fs::path& target) {
    static std::atomic<unsigned> counter{0};
    fs::path tmp = target;
    // Appends to the file name instead of adding a path component, so the temporary file sits in
    // the target's own folder. rename() needs both names on one file system.
    tmp += Str(".tmp-", static_cast<long>(::getpid()), "-", counter.fetch_add(1));
    return tmp;
}

}  // namespace

void Storage::SetDurable(bool durable) noexcept { g_durable.store(durable); }
bool Storage::Durable() noexcept { return g_durable.load(); }

fs::path Storage::PersistentDataPath() { return fs::path(Application::PersistentDataPath()); }

fs::path Storage::TemporaryCachePath() { return fs::path(Application::TemporaryCachePath()); }

// Uses the largest unit that divides the limit evenly: 16777216 gives "larger than 16 MB", while
// 1536 gives "larger than 1536 bytes" because it is not a whole number of KB.
std::string Storage::SizeLimitText(size_t maxBytes) {
    if (maxBytes >= (size_t{1} << 20) && maxBytes % (size_t{1} << 20) == 0)
        return Str("larger than ", static_cast<unsigned long>(maxBytes >> 20), " MB");
    if (maxBytes >= (size_t{1} << 10) && maxBytes % (size_t{1} << 10) == 0)
        return Str("larger than ", static_cast<unsigned long>(maxBytes >> 10), " KB");
    return Str("larger than ", static_cast<unsigned long>(maxBytes), " bytes");
}

TextResult Storage::ReadAllText(const fs::path& path, size_t maxBytes) {
    // Non-blocking, so that opening a FIFO does not wait for a writer; regular files ignore it.
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    if (file.Get() < 0) {
        const int err = errno;
        TextResult failed = TextResult::Fail(ErrnoText("Cannot open", path, err));
        failed.notFound = err == ENOENT || err == ENOTDIR;
        return failed;
    }
    struct stat info {};
    // Asks about the opened descriptor, not the path, so the checks hold for the very file that is
    // read even if the name is replaced meanwhile.
    if (::fstat(file.Get(), &info) != 0) return TextResult::Fail(ErrnoText("Cannot read", path, errno));
    if (S_ISDIR(info.st_mode)) return TextResult::Fail(Str("Cannot read '", path.string(), "': it is a folder"));
    if (!S_ISREG(info.st_mode)) return TextResult::Fail(Str("Cannot read '", path.string(), "': not a regular file"));
    if (static_cast<unsigned long long>(info.st_size) > maxBytes)
        return TextResult::Fail(Str("Cannot read '", path.string(), "': ", SizeLimitText(maxBytes)));
    std::string text;
    text.reserve(static_cast<size_t>(info.st_size));
    char buffer[16384];
    // Reads to the end of the file; the size from fstat serves just as the early check and the
    // reservation, since the file may change while it is read.
    for (;;) {
        const ssize_t n = ::read(file.Get(), buffer, sizeof buffer);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            return TextResult::Fail(ErrnoText("Cannot read", path, errno));
        }
        // A file that grows while it is read is held to the same limit.
        if (text.size() + static_cast<size_t>(n) > maxBytes)
            return TextResult::Fail(Str("Cannot read '", path.string(), "': ", SizeLimitText(maxBytes)));
        text.append(buffer, static_cast<size_t>(n));
    }
    return TextResult::Ok(std::move(text));
}

bool Storage::WriteAllTextAtomic(const fs::path& path, std::string_view text, std::string* error) {
    if (path.empty() || !path.has_filename()) {
        SetError(error, Str("Cannot write '", path.string(), "': no file name"));
        return false;
    }
    // A bare file name has no parent, so the folder to create and sync is the working folder.
    const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
    if (!CreateDirectories(folder, error)) return false;

    const fs::path tmp = TemporaryFileFor(path);
    FileDescriptor file(::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, kFileMode));
    // The mode given to open() is cut down by the umask and has no effect on a file that already
    // exists, so it is set again here.
    if (file.Get() < 0 || ::fchmod(file.Get(), kFileMode) != 0) {
        SetError(error, ErrnoText("Cannot create", tmp, errno));
        if (file.Get() >= 0) ::unlink(tmp.c_str());
        return false;
    }
    // The data must be on disk before the rename makes it the file's content; otherwise a crash
    // could leave the new name pointing at an empty or partial file.
    const bool written = WriteFully(file.Get(), text) && SyncFully(file.Get());
    // Saved because Close() may overwrite errno. The message below uses this value if writing or
    // syncing failed, and the current errno if only the close did.
    const int writeErr = errno;
    const bool closed = file.Close();
    if (!written || !closed) {
        SetError(error, ErrnoText("Cannot write", tmp, written ? errno : writeErr));
        ::unlink(tmp.c_str());
        return false;
    }
    // rename() swaps the name in one step, so a reader opening `path` gets the old file or the
    // complete new one.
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
    // A file that was already absent counts as deleted, since remove() reports no error for it. A
    // folder with content is an error and gives false.
    return !ec && !Exists(path);
}

bool Storage::AppendText(const fs::path& path, std::string_view text, std::string* error) {
    if (path.has_parent_path() && !CreateDirectories(path.parent_path(), error)) return false;
    // O_APPEND puts each write at the current end of the file. O_NOFOLLOW makes the open fail if
    // the last part of the path is a link.
    FileDescriptor file(::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOFOLLOW, kFileMode));
    if (file.Get() < 0) {
        SetError(error, ErrnoText("Cannot open", path, errno));
        return false;
    }
    (void)::fchmod(file.Get(), kFileMode);  // a file made before files were private
    // There is no temporary file here, so a failure can leave part of the text appended.
    if (!WriteFully(file.Get(), text)) {
        SetError(error, ErrnoText("Cannot write", path, errno));
        return false;
    }
    if (!file.Close()) {
        SetError(error, ErrnoText("Cannot write", path, errno));
        return false;
    }
    return true;
}

bool Storage::CreateDirectories(const fs::path& path, std::string* error) {
    if (path.empty()) {
        SetError(error, "Cannot create a folder without a name");
        return false;
    }
    std::error_code ec;
    // A folder that already exists keeps the permissions it has.
    if (fs::is_directory(path, ec)) return true;
    // The missing levels, outermost first, each made private as it is made.
    std::vector<fs::path> missing;
    // Walks up until something exists. For a/b/c with only a present it collects a/b/c and then
    // a/b, and the loop below makes them in reverse. A dangling link counts as existing, so the
    // walk stops there.
    for (fs::path p = path; !p.empty() && !fs::exists(fs::symlink_status(p, ec)); p = p.parent_path()) {
        missing.push_back(p);
        // The root is its own parent, so without this the walk would not end.
        if (p == p.parent_path()) break;
    }
    for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
        // EEXIST is accepted because another process may have made the folder since the walk.
        if (::mkdir(it->c_str(), kFolderMode) != 0 && errno != EEXIST) {
            SetError(error, ErrnoText("Cannot create folder", *it, errno));
            return false;
        }
        (void)::chmod(it->c_str(), kFolderMode);
    }
    // Catches what the loop lets through, such as a plain file that has the folder's name.
    if (!fs::is_directory(path, ec)) {
        SetError(error, Str("Cannot create folder '", path.string(), "': ",
                            ec ? ec.message() : std::string("a file is in the way")));
        return false;
    }
    return true;
}

}  // namespace Rv
