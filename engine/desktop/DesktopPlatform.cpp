/*
 * Opens an SDL2 window with an OpenGL 3.3 core context and carries a frame through its stages:
 * timing, input, drawing and sound. NextFrameDuration waits out the frame period and stores the
 * duration that PollInput then uses for tilt and walking, so it has to run before PollInput.
 * Render draws into the renderer's own target, copies that to the window and swaps. Mixed sound
 * crosses to SDL's audio thread through a locked queue that AttachMixer fills and AudioCallback
 * drains. ApplyWindowSize keeps the input scale and the Screen values in step with the window.
 */
#include "engine/desktop/DesktopPlatform.h"
#include "engine/desktop/UrlOpener.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <deque>
#include <mutex>

#include <epoxy/gl.h>

#include "engine/ar/ARSimulation.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/desktop/GlRenderer.h"
#include "engine/platform/Application.h"
#include "engine/render/ScreenCapture.h"

namespace Rv {
namespace {

constexpr int kDefaultFrameRate = 60;
constexpr float kMaxFrameDuration = 0.1f;  // after a stall, catch up gently rather than all at once
// Stands in when SDL cannot name the window's display or reports no positive DPI for it.
constexpr float kReferenceDpi = 96.0f;

// Mixed samples wait here for the audio thread; capped so a stalled device adds no lag.
struct AudioQueue {
    // Guards `samples`, which the mixer's tap appends to and SDL's audio thread removes from.
    std::mutex mutex;
    std::deque<float> samples;
    // Counted in floats, not frames; AttachMixer sets it before the tap that reads it is
    // connected.
    size_t cap = 0;
    std::atomic<bool> muted{false};
};

// Runs on SDL's audio thread and must fill the whole buffer. If 2048 floats are asked for and 1500
// are queued, it copies 1500 and writes 548 zeros, so a shortfall is heard as silence instead of
// stale memory.
void AudioCallback(void* user, Uint8* stream, int length) {
    auto* queue = static_cast<AudioQueue*>(user);
    auto* out = reinterpret_cast<float*>(stream);
    const size_t count = static_cast<size_t>(length) / sizeof(float);
    std::lock_guard lock(queue->mutex);
    const size_t n = std::min(count, queue->samples.size());
    // Muted, the samples are still taken, so unmuting does not play what was mixed meanwhile.
    const size_t heard = queue->muted.load(std::memory_order_relaxed) ? 0 : n;
    std::copy_n(queue->samples.begin(), heard, out);
    queue->samples.erase(queue->samples.begin(), queue->samples.begin() + static_cast<std::ptrdiff_t>(n));
    std::fill(out + heard, out + count, 0.0f);
}

}  // namespace

struct DesktopPlatform::Impl {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    SDL_AudioDeviceID audio = 0;
    int audioRate = 0;
    AudioQueue queue;
    ScopedConnection tap;
    // Counter value at the end of the last wait; 0 means no frame has been timed yet.
    Uint64 lastTick = 0;
    // Last size published to Screen. Zero at first, and ApplyWindowSize raises sizes to at least
    // 1, so its first call gets past the unchanged check.
    int pixelWidth = 0, pixelHeight = 0;
    WindowPlacement windowed;  // the window's own placement, kept while it is fullscreen
};

namespace {

// Whether a window at `p` would show on some display (a display unplugged since leaves it nowhere).
bool OnSomeDisplay(const WindowPlacement& p) {
    const SDL_Rect window{p.x, p.y, p.width, p.height};
    for (int i = 0, n = SDL_GetNumVideoDisplays(); i < n; ++i) {
        SDL_Rect bounds{}, overlap{};
        // The overlap must be at least 64 by 64, so a corner left on screen is not enough. On a
        // 1920 wide display at x 0, a window at x 1880 overlaps by 40 and does not count there.
        if (SDL_GetDisplayBounds(i, &bounds) == 0 && SDL_IntersectRect(&window, &bounds, &overlap) &&
            overlap.w >= 64 && overlap.h >= 64)
            return true;
    }
    return false;
}

}  // namespace

DesktopPlatform::DesktopPlatform() : _impl(std::make_unique<Impl>()) {}

std::unique_ptr<DesktopPlatform> DesktopPlatform::Create(const WindowSettings& settings, std::string& error) {
    // Must come before OnSomeDisplay, which asks SDL's video subsystem for the displays. A failure
    // here returns before an object exists, so the destructor does not run.
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = Str("SDL cannot start: ", SDL_GetError());
        return nullptr;
    }
    std::unique_ptr<DesktopPlatform> p(new DesktopPlatform());
    // SDL reads these attributes when the window and context are created, so setting them after
    // SDL_CreateWindow would be too late.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (settings.hidden) flags |= SDL_WINDOW_HIDDEN;
    WindowPlacement place{static_cast<int>(SDL_WINDOWPOS_CENTERED), static_cast<int>(SDL_WINDOWPOS_CENTERED),
                          std::max(settings.width, 1), std::max(settings.height, 1)};
    if (settings.placement) {
        if (OnSomeDisplay(*settings.placement)) {
            place = *settings.placement;
        } else {
            Debug::LogWarning("[Window] the remembered place is on no display; the window opens centred");
            // The remembered size is kept and just the position is dropped; a size of zero or less
            // becomes 1.
            place.width = std::max(settings.placement->width, 1);
            place.height = std::max(settings.placement->height, 1);
        }
    }
    p->_impl->window = SDL_CreateWindow(settings.title.c_str(), place.x, place.y, place.width, place.height, flags);
    if (!p->_impl->window) {
        // The message is built before `p` goes out of scope, because its destructor calls
        // SDL_Quit.
        error = Str("cannot open a window: ", SDL_GetError());
        return nullptr;
    }
    p->_impl->context = SDL_GL_CreateContext(p->_impl->window);
    if (!p->_impl->context) {
        error = Str("cannot create an OpenGL 3.3 core context: ", SDL_GetError());
        return nullptr;
    }
    // Epoxy asks the current context, which SDL_GL_CreateContext has just made current; it reports
    // 3.3 as 33.
    if (epoxy_gl_version() < 33) {
        error = "OpenGL 3.3 is not available";
        return nullptr;
    }
    SDL_GetWindowPosition(p->_impl->window, &p->_impl->windowed.x, &p->_impl->windowed.y);
    SDL_GetWindowSize(p->_impl->window, &p->_impl->windowed.width, &p->_impl->windowed.height);
    SDL_GL_SetSwapInterval(0);  // the frame loop paces itself by the target frame rate
    p->_fixedStep = settings.fixedStep;
    // The renderer's constructor compiles shaders and creates GL objects, so it needs the context
    // made above.
    p->_renderer = std::make_unique<GlRenderer>();
    p->ApplyWindowSize();
    // Lack of sound does not stop the window from opening: AttachMixer later sees that the audio
    // subsystem is not running and returns.
    if (settings.audio && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        Debug::LogWarning(Str("Desktop audio: no audio output (", SDL_GetError(), ")"));
    DesktopPlatform* self = p.get();
    // The callbacks hold a bare pointer to this object, so the destructor clears the source before
    // anything is torn down.
    ScreenCapture::SetSource([self] { return self->ReadFramebuffer(); },
                             [self](std::vector<uint8_t>& rgba, int& width, int& height) {
                                 return self->_renderer && self->_renderer->ReadInto(rgba, width, height);
                             });
    Application::s.urlOpener = [](const std::string& url) { (void)OpenUrlWithDesktop(url); };
    return p;
}

DesktopPlatform::~DesktopPlatform() {
    ScreenCapture::SetSource({});
    Application::s.urlOpener = nullptr;
    // The tap goes before the device, so the mixer stops pushing into the queue first; closing the
    // device then ends the callback that reads it.
    _impl->tap = ScopedConnection{};
    if (_impl->audio) SDL_CloseAudioDevice(_impl->audio);
    _renderer.reset();  // GL objects go while the context lives
    if (_impl->context) SDL_GL_DeleteContext(_impl->context);
    if (_impl->window) SDL_DestroyWindow(_impl->window);
    SDL_Quit();
}

void DesktopPlatform::ApplyWindowSize() {
    int w = 0, h = 0, pw = 0, ph = 0;
    SDL_GetWindowSize(_impl->window, &w, &h);
    SDL_GL_GetDrawableSize(_impl->window, &pw, &ph);
    pw = std::max(pw, 1);
    ph = std::max(ph, 1);
    // Pixels per window unit: a window 800 units wide with a 1600 pixel drawable gives 2, which
    // scales the mouse positions and turns a display DPI of 96 into 192. A width of 0 falls back
    // to 1.
    const float scale = w > 0 ? static_cast<float>(pw) / static_cast<float>(w) : 1.0f;
    _input.SetWindowSize(w, h, scale);
    // The input was updated above regardless, since the window's size in units can change while
    // its pixel size does not.
    if (pw == _impl->pixelWidth && ph == _impl->pixelHeight) return;
    _impl->pixelWidth = pw;
    _impl->pixelHeight = ph;
    Screen::SetResolution(pw, ph);  // the safe area is the whole window
    Screen::SetOrientation(ph >= pw ? ScreenOrientation::Portrait : ScreenOrientation::LandscapeLeft);
    float dpi = 0.0f;
    const int display = SDL_GetWindowDisplayIndex(_impl->window);
    if (display < 0 || SDL_GetDisplayDPI(display, &dpi, nullptr, nullptr) != 0 || !(dpi > 0.0f)) dpi = kReferenceDpi;
    Application::s.dpi = dpi * scale;
}

float DesktopPlatform::NextFrameDuration() {
    const int fps = Application::TargetFrameRate() > 0 ? Application::TargetFrameRate() : kDefaultFrameRate;
    const Uint64 frequency = SDL_GetPerformanceFrequency();
    // Counter ticks per frame: at 60 frames a second and 1,000,000,000 ticks a second this is
    // 16,666,666.
    const Uint64 period = frequency / static_cast<Uint64>(fps);
    // Scripted time neither sleeps nor touches lastTick; the step still goes into _lastDuration
    // for PollInput.
    if (_fixedStep) return _lastDuration = _scripted.NextFrameDuration();
    // The first frame has nothing to measure from, so it reports the nominal period and returns
    // without waiting.
    if (_impl->lastTick == 0) {
        _impl->lastTick = SDL_GetPerformanceCounter();
        return _lastDuration = 1.0f / static_cast<float>(fps);
    }
    // Sleep most of the wait, then spin the last millisecond for an even pace.
    for (;;) {
        const Uint64 now = SDL_GetPerformanceCounter();
        const Uint64 elapsed = now - _impl->lastTick;
        if (elapsed >= period) break;
        // Rounds down to whole milliseconds. With 11.6 ms left it is 11 and the loop sleeps 10;
        // once less than 2 ms remain it is at most 1 and the loop spins, because SDL_Delay may
        // oversleep.
        const Uint64 remainingMs = (period - elapsed) * 1000 / frequency;
        if (remainingMs > 1) SDL_Delay(static_cast<Uint32>(remainingMs - 1));
    }
    const Uint64 now = SDL_GetPerformanceCounter();
    const float dt = static_cast<float>(static_cast<double>(now - _impl->lastTick) / static_cast<double>(frequency));
    _impl->lastTick = now;
    // The clamp affects the reported time alone: after a 2 second stall the frame is told 0.1, and
    // lastTick has already moved to now, so the rest is not made up later.
    return _lastDuration = std::min(dt, kMaxFrameDuration);
}

void DesktopPlatform::PollInput(InputState& input) {
    // Scripted input goes in first, so window events of the same frame are applied on top of it.
    _scripted.PollInput(input);
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT) {
            Application::Quit();
        } else if (event.type == SDL_WINDOWEVENT) {
            if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || event.window.event == SDL_WINDOWEVENT_RESIZED)
                ApplyWindowSize();
        } else {
            _input.Handle(event, input);
        }
    }
    _input.UpdateSensors(_lastDuration, input);
    // Walking round the table: only an AR scene has a device to move.
    const DeviceMotion motion = _input.TakeDeviceMotion(_lastDuration);
    // TakeDeviceMotion has already cleared the dragged turn, so a drag made while no session runs
    // is dropped and does not jump the camera when one starts.
    if (!motion.IsZero() && ARSimulation::SessionRunning()) {
        Vector3 position = ARSimulation::CameraPosition();
        Quaternion rotation = ARSimulation::CameraRotation();
        StepDevicePose(position, rotation, motion);
        ARSimulation::SetCameraPose(position, rotation);
    }
}

