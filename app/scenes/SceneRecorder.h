#pragma once
// An AR scene's screen recorder as an experience's level sees it (`ISkyreachRecorder`): whether a
// recording runs or is being shared, and the moment its share completes.
#include <memory>
#include <utility>

#include "ar/recording/VideoRecorder.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "experiences/orbit/ISkyreachRecorder.h"

namespace Redvale {

class SceneRecorder final : public Tenvar::ISkyreachRecorder {
public:
    explicit SceneRecorder(Rv::Ref<VideoRecorder> recorder) : _recorder(std::move(recorder)) {}
    [[nodiscard]] bool IsRecordingOrSharing() const override {
        const VideoRecorder* r = _recorder.Get();
        return r && r->IsRecordingOrSharing();
    }
    [[nodiscard]] Rv::Event<>& OnShareComplete() override {
        VideoRecorder* r = _recorder.Get();
        return r ? r->onShareComplete : _never;
    }

private:
    Rv::Ref<VideoRecorder> _recorder;
    Rv::Event<> _never;  // the recorder is gone: no share will complete
};

}  // namespace Redvale
