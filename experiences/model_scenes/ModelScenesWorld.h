#pragma once
// The four model scenes' content, built of simple shapes: a three-stage rocket on its pad beside
// the launch tower (with a keyframed launch), the same rocket coming apart stage by stage (its
// phases animation with an event at each phase's end), the command module with its service
// module outside and its cabin inside at life size, and a space suit. Each model names the
// points its tags follow.
#include <vector>

#include "engine/core/GameObject.h"
#include "experiences/model_scenes/GameplayViewCommandModule.h"
#include "experiences/model_scenes/GameplayViewSuit.h"

namespace Rv {
class Animation;
class AudioSource;
}  // namespace Rv

namespace Tenvar {

class SaturnAnimationPhases;

/// A named point of a model that a tag follows, and the key the tag's texts come from.
template <class Key>
struct ModelTagPoint {
    Rv::Ref<Rv::GameObject> point;
    Key key{};
};

struct RocketLaunchModel {
    Rv::Ref<Rv::Animation> launch;  ///< its default clip is the launch
    Rv::Ref<Rv::AudioSource> sound;
};

struct RocketStagesModel {
    Rv::Ref<SaturnAnimationPhases> phases;
    std::vector<Rv::Ref<Rv::GameObject>> tagPositions;  ///< by phase number
};

/// Seconds into the phases animation at which each phase ends; after the last one the parts
/// come together again and the animation starts over.
struct RocketStagesTimeline {
    static constexpr float PhaseEnds[] = {1.5f, 3.5f, 5.0f, 7.0f, 9.0f, 11.0f};
    static constexpr float Length = 12.0f;
};

struct CommandModuleModel {
    std::vector<ModelTagPoint<GameplayViewCommandModule::CommandModuleTag>> outside;
    std::vector<ModelTagPoint<GameplayViewCommandModule::CommandModuleTag>> inside;
    Rv::Ref<Rv::GameObject> insideCameraPosition;
    Rv::Ref<Rv::GameObject> cabinLamps;  ///< off until the viewer is inside
};

struct SpaceSuitModel {
    std::vector<ModelTagPoint<GameplayViewSuit::SuitTag>> points;
};

/// The launch clip's length in seconds (the rocket is out of sight at its end).
inline constexpr float kRocketLaunchSeconds = 9.0f;

RocketLaunchModel BuildRocketLaunchModel(Rv::GameObject& root);
RocketStagesModel BuildRocketStagesModel(Rv::GameObject& root);
CommandModuleModel BuildCommandModuleModel(Rv::GameObject& root);
SpaceSuitModel BuildSpaceSuitModel(Rv::GameObject& root);

}  // namespace Tenvar
