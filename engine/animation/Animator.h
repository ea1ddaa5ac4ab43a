#pragma once
// Runs an AnimatorController on its object: one current state per layer, parameter values, and
// the clip of each current state applied to the object tree in the frame's late phase.
//
// Rules: a state entered at an evaluation (by a transition, Play, or the first evaluation) is
// sampled at its entry time and advances from the next evaluation on; so a trigger set now
// switches the state at the next evaluation, where the new state sits at normalized time 0.
// Events are fired once when their time is crossed, also on every turn of a looping clip.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimatorController.h"
#include "engine/core/Component.h"

namespace Rv {

enum class AnimatorUpdateMode { Normal, AnimatePhysics, UnscaledTime };

std::string_view EnumName(AnimatorUpdateMode m) noexcept;

struct AnimatorStateInfo {
    std::string name;
    /// Turns of the state played: the fraction is the position in the clip, the integer part
    /// the completed loops (it keeps growing past 1 for clips that do not loop).
    float normalizedTime = 0.0f;
    float length = 0.0f;  ///< seconds of one turn
    float speed = 1.0f;
    bool loop = false;

    [[nodiscard]] bool IsName(std::string_view stateName) const noexcept { return !name.empty() && name == stateName; }
};

class Animator : public Component {
public:
    void SetController(std::shared_ptr<const AnimatorController> controller);
    [[nodiscard]] const std::shared_ptr<const AnimatorController>& RuntimeAnimatorController() const noexcept {
        return _controller;
    }

    // Parameters; an unknown name or a wrong type logs a warning and reads as 0 / false.
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    void SetBool(std::string_view name, bool value);
    void SetInteger(std::string_view name, int value);
    void SetFloat(std::string_view name, float value);
    [[nodiscard]] bool GetBool(std::string_view name) const;
    [[nodiscard]] int GetInteger(std::string_view name) const;
    [[nodiscard]] float GetFloat(std::string_view name) const;

    /// Switches to `stateName` at the next evaluation, at `normalizedTime`; layer -1 finds the
    /// first layer holding that state. An unknown state logs a warning.
    void Play(std::string_view stateName, int layer = -1, float normalizedTime = 0.0f);
    /// The same with the start given in seconds.
    void PlayInFixedTime(std::string_view stateName, int layer = -1, float fixedTime = 0.0f);
    [[nodiscard]] bool HasState(int layer, std::string_view stateName) const;
    [[nodiscard]] AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    [[nodiscard]] int LayerCount() const noexcept;

    /// One evaluation of `deltaTime` seconds (before speeds); the engine calls it once a frame.
    void Evaluate(float deltaTime);

    float speed = 1.0f;
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;
    /// Without it, disabling the object returns the machine to its default states and parameters.
    bool keepAnimatorStateOnDisable = false;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct ParameterValue {
        float f = 0.0f;
        int i = 0;
        bool b = false;
    };
    struct LayerRun {
        int state = -1;
        double time = 0.0;  // seconds played in the state
        bool entered = false;
        int pendingState = -1;
        double pendingTime = 0.0;  // seconds
    };

    void ResetRuntime();
    [[nodiscard]] int Parameter(std::string_view name, AnimatorControllerParameterType type, bool warn) const;
    [[nodiscard]] bool ConditionsHold(const AnimatorStateTransition& t) const;
    void ConsumeTriggers(const AnimatorStateTransition& t);
    [[nodiscard]] bool TakeTransition(int layerIndex, LayerRun& run);
    void Enter(int layerIndex, LayerRun& run, int state, double time);
    void PlayAt(std::string_view stateName, int layer, double seconds, bool normalized);
    [[nodiscard]] const AnimatorState* State(int layer, int state) const noexcept;
    [[nodiscard]] static float StateLength(const AnimatorState& s) noexcept;

    std::shared_ptr<const AnimatorController> _controller;
    std::vector<ParameterValue> _values;
    std::vector<LayerRun> _layers;
    unsigned _entries = 0;  // counts state entries, so events can tell the state changed under them
};

}  // namespace Rv
