#pragma once
// The shared description of a state machine: parameters, and layers of named states holding
// clips, joined by transitions on parameter conditions or exit times. Plain data filled by
// builders; Animators keep the run-time state.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimationClip.h"

namespace Rv {

enum class AnimatorControllerParameterType { Float, Int, Bool, Trigger };
enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

std::string_view EnumName(AnimatorControllerParameterType t) noexcept;

struct AnimatorControllerParameter {
    std::string name{};
    AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
    float defaultFloat = 0.0f;
    int defaultInt = 0;
    bool defaultBool = false;
};

/// If / IfNot test bools and triggers; the comparisons test floats and ints against `threshold`.
struct AnimatorCondition {
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    std::string parameter{};
    float threshold = 0.0f;
};

struct AnimatorStateTransition {
    std::string destination{};  ///< state name in the same layer
    std::vector<AnimatorCondition> conditions{};
    bool hasExitTime = false;
    float exitTime = 1.0f;  ///< normalized time of the source state
    float duration = 0.0f;  ///< blending is not modelled: every switch is immediate
    float offset = 0.0f;    ///< normalized time the destination starts at
    bool canTransitionToSelf = false;  ///< for transitions from any state
};

struct AnimatorState {
    std::string name{};
    std::shared_ptr<const AnimationClip> motion{};
    float speed = 1.0f;
    std::vector<AnimatorStateTransition> transitions{};
};

struct AnimatorControllerLayer {
    std::string name = "Base Layer";
    std::vector<AnimatorState> states{};
    std::string defaultState{};  ///< empty: the first state
    std::vector<AnimatorStateTransition> anyStateTransitions{};  ///< checked before the current state's

    /// Index of the state with this name, or -1.
    [[nodiscard]] int FindState(std::string_view stateName) const noexcept;
    [[nodiscard]] int DefaultStateIndex() const noexcept;
};

class AnimatorController {
public:
    explicit AnimatorController(std::string controllerName = {}) : name(std::move(controllerName)) {}

    /// Every clip of every state, each once, in layer and state order.
    [[nodiscard]] std::vector<std::shared_ptr<const AnimationClip>> AnimationClips() const;
    [[nodiscard]] int FindParameter(std::string_view parameterName) const noexcept;

    std::string name{};
    std::vector<AnimatorControllerParameter> parameters{};
    std::vector<AnimatorControllerLayer> layers{};
};

}  // namespace Rv
