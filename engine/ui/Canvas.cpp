/*
 * Tracks the enabled canvases, finds the canvas an object belongs to and fits root canvases to the
 * screen. Enabling a canvas adds it to a shared registry and to the current runtime's systems, and
 * disabling or destroying it undoes both. In the late update phase a root canvas first sets its
 * rectangle and then rebuilds its layout, while nested canvases leave that to their root.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/platform/Application.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

namespace Rv {

namespace {
std::vector<Ref<Canvas>>& CanvasRegistry() {
    static std::vector<Ref<Canvas>> canvases;
    return canvases;
}
}  // namespace

std::string_view EnumName(RenderMode m) noexcept {
    switch (m) {
        case RenderMode::ScreenSpaceOverlay: return "ScreenSpaceOverlay";
        case RenderMode::ScreenSpaceCamera: return "ScreenSpaceCamera";
        case RenderMode::WorldSpace: return "WorldSpace";
    }
    return "";
}

// Of skips disabled canvases, so a canvas whose canvas ancestors are all disabled counts as a
// root.
bool Canvas::IsRootCanvas() const noexcept {
    const Transform* parent = GetTransform().Parent();
    return !parent || !Of(parent->GetGameObject());
}

Canvas& Canvas::RootCanvas() noexcept {
    Canvas* root = this;
    // Does not stop at the first match: each enabled canvas further up replaces the last, so the
    // outermost one wins.
    for (const Transform* t = GetTransform().Parent(); t; t = t->Parent())
        if (auto* c = t->GetGameObject().GetComponent<Canvas>(); c && c->Enabled()) root = c;
    return *root;
}

int Canvas::EffectiveSortingOrder() noexcept {
    if (overrideSorting || IsRootCanvas()) return sortingOrder;
    return RootCanvas().sortingOrder;
}

// The search starts at the object itself and returns the nearest enabled canvas, or null if there
// is none.
Canvas* Canvas::Of(const GameObject& object) noexcept {
    for (const Transform* t = &object.GetTransform(); t; t = t->Parent())
        if (auto* c = t->GetGameObject().GetComponent<Canvas>(); c && c->Enabled()) return c;
    return nullptr;
}

std::vector<Canvas*> Canvas::EnabledCanvases() {
    std::vector<Canvas*> out;
    EnabledCanvases(out);
    return out;
}

void Canvas::EnabledCanvases(std::vector<Canvas*>& out) {
    auto& reg = CanvasRegistry();
    // Drops references that have gone null, so the pointers handed out below are not null.
    std::erase_if(reg, [](const Ref<Canvas>& c) { return !c; });
    out.clear();
    out.reserve(reg.size());
    for (const auto& c : reg) out.push_back(c.Get());
}

void Canvas::Awake() { RectTransform::Of(GetGameObject()); }

void Canvas::OnEnable() {
    CanvasRegistry().push_back(Ref<Canvas>(this));
    // The flag keeps the canvas from being added twice, and stays false when there is no runtime.
    if (Runtime* rt = Runtime::Current(); rt && !_registered) {
        rt->AddSystem(*this);
        _registered = true;
    }
    RefreshScreenRect();
}

void Canvas::OnDisable() { Unregister(); }
void Canvas::OnDestroy() { Unregister(); }

// Runs on disable and again on destroy; the second call finds nothing left to remove.
void Canvas::Unregister() noexcept {
    std::erase_if(CanvasRegistry(), [this](const Ref<Canvas>& c) { return !c || c.Get() == this; });
    if (Runtime* rt = Runtime::Current(); rt && _registered) rt->RemoveSystem(*this);
    _registered = false;
}

void Canvas::RefreshScreenRect() {
    if (renderMode == RenderMode::WorldSpace || !IsRootCanvas()) return;
    const glm::vec2 screen{static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
    // The scaler is looked up again only when the object's component version has changed.
    if (_scalerVersion != GetGameObject().ComponentsVersion()) {
        _scalerVersion = GetGameObject().ComponentsVersion();
        _scaler = Ref<CanvasScaler>(GetGameObject().GetComponent<CanvasScaler>());
    }
    const CanvasScaler* scaler = _scaler.Get();
    float scale = scaler && scaler->Enabled() ? scaler->ComputeScaleFactor(screen) : scaleFactor;
    // Written as a negation so that NaN is caught as well as zero and negative values; the screen
    // size is divided by the scale below.
    if (!(scale > 0.0f)) scale = 1.0f;
    _appliedScale = scale;
    RectTransform& rt = RectTransform::Of(GetGameObject());
    Transform& t = GetTransform();
    // Nothing to do while the screen, the scale and what was applied last stay as they were.
    const glm::vec3 scale3{scale, scale, scale};
    const glm::quat upright{1.0f, 0.0f, 0.0f, 0.0f};
    // Compares the live transform values too, so a change made elsewhere is overwritten on the
    // next pass.
    if (_applied && screen == _appliedScreen && t.LocalScale() == scale3 && t.LocalRotation() == upright &&
        rt.SizeDelta() == screen / scale && rt.AnchoredPosition() == screen * 0.5f && rt.AnchorMin() == glm::vec2(0.0f) &&
        rt.AnchorMax() == glm::vec2(0.0f) && rt.Pivot() == glm::vec2(0.5f))
        return;
    _applied = true;
    _appliedScreen = screen;
    t.SetLocalScale(scale3);
    t.SetLocalRotation(upright);
    rt.SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
    rt.SetPivot({0.5f, 0.5f});
    // A 1920x1080 screen at scale 2 gives a size of 960x540, which the local scale brings back to
    // the full screen, centred at (960, 540).
    rt.SetSizeDelta(screen / scale);
    rt.SetAnchoredPosition(screen * 0.5f);
}

void Canvas::OnLateUpdatePhase() {
    if (!IsActiveAndEnabled() || !IsRootCanvas()) return;
    // Comes before the rebuild so that the layout works with the current size. A world-space root
    // skips the refresh but still has its layout rebuilt.
    RefreshScreenRect();
    LayoutRebuilder::Rebuild(RectTransform::Of(GetGameObject()));
}

}  // namespace Rv
