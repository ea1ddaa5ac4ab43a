/*
 * Encodes pictures and sound into an MP4 file with FFmpeg. Open sets up the muxer, both codecs and
 * the file, and has to succeed before anything is written. Pictures are scaled to YUV and go
 * straight to the codec, while samples wait in a fifo until they fill a codec frame. Both paths
 * end in Encode, which shares one packet and one muxer between them. Finish empties the fifo and
 * the codecs before it writes the trailer. Methods report problems as text, and an empty string
 * means no problem.
 */
#include "engine/desktop/video/MP4Encoder.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/audio_fifo.h>
#include <libavutil/channel_layout.h>
#include <libavutil/log.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

namespace Rv {
namespace {

std::string AvError(const char* what, int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return std::string(what) + ": " + text;
}

constexpr int kAudioBitRate = 128000;

// Owns its FFmpeg objects through raw pointers that start null, so Close can clean up after an
// Open that stopped halfway. The two streams are the exception: they belong to _format and go with
// it.
class MP4Encoder final : public IMediaEncoder {
public:
    ~MP4Encoder() override { Close(); }

    // Returns at the first problem and leaves what was made so far to the destructor. It doesn't
    // release objects from an earlier call, so one encoder serves one recording.
    std::string Open(const RecorderSettings& settings) override {
        _settings = settings;
        // The encoders' progress notes would flood the app's output; errors come back as results.
        av_log_set_level(AV_LOG_ERROR);
        // YUV420P keeps one colour sample per 2x2 block of pixels, hence the even sizes: 1280x720
        // passes, 1281x720 is refused.
        if (settings.width <= 0 || settings.height <= 0 || settings.width % 2 || settings.height % 2)
            return "bad video size " + std::to_string(settings.width) + "x" + std::to_string(settings.height) +
                   " (H.264 needs even sizes)";
        if (settings.frameRate <= 0 || settings.sampleRate <= 0 || settings.channelCount <= 0)
            return "bad frame rate, sample rate or channel count";
        int rc = avformat_alloc_output_context2(&_format, nullptr, "mp4", settings.path.c_str());
        if (rc < 0 || !_format) return AvError("cannot make the MP4 writer", rc);
        // Both streams must exist, with their codec parameters filled in, before the header is
        // written, because the header describes them.
        if (std::string problem = OpenVideo(); !problem.empty()) return problem;
        if (std::string problem = OpenAudio(); !problem.empty()) return problem;
        rc = avio_open(&_format->pb, settings.path.c_str(), AVIO_FLAG_WRITE);
        if (rc < 0) return AvError(("cannot create " + settings.path).c_str(), rc);
        // The muxer may replace the streams' time bases here, which is why Encode rescales the
        // times of its packets.
        rc = avformat_write_header(_format, nullptr);
        if (rc < 0) return AvError("cannot write the MP4 header", rc);
        _headerWritten = true;
        _packet = av_packet_alloc();
        return _packet ? std::string() : std::string("out of memory");
    }

    std::string WritePicture(const RecorderPicture& picture) override {
        if (picture.width <= 0 || picture.height <= 0 ||
            picture.rgba.size() < static_cast<size_t>(picture.width) * static_cast<size_t>(picture.height) * 4)
            return {};  // nothing to show: skipped
        // The index is also the timestamp, in units of one frame. At 30 frames per second index 45
        // shows at 1.5 s, and a gap in the indices leaves the earlier picture up longer. A
        // repeated or older index is dropped without an error, since the encoder needs rising
        // times.
        if (picture.index <= _lastPictureIndex) return {};  // times only move on
        // The scaler is reused while the picture size stays the same and rebuilt when it changes;
        // the output keeps the size given to Open.
        _scaler = sws_getCachedContext(_scaler, picture.width, picture.height, AV_PIX_FMT_RGBA, _settings.width,
                                       _settings.height, AV_PIX_FMT_YUV420P, SWS_BILINEAR, nullptr, nullptr, nullptr);
        if (!_scaler) return "cannot scale the pictures";
        // The codec may still hold a reference to the buffer of the previous picture. This swaps
        // in a fresh buffer in that case, so the scaling below doesn't overwrite a picture waiting
        // to be encoded.
        int rc = av_frame_make_writable(_videoFrame);
        if (rc < 0) return AvError("video frame", rc);
        // Bottom row first: start at the last row and walk upwards, so the video stands upright.
        const int stride = picture.width * 4;
        // For a 4x3 picture the stride is 16 bytes and the start is byte 32; the negative stride
        // then reads the rows at 32, 16 and 0.
        const uint8_t* top = picture.rgba.data() + static_cast<size_t>(picture.height - 1) * static_cast<size_t>(stride);
        const uint8_t* planes[1] = {top};
        const int strides[1] = {-stride};
        sws_scale(_scaler, planes, strides, 0, picture.height, _videoFrame->data, _videoFrame->linesize);
        _videoFrame->pts = picture.index;
        _lastPictureIndex = picture.index;
        return Encode(_video, _videoStream, _videoFrame);
    }

