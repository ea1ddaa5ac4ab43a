/*
 * Answers how alpha, interaction and raycast blocking reach one object from the groups on it and
 * above it. The three queries share ForEachGroup, which climbs the parents and hands each live,
 * enabled group to a callback that folds it into a running value. Nothing is cached, so a changed
 * field counts from the next query on.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"
#include "engine/math/Math.h"
#include "engine/ui/RectTransform.h"

namespace Rv {

namespace {
// Visits the enabled groups from `object` up, stopping after one that ignores its parents.
template <class Visit>
void ForEachGroup(const GameObject& object, Visit&& visit) {
    for (const Transform* t = &object.GetTransform(); t; t = t->Parent()) {
        bool stop = false;
        const auto step = [&](CanvasGroup& g) {
            // A disabled group is passed over entirely, so its ignoreParentGroups does not end the
            // climb either.
            if (!g.Enabled() || g.DestroyRequested()) return;
            visit(g);
            stop = stop || g.ignoreParentGroups;
        };
        // A rectangle lists its object's groups; other objects are searched.
        if (const RectTransform* rt = RectTransform::Find(t->GetGameObject())) {
            for (CanvasGroup* g : rt->CanvasGroups()) step(*g);
        } else {
            for (const auto& c : t->GetGameObject().Components())
                if (auto* g = dynamic_cast<CanvasGroup*>(c.get())) step(*g);
        }
        // Tested after the whole object, so sibling groups on it still count.
        if (stop) return;
    }
}
}  // namespace

float CanvasGroup::EffectiveAlpha(const GameObject& object) noexcept {
    float a = 1.0f;
    // Alphas of 0.5 here and 0.5 on a parent give 0.25.
    ForEachGroup(object, [&](const CanvasGroup& g) { a *= Clamp01(g.alpha); });
    return a;
}

bool CanvasGroup::AllowsInteraction(const GameObject& object) noexcept {
    bool allowed = true;
    ForEachGroup(object, [&](const CanvasGroup& g) { allowed = allowed && g.interactable; });
    return allowed;
}

bool CanvasGroup::AllowsRaycasts(const GameObject& object) noexcept {
    bool allowed = true;
    ForEachGroup(object, [&](const CanvasGroup& g) { allowed = allowed && g.blocksRaycasts; });
    return allowed;
}

}  // namespace Rv
