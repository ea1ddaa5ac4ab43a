#pragma once
// The sounds of the present environment's landing intro, called by the intro's animation: the
// drop, the touchdown and the breaking ropes, after which the rover's turning parts sound.
#include <memory>
#include <vector>

#include "engine/animation/AnimationEvent.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Rv {
class AudioClip;
class AudioSource;
}  // namespace Rv
namespace Tenvar {
class TransformRotationAudio;
}

class PortalLandingAnimationEvents : public Rv::Component, public Rv::AnimationEventReceiver {
public:
    PortalLandingAnimationEvents();

    // Scene data.
    Rv::Ref<Rv::AudioSource> audioSource;
    std::shared_ptr<const Rv::AudioClip> _dropAudio;
    std::shared_ptr<const Rv::AudioClip> _landAudio;
    std::shared_ptr<const Rv::AudioClip> _ropesBreakAudio;

    void PlayDrop();
    void PlayLand();
    void PlayRopesBreak();

    [[nodiscard]] const std::vector<Rv::Ref<Tenvar::TransformRotationAudio>>& RotationAudio() const noexcept {
        return _transformsAudio;
    }

protected:
    void OnEnable() override;

private:
    void PlayOnce(const std::shared_ptr<const Rv::AudioClip>& clip);

    std::vector<Rv::Ref<Tenvar::TransformRotationAudio>> _transformsAudio;
};