void DesktopPlatform::Render() {
    _renderer->DrawFrame(_impl->pixelWidth, _impl->pixelHeight);
    _renderer->PresentToWindow(_impl->pixelWidth, _impl->pixelHeight);
    // PresentToWindow has put the picture in the back buffer; the swap shows it.
    SDL_GL_SwapWindow(_impl->window);
}

void DesktopPlatform::AttachMixer(AudioMixer* mixer) {
    // Detaches the previous mixer before closing its device, so calling this again, or with null,
    // leaves neither connected.
    _impl->tap = ScopedConnection{};
    if (_impl->audio) {
        SDL_CloseAudioDevice(_impl->audio);
        _impl->audio = 0;
    }
    if (!mixer || !SDL_WasInit(SDL_INIT_AUDIO)) return;
    SDL_AudioSpec want{}, have{};
    want.freq = mixer->SampleRate();
    want.format = AUDIO_F32SYS;
    want.channels = static_cast<Uint8>(AudioMixer::kChannels);
    // Frames per callback: at 48000 Hz, 1024 frames last about 21 ms.
    want.samples = 1024;
    want.callback = AudioCallback;
    want.userdata = &_impl->queue;
    // With no changes allowed, SDL converts to the hardware's format itself, so AudioCallback can
    // count on the float samples asked for.
    _impl->audio = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (!_impl->audio) {
        Debug::LogWarning(Str("Desktop audio: cannot open the output device (", SDL_GetError(), ")"));
        return;
    }
    // At 48000 Hz this is 12000 frames times the channel count. When a block pushes the queue past
    // it, the oldest samples are dropped, so the newest sound is kept.
    _impl->queue.cap = static_cast<size_t>(mixer->SampleRate() / 4) * AudioMixer::kChannels;  // a quarter second
    _impl->tap = mixer->Tap([queue = &_impl->queue](std::span<const float> block) {
        std::lock_guard lock(queue->mutex);
        queue->samples.insert(queue->samples.end(), block.begin(), block.end());
        if (queue->samples.size() > queue->cap)
            queue->samples.erase(queue->samples.begin(),
                                 queue->samples.begin() + static_cast<std::ptrdiff_t>(queue->samples.size() - queue->cap));
    });
    // SDL opens devices paused; the callback starts running from here.
    SDL_PauseAudioDevice(_impl->audio, 0);
}

