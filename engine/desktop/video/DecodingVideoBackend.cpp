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

void DecodingVideoBackend::OnRelease() noexcept {
    _decoder.reset();
    _shownPictures = 0;
    _presented = kNone;
    _presentedTo = nullptr;
}

bool DecodingVideoBackend::OnPrepare() {
    const std::string& path = Clip()->OriginalPath();
    auto d = std::make_unique<Decoder>();
    int r = avformat_open_input(&d->format, path.c_str(), nullptr, nullptr);
    if (r < 0) {
        SetError(Str("Cannot open the video '", path, "': ", AvError(r)));
        return false;
    }
    r = avformat_find_stream_info(d->format, nullptr);
    if (r < 0) {
        SetError(Str("Cannot read the video '", path, "': ", AvError(r)));
        return false;
    }
    const AVCodec* codec = nullptr;
    r = av_find_best_stream(d->format, AVMEDIA_TYPE_VIDEO, -1, -1, &codec, 0);
    if (r < 0 || !codec) {
        SetError(Str("The video '", path, "' has no picture stream it can decode"));
        return false;
    }
    d->stream = r;
    const AVStream* stream = d->format->streams[r];
    d->timeBase = av_q2d(stream->time_base);
    if (!(d->timeBase > 0.0)) {
        SetError(Str("The video '", path, "' has no time base"));
        return false;
    }
    d->startPts = stream->start_time == AV_NOPTS_VALUE ? 0 : stream->start_time;
    d->frameStep = Clip()->FrameRate() > 0.0 ? 1.0 / Clip()->FrameRate() : 1.0 / 30.0;
    d->codec = avcodec_alloc_context3(codec);
    d->packet = av_packet_alloc();
    d->shown = av_frame_alloc();
    d->next = av_frame_alloc();
    if (!d->codec || !d->packet || !d->shown || !d->next) {
        SetError(Str("Out of memory opening the video '", path, "'"));
        return false;
    }
    r = avcodec_parameters_to_context(d->codec, stream->codecpar);
    // One thread: pictures come back on the call that asks for them.
    d->codec->thread_count = 1;
    if (r >= 0) r = avcodec_open2(d->codec, codec, nullptr);
    if (r < 0) {
        SetError(Str("Cannot start the decoder of the video '", path, "': ", AvError(r)));
        return false;
    }
    _decoder = std::move(d);
    _decoder->showFirst = true;
    if (!OnTimeReached(0.0)) return false;
    if (!_decoder->hasShown) {
        SetError(Str("The video '", path, "' has no picture that decodes"));
        return false;
    }
    return true;
}

bool DecodingVideoBackend::OnTimeReached(double seconds) {
    Decoder& d = *_decoder;
    for (;;) {
        if (!d.hasNext) {
            if (d.ended) return true;
            const int r = d.Decode();
            if (r < 0) {
                SetError(Str("Cannot decode the video '", Clip()->OriginalPath(), "': ", AvError(r)));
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

bool DecodingVideoBackend::OnJumped(double seconds) {
    const int r = _decoder->SeekTo(seconds);
    if (r < 0) {
        SetError(Str("Cannot seek in the video '", Clip()->OriginalPath(), "': ", AvError(r)));
        return false;
    }
    return OnTimeReached(seconds);
}

void DecodingVideoBackend::OnPresent(RenderTexture& target) {
    if (!_decoder || !_decoder->hasShown) return;
    if (_presented == _shownPictures && _presentedTo == &target && _presentedVersion == target.CpuImageVersion()) return;
    if (!_decoder->Convert()) return;  // the last good picture stays
    (void)target.SetCpuPixels(_decoder->shown->width, _decoder->shown->height, _decoder->pixels);
    _presented = _shownPictures;
    _presentedTo = &target;
    _presentedVersion = target.CpuImageVersion();
}

std::unique_ptr<IVideoBackend> MakeDecodingVideoBackend() { return std::make_unique<DecodingVideoBackend>(); }

}  // namespace Rv
