#include "engine/desktop/video/DecodingVideoBackend.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libavutil/log.h>
#include <libswscale/swscale.h>
}

#include "engine/core/Strings.h"
#include "engine/core/Time.h"
#include "engine/render/RenderTexture.h"

namespace Rv {
namespace {

// Picture times are multiples of the frame time; the clock's sums of frame steps land a hair off.
constexpr double kDueSlack = 1e-6;

std::string AvError(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    if (av_strerror(code, text, sizeof text) < 0) return Str("error ", code);
    return text;
}

}  // namespace

// FFmpeg's state for one open clip. Two frames: the picture on screen and the next one decoded,
// which waits until the clock reaches its time.
struct DecodingVideoBackend::Decoder {
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    SwsContext* scaler = nullptr;
    AVPacket* packet = nullptr;
    AVFrame* shown = nullptr;
    AVFrame* next = nullptr;
    int stream = -1;
    double timeBase = 0.0;
    int64_t startPts = 0;
    double frameStep = 0.0;  // for pictures without a timestamp
    bool hasShown = false;
    bool hasNext = false;
    bool draining = false;  // the file is read to its end; the codec gives back what it holds
    bool ended = false;
    bool showFirst = false;  // after a rewind: the first picture shows whatever its time
    double shownTime = -1.0;
    double nextTime = 0.0;
    std::vector<uint8_t> rgba;
    std::vector<Color32> pixels;

    Decoder() = default;
    Decoder(const Decoder&) = delete;
    Decoder& operator=(const Decoder&) = delete;
    ~Decoder() {
        sws_freeContext(scaler);
        av_frame_free(&shown);
        av_frame_free(&next);
        av_packet_free(&packet);
        avcodec_free_context(&codec);
        avformat_close_input(&format);
    }

    /// The next picture into `next`: 1, 0 at the end of the stream, an FFmpeg error code below 0.
    int Decode() {
        for (;;) {
            int r = avcodec_receive_frame(codec, next);
            if (r == 0) {
                const int64_t pts = next->best_effort_timestamp;
                nextTime = pts == AV_NOPTS_VALUE ? (hasShown ? shownTime + frameStep : 0.0)
                                                 : static_cast<double>(pts - startPts) * timeBase;
                hasNext = true;
                return 1;
            }
            if (r == AVERROR_EOF || (r == AVERROR(EAGAIN) && draining)) {
                ended = true;
                return 0;
            }
            if (r != AVERROR(EAGAIN)) return r;
            r = av_read_frame(format, packet);
            if (r < 0) {
                // The end of the file, or a file cut short: show what was read.
                draining = true;
                r = avcodec_send_packet(codec, nullptr);
                if (r < 0 && r != AVERROR_EOF) return r;
                continue;
            }
            if (packet->stream_index != stream) {
                av_packet_unref(packet);
                continue;
            }
            r = avcodec_send_packet(codec, packet);
            av_packet_unref(packet);
            // A damaged packet is skipped; the codec hides the gap in the pictures after it.
            if (r < 0 && r != AVERROR_INVALIDDATA) return r;
        }
    }

    /// Rewinds the stream to the key picture at or before `seconds`; an FFmpeg error code below 0.
    int SeekTo(double seconds) {
        const auto ts = startPts + static_cast<int64_t>(std::floor(seconds / timeBase));
        const int r = av_seek_frame(format, stream, ts, AVSEEK_FLAG_BACKWARD);
        if (r < 0) return r;
        avcodec_flush_buffers(codec);
        av_frame_unref(next);
        hasNext = false;
        draining = false;
        ended = false;
        showFirst = true;
        return 0;
    }