void DesktopPlatform::SetTitle(const std::string& title) { SDL_SetWindowTitle(_impl->window, title.c_str()); }

bool DesktopPlatform::Fullscreen() const noexcept {
    // SDL's desktop fullscreen value includes the plain fullscreen bit, so either kind counts.
    return (SDL_GetWindowFlags(_impl->window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void DesktopPlatform::SetFullscreen(bool fullscreen) {
    if (fullscreen == Fullscreen()) return;
    // Must be saved before the switch: once the window is fullscreen, Placement() returns this
    // stored value.
    if (fullscreen) _impl->windowed = Placement();
    if (SDL_SetWindowFullscreen(_impl->window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Debug::LogWarning(Str("[Window] cannot ", fullscreen ? "go fullscreen" : "leave fullscreen", ": ", SDL_GetError()));
        return;
    }
    if (!fullscreen) {
        SDL_SetWindowSize(_impl->window, _impl->windowed.width, _impl->windowed.height);
        SDL_SetWindowPosition(_impl->window, _impl->windowed.x, _impl->windowed.y);
    }
    ApplyWindowSize();
}

// Relaxed order is enough, as the flag guards no other data; the samples have the mutex.
void DesktopPlatform::SetMuted(bool muted) noexcept { _impl->queue.muted.store(muted, std::memory_order_relaxed); }

bool DesktopPlatform::Muted() const noexcept { return _impl->queue.muted.load(std::memory_order_relaxed); }

WindowPlacement DesktopPlatform::Placement() const {
    if (Fullscreen()) return _impl->windowed;
    WindowPlacement p;
    SDL_GetWindowPosition(_impl->window, &p.x, &p.y);
    SDL_GetWindowSize(_impl->window, &p.width, &p.height);
    return p;
}

std::shared_ptr<Texture2D> DesktopPlatform::ReadFramebuffer() const { return _renderer ? _renderer->ReadBack() : nullptr; }

}  // namespace Rv
