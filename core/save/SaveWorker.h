#pragma once
// One background file write. The worker gets its own copy of the text, so it never touches the
// state the main thread keeps changing; the main thread polls IsFinished() once per frame and
// joins it. A build without threads (REDVALE_NO_THREADS, the web one) writes in the constructor instead:
// the same atomic write and outcome, finished at once.
#include <atomic>
#include <filesystem>
#include <string>
#if !defined(REDVALE_NO_THREADS)
#include <thread>
#endif

namespace Tenvar::SaveSystem {

class SaveWorker {
public:
    struct Outcome {
        bool ok = false;
        std::string error;
    };

    /// Starts writing `text` to `path` (atomically) on a new thread.
    SaveWorker(std::filesystem::path path, std::string text);
    /// Waits for the write to end.
    ~SaveWorker();
    SaveWorker(const SaveWorker&) = delete;
    SaveWorker& operator=(const SaveWorker&) = delete;

    [[nodiscard]] bool IsFinished() const noexcept { return _finished.load(std::memory_order_acquire); }
    /// Waits for the write and tells how it went. Call once.
    [[nodiscard]] Outcome Join();

private:
    void Run(std::filesystem::path path, std::string text);

    Outcome _outcome;  // written by the worker before _finished, read after the join
    std::atomic<bool> _finished{false};
#if !defined(REDVALE_NO_THREADS)
    std::thread _thread;  // last: it starts once the members above exist
#endif
};

}  // namespace Tenvar::SaveSystem
