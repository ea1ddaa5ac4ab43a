/*
 * Performs one atomic file write and keeps its outcome for Join. With threads, the constructor
 * moves the path and text into a new thread that executes Run, and both Join and the destructor
 * wait for it; without them, Run completes inside the constructor.
 */
#include "core/save/SaveWorker.h"

#include "engine/storage/Storage.h"

namespace Tenvar::SaveSystem {

#if defined(REDVALE_NO_THREADS)
SaveWorker::SaveWorker(std::filesystem::path path, std::string text) { Run(std::move(path), std::move(text)); }

SaveWorker::~SaveWorker() = default;

SaveWorker::Outcome SaveWorker::Join() { return _outcome; }
#else
SaveWorker::SaveWorker(std::filesystem::path path, std::string text)
    : _thread(&SaveWorker::Run, this, std::move(path), std::move(text)) {}

SaveWorker::~SaveWorker() {
    if (_thread.joinable()) _thread.join();
}

SaveWorker::Outcome SaveWorker::Join() {
    if (_thread.joinable()) _thread.join();
    return _outcome;
}
#endif

void SaveWorker::Run(std::filesystem::path path, std::string text) {
    // Nothing may escape a thread's function; the write reports through its result instead.
    try {
        _outcome.ok = Rv::Storage::WriteAllTextAtomic(path, text, &_outcome.error);
    } catch (const std::exception& e) {
        _outcome.ok = false;
        _outcome.error = e.what();
    }
    // Stored last with release order, so a reader that sees true through IsFinished's acquire load
    // also sees the finished _outcome.
    _finished.store(true, std::memory_order_release);
}

}  // namespace Tenvar::SaveSystem