    /// The picture on screen as RGBA, bottom row first; false when it cannot be converted.
    bool Convert() {
        const int w = shown->width, h = shown->height;
        if (w <= 0 || h <= 0) return false;
        scaler = sws_getCachedContext(scaler, w, h, static_cast<AVPixelFormat>(shown->format), w, h, AV_PIX_FMT_RGBA,
                                      SWS_BILINEAR, nullptr, nullptr, nullptr);
        if (!scaler) return false;
        const size_t row = static_cast<size_t>(w) * 4;
        rgba.resize(row * static_cast<size_t>(h));
        uint8_t* dst[4] = {rgba.data(), nullptr, nullptr, nullptr};
        const int dstStride[4] = {static_cast<int>(row), 0, 0, 0};
        if (sws_scale(scaler, shown->data, shown->linesize, 0, h, dst, dstStride) != h) return false;
        // The stream's rows run top down; images here run bottom up.
        pixels.resize(static_cast<size_t>(w) * static_cast<size_t>(h));
        for (int y = 0; y < h; ++y)
            std::memcpy(&pixels[static_cast<size_t>(h - 1 - y) * static_cast<size_t>(w)], &rgba[static_cast<size_t>(y) * row],
                        row);
        return true;
    }
};

DecodingVideoBackend::DecodingVideoBackend() {
    // Failures come back as texts through errorReceived; FFmpeg's own chatter would only repeat them.
    av_log_set_level(AV_LOG_FATAL);
}

DecodingVideoBackend::~DecodingVideoBackend() = default;

double DecodingVideoBackend::PictureTime() const noexcept {
    return _decoder && _decoder->hasShown ? _decoder->shownTime : -1.0;
}

void DecodingVideoBackend::Open(std::shared_ptr<const VideoClip> clip, std::string error) {
    Close();
    _clip = std::move(clip);
    _error = std::move(error);
    if (!_clip && _error.empty()) _error = "No video clip to open";
    _openFrame = Time::FrameCount();
}

void DecodingVideoBackend::Close() noexcept {
    _decoder.reset();
    _clip.reset();
    _openFrame = kNone;
    _seekFrame = kNone;
    _prepared = false;
    _playing = false;
    _paused = false;
    _startPending = false;
    _time = 0.0;
    _shownPictures = 0;
    _presented = kNone;
    _presentedTo = nullptr;
}

void DecodingVideoBackend::Play() noexcept {
    if (_playing) return;
    _playing = true;
    _paused = false;
    _startPending = true;
}

void DecodingVideoBackend::Pause() noexcept {
    if (!_playing && _openFrame == kNone && !_prepared) return;
    _playing = false;
    _paused = true;
    _startPending = false;
}

void DecodingVideoBackend::Seek(double seconds) noexcept {
    if (!_prepared || !_clip) return;
    _time = std::isfinite(seconds) ? std::clamp(seconds, 0.0, _clip->Length()) : 0.0;
    _seekFrame = Time::FrameCount();
}

bool DecodingVideoBackend::OpenDecoder() {
    const std::string& path = _clip->OriginalPath();
    auto d = std::make_unique<Decoder>();
    int r = avformat_open_input(&d->format, path.c_str(), nullptr, nullptr);
    if (r < 0) {
        _error = Str("Cannot open the video '", path, "': ", AvError(r));
        return false;
    }
    r = avformat_find_stream_info(d->format, nullptr);
    if (r < 0) {
        _error = Str("Cannot read the video '", path, "': ", AvError(r));
        return false;
    }
    const AVCodec* codec = nullptr;
    r = av_find_best_stream(d->format, AVMEDIA_TYPE_VIDEO, -1, -1, &codec, 0);
    if (r < 0 || !codec) {
        _error = Str("The video '", path, "' has no picture stream it can decode");
        return false;
    }
    d->stream = r;
    const AVStream* stream = d->format->streams[r];
    d->timeBase = av_q2d(stream->time_base);
    if (!(d->timeBase > 0.0)) {
        _error = Str("The video '", path, "' has no time base");
        return false;
    }
    d->startPts = stream->start_time == AV_NOPTS_VALUE ? 0 : stream->start_time;
    d->frameStep = _clip->FrameRate() > 0.0 ? 1.0 / _clip->FrameRate() : 1.0 / 30.0;
    d->codec = avcodec_alloc_context3(codec);
    d->packet = av_packet_alloc();
    d->shown = av_frame_alloc();
    d->next = av_frame_alloc();
    if (!d->codec || !d->packet || !d->shown || !d->next) {
        _error = Str("Out of memory opening the video '", path, "'");
        return false;
    }
    r = avcodec_parameters_to_context(d->codec, stream->codecpar);
    // One thread: pictures come back on the call that asks for them.
    d->codec->thread_count = 1;
    if (r >= 0) r = avcodec_open2(d->codec, codec, nullptr);
    if (r < 0) {
        _error = Str("Cannot start the decoder of the video '", path, "': ", AvError(r));
        return false;
    }
    _decoder = std::move(d);
    _decoder->showFirst = true;
    if (!CatchUp(0.0)) return false;
    if (!_decoder->hasShown) {
        _error = Str("The video '", path, "' has no picture that decodes");
        return false;
    }
    return true;
}

bool DecodingVideoBackend::CatchUp(double seconds) {
    Decoder& d = *_decoder;
    for (;;) {
        if (!d.hasNext) {
            if (d.ended) return true;
            const int r = d.Decode();
            if (r < 0) {
                _error = Str("Cannot decode the video '", _clip->OriginalPath(), "': ", AvError(r));
                return false;
            }
            if (r == 0) return true;  // the last picture stays
        }
        if (!d.showFirst && d.nextTime > seconds + kDueSlack) return true;
        d.showFirst = false;
        std::swap(d.shown, d.next);
        av_frame_unref(d.next);
        d.hasNext = false;
        d.hasShown = true;
        d.shownTime = d.nextTime;
        ++_shownPictures;
    }
}

bool DecodingVideoBackend::Rewind(double seconds) {
    const int r = _decoder->SeekTo(seconds);
    if (r < 0) {
        _error = Str("Cannot seek in the video '", _clip->OriginalPath(), "': ", AvError(r));
        return false;
    }
    return CatchUp(seconds);
}

void DecodingVideoBackend::Fail(std::vector<VideoNotice>& notices) {
    _decoder.reset();
    _prepared = false;
    _playing = false;
    _startPending = false;
    _seekFrame = kNone;
    notices.push_back(VideoNotice::Error);
}

void DecodingVideoBackend::Advance(double unscaledDelta, bool looping, std::vector<VideoNotice>& notices) {
    const int64_t frame = Time::FrameCount();
    if (_openFrame != kNone && frame > _openFrame) {
        _openFrame = kNone;
        if (!_clip || !OpenDecoder()) {
            Fail(notices);
            return;
        }
        _prepared = true;
        notices.push_back(VideoNotice::Prepared);
        // The first picture is on screen now; time runs from the next frame on.
        if (_playing) {
            _startPending = false;
            notices.push_back(VideoNotice::Started);
        }
        return;
    }
    if (!_prepared) return;
    if (_seekFrame != kNone) {
        if (frame <= _seekFrame) return;  // the picture holds until the seek is done
        _seekFrame = kNone;
        if (!Rewind(_time)) {
            Fail(notices);
            return;
        }
        notices.push_back(VideoNotice::SeekCompleted);
        return;
    }
    if (!_playing) return;
    if (_startPending) {
        _startPending = false;
        notices.push_back(VideoNotice::Started);
    }
    const double length = _clip->Length();
    _time += std::isfinite(unscaledDelta) ? std::max(0.0, unscaledDelta) : 0.0;
    if (_time < length) {
        if (!CatchUp(_time)) Fail(notices);
        return;
    }
    notices.push_back(VideoNotice::LoopPointReached);
    if (looping && length > 0.0) {
        _time = std::fmod(_time, length);
        if (!Rewind(_time)) Fail(notices);
    } else {
        _time = length;
        _playing = false;
        if (!CatchUp(_time)) Fail(notices);
    }
}

void DecodingVideoBackend::Present(RenderTexture* target) {
    if (!target || !_prepared) return;
    ++target->renderCount;
    if (!_decoder || !_decoder->hasShown) return;
    if (_presented == _shownPictures && _presentedTo == target && _presentedVersion == target->CpuImageVersion()) return;
    if (!_decoder->Convert()) return;  // the last good picture stays
    (void)target->SetCpuPixels(_decoder->shown->width, _decoder->shown->height, _decoder->pixels);
    _presented = _shownPictures;
    _presentedTo = target;
    _presentedVersion = target->CpuImageVersion();
}

std::unique_ptr<IVideoBackend> MakeDecodingVideoBackend() { return std::make_unique<DecodingVideoBackend>(); }

}  // namespace Rv
