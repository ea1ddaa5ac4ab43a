/*
 * Records pictures and interleaved sound into a file on a worker thread. The inputs, called after
 * each drawn frame or by the mixer, put data into buffers in Shared: a ring of samples and a queue
 * of picture slots. Run takes from both under the mutex and encodes outside it. When the worker
 * falls behind, data is dropped and counted, or in deterministic mode the producer waits. Dispose
 * asks for the end, the worker drains the buffers and closes the file, and RecorderSystem reports
 * completion or failure at the start of a later frame.
 */
#include "engine/video/MP4Recorder.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Strings.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/render/ScreenCapture.h"
#include "engine/storage/Storage.h"
#include "engine/video/VideoClip.h"

namespace Rv {

namespace {

std::atomic<MP4Recorder::EncoderFactory> g_factory{nullptr};
std::atomic<bool> g_deterministic{false};

// A picture buffer goes through these states in order and back to Free. The mutex guards the
// state, while the pixels belong to the producer during Filling and to the worker during Writing,
// so both use them without the lock.
enum class Slot : uint8_t { Free, Filling, Queued, Writing };

}  // namespace

// State shared by the recorder, its worker and RecorderSystem. It can outlive the recorder when a
// frame loop watches it, because the file may still be written after Dispose returns.
struct MP4Recorder::Shared {
    RecorderSettings settings;
    Completion onComplete;
    Failure onFailure;
    std::unique_ptr<IMediaEncoder> encoder;

    std::mutex mutex;
    // One variable serves both directions: the worker waits for data, producers wait for room.
    // Changes are announced with notify_all, since waking a single waiter could pick one whose
    // condition is still false.
    std::condition_variable changed;
    std::array<RecorderPicture, kPictureBuffers> pictures;
    std::array<Slot, kPictureBuffers> slots{};
    std::array<int, kPictureBuffers> queue{};  // ring of queued slot numbers, oldest first
    int queueHead = 0;
    int queueCount = 0;
    std::vector<float> ring;  // queued samples
    size_t ringRead = 0;
    size_t ringCount = 0;
    bool opened = false;  // the worker has tried to open the file
    bool finishRequested = false;
    bool finished = false;  // the worker is done (file closed or failed)
    std::string error;      // set when opening or writing failed
    bool failureDelivered = false;
    bool completionDelivered = false;
    int64_t droppedPictures = 0;
    int64_t droppedSampleFrames = 0;
    bool disposed = false;
    bool watched = false;  // a frame loop delivers the callbacks and joins the worker
    std::thread worker;

    void Run();
    [[nodiscard]] std::string WriteMetadata(int64_t pictureCount, int64_t sampleFloats) const;
    /// Samples that fit in the ring now, in floats.
    [[nodiscard]] size_t RingSpace() const noexcept { return ring.size() - ringCount; }
    void PushSamples(const float* data, size_t floats);  // data null: silence
    [[nodiscard]] bool AllWritten() const noexcept { return queueCount == 0 && ringCount == 0; }
};

namespace {

/// Delivers finished recorders' callbacks on the main thread, at the start of a frame, and calls
/// the live camera and audio inputs after each frame is drawn.
class RecorderSystem final : public IFrameSystem {
public:
    // Finds the runtime's system or creates it on first use. Without a runtime it gives null; the
    // recorder then gets no callbacks and joins its worker in its own destructor.
    static RecorderSystem* For(Runtime* runtime) {
        if (!runtime) return nullptr;
        if (auto* found = runtime->FindSystem<RecorderSystem>()) return found;
        return static_cast<RecorderSystem*>(&runtime->AdoptSystem(std::make_unique<RecorderSystem>()));
    }
    ~RecorderSystem() override {
        // The app is closing: the workers finish their files; nobody is left to tell.
        for (auto& shared : _pending) {
            {
                std::lock_guard lock(shared->mutex);
                shared->finishRequested = true;
            }
            shared->changed.notify_all();
            if (shared->worker.joinable()) shared->worker.join();
        }
    }

    void Watch(std::shared_ptr<MP4Recorder::Shared> shared) { _pending.push_back(std::move(shared)); }
    void AddCamera(CameraInput* input) { _cameras.push_back(input); }
    void RemoveCamera(CameraInput* input) { std::erase(_cameras, input); }
    void AddAudio(AudioInput* input) { _audio.push_back(input); }
    void RemoveAudio(AudioInput* input) { std::erase(_audio, input); }

