#pragma once
// Files of the app's own folders: whole-file reads, and writes that replace a file atomically so
// that a crash or power loss leaves either the old content or the new one, never a mix. What it
// creates is the user's alone: folders 0700, files 0600.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Rv {

/// Text read from a file, or the reason it could not be read.
struct TextResult {
    std::optional<std::string> text;
    std::string error;      ///< set when `text` is empty
    bool notFound = false;  ///< the failure is that there is no such file

    [[nodiscard]] explicit operator bool() const noexcept { return text.has_value(); }
    [[nodiscard]] static TextResult Ok(std::string t) { return {std::move(t), {}}; }
    [[nodiscard]] static TextResult Fail(std::string reason) { return {std::nullopt, std::move(reason)}; }
};

class Storage {
public:
    /// The app's own writable folder (survives restarts).
    [[nodiscard]] static std::filesystem::path PersistentDataPath();
    /// A writable folder the platform may clear between runs.
    [[nodiscard]] static std::filesystem::path TemporaryCachePath();

    /// Largest file ReadAllText reads unless told otherwise.
    static constexpr size_t kDefaultMaxBytes = size_t{64} << 20;
    /// Reads a whole regular file of at most `maxBytes`. Folders, FIFOs and devices are refused
    /// without waiting on them ("not a regular file"), larger files with "larger than N MB";
    /// the error names the file.
    [[nodiscard]] static TextResult ReadAllText(const std::filesystem::path& path,
                                                size_t maxBytes = kDefaultMaxBytes);
    /// "larger than N MB" (or KB, or bytes), as the readers say it.
    [[nodiscard]] static std::string SizeLimitText(size_t maxBytes);
    /// Writes `text` to a temporary file beside `path`, flushes it to disk, renames it over `path`
    /// and flushes the folder. Creates missing folders. On failure the previous file is untouched
    /// and `error` (when given) says why. The temporary file is named `<file>.tmp-<pid>-<n>`; a
    /// process killed mid-write leaves it behind for its owner to clear.
    [[nodiscard]] static bool WriteAllTextAtomic(const std::filesystem::path& path, std::string_view text,
                                                 std::string* error = nullptr);
    /// Whether WriteAllTextAtomic waits for the disk (the default). A run whose data folder is thrown
    /// away when it ends turns it off: its writes stay atomic, only the waits go.
    static void SetDurable(bool durable) noexcept;
    [[nodiscard]] static bool Durable() noexcept;
    /// Appends `text` to a file (created 0600), in one write; false with `error` when any of it
    /// could not be written (a full disk).
    [[nodiscard]] static bool AppendText(const std::filesystem::path& path, std::string_view text,
                                         std::string* error = nullptr);
    [[nodiscard]] static bool Exists(const std::filesystem::path& path) noexcept;
    /// Removes a file (or an empty folder). True when it is gone afterwards.
    static bool Delete(const std::filesystem::path& path) noexcept;
    /// True when the folder exists afterwards. Folders it creates are private (0700), whatever
    /// the umask; the app's files are 0600.
    static bool CreateDirectories(const std::filesystem::path& path, std::string* error = nullptr);
};

}  // namespace Rv