    std::string WriteSamples(std::span<const float> interleaved) override {
        const int channels = _settings.channelCount;
        // Counts samples per channel: 2048 floats in stereo are 1024 frames. Values that don't
        // fill a whole frame at the end are ignored.
        const int frames = static_cast<int>(interleaved.size() / static_cast<size_t>(channels));
        if (frames <= 0) return {};
        // The cast is there for the fifo's signature; writing to the fifo copies from the data and
        // leaves it unchanged.
        void* data[1] = {const_cast<float*>(interleaved.data())};
        // The fifo grows by itself when full, so a short write means that growing failed.
        if (av_audio_fifo_write(_fifo, data, frames) < frames) return "out of memory for the sound";
        return DrainAudio(false);
    }

    std::string Finish() override {
        // The order matters: the fifo's rest has to reach the audio codec before the null frame
        // ends its input, and both codecs must give up the packets they hold before the trailer
        // closes the index. After a failure the later steps are skipped, but the file is still
        // closed and the first problem is the one returned.
        std::string problem = DrainAudio(true);
        if (problem.empty()) problem = Encode(_audio, _audioStream, nullptr);
        if (problem.empty()) problem = Encode(_video, _videoStream, nullptr);
        if (problem.empty()) {
            const int rc = av_write_trailer(_format);
            if (rc < 0) problem = AvError("cannot finish the MP4 file", rc);
        }
        // From here on Encode does nothing, so a late picture can't write behind the trailer.
        _headerWritten = false;
        if (_format && _format->pb) {
            const int rc = avio_closep(&_format->pb);
            if (problem.empty() && rc < 0) problem = AvError("cannot close the MP4 file", rc);
        }
        return problem;
    }

private:
    std::string OpenVideo() {
        // Prefers libx264 by name and otherwise takes whatever H.264 encoder the FFmpeg build
        // offers.
        const AVCodec* codec = avcodec_find_encoder_by_name("libx264");
        if (!codec) codec = avcodec_find_encoder(AV_CODEC_ID_H264);
        if (!codec) return "no H.264 encoder in FFmpeg's libraries";
        _video = avcodec_alloc_context3(codec);
        if (!_video) return "out of memory";
        _video->width = _settings.width;
        _video->height = _settings.height;
        // One tick per picture, which lets WritePicture use the index as the timestamp.
        _video->time_base = AVRational{1, _settings.frameRate};
        _video->framerate = AVRational{_settings.frameRate, 1};
        _video->pix_fmt = AV_PIX_FMT_YUV420P;
        _video->bit_rate = _settings.bitRate;
        // The interval is in seconds: 2 at 30 frames per second puts a key picture at least every
        // 60 frames. Values below 1 count as 1.
        _video->gop_size = std::max(_settings.keyFrameInterval, 1) * _settings.frameRate;
        _video->thread_count = 2;  // the main thread and the mixer need the rest
        // MP4 stores the codec's parameter sets once in the file header rather than in the stream.
        // The flag has to be set before the codec opens to have that effect.
        if (_format->oformat->flags & AVFMT_GLOBALHEADER) _video->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        // The result is ignored on purpose of flow: an encoder without this option carries on with
        // its defaults.
        av_opt_set(_video->priv_data, "preset", "veryfast", 0);
        int rc = avcodec_open2(_video, codec, nullptr);
        if (rc < 0) return AvError("cannot open the H.264 encoder", rc);
        _videoStream = avformat_new_stream(_format, nullptr);
        if (!_videoStream) return "out of memory";
        _videoStream->time_base = _video->time_base;
        _videoStream->avg_frame_rate = _video->framerate;
        // Copied after the codec is open, because opening it produces the extra data the file
        // header needs.
        rc = avcodec_parameters_from_context(_videoStream->codecpar, _video);
        if (rc < 0) return AvError("video stream", rc);
        _videoFrame = av_frame_alloc();
        if (!_videoFrame) return "out of memory";
        _videoFrame->format = AV_PIX_FMT_YUV420P;
        _videoFrame->width = _settings.width;
        _videoFrame->height = _settings.height;
        rc = av_frame_get_buffer(_videoFrame, 0);
        return rc < 0 ? AvError("video frame", rc) : std::string();
    }

