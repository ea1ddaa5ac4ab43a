/*
 * Moves page items between the UI pool and a screen's list. The caller owns the list: spawning
 * returns the item for the caller to store, while the two removals take references out before the
 * items are hidden.
 */
#include "timeline/ListItems.h"

#include "core/pools/UIPool.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"

namespace Timeline {

void RemoveListItem(ListItems& items, UICMSElement& item) {
    for (auto it = items.begin(); it != items.end(); ++it)
        if (it->Get() == &item) {
            items.erase(it);
            item.HideAndCache(nullptr, false);
            return;
        }
}

void RemoveAllItems(ListItems& items, std::function<void()> cb, bool skipAnimation) {
    if (items.empty()) return;
    // The list is emptied before the first item is hidden, so code reached from HideAndCache that
    // touches the list cannot disturb this loop.
    ListItems taken = std::move(items);
    items.clear();
    for (size_t i = 0; i < taken.size(); ++i) {
        UICMSElement* item = taken[i].Get();
        const bool last = i + 1 == taken.size();
        // A reference in last place that has become null still gets the callback run, so a caller
        // waiting on it is not left hanging.
        if (item)
            item->HideAndCache(last ? std::move(cb) : nullptr, skipAnimation);
        else if (last && cb)
            cb();
    }
}

UICMSElement* SpawnListItem(const Tenvar::PoolSystem::PoolTemplate* tmpl, Rv::Transform& parent,
                            const Tenvar::CMSPage& page, IListController& owner) {
    auto* pool = Tenvar::PoolSystem::UIPool::Instance();
    if (!pool || !tmpl) {
        Rv::Debug::LogError("UIPool or list item template not found");
        return nullptr;
    }
    auto* item = pool->Spawn<UICMSElement>(*tmpl, std::nullopt, std::nullopt, &parent);
    if (!item) return nullptr;
    item->GetTransform().SetParent(&parent, false);
    item->GetTransform().SetAsLastSibling();
    item->rectTransform().SetAnchoredPosition({0.0f, 0.0f});
    item->Show(&page, &owner, nullptr, false);
    return item;
}

}  // namespace Timeline