    void OnInputPhase() override {
        // Walks by index because a callback may construct another recorder, whose Watch appends to
        // _pending and may move its storage.
        for (size_t i = 0; i < _pending.size();) {
            if (Deliver(*_pending[i])) {
                _pending.erase(_pending.begin() + static_cast<std::ptrdiff_t>(i));
            } else {
                ++i;
            }
        }
    }
    void OnEndOfFramePhase() override {
        for (AudioInput* a : _audio) a->OnEndOfFrame();
        for (CameraInput* c : _cameras) c->OnEndOfFrame();
    }

    /// True when nothing more will come from this recorder.
    static bool Deliver(MP4Recorder::Shared& s) {
        std::unique_lock lock(s.mutex);
        if (!s.error.empty() && !s.failureDelivered) {
            s.failureDelivered = true;
            const std::string error = s.error;
            auto onFailure = std::move(s.onFailure);
            // The lock is released around the callback because it may call Failed or
            // DroppedPictures on the recorder, which lock the same non-recursive mutex. A failure
            // can be told here before the worker has finished.
            lock.unlock();
            if (onFailure) onFailure(error);
            lock.lock();
        }
        if (!s.finished) return false;
        lock.unlock();
        // The worker sets finished in its last locked section, so this join is brief, and after it
        // error can be read without the lock.
        if (s.worker.joinable()) s.worker.join();
        if (s.error.empty() && !s.completionDelivered) {
            s.completionDelivered = true;
            if (s.droppedPictures > 0 || s.droppedSampleFrames > 0)
                Debug::LogWarning(Str("Recorder: the encoder fell behind: dropped ", s.droppedPictures,
                                      " pictures and ", s.droppedSampleFrames, " sample frames"));
            auto onComplete = std::move(s.onComplete);
            if (onComplete) onComplete(s.settings.path);
        }
        return true;
    }

private:
    std::vector<std::shared_ptr<MP4Recorder::Shared>> _pending;
    std::vector<CameraInput*> _cameras;
    std::vector<AudioInput*> _audio;
};

}  // namespace

void MP4Recorder::Shared::Run() {
    std::string problem = encoder ? encoder->Open(settings) : std::string("no video encoder in this build");
    {
        std::lock_guard lock(mutex);
        opened = true;
        if (!problem.empty()) error = problem;
    }
    changed.notify_all();
    std::vector<float> samples(ring.size());
    int64_t pictureCount = 0;   // the last picture's index + 1
    int64_t sampleFloats = 0;   // written so far
    while (problem.empty()) {
        int slot = -1;
        size_t floats = 0;
        {
            std::unique_lock lock(mutex);
            changed.wait(lock, [this] { return queueCount > 0 || ringCount > 0 || finishRequested; });
            // A finish request alone does not end the loop: whatever is still queued is written
            // first, at most one picture per pass.
            if (AllWritten() && finishRequested) break;
            // Sound first: it is what a full ring would lose.
            floats = ringCount;
            for (size_t i = 0; i < floats; ++i) samples[i] = ring[(ringRead + i) % ring.size()];
            ringRead = (ringRead + floats) % ring.size();
            ringCount = 0;
            if (queueCount > 0) {
                slot = queue[static_cast<size_t>(queueHead)];
                queueHead = (queueHead + 1) % kPictureBuffers;
                --queueCount;
                slots[static_cast<size_t>(slot)] = Slot::Writing;
            }
        }
        changed.notify_all();
        if (floats > 0) problem = encoder->WriteSamples(std::span<const float>(samples.data(), floats));
        sampleFloats += static_cast<int64_t>(floats);
        if (problem.empty() && slot >= 0) {
            const RecorderPicture& picture = pictures[static_cast<size_t>(slot)];
            problem = encoder->WritePicture(picture);
            // Indices skip pictures that were dropped, so the last index plus one keeps the true
            // length: indices 0, 1 and 4 count as 5 frames.
            pictureCount = std::max(pictureCount, picture.index + 1);
        }
        if (slot >= 0) {
            std::lock_guard lock(mutex);
            slots[static_cast<size_t>(slot)] = Slot::Free;
        }
        changed.notify_all();
    }
    // Finish and the metadata are skipped after an earlier problem, so a recording whose encoding
    // failed gets no sidecar and the first error is the one kept.
    if (problem.empty()) problem = encoder->Finish();
    encoder.reset();  // closes the file whatever happened
    if (problem.empty()) problem = WriteMetadata(pictureCount, sampleFloats);
    {
        std::lock_guard lock(mutex);
        if (!problem.empty()) error = problem;
        // Set only after the file is closed and the metadata written, so the completion callback
        // finds both in place.
        finished = true;
        // Nothing reads the queue any more: every buffer is free again.
        slots.fill(Slot::Free);
        queueCount = 0;
        ringCount = 0;
    }
    changed.notify_all();
}

std::string MP4Recorder::Shared::WriteMetadata(int64_t pictureCount, int64_t sampleFloats) const {
    // The sidecar the engine's video player reads the clip's length and size from.
    const double videoSeconds = static_cast<double>(pictureCount) / settings.frameRate;
    // 288000 floats at 48000 Hz stereo are 288000 / (48000 * 2) = 3 seconds. The longer of picture
    // and sound becomes the clip's length.
    const double audioSeconds = static_cast<double>(sampleFloats) / (static_cast<double>(settings.sampleRate) *
                                                                       std::max(settings.channelCount, 1));
    const std::string text = Str("{\"length\": ", std::max(videoSeconds, audioSeconds), ", \"frameCount\": ",
                                 pictureCount, ", \"frameRate\": ", settings.frameRate, ", \"width\": ",
                                 settings.width, ", \"height\": ", settings.height, "}\n");
    std::string problem;
    if (!Storage::WriteAllTextAtomic(VideoClip::MetadataPath(settings.path), text, &problem))
        return "cannot write the recording's metadata: " + problem;
    return {};
}

// Appends to the sample ring from the producer's side. In deterministic mode it blocks until all
// is stored, and finished also ends that wait, since a worker that has stopped would never make
// room.
void MP4Recorder::Shared::PushSamples(const float* data, size_t floats) {
    std::unique_lock lock(mutex);
    if (finished) return;
    if (g_deterministic.load()) {
        // Waits for room a block at a time; a block larger than the ring goes in pieces.
        while (floats > 0) {
            changed.wait(lock, [this] { return RingSpace() > 0 || finished; });
            if (finished) return;
            const size_t n = std::min(floats, RingSpace());
            for (size_t i = 0; i < n; ++i) ring[(ringRead + ringCount + i) % ring.size()] = data ? data[i] : 0.0f;
            ringCount += n;
            if (data) data += n;
            floats -= n;
            lock.unlock();
            // Without this the worker could sleep on while the next pass waits for room, and
            // neither would go on.
            changed.notify_all();
            lock.lock();
        }
        return;
    }
    // Keeps the start of the block and drops its tail. With room for 100 floats, a stereo block of
    // 300 stores 100 and counts (300 - 100) / 2 = 100 sample frames as dropped.
    const size_t n = std::min(floats, RingSpace());
    for (size_t i = 0; i < n; ++i) ring[(ringRead + ringCount + i) % ring.size()] = data ? data[i] : 0.0f;
    ringCount += n;
    droppedSampleFrames += static_cast<int64_t>((floats - n) / static_cast<size_t>(std::max(settings.channelCount, 1)));
    lock.unlock();
    changed.notify_all();
}

void MP4Recorder::SetEncoderFactory(EncoderFactory factory) noexcept { g_factory.store(factory); }
MP4Recorder::EncoderFactory MP4Recorder::GetEncoderFactory() noexcept { return g_factory.load(); }
void MP4Recorder::SetDeterministic(bool deterministic) noexcept { g_deterministic.store(deterministic); }
bool MP4Recorder::Deterministic() noexcept { return g_deterministic.load(); }

MP4Recorder::MP4Recorder(int width, int height, int frameRate, int sampleRate, int channelCount,
                         Completion onComplete, int bitRate, int keyFrameInterval, std::string path,
                         Failure onFailure)
    : _shared(std::make_shared<Shared>()) {
    Shared& s = *_shared;
    s.settings = RecorderSettings{width, height, frameRate, sampleRate, channelCount, bitRate, keyFrameInterval,
                                  std::move(path)};
    s.onComplete = std::move(onComplete);
    s.onFailure = std::move(onFailure);
    // Each second of sound at 48000 Hz stereo takes 96000 floats, and the ring holds
    // kAudioRingSeconds of them.
    s.ring.resize(static_cast<size_t>(std::max(sampleRate, 1)) * static_cast<size_t>(std::max(channelCount, 1)) *
                  kAudioRingSeconds);
    if (const EncoderFactory factory = g_factory.load()) s.encoder = factory();
    // Settings, ring size and encoder must be in place before this line, since Run reads them
    // without the lock. The thread holds a plain pointer, so Shared must live until the worker is
    // joined.
    s.worker = std::thread([shared = _shared.get()] { shared->Run(); });
    if (g_deterministic.load()) {
        // A file that cannot be opened fails at the same frame every run.
        std::unique_lock lock(s.mutex);
        s.changed.wait(lock, [&s] { return s.opened; });
    }
    if (RecorderSystem* system = RecorderSystem::For(Runtime::Current())) {
        s.watched = true;
        // From here the system holds a reference and joins the worker, so the recorder may be
        // destroyed while the file is still being written.
        system->Watch(_shared);
    }
}

MP4Recorder::~MP4Recorder() {
    Dispose();
    // Without a frame loop nobody else waits for the worker.
    if (!_shared->watched && _shared->worker.joinable()) _shared->worker.join();
}

const RecorderSettings& MP4Recorder::Settings() const noexcept { return _shared->settings; }

// Allocates the pixel buffers ahead, so that pictures of this size need no allocation when
// captured. At four bytes a pixel, 1920 x 1080 takes 8294400 bytes per buffer. Only free buffers
// are touched, as the others may be in use.
void MP4Recorder::Reserve(int width, int height) {
    std::lock_guard lock(_shared->mutex);
    const size_t bytes = static_cast<size_t>(std::max(width, 0)) * static_cast<size_t>(std::max(height, 0)) * 4;
    for (size_t i = 0; i < _shared->pictures.size(); ++i)
        if (_shared->slots[i] == Slot::Free) _shared->pictures[i].rgba.resize(bytes);
}

// Gives a free buffer marked Filling, or null when disposed, finished or, outside deterministic
// mode, when none is free. A picture it returns must go back through CommitPicture, or its slot
// stays taken while the worker runs.
RecorderPicture* MP4Recorder::AcquirePicture(int width, int height) {
    Shared& s = *_shared;
    std::unique_lock lock(s.mutex);
    if (s.disposed || s.finished) return nullptr;
    auto freeSlot = [&s] { return std::find(s.slots.begin(), s.slots.end(), Slot::Free); };
    if (g_deterministic.load()) s.changed.wait(lock, [&] { return freeSlot() != s.slots.end() || s.finished; });
    const auto it = freeSlot();
    if (it == s.slots.end() || s.finished) {
        ++s.droppedPictures;
        return nullptr;
    }
    *it = Slot::Filling;
    RecorderPicture& picture = s.pictures[static_cast<size_t>(it - s.slots.begin())];
    lock.unlock();
    const size_t bytes = static_cast<size_t>(std::max(width, 0)) * static_cast<size_t>(std::max(height, 0)) * 4;
    if (picture.rgba.size() != bytes) picture.rgba.resize(bytes);
    picture.width = width;
    picture.height = height;
    return &picture;
}

void MP4Recorder::CommitPicture(RecorderPicture& picture, int64_t index) {
    Shared& s = *_shared;
    {
        std::lock_guard lock(s.mutex);
        // The slot number comes from the address, so picture must be one that AcquirePicture
        // returned. Committing it twice in a row queues it once, as the slot is no longer Filling.
        const auto slot = static_cast<size_t>(&picture - s.pictures.data());
        if (slot >= s.pictures.size() || s.slots[slot] != Slot::Filling) return;
        picture.index = index;
        if (s.finished) {
            s.slots[slot] = Slot::Free;
            return;
        }
        s.slots[slot] = Slot::Queued;
        // Cannot overflow: a slot is queued once at a time and the ring has an entry per slot.
        // With four buffers, head 3 and count 2 would give entry 5 % 4 = 1.
        s.queue[static_cast<size_t>((s.queueHead + s.queueCount) % kPictureBuffers)] = static_cast<int>(slot);
        ++s.queueCount;
    }
    s.changed.notify_all();
}

void MP4Recorder::CommitSamples(std::span<const float> interleaved) {
    if (_shared->disposed) return;
    _shared->PushSamples(interleaved.data(), interleaved.size());
}

void MP4Recorder::CommitSilence(int64_t frames) {
    if (_shared->disposed || frames <= 0) return;
    _shared->PushSamples(nullptr, static_cast<size_t>(frames) * static_cast<size_t>(_shared->settings.channelCount));
}

// Returns without waiting unless the mode is deterministic; the worker still writes what is
// queued. Later calls do nothing, so the destructor can call it again.
void MP4Recorder::Dispose() {
    Shared& s = *_shared;
    {
        std::lock_guard lock(s.mutex);
        if (s.disposed) return;
        s.disposed = true;
        s.finishRequested = true;
    }
    s.changed.notify_all();
    // A reproducible run has the file complete now and its completion at the next frame.
    if (g_deterministic.load() && s.worker.joinable()) s.worker.join();
}

bool MP4Recorder::Disposed() const noexcept { return _shared->disposed; }

int64_t MP4Recorder::DroppedPictures() const noexcept {
    std::lock_guard lock(_shared->mutex);
    return _shared->droppedPictures;
}

int64_t MP4Recorder::DroppedSampleFrames() const noexcept {
    std::lock_guard lock(_shared->mutex);
    return _shared->droppedSampleFrames;
}

bool MP4Recorder::Failed() const noexcept {
    std::lock_guard lock(_shared->mutex);
    return !_shared->error.empty();
}

RealtimeClock::RealtimeClock() noexcept : _start(Time::UnscaledTime()) {}

double RealtimeClock::Timestamp() const noexcept { return Time::UnscaledTime() - _start; }

CameraInput::CameraInput(MP4Recorder& recorder, const RealtimeClock& clock, std::vector<Camera*> cameras)
    : _recorder(&recorder), _clock(&clock), _cameras(std::move(cameras)) {
    _recorder->Reserve(Screen::Width(), Screen::Height());
    if (RecorderSystem* system = RecorderSystem::For(Runtime::Current())) system->AddCamera(this);
}

CameraInput::~CameraInput() {
    if (Runtime* runtime = Runtime::Current())
        if (auto* system = runtime->FindSystem<RecorderSystem>()) system->RemoveCamera(this);
}

void CameraInput::OnEndOfFrame() {
    const int rate = std::max(_recorder->Settings().frameRate, 1);
    // The picture due now: the last whole frame time the clock has reached.
    const auto due = static_cast<int64_t>(_clock->Timestamp() * rate + 1e-6);
    // At 30 pictures a second, 0.05 s gives 1.5 and so index 1; if that index has passed, nothing
    // is due. The added 1e-6 lifts a product that rounding left just under a whole number.
    if (due < _nextIndex) return;
    RecorderPicture* picture = _recorder->AcquirePicture(Screen::Width(), Screen::Height());
    // Moves on even when no buffer was free: a dropped picture is not retried, and its index stays
    // a gap in the recording.
    _nextIndex = due + 1;
    if (!picture) return;
    ScreenCapture::CaptureInto(picture->rgba, picture->width, picture->height);
    _recorder->CommitPicture(*picture, due);
    ++_committed;
}

struct AudioInput::State {
    MP4Recorder* recorder = nullptr;
    const RealtimeClock* clock = nullptr;
    AudioListener* listener = nullptr;
    ScopedConnection tap;
    bool fromMixer = false;
    int64_t silentFrames = 0;  // sample frames of silence given so far (no mixer)
    AudioInput* owner = nullptr;
};

AudioInput::AudioInput(MP4Recorder& recorder, const RealtimeClock& clock, AudioListener* listener)
    : _state(std::make_unique<State>()) {
    _state->recorder = &recorder;
    _state->clock = &clock;
    _state->listener = listener;
    _state->owner = this;
    if (AudioMixer* mixer = AudioMixer::Current()) {
        _state->fromMixer = true;
        MP4Recorder* target = &recorder;
        // The tap keeps a plain pointer, so the recorder must outlive this input.
        _state->tap = mixer->Tap([target](std::span<const float> block) { target->CommitSamples(block); });
    }
    if (RecorderSystem* system = RecorderSystem::For(Runtime::Current())) system->AddAudio(this);
}

AudioInput::~AudioInput() {
    _state->tap = ScopedConnection{};
    if (Runtime* runtime = Runtime::Current())
        if (auto* system = runtime->FindSystem<RecorderSystem>()) system->RemoveAudio(this);
}

void AudioInput::OnEndOfFrame() {
    if (_state->fromMixer) return;
    const int rate = _state->recorder->Settings().sampleRate;
    // Counts from the clock's start rather than per frame, so rounding errors do not add up: at
    // 48000 Hz, 0.5 s makes 24000 due, and with 23200 already given 800 more are sent.
    const auto due = static_cast<int64_t>(_state->clock->Timestamp() * rate + 0.5);
    if (due > _state->silentFrames) {
        _state->recorder->CommitSilence(due - _state->silentFrames);
        _state->silentFrames = due;
    }
}

}  // namespace Rv
