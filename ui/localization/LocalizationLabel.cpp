/*
 * Looks up a text by type or key, adapts it and writes it to the text component. Refresh does this
 * on initialization, on enable and on each language change while enabled.
 */
#include "ui/localization/LocalizationLabel.h"

#include "core/app/AppManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Unicode.h"
#include "services/localization/ZarodoRirodozozevoDaduvur.h"
#include "ui/widgets/UIText.h"

void LocalizationLabel::Initialize() {
    UIElement::Initialize();
    // With neither type nor key the component is not looked up, so a key set later needs another
    // Initialize unless the scene assigned the component.
    if (type == Tenvar::LocalizationLabelType::NONE && key.empty()) return;
    if (!textComponent) textComponent = Rv::Ref<UIText>(GetGameObject().GetComponent<UIText>());
    Refresh();
}

void LocalizationLabel::OnEnable() {
    if (!IsInitialized()) Initialize();
    Refresh();
    auto* localization = Tenvar::Engine::AppManager::Localization();
    if (!localization) return;
    // Reassigning drops an earlier subscription: one however often enabled.
    _languageConnection = localization->OnLanguageChange.Subscribe([this] { Refresh(); }, *this);
}

std::string LocalizationLabel::Key() const {
    return type != Tenvar::LocalizationLabelType::NONE ? std::string(Tenvar::EnumName(type)) : key;
}

void LocalizationLabel::Refresh() {
    const auto* localization = Tenvar::Engine::AppManager::Localization();
    if (!localization || !textComponent) return;
    if (type == Tenvar::LocalizationLabelType::NONE && key.empty()) return;
    const std::string text = type != Tenvar::LocalizationLabelType::NONE ? localization->Get(type) : localization->Get(key, true);
    // Capitals come before the argument, which therefore keeps its own case: "{0} s" with "5"
    // reads "5 S". Only the first "{0}" is replaced.
    std::string shown = upperCase ? Rv::Unicode::ToUpper(text) : text;
    if (const size_t at = shown.find("{0}"); !argument.empty() && at != std::string::npos) shown.replace(at, 3, argument);
    textComponent->SetText(shown);
}
