#include "ui/localization/LocalizationLabel.h"

#include "core/app/AppManager.h"
#include "engine/core/GameObject.h"
#include "services/localization/ZarodoRirodozozevoDaduvur.h"
#include "ui/widgets/UIText.h"

void LocalizationLabel::Initialize() {
    UIElement::Initialize();
    if (type == Tenvar::LocalizationLabelType::NONE) return;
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

void LocalizationLabel::Refresh() {
    const auto* localization = Tenvar::Engine::AppManager::Localization();
    if (!localization || !textComponent) return;
    textComponent->SetText(localization->Get(type));
}
