#pragma once
// The AR scene's screen recorder as the games' levels see it: whether a recording is running or
// being shared, and the moment its share completes.
#include <memory>

#include "engine/core/Object.h"

namespace Tenvar {
class ISkyreachRecorder;
}
class VideoRecorder;

namespace Redvale {

/// An adapter over the scene's recorder; once the recorder is gone it reports "not recording"
/// and no share ever completes.
[[nodiscard]] std::shared_ptr<Tenvar::ISkyreachRecorder> MakeSceneRecorder(Rv::Ref<VideoRecorder> recorder);

}  // namespace Redvale
