#pragma once
// The list items of a list screen: loading the catalogue's current page and hiding them all.
#include <functional>
#include <memory>
#include <vector>

#include "core/pools/PoolTemplates.h"
#include "engine/core/Object.h"
#include "timeline/UICMSElement.h"

namespace Timeline {

using ListItems = std::vector<Rv::Ref<UICMSElement>>;

/// Every item but the last is hidden and cached without a callback, the last one with `cb`; the
/// list is then empty. Nothing happens to an empty list.
void RemoveAllItems(ListItems& items, std::function<void()> cb, bool skipAnimation = false);
/// Takes `item` out of the list and returns it to the pool; an item not in the list is left alone.
void RemoveListItem(ListItems& items, UICMSElement& item);
/// Spawns `tmpl` from the UI pool under `parent` and shows `page` in it for `owner`; nullptr when
/// there is no pool or template.
UICMSElement* SpawnListItem(const Tenvar::PoolSystem::PoolTemplate* tmpl, Rv::Transform& parent,
                            const Tenvar::CMSPage& page, IListController& owner);

}  // namespace Timeline
