#pragma once
// The app's separately loaded backends, each loaded the first time it is asked for and kept for
// the process: a headless run that opens no window and records nothing loads neither.
#include <memory>
#include <string>

#include "engine/platform/BackendModule.h"

namespace Redvale {

/// The window backend (nullptr with the reason in `error` when its module cannot be loaded).
[[nodiscard]] const Rv::WindowBackendModule* WindowBackend(std::string& error);

/// Factories for VideoPlayer and MP4Recorder that load the media backend on their first call. When
/// it cannot be loaded they say why once (a warning) and answer as a build without it: videos keep
/// time without pictures, recordings fail with "no video encoder".
[[nodiscard]] std::unique_ptr<Rv::IVideoBackend> MakeDecoderOnDemand();
[[nodiscard]] std::unique_ptr<Rv::IMediaEncoder> MakeEncoderOnDemand();

}  // namespace Redvale
