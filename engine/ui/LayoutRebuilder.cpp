#include "engine/ui/LayoutRebuilder.h"

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutInputs.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/RectTransform.h"

namespace Rv {

namespace {
enum class Pass { CalculateHorizontal, SetHorizontal, CalculateVertical, SetVertical };
}  // namespace

struct LayoutRebuilder::Walk {
    Pass pass;
    bool everything;

    // Whether the walk goes into `object`: objects without a rectangle are passed through.
    [[nodiscard]] bool Enters(const RectTransform* rt) const noexcept {
        return everything || !rt || rt->LayoutDirty();
    }

    // Children before their parent: a parent's sizes come from its children's.
    void Calculate(GameObject& object) const {
        RectTransform* rt = RectTransform::Find(object);
        if (!Enters(rt) || !object.ActiveSelf()) return;
        const Transform& t = object.GetTransform();
        for (int i = 0; i < t.ChildCount(); ++i) Calculate(t.GetChild(i)->GetGameObject());
        if (!rt) return;
        for (const auto& e : rt->LayoutElements()) {
            if (!e.component->IsActiveAndEnabled()) continue;
            if (pass == Pass::CalculateHorizontal)
                e.part->CalculateLayoutInputHorizontal();
            else
                e.part->CalculateLayoutInputVertical();
        }
    }

    // Parents before their children: a child is placed inside the size its parent was given.
    // Self controllers (fitters) size the object before its groups place the children. The last
    // pass cleans each rectangle as it enters it; what the pass itself changes below is marked
    // again and entered after.
    void Control(GameObject& object) const {
        RectTransform* rt = RectTransform::Find(object);
        if (!Enters(rt)) return;
        if (rt && pass == Pass::SetVertical) Clean(*rt);
        if (!object.ActiveSelf()) return;
        if (rt)
            for (const auto& c : rt->LayoutControllers()) {
                if (!c.component->IsActiveAndEnabled()) continue;
                if (pass == Pass::SetHorizontal)
                    c.part->SetLayoutHorizontal();
                else
                    c.part->SetLayoutVertical();
            }
        const Transform& t = object.GetTransform();
        for (int i = 0; i < t.ChildCount(); ++i) Control(t.GetChild(i)->GetGameObject());
    }
};

void LayoutRebuilder::Clean(RectTransform& rt) noexcept { rt._layoutDirty = false; }

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& root) { Run(root, true); }

void LayoutRebuilder::Rebuild(RectTransform& root) {
    LayoutInputs::CheckAll();
    if (root.LayoutDirty()) Run(root, false);
}

void LayoutRebuilder::Run(RectTransform& root, bool everything) {
    GameObject& object = root.GetGameObject();
    if (!object.ActiveInHierarchy()) return;
    ++RectTransform::s_layoutPasses;
    Walk{Pass::CalculateHorizontal, everything}.Calculate(object);
    Walk{Pass::SetHorizontal, everything}.Control(object);
    Walk{Pass::CalculateVertical, everything}.Calculate(object);
    Walk{Pass::SetVertical, everything}.Control(object);
    --RectTransform::s_layoutPasses;
    LayoutInputs::PassRan();
}

}  // namespace Rv
