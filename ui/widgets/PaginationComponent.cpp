/*
 * Borrows page dots from the UI pool while the row is shown and gives them back when it hides.
 * Show spawns one dot per item and keeps the references in _elements, which SetSelected walks by
 * index and Hide empties through each dot's Cache. Show appends to that list, so a Hide belongs
 * between two Shows.
 */
#include "ui/widgets/PaginationComponent.h"

#include "core/pools/UIPool.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "ui/widgets/UIImage.h"

using Tenvar::PoolSystem::UIPool;

void SelectableUIImage::SetSelected(bool v) {
    // The flag picks which image is shown and which is hidden; either may be unset and is then
    // skipped.
    UIImage* on = (v ? selectedImage : deselectedImage).Get();
    UIImage* off = (v ? deselectedImage : selectedImage).Get();
    if (on) on->Show();
    if (off) off->Hide();
}

void SelectableUIImage::Cache() {
    // Switched off before it goes to the pool; PaginationComponent::Show switches a spawned dot on
    // again.
    GetGameObject().SetActive(false);
    if (UIPool* pool = UIPool::Instance()) pool->Add(*this);
}

void PaginationComponent::Show(int itemsCount, int currentSelectedItem) {
    UIElement::Show();
    _itemsCount = itemsCount;
    _currentSelectedItem = currentSelectedItem;
    UIPool* pool = UIPool::Instance();
    if (!pool) {
        Rv::Debug::LogWarning("[PaginationComponent] no UI pool for the page dots");
        return;
    }
    for (int i = 0; i < itemsCount; ++i) {
        SelectableUIImage* dot = pool->Spawn<SelectableUIImage>();
        if (!dot) return;  // the pool logged the missing template
        dot->GetGameObject().SetActive(true);
        Rv::Transform& t = dot->GetTransform();
        t.SetParent(&GetTransform(), false);
        // The dot already counts as a child here, hence the - 1: as the third child it gets index
        // 2. This keeps the row in item order.
        t.SetSiblingIndex(GetTransform().ChildCount() - 1);
        dot->SetSelected(i == currentSelectedItem);
        _elements.emplace_back(dot);
    }
}

void PaginationComponent::SetSelected(int index) {
    for (size_t i = 0; i < _elements.size(); ++i)
        if (SelectableUIImage* dot = _elements[i].Get()) dot->SetSelected(static_cast<int>(i) == index);
}

void PaginationComponent::Hide() {
    UIElement::Hide();
    // The list is moved out first, so _elements is already empty while the dots are being cached.
    const std::vector<Rv::Ref<SelectableUIImage>> dots = std::move(_elements);
    _elements.clear();
    for (const Rv::Ref<SelectableUIImage>& dot : dots)
        if (dot) dot->Cache();
}
