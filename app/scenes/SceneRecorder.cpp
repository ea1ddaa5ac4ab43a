/*
 * Adapts the app's video recorder to the interface the levels use, looking the recorder up anew at
 * each call because it may be destroyed first.
 */
#include "app/scenes/SceneRecorder.h"

#include "ar/recording/VideoRecorder.h"
#include "experiences/orbit/ISkyreachRecorder.h"

namespace Redvale {

namespace {

class SceneRecorder final : public Tenvar::ISkyreachRecorder {
public:
    explicit SceneRecorder(Rv::Ref<VideoRecorder> recorder) : _recorder(std::move(recorder)) {}
    [[nodiscard]] bool IsRecordingOrSharing() const override {
        const VideoRecorder* r = _recorder.Get();
        return r && r->IsRecordingOrSharing();
    }
    // The event belongs to the recorder while it lives and otherwise to this adapter, so ask again
    // rather than keep the reference.
    [[nodiscard]] Rv::Event<>& OnShareComplete() override {
        VideoRecorder* r = _recorder.Get();
        return r ? r->onShareComplete : _never;
    }

private:
    Rv::Ref<VideoRecorder> _recorder;
    Rv::Event<> _never;  // the recorder is gone: no share will complete
};

}  // namespace

std::shared_ptr<Tenvar::ISkyreachRecorder> MakeSceneRecorder(Rv::Ref<VideoRecorder> recorder) {
    return std::make_shared<SceneRecorder>(std::move(recorder));
}

}  // namespace Redvale
