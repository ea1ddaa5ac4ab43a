#pragma once
#include <functional>
#include <optional>
#include <string>

#include "engine/ui/Image.h"
#include "timeline/fragments/UIContentElementFragment.h"

class UIButton;

/// A button with a text or an icon that runs a callback when clicked.
class ButtonUIContentElementFragment : public UIContentElementFragment {
public:
    using UIContentElementFragment::Show;

    Rv::Ref<UIButton> _button;  ///< scene data

    void Show(UICMSElement* parent, Action clickCallback, const std::string& text,
              const std::optional<Rv::Sprite>& icon);
    void OnButtonClick();
    void Cache() override;

protected:
    void AddEvents() override;
    void RemoveEvents() override;

private:
    Action _clickCallback;
    Rv::ScopedConnection _clickConnection;
};