    std::string OpenAudio() {
        const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_AAC);
        if (!codec) return "no AAC encoder in FFmpeg's libraries";
        _audio = avcodec_alloc_context3(codec);
        if (!_audio) return "out of memory";
        // Takes the first sample format the encoder lists; the resampler below bridges from the
        // interleaved floats that come in.
        _audio->sample_fmt = codec->sample_fmts ? codec->sample_fmts[0] : AV_SAMPLE_FMT_FLTP;
        _audio->sample_rate = _settings.sampleRate;
        av_channel_layout_default(&_audio->ch_layout, _settings.channelCount);
        _audio->bit_rate = kAudioBitRate;
        _audio->time_base = AVRational{1, _settings.sampleRate};
        if (_format->oformat->flags & AVFMT_GLOBALHEADER) _audio->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        int rc = avcodec_open2(_audio, codec, nullptr);
        if (rc < 0) return AvError("cannot open the AAC encoder", rc);
        _audioStream = avformat_new_stream(_format, nullptr);
        if (!_audioStream) return "out of memory";
        _audioStream->time_base = _audio->time_base;
        rc = avcodec_parameters_from_context(_audioStream->codecpar, _audio);
        if (rc < 0) return AvError("audio stream", rc);
        AVChannelLayout in{};
        av_channel_layout_default(&in, _settings.channelCount);
        // Rate and channel count are the same on both sides, so this converts just the sample
        // format and layout in memory, and n samples in give n out.
        rc = swr_alloc_set_opts2(&_resampler, &_audio->ch_layout, _audio->sample_fmt, _settings.sampleRate, &in,
                                 AV_SAMPLE_FMT_FLT, _settings.sampleRate, 0, nullptr);
        av_channel_layout_uninit(&in);
        if (rc < 0 || !_resampler) return AvError("cannot convert the sound", rc);
        rc = swr_init(_resampler);
        if (rc < 0) return AvError("cannot convert the sound", rc);
        // A frame size of 0 means the codec accepts any length; 1024 is then used as the chunk
        // size.
        _frameSize = _audio->frame_size > 0 ? _audio->frame_size : 1024;
        _fifo = av_audio_fifo_alloc(AV_SAMPLE_FMT_FLT, _settings.channelCount, _frameSize * 4);
        _audioFrame = av_frame_alloc();
        if (!_fifo || !_audioFrame) return "out of memory";
        _audioFrame->format = _audio->sample_fmt;
        _audioFrame->sample_rate = _settings.sampleRate;
        // The buffer is allocated for a full frame. DrainAudio may lower the count for the last
        // one but must not go above it.
        _audioFrame->nb_samples = _frameSize;
        rc = av_channel_layout_copy(&_audioFrame->ch_layout, &_audio->ch_layout);
        if (rc >= 0) rc = av_frame_get_buffer(_audioFrame, 0);
        _chunk.resize(static_cast<size_t>(_frameSize) * static_cast<size_t>(_settings.channelCount));
        return rc < 0 ? AvError("audio frame", rc) : std::string();
    }

