/*
 * Shows a button with either a text or an icon and forwards its clicks to a stored callback.
 * AddEvents connects the button and RemoveEvents disconnects it, while Show replaces the callback
 * without touching the connection.
 */
#include "timeline/fragments/ButtonUIContentElementFragment.h"

#include "ui/widgets/UIButton.h"

void ButtonUIContentElementFragment::Show(UICMSElement* parent, Action clickCallback, const std::string& text,
                                          const std::optional<Rv::Sprite>& icon) {
    UIContentElementFragment::Show(parent);
    _clickCallback = std::move(clickCallback);
    if (!_button) return;
    if (!text.empty()) {
        _button->SetText(text);
        _button->SetIcon(Rv::Sprite{});
    }
    // Applied after the text, so when both are given the icon wins and the text is blanked.
    if (icon) {
        _button->SetIcon(*icon);
        _button->SetText("");
    }
}

void ButtonUIContentElementFragment::AddEvents() {
    UIContentElementFragment::AddEvents();
    if (_button) _clickConnection = _button->onButtonPressed.Subscribe([this] { OnButtonClick(); }, *this);
}

void ButtonUIContentElementFragment::RemoveEvents() {
    _clickConnection.Disconnect();
    UIContentElementFragment::RemoveEvents();
}

void ButtonUIContentElementFragment::OnButtonClick() {
    if (_clickCallback) _clickCallback();
}

void ButtonUIContentElementFragment::Cache() {
    // Dropped before the base class returns the fragment to the pool.
    _clickCallback = nullptr;
    UIContentElementFragment::Cache();
}
