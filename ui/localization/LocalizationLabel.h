#pragma once
// A label that shows one localized text and follows language switches.
#include <string>

#include "engine/core/Event.h"
#include "services/localization/LocalizationLabelType.h"
#include "ui/views/UIElement.h"

class UIText;

class LocalizationLabel : public UIElement {
public:
    Tenvar::LocalizationLabelType type = Tenvar::LocalizationLabelType::NONE;  ///< scene data
    Rv::Ref<UIText> textComponent;  ///< scene data, or found on the object
    /// With `type` NONE: a key outside the label types, looked up upper-cased like them.
    std::string key;
    /// Shows the text in capitals (every letter, by Unicode), as buttons of the app do.
    bool upperCase = false;
    /// Put in place of "{0}" in the text: a number the translated words carry ("{0} s").
    std::string argument;

    /// The key this label shows: the type's name, or `key` when the type is NONE.
    [[nodiscard]] std::string Key() const;

    void Initialize() override;
    void Refresh() override;

protected:
    void OnEnable() override;
    void OnDisable() override { _languageConnection.Disconnect(); }

private:
    Rv::ScopedConnection _languageConnection;
};
