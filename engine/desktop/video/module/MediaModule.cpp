// The media backend's module entry: the video decoder and the recorder's encoder over FFmpeg.
#include "engine/desktop/video/DecodingVideoBackend.h"
#include "engine/desktop/video/MP4Encoder.h"
#include "engine/platform/BackendModule.h"

namespace {

const Rv::MediaBackendModule kTable{
    .abi = Rv::kBackendModuleAbi, .makeDecoder = &Rv::MakeDecodingVideoBackend, .makeEncoder = &Rv::MakeMP4Encoder};

}  // namespace

extern "C" __attribute__((visibility("default"))) const Rv::MediaBackendModule* RvMediaBackendModule() {
    return &kTable;
}
