#pragma once
// Alpha and input switches for a whole subtree. Each value combines with the groups above it
// until a group that ignores its parents.
#include "engine/core/Component.h"

namespace Rv {

class GameObject;

class CanvasGroup final : public Component {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    /// Product of the enabled groups' alphas from `object` up.
    [[nodiscard]] static float EffectiveAlpha(const GameObject& object) noexcept;
    [[nodiscard]] static bool AllowsInteraction(const GameObject& object) noexcept;
    [[nodiscard]] static bool AllowsRaycasts(const GameObject& object) noexcept;
};

}  // namespace Rv
