#pragma once
// Page dots: a row of selectable dots taken from the UI pool, one selected.
#include <vector>

#include "core/pools/IRenewableObject.h"
#include "ui/views/UIElement.h"

class UIImage;

/// One dot: shows its selected or its deselected image.
class SelectableUIImage : public UIElement, public Tenvar::PoolSystem::IRenewableObject {
public:
    Rv::Ref<UIImage> selectedImage;    ///< scene data
    Rv::Ref<UIImage> deselectedImage;  ///< scene data

    void SetSelected(bool v);
    /// Deactivates the dot and hands it back to the UI pool.
    void Cache() override;
};

class PaginationComponent : public UIElement {
public:
    using UIElement::Show;

    /// Does nothing: the dots need a count.
    void Show() override {}
    /// Adds `itemsCount` dots from the pool, the one at `currentSelectedItem` selected.
    void Show(int itemsCount, int currentSelectedItem);
    /// Every dot is selected exactly when its index is `index`.
    void SetSelected(int index);
    void Hide() override;
    [[nodiscard]] size_t DotCount() const noexcept { return _elements.size(); }

private:
    std::vector<Rv::Ref<SelectableUIImage>> _elements;
    int _itemsCount = 0;
    int _currentSelectedItem = -1;
};
