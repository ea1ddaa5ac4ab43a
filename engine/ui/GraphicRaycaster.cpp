/*
 * Finds the graphics under a screen point by walking the object tree below a canvas. Raycasters
 * enter a shared registry when enabled and leave it when disabled, and callers get the current
 * ones from there. Raycast starts a depth-first walk that numbers graphics as it meets them, stops
 * at nested enabled canvases, and appends a result for each graphic that passes its own hit test
 * and the filters above it.
 */
#include "engine/ui/GraphicRaycaster.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasRaycastFilter.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace Rv {

namespace {

// Holds Refs, not raw pointers, so that entries whose raycaster is gone test false and can be
// erased.
std::vector<Ref<GraphicRaycaster>>& RaycasterRegistry() {
    static std::vector<Ref<GraphicRaycaster>> raycasters;
    return raycasters;
}

// Masks and canvas groups at or above the graphic may refuse the point.
bool PassesFilters(const GameObject& object, glm::vec2 screenPoint) {
    if (!CanvasGroup::AllowsRaycasts(object)) return false;
    // The climb doesn't stop at the canvas, so filters on objects above it count as well.
    for (const Transform* t = &object.GetTransform(); t; t = t->Parent()) {
        const GameObject& o = t->GetGameObject();
        if (const RectTransform* rt = RectTransform::Find(o)) {
            for (const auto& f : rt->RaycastFilters())
                if (f.component->IsActiveAndEnabled() && !f.part->IsRaycastLocationValid(screenPoint)) return false;
            // The rect transform's filter list has covered this object, so the component scan
            // below is for objects without one.
            continue;
        }
        for (const auto& c : o.Components())
            if (const auto* f = dynamic_cast<const ICanvasRaycastFilter*>(c.get()); f && c->IsActiveAndEnabled())
                if (!f->IsRaycastLocationValid(screenPoint)) return false;
    }
    return true;
}

struct Walk {
    const Canvas* canvas;
    glm::vec2 point;
    int sortingOrder;
    bool ignoreReversed;
    // A reference to the caller's vector: hits are appended and earlier contents stay.
    std::vector<RaycastResult>& out;
    int depth = 0;

    void Visit(GameObject& object, bool isRoot) {
        // The root needs the full check up the hierarchy. Further down, the walk only passes
        // through active parents, so the object's own flag is enough.
        if (isRoot ? !object.ActiveInHierarchy() : !object.ActiveSelf()) return;  // below an active parent
        if (const RectTransform* rt = RectTransform::Find(object)) {
            // The object's own lists: no component search per object and frame.
            if (!isRoot)
                for (const Canvas* nested : rt->Canvases())
                    if (!nested->DestroyRequested()) {
                        // An enabled nested canvas ends the walk for its whole subtree. If the
                        // first live canvas is disabled, the object's graphics and children count
                        // for the outer canvas.
                        if (nested->Enabled()) return;
                        break;
                    }
            for (Graphic* g : rt->Graphics())
                if (!g->DestroyRequested()) Hit(object, *g);
        } else {
            if (!isRoot)
                if (auto* nested = object.GetComponent<Canvas>(); nested && nested->Enabled()) return;
            for (Graphic* g : object.GetComponents<Graphic>()) Hit(object, *g);
        }
        const Transform& t = object.GetTransform();
        for (int i = 0; i < t.ChildCount(); ++i) Visit(t.GetChild(i)->GetGameObject(), false);
    }

    void Hit(GameObject& object, const Graphic& g) {
        // Counted before any test, so a graphic that isn't hit still takes a number. If the second
        // of three graphics is not a raycast target, the others still get 0 and 2.
        const int d = depth++;
        if (!g.IsActiveAndEnabled() || !g.raycastTarget) return;
        if (ignoreReversed && g.GetTransform().Forward().z < 0.0f) return;
        // The graphic's own test runs first, so the climb through the parents is made only for
        // graphics under the point.
        if (!g.Raycast(point) || !PassesFilters(object, point)) return;
        out.push_back({Ref<GameObject>(&object), point, sortingOrder, d});
    }
};

}  // namespace

Canvas* GraphicRaycaster::GetCanvas() const noexcept { return GetGameObject().GetComponent<Canvas>(); }

void GraphicRaycaster::Raycast(glm::vec2 screenPoint, std::vector<RaycastResult>& results) const {
    Canvas* canvas = GetCanvas();
    if (!canvas || !canvas->IsActiveAndEnabled() || canvas->RootCanvas().renderMode == RenderMode::WorldSpace) return;
    Walk walk{canvas, screenPoint, canvas->EffectiveSortingOrder(), ignoreReversedGraphics, results};
    walk.Visit(GetGameObject(), true);
}

std::vector<GraphicRaycaster*> GraphicRaycaster::EnabledRaycasters() {
    std::vector<GraphicRaycaster*> out;
    EnabledRaycasters(out);
    return out;
}

void GraphicRaycaster::EnabledRaycasters(std::vector<GraphicRaycaster*>& out) {
    auto& reg = RaycasterRegistry();
    // Drops dead Refs first, so the loop below never hands out null. The raw pointers don't keep
    // the raycasters alive.
    std::erase_if(reg, [](const Ref<GraphicRaycaster>& r) { return !r; });
    out.clear();
    for (const auto& r : reg) out.push_back(r.Get());
}

void GraphicRaycaster::OnEnable() { RaycasterRegistry().emplace_back(this); }

void GraphicRaycaster::OnDisable() {
    std::erase_if(RaycasterRegistry(), [this](const Ref<GraphicRaycaster>& r) { return !r || r.Get() == this; });
}

}  // namespace Rv
