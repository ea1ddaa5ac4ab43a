#pragma once
// A pooled piece of a page (text, space, button, image, gallery...), laid out by the page's
// layout groups. Fragments may hold child fragments, which go back to the pool with them.
#include <vector>

#include "core/pools/IRenewableObject.h"
#include "core/pools/UIPool.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "ui/views/UIAnimatedElement.h"

namespace Rv {
class LayoutElement;
}
class UICMSElement;

class UIContentElementFragment : public UIAnimatedElement, public Tenvar::PoolSystem::IRenewableObject {
public:
    using UIAnimatedElement::Hide;
    using UIAnimatedElement::Show;

    bool _inheritParentWidth = false;  ///< scene data
    bool _inheritScreenWidth = false;  ///< scene data
    int FilterMask = 0;                ///< the shown page's tag mask (date containers filter by it)

    void Initialize() override;
    virtual void Show(UICMSElement* parent);
    void HideAndCache();
    void Cache() override;
    void RemoveAllFragments();

    [[nodiscard]] UICMSElement* ParentElement() const noexcept { return _parentElement.Get(); }
    [[nodiscard]] Rv::LayoutElement* LayoutElementComp() const noexcept { return _layoutElement.Get(); }
    [[nodiscard]] const std::vector<Rv::Ref<UIContentElementFragment>>& Fragments() const noexcept {
        return _fragments;
    }

protected:
    std::vector<Rv::Ref<UIContentElementFragment>> _fragments;

private:
    Rv::Ref<UICMSElement> _parentElement;
    Rv::Ref<Rv::LayoutElement> _layoutElement;
};

namespace Timeline {

/// A fragment of type F from the UI pool, parented under `parent` (local layout) as its last
/// child; nullptr (logged) without a pool or a template.
template <class F>
F* SpawnFragment(Rv::Transform& parent) {
    auto* pool = Tenvar::PoolSystem::UIPool::Instance();
    if (!pool) {
        Rv::Debug::LogError("UIPool not found");
        return nullptr;
    }
    F* fragment = pool->template Spawn<F>(std::nullopt, std::nullopt, &parent);
    if (!fragment) return nullptr;
    fragment->GetTransform().SetParent(&parent, false);
    fragment->GetTransform().SetAsLastSibling();
    return fragment;
}

}  // namespace Timeline
