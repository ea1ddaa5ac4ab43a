#pragma once
// A label that shows one localized text and follows language switches.
#include "engine/core/Event.h"
#include "services/localization/LocalizationLabelType.h"
#include "ui/views/UIElement.h"

class UIText;

class LocalizationLabel : public UIElement {
public:
    Tenvar::LocalizationLabelType type = Tenvar::LocalizationLabelType::NONE;  ///< scene data
    Rv::Ref<UIText> textComponent;  ///< scene data, or found on the object

    void Initialize() override;
    void Refresh() override;

protected:
    void OnEnable() override;
    void OnDisable() override { _languageConnection.Disconnect(); }

private:
    Rv::ScopedConnection _languageConnection;
};
