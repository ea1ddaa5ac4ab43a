#pragma once
// A list of named choices (one toggle button per item) that reports the chosen index and, by
// default, hides itself on a choice.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "ui/widgets/UINavigationBar.h"

class UIButton;

class SpotsListPanel : public UINavigationBar {
public:
    using UIAnimatedElement::Show;
    using ItemClick = std::function<void(int)>;

    bool _autoHideOnItemClick = true;
    Rv::Ref<UIButton> _closeButton;  ///< scene data, optional

    void Initialize() override;
    /// The plain show does nothing: a list needs its items.
    void Show(Action completeCallback, bool skipAnimation) override;
    /// Shows `items` (one per button; buttons beyond them are hidden), `currentSelectedItem`
    /// selected (-1: none), and calls `onListItemClick` with the chosen index.
    virtual void Show(const std::vector<std::string>& items, ItemClick onListItemClick, int currentSelectedItem,
                      Action completeCallback, bool skipAnimation);
    void SetItems(const std::vector<std::string>& items);
    void OnListItemClick(int id);
    void CloseClick();

private:
    ItemClick _onListItemClick;
    std::vector<Rv::ScopedConnection> _clickConnections;
    Rv::ScopedConnection _closeConnection;
};
