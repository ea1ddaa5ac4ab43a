#pragma once
// The recorder's encoder over FFmpeg's libraries: H.264 pictures (scaled to the video size and
// turned into YUV 4:2:0 by libswscale) and AAC sound (planar floats by libswresample) muxed into
// an MP4 file. Runs on the recorder's worker thread.
#include <memory>

#include "engine/video/MP4Recorder.h"

namespace Rv {

/// The factory the runner gives MP4Recorder::SetEncoderFactory.
[[nodiscard]] std::unique_ptr<IMediaEncoder> MakeMP4Encoder();

}  // namespace Rv
