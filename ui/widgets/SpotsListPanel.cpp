/*
 * Fills a fixed set of toggle buttons from a list of strings and reports the index of the pressed
 * one. Initialize numbers the buttons and subscribes to them; the long Show stores the callback,
 * sets labels and selection, then starts the base class's animated show. A press arrives in
 * OnListItemClick, which passes the index to the stored callback.
 */
#include "ui/widgets/SpotsListPanel.h"

#include "engine/core/GameObject.h"
#include "ui/widgets/UIButton.h"
#include "ui/widgets/UIToggleButton.h"

void SpotsListPanel::Initialize() {
    UINavigationBar::Initialize();
    // Dropping the old connections first keeps a second Initialize from reporting each press
    // twice.
    _clickConnections.clear();
    for (size_t i = 0; i < _buttons.size(); ++i)
        if (UIToggleButton* b = _buttons[i].Get()) {
            b->Index = static_cast<int>(i);
            // The index is the slot in _buttons, so an empty slot is skipped without shifting the
            // buttons after it.
            const int index = static_cast<int>(i);
            _clickConnections.push_back(b->onButtonPressed.Subscribe([this, index] { OnListItemClick(index); }, *this));
        }
    if (UIButton* b = _closeButton.Get()) _closeConnection = b->onButtonPressed.Subscribe([this] { CloseClick(); }, *this);
}

void SpotsListPanel::Show(Action, bool) {}

void SpotsListPanel::Show(const std::vector<std::string>& items, ItemClick onListItemClick, int currentSelectedItem,
                          Action completeCallback, bool skipAnimation) {
    _onListItemClick = std::move(onListItemClick);
    SetItems(items);
    DeselectAll();
    // With three items, 0 to 2 select an entry; any other value leaves the list with none
    // selected.
    if (currentSelectedItem >= 0 && currentSelectedItem < static_cast<int>(items.size())) SelectButton(currentSelectedItem);
    // Named explicitly because this class's own two-argument Show is empty.
    UIAnimatedElement::Show(std::move(completeCallback), skipAnimation);
}

void SpotsListPanel::SetItems(const std::vector<std::string>& items) {
    for (size_t i = 0; i < _buttons.size(); ++i)
        if (UIToggleButton* b = _buttons[i].Get()) {
            const bool used = i < items.size();
            // Buttons set the limit: five items on three buttons show the first three.
            b->GetGameObject().SetActive(used);
            if (used) b->SetText(items[i]);
        }
}

void SpotsListPanel::OnListItemClick(int id) {
    // Presses that arrive while the panel is not visible are dropped.
    if (!IsVisible()) return;
    // Copied first: the callback may show the list again with another one.
    const ItemClick callback = _onListItemClick;
    // Hiding comes before the callback; the other way round, it would close a list that the
    // callback had just shown again.
    if (_autoHideOnItemClick) Hide(nullptr, false);
    if (callback) callback(id);
}

void SpotsListPanel::CloseClick() { Hide(nullptr, false); }
