#pragma once
// The rocket launch: a launch button starts the launch animation with its sound; the experience
// bar's reset button replays it.
#include <array>

#include "ar/ARLevelController.h"
#include "engine/core/Object.h"

namespace Rv {
class Animation;
class AudioSource;
}  // namespace Rv

namespace Tenvar {

class ARSaturnLevelController : public ARLevelController {
public:
    // Scene data.
    Rv::Ref<Rv::AudioSource> _audio;    ///< with the launch sound
    Rv::Ref<Rv::Animation> _animation;  ///< the launch, its default clip

    /// Plays the launch (and its sound) from the start; the first time, sends `rocket_launched`.
    void LaunchAnimation();
    void OnGameplayReset() override;
    [[nodiscard]] bool LaunchEventSent() const noexcept { return _launchEventSent; }

protected:
    void Initialize() override;

private:
    bool _launchEventSent = false;
    std::array<Rv::ScopedConnection, 2> _placing;
};

}  // namespace Tenvar
