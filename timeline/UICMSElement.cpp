/*
 * Handles the life of a listed element: it is shown with a record and an owner, then hidden,
 * stripped of both and handed to the UI pool for reuse.
 */
#include "timeline/UICMSElement.h"

#include "core/pools/UIPool.h"
#include "engine/core/GameObject.h"

using Tenvar::PoolSystem::UIPool;

// Deactivates first, so the object is out of sight even when there is no pool to take it.
void ReturnToUIPool(Rv::Component& component, Tenvar::PoolSystem::IRenewableObject& renewable) {
    component.GetGameObject().SetActive(false);
    UIPool* pool = UIPool::Instance();
    if (!pool) return;  // no pool: the object stays parked where it is and dies with its scene
    component.GetTransform().SetParent(&pool->GetTransform(), false);
    pool->Add(renewable);
}

void UICMSElement::Show(const Tenvar::CMSPage* content, IListController* owner, Action completeCallback,
                        bool skipAnimation) {
    UIAnimatedElement::Show(std::move(completeCallback), skipAnimation);
    _content = content;
    // An owner that is not an Rv::Component is stored as null, and Owner() then returns null.
    _owner = Rv::Ref<Rv::Component>(dynamic_cast<Rv::Component*>(owner));
}

IListController* UICMSElement::Owner() const { return dynamic_cast<IListController*>(_owner.Get()); }

void UICMSElement::HideAndCache(Action completeCallback, bool skipAnimation) {
    const Rv::Ref<UICMSElement> self(this);
    Hide(
        [self, cb = std::move(completeCallback)] {
            // The element may be gone when the hide ends; the caller's callback runs either way.
            if (self) self->Cache();
            if (cb) cb();
        },
        skipAnimation);
}

void UICMSElement::Cache() {
    _content = nullptr;
    _owner.Reset();
    ReturnToUIPool(*this, *this);
}
