/*
 * Name lookups over the controller's plain lists, by linear search, returning an index or -1;
 * where names repeat, the first one wins.
 */
#include "engine/animation/AnimatorController.h"

#include <algorithm>

namespace Rv {

std::string_view EnumName(AnimatorControllerParameterType t) noexcept {
    switch (t) {
        case AnimatorControllerParameterType::Float: return "Float";
        case AnimatorControllerParameterType::Int: return "Int";
        case AnimatorControllerParameterType::Bool: return "Bool";
        case AnimatorControllerParameterType::Trigger: return "Trigger";
    }
    return "";
}

int AnimatorControllerLayer::FindState(std::string_view stateName) const noexcept {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == stateName) return static_cast<int>(i);
    return -1;
}

// A defaultState that names no state falls back to the first one, so -1 comes back only for a
// layer without states.
int AnimatorControllerLayer::DefaultStateIndex() const noexcept {
    if (states.empty()) return -1;
    const int named = defaultState.empty() ? -1 : FindState(defaultState);
    return named >= 0 ? named : 0;
}

// Clips are told apart by pointer, so two separate clips with equal contents both appear; states
// without a clip are skipped.
std::vector<std::shared_ptr<const AnimationClip>> AnimatorController::AnimationClips() const {
    std::vector<std::shared_ptr<const AnimationClip>> out;
    for (const auto& layer : layers)
        for (const auto& state : layer.states)
            if (state.motion && std::find(out.begin(), out.end(), state.motion) == out.end()) out.push_back(state.motion);
    return out;
}

// The index also addresses an Animator's _values, which is built in the same order.
int AnimatorController::FindParameter(std::string_view parameterName) const noexcept {
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == parameterName) return static_cast<int>(i);
    return -1;
}

}  // namespace Rv
