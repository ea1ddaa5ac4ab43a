#include "engine/ui/LayoutRebuilder.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/RectTransform.h"

namespace Rv {

namespace {

template <class T>
std::vector<T*> Enabled(const GameObject& object) {
    std::vector<T*> out;
    for (const auto& c : object.Components())
        if (auto* t = dynamic_cast<T*>(c.get()); t && c->IsActiveAndEnabled()) out.push_back(t);
    return out;
}

// Children before their parent: a parent's sizes come from its children's.
template <class Action>
void Calculate(GameObject& object, Action&& action) {
    if (!object.ActiveInHierarchy()) return;
    const Transform& t = object.GetTransform();
    for (int i = 0; i < t.ChildCount(); ++i) Calculate(t.GetChild(i)->GetGameObject(), action);
    for (ILayoutElement* e : Enabled<ILayoutElement>(object)) action(*e);
}

// Parents before their children: a child is placed inside the size its parent was given.
// Self controllers (fitters) size the object before its groups place the children.
template <class Action>
void Control(GameObject& object, Action&& action) {
    if (!object.ActiveInHierarchy()) return;
    const std::vector<ILayoutController*> controllers = Enabled<ILayoutController>(object);
    for (ILayoutController* c : controllers)
        if (dynamic_cast<ILayoutSelfController*>(c)) action(*c);
    for (ILayoutController* c : controllers)
        if (!dynamic_cast<ILayoutSelfController*>(c)) action(*c);
    const Transform& t = object.GetTransform();
    for (int i = 0; i < t.ChildCount(); ++i) Control(t.GetChild(i)->GetGameObject(), action);
}

}  // namespace

void LayoutRebuilder::Rebuild(RectTransform& root) {
    GameObject& object = root.GetGameObject();
    Calculate(object, [](ILayoutElement& e) { e.CalculateLayoutInputHorizontal(); });
    Control(object, [](ILayoutController& c) { c.SetLayoutHorizontal(); });
    Calculate(object, [](ILayoutElement& e) { e.CalculateLayoutInputVertical(); });
    Control(object, [](ILayoutController& c) { c.SetLayoutVertical(); });
}

}  // namespace Rv