    /// Encodes whole codec frames from the fifo; at the end also the rest as a shorter last frame.
    std::string DrainAudio(bool last) {
        // With a frame size of 1024 and 2500 samples queued, two frames are encoded and 452
        // samples stay for the next call; when last is set they go out as a frame of 452.
        while (av_audio_fifo_size(_fifo) >= _frameSize || (last && av_audio_fifo_size(_fifo) > 0)) {
            const int n = std::min(av_audio_fifo_size(_fifo), _frameSize);
            void* chunk[1] = {_chunk.data()};
            if (av_audio_fifo_read(_fifo, chunk, n) < n) return "cannot read the sound back";
            int rc = av_frame_make_writable(_audioFrame);
            if (rc < 0) return AvError("audio frame", rc);
            const uint8_t* in[1] = {reinterpret_cast<const uint8_t*>(_chunk.data())};
            _audioFrame->nb_samples = n;
            rc = swr_convert(_resampler, _audioFrame->data, n, in, n);
            if (rc < 0) return AvError("cannot convert the sound", rc);
            // Time is counted in samples per channel, matching the codec's time base of one over
            // the sample rate: 0, 1024, 2048 and so on. It follows the samples received, so
            // silence has to be delivered as samples to take up time.
            _audioFrame->pts = _audioPts;
            _audioPts += n;
            if (std::string problem = Encode(_audio, _audioStream, _audioFrame); !problem.empty()) return problem;
        }
        return {};
    }

    /// Sends one frame (none: flush) and writes every packet the codec gives back.
    std::string Encode(AVCodecContext* codec, AVStream* stream, AVFrame* frame) {
        // Without a header there is no place for packets, so the call is a no-op that reports
        // success.
        if (!codec || !_headerWritten) return {};
        int rc = avcodec_send_frame(codec, frame);
        // End of file here means the codec was already flushed, which is no failure.
        if (rc < 0 && rc != AVERROR_EOF) return AvError("cannot encode", rc);
        for (;;) {
            rc = avcodec_receive_packet(codec, _packet);
            // The codec wants more input or is fully flushed. One frame sent can yield no packet
            // or several, hence the loop.
            if (rc == AVERROR(EAGAIN) || rc == AVERROR_EOF) return {};
            if (rc < 0) return AvError("cannot encode", rc);
            // Codec ticks become stream ticks: picture 3 at 1/30 is 1536 in a stream that counts
            // in 1/15360.
            av_packet_rescale_ts(_packet, codec->time_base, stream->time_base);
            _packet->stream_index = stream->index;
            rc = av_interleaved_write_frame(_format, _packet);  // takes the packet's data
            if (rc < 0) return AvError("cannot write the MP4 file", rc);
        }
    }

    // Releases everything without writing a trailer, so a recording dropped before Finish stays
    // incomplete. The file is closed first, since freeing the format context doesn't close it and
    // would lose the handle.
    void Close() noexcept {
        if (_format && _format->pb) avio_closep(&_format->pb);
        avformat_free_context(_format);
        _format = nullptr;
        avcodec_free_context(&_video);
        avcodec_free_context(&_audio);
        av_frame_free(&_videoFrame);
        av_frame_free(&_audioFrame);
        av_packet_free(&_packet);
        if (_fifo) av_audio_fifo_free(_fifo);
        _fifo = nullptr;
        swr_free(&_resampler);
        sws_freeContext(_scaler);
        _scaler = nullptr;
    }

    RecorderSettings _settings;
    AVFormatContext* _format = nullptr;
    AVCodecContext* _video = nullptr;
    AVCodecContext* _audio = nullptr;
    AVStream* _videoStream = nullptr;
    AVStream* _audioStream = nullptr;
    AVFrame* _videoFrame = nullptr;
    AVFrame* _audioFrame = nullptr;
    AVPacket* _packet = nullptr;
    AVAudioFifo* _fifo = nullptr;
    SwrContext* _resampler = nullptr;
    SwsContext* _scaler = nullptr;
    std::vector<float> _chunk;
    int _frameSize = 1024;
    int64_t _audioPts = 0;
    // Starts below zero so that picture 0 is accepted.
    int64_t _lastPictureIndex = -1;
    bool _headerWritten = false;
};

}  // namespace

std::unique_ptr<IMediaEncoder> MakeMP4Encoder() { return std::make_unique<MP4Encoder>(); }

}  // namespace Rv
