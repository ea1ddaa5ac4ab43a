// The MP4 encoder's files, read back through libavformat.
#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSettings.h"
#include "engine/desktop/video/MP4Encoder.h"
#include "engine/platform/Application.h"
#include "engine/video/MP4Recorder.h"
#include "engine/video/VideoClip.h"
#include "tests/support/EngineFixture.h"
extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

namespace Rv {
namespace {

/// What libavformat reads in a file.
struct Probe {
    // Stays empty when the file could be opened. The test asserts on it before it reads the other
    // fields, which keep their defaults after a failure.
    std::string error;
    int videoStreams = 0, audioStreams = 0;
    AVCodecID videoCodec = AV_CODEC_ID_NONE, audioCodec = AV_CODEC_ID_NONE;
    int width = 0, height = 0;
    double frameRate = 0.0, duration = 0.0;
    int sampleRate = 0, channels = 0;
    std::vector<std::vector<uint8_t>> lumas;  // the Y plane of the first decoded pictures
};

// Reads the stream facts, then decodes video packets until `picturesWanted` luma planes are stored
// or the file ends. With several video streams the last one found would be decoded, so callers
// need to check the stream counts as well.
Probe ProbeFile(const std::string& path, int picturesWanted) {
    Probe p;
    AVFormatContext* format = nullptr;
    if (avformat_open_input(&format, path.c_str(), nullptr, nullptr) < 0) {
        p.error = "cannot open";
        return p;
    }
    avformat_find_stream_info(format, nullptr);
    // The container's duration counts in units of 1 / AV_TIME_BASE second, so 2500000 reads as
    // 2.5. An unknown duration is negative and becomes 0.
    p.duration = format->duration > 0 ? static_cast<double>(format->duration) / AV_TIME_BASE : 0.0;
    int video = -1;
    for (unsigned i = 0; i < format->nb_streams; ++i) {
        const AVStream* s = format->streams[i];
        if (s->codecpar->codec_type == AVMEDIA_TYPE_VIDEO) {
            ++p.videoStreams;
            video = static_cast<int>(i);
            p.videoCodec = s->codecpar->codec_id;
            p.width = s->codecpar->width;
            p.height = s->codecpar->height;
            p.frameRate = av_q2d(s->avg_frame_rate);
        } else if (s->codecpar->codec_type == AVMEDIA_TYPE_AUDIO) {
            ++p.audioStreams;
            p.audioCodec = s->codecpar->codec_id;
            p.sampleRate = s->codecpar->sample_rate;
            p.channels = s->codecpar->ch_layout.nb_channels;
        }
    }
    if (video >= 0) {
        const AVCodec* codec = avcodec_find_decoder(p.videoCodec);
        AVCodecContext* ctx = avcodec_alloc_context3(codec);
        avcodec_parameters_to_context(ctx, format->streams[video]->codecpar);
        avcodec_open2(ctx, codec, nullptr);
        AVPacket* packet = av_packet_alloc();
        AVFrame* frame = av_frame_alloc();
        auto take = [&] {
            // One packet can yield no picture or several, so the decoder is emptied after each
            // send. The picture is received before the count is tested, so one beyond the wanted
            // number may be taken and dropped.
            while (avcodec_receive_frame(ctx, frame) == 0 && static_cast<int>(p.lumas.size()) < picturesWanted) {
                std::vector<uint8_t> y;
                // Rows in the decoder's buffer lie `linesize` bytes apart, which may exceed the
                // width. Copying just the width packs the plane, so that row r starts at r *
                // width, as the row checks in the test need.
                for (int row = 0; row < frame->height; ++row)
                    y.insert(y.end(), frame->data[0] + row * frame->linesize[0],
                             frame->data[0] + row * frame->linesize[0] + frame->width);
                p.lumas.push_back(std::move(y));
            }
        };
        while (static_cast<int>(p.lumas.size()) < picturesWanted && av_read_frame(format, packet) >= 0) {
            if (packet->stream_index == video) avcodec_send_packet(ctx, packet);
            av_packet_unref(packet);
            take();
        }
        // A null packet starts draining: pictures the decoder still holds back come out now, which
        // matters when the file ends before enough were stored.
        avcodec_send_packet(ctx, nullptr);
        take();
        av_frame_free(&frame);
        av_packet_free(&packet);
        avcodec_free_context(&ctx);
    }
    avformat_close_input(&format);
    return p;
}

// Puts the encoder under test into the recorder's static settings for one test and resets them
// after it, so that later tests in the process do not inherit them.
class MP4FileTest : public Testing::EngineFixture {
protected:
    void SetUp() override {
        MP4Recorder::SetEncoderFactory(&MakeMP4Encoder);
        MP4Recorder::SetDeterministic(true);
    }
    void TearDown() override {
        MP4Recorder::SetEncoderFactory(nullptr);
        MP4Recorder::SetDeterministic(false);
    }
};

TEST_F(MP4FileTest, TheFileHasOneH264AndOneAacStreamOfTheRecordedLengthWithChangingPictures) {
    // Twice the recorded 270 x 480 on both sides, so the picture keeps its shape.
    Screen::SetResolution(540, 960);
    AudioMixer mixer(runtime);
    const std::string path = (dataRoot / "recording.mp4").string();
    std::string completed;
    auto recorder = std::make_unique<MP4Recorder>(
        270, 480, 30, AudioSettings::OutputSampleRate(), 2, [&](const std::string& p) { completed = p; }, 5909760, 3,
        path);
    RealtimeClock clock;
    {
        // Both inputs are built on the recorder; the block destroys them before Dispose() ends the
        // recording.
        CameraInput camera(*recorder, clock, {});
        AudioInput audio(*recorder, clock, nullptr);
        Seconds(2.5);
    }
    recorder->Dispose();
    // The completion callback gets one more frame after Dispose() to arrive before `completed` is
    // checked.
    Frame();
    ASSERT_EQ(completed, path);
    const Probe p = ProbeFile(path, 40);
    ASSERT_TRUE(p.error.empty()) << p.error;
    EXPECT_EQ(p.videoStreams, 1);
    EXPECT_EQ(p.audioStreams, 1);
    EXPECT_EQ(p.videoCodec, AV_CODEC_ID_H264);
    EXPECT_EQ(p.audioCodec, AV_CODEC_ID_AAC);
    EXPECT_EQ(p.width, 270);
    EXPECT_EQ(p.height, 480);
    EXPECT_NEAR(p.frameRate, 30.0, 0.01);
    EXPECT_EQ(p.sampleRate, 48000);
    EXPECT_EQ(p.channels, 2);
    EXPECT_NEAR(p.duration, 2.5, 0.2);
    // Pictures are not blank (the frame number stands on the background) and differ over time.
    ASSERT_EQ(p.lumas.size(), 40u);
    const auto [lo, hi] = std::minmax_element(p.lumas[0].begin(), p.lumas[0].end());
    EXPECT_GT(*hi - *lo, 100);
    // Picture 39 comes 39 / 30 = 1.3 s after the first, so a frozen picture would show here.
    EXPECT_NE(p.lumas[0], p.lumas[39]);
    // Upright: the number is near the top of the picture, the bottom rows are plain.
    const auto& first = p.lumas[0];
    // Smallest and largest luma from row `from` up to, but not including, row `to`. At 270 bytes a
    // row, rows 0 to 60 are bytes 0 to 16200.
    const auto rows = [&](int from, int to) {
        return std::minmax_element(first.begin() + from * 270, first.begin() + to * 270);
    };
    const auto [topLo, topHi] = rows(0, 60);
    const auto [bottomLo, bottomHi] = rows(420, 480);
    EXPECT_GT(*topHi - *topLo, 100);
    EXPECT_LT(*bottomHi - *bottomLo, 10);
    // The engine's player knows the clip from the metadata beside it.
    const VideoClipResult clip = LoadVideoClip(path);
    ASSERT_TRUE(clip) << clip.reason;
    // 0.05 s is one and a half frames at 30 a second; the container's own duration above is
    // allowed 0.2 s.
    EXPECT_NEAR(clip.clip->Length(), 2.5, 0.05);
    EXPECT_EQ(clip.clip->Width(), 270);
}

// A bad setting is reported through the error callback: the recorder is built and disposed as
// usual, and the reason must have arrived one frame later.
TEST_F(MP4FileTest, AnOddSizeOrAnUnwritableFolderFailsWithTheReason) {
    struct Case {
        int width;
        std::string path;
        const char* expected;
    };
    const std::string missing = (dataRoot / "no" / "such" / "folder" / "r.mp4").string();
    // Each case breaks one thing: 271 is odd, while 270 is even but its folder is absent.
    for (const Case& c : {Case{271, (dataRoot / "odd.mp4").string(), "even"}, Case{270, missing, "cannot create"}}) {
        SCOPED_TRACE(c.path);
        std::string failure;
        auto recorder = std::make_unique<MP4Recorder>(
            c.width, 480, 30, 48000, 2, [](const std::string&) {}, 5909760, 3, c.path,
            [&](const std::string& e) { failure = e; });
        recorder->Dispose();
        Frame();
        // `failure` starts anew for each case, so a recorder that reported nothing fails here too.
        EXPECT_NE(failure.find(c.expected), std::string::npos) << failure;
    }
}

}  // namespace
}  // namespace Rv
