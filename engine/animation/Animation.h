#pragma once
// The simple clip player: named clips, one playing at a time, each with its own speed and time.
// A clip that does not loop is sampled at its end when it gets there and then stops.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/core/Component.h"

namespace Rv {

class AnimationState {
public:
    [[nodiscard]] float Length() const noexcept { return clip ? clip->Length() : 0.0f; }
    [[nodiscard]] float NormalizedTime() const noexcept {
        const float len = Length();
        return len > 0.0f ? time / len : 0.0f;
    }
    void SetNormalizedTime(float t) noexcept { time = t * Length(); }

    std::string name;
    std::shared_ptr<const AnimationClip> clip;
    float speed = 1.0f;
    float time = 0.0f;  ///< seconds played
    bool enabled = false;
    WrapMode wrapMode = WrapMode::Default;  ///< Default: the clip's own
};

class Animation : public Component {
public:
    /// Adds a clip under `name` (the clip's name when empty); a name already present is replaced.
    void AddClip(std::shared_ptr<const AnimationClip> clip, std::string name = {});
    [[nodiscard]] int GetClipCount() const noexcept { return static_cast<int>(_states.size()); }
    /// Plays the default clip; false when there is none.
    bool Play();
    /// Plays the named clip from where it stands (from the start once stopped) and stops the
    /// others; false (with a warning) for an unknown name.
    bool Play(std::string_view name);
    /// Stops every clip and rewinds it.
    void Stop();
    void Stop(std::string_view name);
    [[nodiscard]] bool IsPlaying() const noexcept;
    [[nodiscard]] bool IsPlaying(std::string_view name) const noexcept;
    /// The state of a clip, or nullptr; valid while this component lives.
    [[nodiscard]] AnimationState* operator[](std::string_view name) noexcept;
    /// Applies the playing clips at their current times without advancing.
    void Sample();

    /// Advances playing clips by `deltaTime` seconds; the engine calls it once a frame.
    void Evaluate(float deltaTime);

    std::shared_ptr<const AnimationClip> clip;  ///< the default clip
    bool playAutomatically = true;
    WrapMode wrapMode = WrapMode::Default;  ///< for clips whose state has none

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    [[nodiscard]] WrapMode ModeOf(const AnimationState& s) const noexcept;
    [[nodiscard]] float SampleTime(const AnimationState& s) const noexcept;
    std::vector<std::unique_ptr<AnimationState>> _states;  // stable addresses for operator[]
    unsigned _plays = 0;  // counts Play calls so events can tell playback changed under them
};

}  // namespace Rv
